/*
 * Turns an icon name, a colour and a size into a QIcon by recolouring an SVG from the
 * application's resources. The public methods are thin wrappers that choose the file name, and in
 * some cases the size, and hand over to fromSvg, which keeps its results in one shared hash. That
 * hash has no lock and holds pixmaps, so calls belong on the GUI thread while the application
 * object exists. A failure reaches the caller as a null icon.
 */
#include "kit/MyIcons.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <iterator>

// Looks in the hash first and reads the file on a miss alone, so a repeated call costs one search.
// Single entries are not dropped: each new mix of name, colour and size stays until the
// application ends, which adds up if a caller passes steadily changing colours.
QIcon MyIcons::fromSvg(const QString& name, const QColor& color, int size)
{
    // Rows ask for the same few icons on every drawing; each is rendered once. The
    // pictures go with the application that drew them, before the statics.
    static QHash<QString, QIcon> made;
    // Everything that affects the picture must be part of the key. Opaque red "file" at 18 gives
    // "file/ffff0000/18"; as rgba() includes the alpha, the same red at half opacity gets an entry
    // of its own.
    const QString key = name + u'/' + QString::number(color.rgba(), 16) + u'/' + QString::number(size);
    // constFind searches without detaching the hash, and the QIcon returned shares its data with
    // the stored one, so no pixels are copied.
    if (const auto found = made.constFind(key); found != made.cend())
        return *found;
    QFile file(QStringLiteral(":/icons/%1.svg").arg(name));
    // A failed read is not stored, so each further request tries the file and warns again. The
    // null icon has visible effects elsewhere: MyIconButtonSmall, for one, shows its "more" glyph
    // in place of a null icon.
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("icon missing: %s", qPrintable(name));
        return {};
    }
    QByteArray svg = file.readAll();
    // The colour is put into the bytes before the SVG is parsed, at each "currentColor"; parts
    // drawn in a colour of their own keep it. HexRgb leaves the alpha out, and the painter's
    // opacity below brings it in: red with alpha 128 is written as "#ff0000" and drawn at about
    // 0.5.
    svg.replace("currentColor", color.name(QColor::HexRgb).toLatin1());
    QSvgRenderer renderer(svg);
    QIcon icon;
    // For size 24 this makes pixmaps of 24 and 48 pixels, so the icon is sharp on high-density
    // screens too.
    for (const int scale : {1, 2}) {
        QPixmap pixmap(size * scale, size * scale);
        // A new pixmap has undefined content; without this the area around the glyph could show
        // rubbish.
        pixmap.fill(Qt::transparent);
        {
            // The inner block ends the painter before the pixmap is changed and copied into the
            // icon, as a pixmap should not be copied while it is being painted on.
            QPainter painter(&pixmap);
            painter.setOpacity(color.alphaF());
            // Without a target rectangle the drawing fills the whole pixmap, so the same call
            // serves both scales.
            renderer.render(&painter);
        }
        // Marks the 48 pixel picture as 24 units at double density; unmarked, it would count as a
        // larger icon of 48.
        pixmap.setDevicePixelRatio(scale);
        icon.addPixmap(pixmap);
    }
    // Must come before the insert: the hash is empty just for the first icon made, so the clean-up
    // is registered once and not for each icon. The lambda can do without a capture because the
    // hash is static, and it has to, since qAddPostRoutine takes a plain function pointer.
    if (made.isEmpty())
        qAddPostRoutine([] { made.clear(); });
    made.insert(key, icon);
    return icon;
}

// In this group the size is fixed here and the caller picks the colour alone: 18, but 14 for
// mande_hesab and 16 for sort19 and sort91.
QIcon MyIcons::file(const QColor& color) { return fromSvg(QStringLiteral("file"), color, 18); }
QIcon MyIcons::mande_hesab(const QColor& color) { return fromSvg(QStringLiteral("mande_hesab"), color, 14); }
QIcon MyIcons::info(const QColor& color) { return fromSvg(QStringLiteral("info"), color, 18); }
QIcon MyIcons::barcode(const QColor& color) { return fromSvg(QStringLiteral("barcode"), color, 18); }
QIcon MyIcons::sale_tag(const QColor& color) { return fromSvg(QStringLiteral("sale_tag"), color, 18); }
QIcon MyIcons::product_code(const QColor& color) { return fromSvg(QStringLiteral("product_code"), color, 18); }
QIcon MyIcons::sort19(const QColor& color) { return fromSvg(QStringLiteral("sort19"), color, 16); }
QIcon MyIcons::sort91(const QColor& color) { return fromSvg(QStringLiteral("sort91"), color, 16); }

