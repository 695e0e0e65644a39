#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

// The program's one set of icons: each an SVG of assets/icons/ drawn in the colour the
// caller passes (black by default, for icons that TintedIcon colours where shown).
class MyIcons {
public:
    struct SizeOptions {
        int size = 16;
    };

    static QIcon file(const QColor& color);
    static QIcon mande_hesab(const QColor& color);
    static QIcon info(const QColor& color);
    static QIcon barcode(const QColor& color);
    static QIcon sale_tag(const QColor& color);
    static QIcon product_code(const QColor& color);
    static QIcon sort19(const QColor& color);
    static QIcon sort91(const QColor& color);
    static QIcon tasviye(const QColor& color);
    static QIcon tasviye(const QColor& color, const SizeOptions& options);

    // Icons of the colour dialog and of the number-to-words page.
    static QIcon palette(const QColor& color, int size);
    static QIcon copy(const QColor& color, int size);
    static QIcon numbers(const QColor& color, int size);

    // Kinds of record in the circular record picture.
    static QIcon shopping_cart(const QColor& color, int size);
    static QIcon bank(const QColor& color, int size);
    static QIcon person(const QColor& color, int size);

    // A store (warehouse), for the store chooser; the small chevron between a group and its sub-group.
    static QIcon store(const QColor& color, int size);
    static QIcon chevron_left(const QColor& color, int size);
    // The arrows of the number picker; the calendar of the date field and its dialog.
    static QIcon chevron_up(const QColor& color, int size);
    static QIcon chevron_down(const QColor& color, int size);
    static QIcon calendar(const QColor& color, int size);

    // Glyphs of the dialogs, short messages and controls.
    static QIcon check(const QColor& color = Qt::black, int size = 24);
    static QIcon login(const QColor& color = Qt::black, int size = 24);
    static QIcon badge(const QColor& color = Qt::black, int size = 24);
    static QIcon close(const QColor& color = Qt::black, int size = 24);
    static QIcon signalOff(const QColor& color = Qt::black, int size = 24);
    static QIcon errorOutline(const QColor& color = Qt::black, int size = 24);
    static QIcon refresh(const QColor& color = Qt::black, int size = 24);
    static QIcon more(const QColor& color, int size = 24);
    static QIcon clear(const QColor& color, int size = 24);
    static QIcon calculator(const QColor& color, int size = 24);
    static QIcon backspace(const QColor& color, int size = 24);
    static QIcon cross(const QColor& color, int size = 24);
    static QIcon dash(const QColor& color, int size = 24);
    // The go-to-top arrow of a list, the keyboard of a shortcut badge.
    static QIcon arrow_up(const QColor& color, int size = 24);
    static QIcon keyboard(const QColor& color, int size = 24);

    // The map pages' buttons.
    static QIcon myLocation(const QColor& color, int size = 24);
    static QIcon share(const QColor& color, int size = 24);
    static QIcon centerFocus(const QColor& color, int size = 24);
    // Glyphs of the page frames, the search bar and the document panel.
    static QIcon search(const QColor& color, int size = 24);
    static QIcon search_off(const QColor& color, int size = 24);
    static QIcon menu(const QColor& color, int size = 24);
    static QIcon edit(const QColor& color, int size = 24);
    static QIcon save(const QColor& color, int size = 24);
    static QIcon camera(const QColor& color, int size = 24);
    static QIcon add_photo(const QColor& color, int size = 24);
    static QIcon exit(const QColor& color = Qt::black, int size = 24);
    static QIcon add(const QColor& color, int size = 24);
    static QIcon cloud_done(const QColor& color, int size = 24);
    static QIcon cloud_sync(const QColor& color, int size = 24);
    static QIcon sync(const QColor& color = Qt::black, int size = 24);
    static QIcon remove(const QColor& color, int size = 24);
    static QIcon print(const QColor& color, int size = 24);
    static QIcon sms(const QColor& color, int size = 24);
    static QIcon textSnippet(const QColor& color, int size = 24);
    // The account pages' glyphs.
    static QIcon mobile(const QColor& color = Qt::black, int size = 24);
    static QIcon personAdd(const QColor& color = Qt::black, int size = 24);
    static QIcon lock(const QColor& color = Qt::black, int size = 24);
    static QIcon phone(const QColor& color = Qt::black, int size = 24);
    static QIcon devices(const QColor& color = Qt::black, int size = 24);
    static QIcon verified(const QColor& color = Qt::black, int size = 24);
    static QIcon people(const QColor& color = Qt::black, int size = 24);
    // The export of lists: the column dialog, the two file kinds, opening the saved file.
    static QIcon list(const QColor& color, int size);
    static QIcon sort(const QColor& color, int size);
    static QIcon excelFile(const QColor& color, int size);
    static QIcon pdfFile(const QColor& color, int size);
    static QIcon visibility(const QColor& color, int size);