QIcon MyIcons::tasviye(const QColor& color)
{
    // The size comes from the initializer in SizeOptions, 16, so a change there alters each call
    // that names no size.
    return tasviye(color, SizeOptions{});
}

QIcon MyIcons::tasviye(const QColor& color, const SizeOptions& options)
{
    // The file is check_circle, not one named after the method; check() draws a different file.
    return fromSvg(QStringLiteral("check_circle"), color, options.size);
}

// From here to percent() the caller's size goes straight through, and any default for size or
// colour is in the header. The name literal must match a file among the resources. The compiler
// cannot check that: a misspelt name shows up at run time as the "icon missing" warning and a null
// icon.
QIcon MyIcons::palette(const QColor& color, int size) { return fromSvg(QStringLiteral("palette"), color, size); }
QIcon MyIcons::copy(const QColor& color, int size) { return fromSvg(QStringLiteral("copy"), color, size); }
QIcon MyIcons::numbers(const QColor& color, int size) { return fromSvg(QStringLiteral("numbers"), color, size); }

QIcon MyIcons::shopping_cart(const QColor& color, int size) { return fromSvg(QStringLiteral("shopping_cart"), color, size); }
QIcon MyIcons::bank(const QColor& color, int size) { return fromSvg(QStringLiteral("bank"), color, size); }
QIcon MyIcons::person(const QColor& color, int size) { return fromSvg(QStringLiteral("person"), color, size); }
QIcon MyIcons::store(const QColor& color, int size) { return fromSvg(QStringLiteral("store"), color, size); }
// The chevrons are separate files, not one drawing turned round, so a new direction needs a file
// of its own.
QIcon MyIcons::chevron_left(const QColor& color, int size) { return fromSvg(QStringLiteral("chevron_left"), color, size); }
QIcon MyIcons::chevron_up(const QColor& color, int size) { return fromSvg(QStringLiteral("chevron_up"), color, size); }
QIcon MyIcons::chevron_down(const QColor& color, int size) { return fromSvg(QStringLiteral("chevron_down"), color, size); }
QIcon MyIcons::calendar(const QColor& color, int size) { return fromSvg(QStringLiteral("calendar"), color, size); }

QIcon MyIcons::check(const QColor& color, int size) { return fromSvg(QStringLiteral("check"), color, size); }
QIcon MyIcons::login(const QColor& color, int size) { return fromSvg(QStringLiteral("login"), color, size); }
QIcon MyIcons::badge(const QColor& color, int size) { return fromSvg(QStringLiteral("badge"), color, size); }
// close, clear and cross each have their own file, so changing one drawing leaves the other two as
// they are.
QIcon MyIcons::close(const QColor& color, int size) { return fromSvg(QStringLiteral("close"), color, size); }
// Where a method name is in camel case, the file name is in snake case, as with signal_off here
// and error_outline below.
QIcon MyIcons::signalOff(const QColor& color, int size) { return fromSvg(QStringLiteral("signal_off"), color, size); }
QIcon MyIcons::errorOutline(const QColor& color, int size) { return fromSvg(QStringLiteral("error_outline"), color, size); }
QIcon MyIcons::refresh(const QColor& color, int size) { return fromSvg(QStringLiteral("refresh"), color, size); }
// MyIconButtonSmall falls back on this icon when it is given none, so if this file were missing
// too the button would have no icon.
QIcon MyIcons::more(const QColor& color, int size) { return fromSvg(QStringLiteral("more"), color, size); }
QIcon MyIcons::clear(const QColor& color, int size) { return fromSvg(QStringLiteral("clear"), color, size); }
QIcon MyIcons::calculator(const QColor& color, int size) { return fromSvg(QStringLiteral("calculator"), color, size); }
QIcon MyIcons::backspace(const QColor& color, int size) { return fromSvg(QStringLiteral("backspace"), color, size); }
QIcon MyIcons::cross(const QColor& color, int size) { return fromSvg(QStringLiteral("cross"), color, size); }
QIcon MyIcons::dash(const QColor& color, int size) { return fromSvg(QStringLiteral("dash"), color, size); }
QIcon MyIcons::arrow_up(const QColor& color, int size) { return fromSvg(QStringLiteral("arrow_up"), color, size); }
// MyGrid's badge asks for this at the default size of 24 and has TintedIcon bring it to 10.
QIcon MyIcons::keyboard(const QColor& color, int size) { return fromSvg(QStringLiteral("keyboard"), color, size); }

QIcon MyIcons::myLocation(const QColor& color, int size) { return fromSvg(QStringLiteral("my_location"), color, size); }
QIcon MyIcons::centerFocus(const QColor& color, int size) { return fromSvg(QStringLiteral("center_focus"), color, size); }
QIcon MyIcons::search(const QColor& color, int size) { return fromSvg(QStringLiteral("search"), color, size); }
QIcon MyIcons::search_off(const QColor& color, int size) { return fromSvg(QStringLiteral("search_off"), color, size); }
QIcon MyIcons::menu(const QColor& color, int size) { return fromSvg(QStringLiteral("menu"), color, size); }
QIcon MyIcons::edit(const QColor& color, int size) { return fromSvg(QStringLiteral("edit"), color, size); }
QIcon MyIcons::save(const QColor& color, int size) { return fromSvg(QStringLiteral("save"), color, size); }
QIcon MyIcons::camera(const QColor& color, int size) { return fromSvg(QStringLiteral("camera"), color, size); }
QIcon MyIcons::add_photo(const QColor& color, int size) { return fromSvg(QStringLiteral("add_photo"), color, size); }
QIcon MyIcons::exit(const QColor& color, int size) { return fromSvg(QStringLiteral("exit"), color, size); }
QIcon MyIcons::add(const QColor& color, int size) { return fromSvg(QStringLiteral("add"), color, size); }
QIcon MyIcons::cloud_done(const QColor& color, int size) { return fromSvg(QStringLiteral("cloud_done"), color, size); }
QIcon MyIcons::cloud_sync(const QColor& color, int size) { return fromSvg(QStringLiteral("cloud_sync"), color, size); }
QIcon MyIcons::sync(const QColor& color, int size) { return fromSvg(QStringLiteral("sync"), color, size); }
// The file is called "delete", a word C++ reserves, so the method needs another name.
QIcon MyIcons::remove(const QColor& color, int size) { return fromSvg(QStringLiteral("delete"), color, size); }
QIcon MyIcons::print(const QColor& color, int size) { return fromSvg(QStringLiteral("print"), color, size); }
QIcon MyIcons::sms(const QColor& color, int size) { return fromSvg(QStringLiteral("sms"), color, size); }
QIcon MyIcons::settings(const QColor& color, int size) { return fromSvg(QStringLiteral("settings"), color, size); }
QIcon MyIcons::help(const QColor& color, int size) { return fromSvg(QStringLiteral("help"), color, size); }
QIcon MyIcons::headset(const QColor& color, int size) { return fromSvg(QStringLiteral("headset"), color, size); }
QIcon MyIcons::sun(const QColor& color, int size) { return fromSvg(QStringLiteral("sun"), color, size); }
QIcon MyIcons::moon(const QColor& color, int size) { return fromSvg(QStringLiteral("moon"), color, size); }
QIcon MyIcons::update(const QColor& color, int size) { return fromSvg(QStringLiteral("update"), color, size); }
QIcon MyIcons::heart(const QColor& color, int size) { return fromSvg(QStringLiteral("heart"), color, size); }
// Not to be confused with payment() further down: the names differ by one letter, but the files
// are different.
QIcon MyIcons::payments(const QColor& color, int size) { return fromSvg(QStringLiteral("payments"), color, size); }
QIcon MyIcons::table(const QColor& color, int size) { return fromSvg(QStringLiteral("table"), color, size); }
QIcon MyIcons::video(const QColor& color, int size) { return fromSvg(QStringLiteral("video"), color, size); }
QIcon MyIcons::forum(const QColor& color, int size) { return fromSvg(QStringLiteral("forum"), color, size); }
QIcon MyIcons::link(const QColor& color, int size) { return fromSvg(QStringLiteral("link"), color, size); }
QIcon MyIcons::pause(const QColor& color, int size) { return fromSvg(QStringLiteral("pause"), color, size); }
QIcon MyIcons::play(const QColor& color, int size) { return fromSvg(QStringLiteral("play"), color, size); }
QIcon MyIcons::web(const QColor& color, int size) { return fromSvg(QStringLiteral("web"), color, size); }
QIcon MyIcons::chat(const QColor& color, int size) { return fromSvg(QStringLiteral("chat"), color, size); }
QIcon MyIcons::send(const QColor& color, int size) { return fromSvg(QStringLiteral("send"), color, size); }
QIcon MyIcons::photo_square(const QColor& color, int size) { return fromSvg(QStringLiteral("photo_square"), color, size); }
QIcon MyIcons::swap(const QColor& color, int size) { return fromSvg(QStringLiteral("swap"), color, size); }
QIcon MyIcons::show_chart(const QColor& color, int size) { return fromSvg(QStringLiteral("show_chart"), color, size); }
QIcon MyIcons::notifications(const QColor& color, int size) { return fromSvg(QStringLiteral("notifications"), color, size); }
QIcon MyIcons::published_with_changes(const QColor& color, int size) { return fromSvg(QStringLiteral("published_with_changes"), color, size); }
QIcon MyIcons::currency_exchange(const QColor& color, int size) { return fromSvg(QStringLiteral("currency_exchange"), color, size); }
QIcon MyIcons::compress(const QColor& color, int size) { return fromSvg(QStringLiteral("compress"), color, size); }
QIcon MyIcons::table_rows(const QColor& color, int size) { return fromSvg(QStringLiteral("table_rows"), color, size); }
// The cart variants are whole drawings of their own, not a badge laid over shopping_cart, so a new
// look for the cart means changing each file.
QIcon MyIcons::shopping_cart_checkout(const QColor& color, int size) { return fromSvg(QStringLiteral("shopping_cart_checkout"), color, size); }
QIcon MyIcons::add_shopping_cart(const QColor& color, int size) { return fromSvg(QStringLiteral("add_shopping_cart"), color, size); }
QIcon MyIcons::payment(const QColor& color, int size) { return fromSvg(QStringLiteral("payment"), color, size); }
QIcon MyIcons::remove_shopping_cart(const QColor& color, int size) { return fromSvg(QStringLiteral("remove_shopping_cart"), color, size); }
QIcon MyIcons::receipt(const QColor& color, int size) { return fromSvg(QStringLiteral("receipt"), color, size); }
// The header gives list() no default size, nor sort(), excelFile(), pdfFile() and visibility(), so
// callers must pass one.
QIcon MyIcons::list(const QColor& color, int size) { return fromSvg(QStringLiteral("list"), color, size); }
QIcon MyIcons::attach_money(const QColor& color, int size) { return fromSvg(QStringLiteral("attach_money"), color, size); }