    // The side menu, the settings page and the help, contact and API pages.
    static QIcon settings(const QColor& color, int size = 24);
    static QIcon help(const QColor& color, int size = 24);
    static QIcon headset(const QColor& color, int size = 24);
    static QIcon sun(const QColor& color, int size = 24);
    static QIcon moon(const QColor& color, int size = 24);
    static QIcon update(const QColor& color, int size = 24);
    static QIcon heart(const QColor& color, int size = 24);
    static QIcon payments(const QColor& color, int size = 24);
    static QIcon table(const QColor& color, int size = 24);
    static QIcon video(const QColor& color, int size = 24);
    static QIcon forum(const QColor& color, int size = 24);
    static QIcon link(const QColor& color, int size = 24);
    static QIcon pause(const QColor& color, int size = 24);
    static QIcon play(const QColor& color, int size = 24);
    static QIcon web(const QColor& color, int size = 24);
    static QIcon chat(const QColor& color, int size = 24);
    static QIcon send(const QColor& color, int size = 24);
    static QIcon photo_square(const QColor& color, int size = 24);
    static QIcon swap(const QColor& color, int size = 24);
    // The person and payment pages' glyphs.
    static QIcon location(const QColor& color = Qt::black, int size = 24);
    static QIcon map(const QColor& color = Qt::black, int size = 24);
    static QIcon emoji(const QColor& color = Qt::black, int size = 24);
    static QIcon open_in_new(const QColor& color = Qt::black, int size = 24);
    static QIcon wallet(const QColor& color = Qt::black, int size = 24);
    // The dashboard's chart and messages bell.
    static QIcon show_chart(const QColor& color, int size = 24);
    static QIcon notifications(const QColor& color, int size = 24);
    // The dashboard's tools, lists and their menus.
    static QIcon published_with_changes(const QColor& color, int size = 24);
    static QIcon currency_exchange(const QColor& color, int size = 24);
    static QIcon compress(const QColor& color, int size = 24);
    static QIcon table_rows(const QColor& color, int size = 24);
    static QIcon shopping_cart_checkout(const QColor& color, int size = 24);
    static QIcon add_shopping_cart(const QColor& color, int size = 24);
    static QIcon payment(const QColor& color, int size = 24);
    static QIcon remove_shopping_cart(const QColor& color, int size = 24);
    static QIcon receipt(const QColor& color, int size = 24);
    static QIcon attach_money(const QColor& color, int size = 24);

    // Kinds of record and actions of the pickers.
    static QIcon tool_case(const QColor& color, int size = 24);
    static QIcon variant(const QColor& color, int size = 24);
    static QIcon arrow_left(const QColor& color, int size = 24);
    static QIcon add_box(const QColor& color, int size = 24);
    static QIcon check_box_blank(const QColor& color, int size = 24);
    static QIcon box(const QColor& color, int size = 24);
    static QIcon filter(const QColor& color, int size = 24);
    static QIcon sort_by_alpha(const QColor& color, int size = 24);

    // The trade document pages.
    static QIcon percent(const QColor& color, int size = 24);

    // A tab of the main page (0 to 4), filled when selected.
    static QIcon mainTab(int index, bool selected, const QColor& color, int size = 24);

private:
    // Renders assets/icons/<name>.svg with its "currentColor" replaced, at 1x and 2x.
    static QIcon fromSvg(const QString& name, const QColor& color, int size);
};