QIcon MyIcons::textSnippet(const QColor& color, int size) { return fromSvg(QStringLiteral("text_snippet"), color, size); }
QIcon MyIcons::mobile(const QColor& color, int size) { return fromSvg(QStringLiteral("mobile"), color, size); }
QIcon MyIcons::personAdd(const QColor& color, int size) { return fromSvg(QStringLiteral("person_add"), color, size); }
QIcon MyIcons::lock(const QColor& color, int size) { return fromSvg(QStringLiteral("lock"), color, size); }
QIcon MyIcons::phone(const QColor& color, int size) { return fromSvg(QStringLiteral("phone"), color, size); }
QIcon MyIcons::devices(const QColor& color, int size) { return fromSvg(QStringLiteral("devices"), color, size); }
QIcon MyIcons::verified(const QColor& color, int size) { return fromSvg(QStringLiteral("verified"), color, size); }
QIcon MyIcons::people(const QColor& color, int size) { return fromSvg(QStringLiteral("people"), color, size); }
// Unlike sort19 and sort91, which fix their size at 16, this one takes it from the caller.
QIcon MyIcons::sort(const QColor& color, int size) { return fromSvg(QStringLiteral("sort"), color, size); }
QIcon MyIcons::excelFile(const QColor& color, int size) { return fromSvg(QStringLiteral("excel_file"), color, size); }
QIcon MyIcons::pdfFile(const QColor& color, int size) { return fromSvg(QStringLiteral("pdf_file"), color, size); }
QIcon MyIcons::visibility(const QColor& color, int size) { return fromSvg(QStringLiteral("visibility"), color, size); }
QIcon MyIcons::emoji(const QColor& color, int size) { return fromSvg(QStringLiteral("emoji"), color, size); }
QIcon MyIcons::share(const QColor& color, int size) { return fromSvg(QStringLiteral("share"), color, size); }
QIcon MyIcons::location(const QColor& color, int size) { return fromSvg(QStringLiteral("location"), color, size); }
QIcon MyIcons::map(const QColor& color, int size) { return fromSvg(QStringLiteral("map"), color, size); }
QIcon MyIcons::open_in_new(const QColor& color, int size) { return fromSvg(QStringLiteral("open_in_new"), color, size); }
QIcon MyIcons::wallet(const QColor& color, int size) { return fromSvg(QStringLiteral("wallet"), color, size); }

QIcon MyIcons::tool_case(const QColor& color, int size) { return fromSvg(QStringLiteral("tool_case"), color, size); }
QIcon MyIcons::variant(const QColor& color, int size) { return fromSvg(QStringLiteral("variant"), color, size); }
// A different file from chevron_left, which has no default size, while this one defaults to 24.
QIcon MyIcons::arrow_left(const QColor& color, int size) { return fromSvg(QStringLiteral("arrow_left"), color, size); }
QIcon MyIcons::add_box(const QColor& color, int size) { return fromSvg(QStringLiteral("add_box"), color, size); }
QIcon MyIcons::check_box_blank(const QColor& color, int size) { return fromSvg(QStringLiteral("check_box_blank"), color, size); }
QIcon MyIcons::box(const QColor& color, int size) { return fromSvg(QStringLiteral("box"), color, size); }
QIcon MyIcons::filter(const QColor& color, int size) { return fromSvg(QStringLiteral("filter"), color, size); }
QIcon MyIcons::sort_by_alpha(const QColor& color, int size) { return fromSvg(QStringLiteral("sort_by_alpha"), color, size); }
QIcon MyIcons::percent(const QColor& color, int size) { return fromSvg(QStringLiteral("percent"), color, size); }

// Builds the file name from the tab's place in the table and its state: index 0 selected gives
// "tab_counter_selected", index 3 selected stays "tab_financial". For the last two tabs the
// selected flag therefore changes nothing, and a difference can come just from the colour passed.
QIcon MyIcons::mainTab(int index, bool selected, const QColor& color, int size)
{
    // The finance and reports glyphs are line drawings with nothing to fill.
    static const char* const names[] = {"tab_counter", "tab_persons", "tab_products", "tab_financial", "tab_reports"};
    // An index outside the table gives a null icon without a warning. The bound follows the
    // table's length, and the cast keeps the comparison between signed numbers.
    if (index < 0 || index >= int(std::size(names)))
        return {};
    // This limit does not follow the table: the first three names need a "_selected" file beside
    // the plain one, and a filled glyph added or moved past index 2 needs a new limit here.
    const bool filled = selected && index <= 2;
    return fromSvg(QString::fromLatin1(names[index]) + (filled ? QStringLiteral("_selected") : QString()), color, size);
}
