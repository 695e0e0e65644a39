/*
 * Shows the settings as one page that swaps its content: a list of rows, or the section a row
 * opened. section_ and title_ say what is on view; openSection() and back() change them and call
 * draw(), and frame() builds the bar and the body anew through content(). Most picks are stored at
 * once and followed by a redraw that reads them back, while the currency fields wait for the save
 * button. Rows and sections that belong to other parts of the program appear only when
 * MyNavi::knownPages() has an entry for them.
 */
#include "app/ActivitySettings.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/MyApp.h"
#include "core/Common.h"
#include "core/S.h"
#include "core/Test.h"
#include "core/login/Login.h"
#include "core/prefs/IntroPass.h"
#include "core/prefs/MyPreferences.h"
#include "data/G.h"
#include "data/Settings.h"
#include "kit/BareColumn.h"
#include "kit/DisplayPrefs.h"
#include "kit/MyAppBar.h"
#include "kit/MyBtn.h"
#include "kit/MyCheckBox.h"
#include "kit/MyColors.h"
#include "kit/MyEditText.h"
#include "kit/MyIcons.h"
#include "kit/MyListTile.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/MyScaffold.h"
#include "kit/MyText.h"
#include "kit/intents/Intents.h"

namespace {

const QString kListTitle = QStringLiteral("تنظیمات");
const QString kFontKey = QStringLiteral("app_font");
const QString kDefaultFont = QStringLiteral("IRANSansX");
const QString kFontSizeKey = QStringLiteral("app_font_size");
const QString kDigitsKey = QStringLiteral("showFaNum");
// Holds the index of the picked calendar segment as text: "0" for the Shamsi calendar, "1" for the
// Gregorian one.
const QString kCalendarKey = QStringLiteral("selected_lang");
const QString kRequestKey = QStringLiteral("request_intro_pass");

// Takes the icon's maker and not a finished icon, so the primary colour is read when the row is
// built and a redraw picks up a changed one.
QIcon rowIcon(QIcon (*make)(const QColor&, int))
{
    return make(MyColors::color_primary(), 22);
}

// A section's column: a form with room around it, or rows from edge to edge.
enum class Fill { Form, Rows };

// Returns the box and hands its layout back through the reference, since callers add to the layout
// but return the box. A form gets 16 pixels on all sides and between items; rows get none at the
// sides or between them, so they touch the edges, and 8 above and below.
QWidget* column(QVBoxLayout*& layout, Fill fill)
{
    auto* box = new QWidget;
    layout = new QVBoxLayout(box);
    const bool form = fill == Fill::Form;
    layout->setContentsMargins(form ? 16 : 0, form ? 16 : 8, form ? 16 : 0, form ? 16 : 8);
    layout->setSpacing(form ? 16 : 0);
    return box;
}

// A caption and its control on one line.
QHBoxLayout* labelled(const QString& caption, QWidget* control)
{
    auto* line = new QHBoxLayout;
    line->setSpacing(10);
    line->addWidget(new MyText(caption, {.height = 0.0, .size = 14}));
    line->addWidget(control);
    line->addStretch(1);
    return line;
}

// A drop-down whose entries show their label and stand for their value.
QComboBox* dropDown(const QList<std::pair<QString, QVariant>>& entries, const QVariant& selected,
                    std::function<void(const QVariant&)> onPick)
{
    auto* box = new QComboBox;
    box->setObjectName(QStringLiteral("settingsDropDown"));
    for (const auto& [label, value] : entries)
        box->addItem(label, value);
    // findData() gives -1 for a value that is not among the entries, and the box then shows no
    // choice: a stored font size of 6 would leave it blank, as the entries hold 10, 7, 5, 4 and 3.
    box->setCurrentIndex(box->findData(selected));
    box->setMinimumWidth(140);
    // Connected after the entries and the selection are in. Adding the first entry and setting the
    // index both change the current index, and would otherwise run onPick, storing values and
    // redrawing while the page is still being built.
    QObject::connect(box, &QComboBox::currentIndexChanged, box,
                     [box, onPick = std::move(onPick)](int index) { onPick(box->itemData(index)); });
    return box;
}

// Segments of which the selected one is lit; picking another runs onPick with its index.
QWidget* segments(const QStringList& labels, int selected, std::function<void(int)> onPick)
{
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("settingsSegments"));
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    // A button group is exclusive by default, so lighting one segment puts out the other. The ids
    // given below are the indexes in labels, which is what onPick receives.
    auto* group = new QButtonGroup(box);
    const QString primary = MyColors::color_primary().name();
    for (int i = 0; i < labels.size(); ++i) {
        auto* button = new QPushButton(labels[i]);
        button->setCheckable(true);
        // An index outside the labels lights no segment.
        button->setChecked(i == selected);
        button->setCursor(Qt::PointingHandCursor);
        button->setMinimumSize(90, 34);
        button->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid %1; background: %2; color: %3; padding: 0 12px; }"
                                             "QPushButton:checked { background: %1; color: %4; }")
                                  .arg(primary, MyColors::bg_white().name(), MyColors::text_black().name(),
                                       MyColors::text_always_white().name()));
        group->addButton(button, i);
        line->addWidget(button);
    }
    // idClicked also comes for the segment that is already lit, hence the comparison. selected is
    // fixed when the row is built, so onPick has to lead to a redraw: with 0 selected and 1
    // picked, a later click on 0 would be ignored if the same widget stayed in place.
    QObject::connect(group, &QButtonGroup::idClicked, box, [selected, onPick = std::move(onPick)](int id) {
        if (id != selected)
            onPick(id);
    });
    return box;
}

} // namespace

ActivitySettings::ActivitySettings(QWidget* parent)
    : Activity(parent)
    , title_(kListTitle)
    , calendar_(int(Test::tInt(MyPreferences::getString(kCalendarKey))))
{
    MyColors::setBackground(this, MyColors::bg_light());
    // The exit intent and the platform's back key both end in back(), so they step out of a
    // section before they close the page, like the bar's own button.
    Intents::bind(this, {.exit = [this] { back(); }});
    Intents::bindKey(this, QKeySequence(Qt::Key_Back), [this] { back(); });
    // Lets the page itself take the keyboard focus, by Tab or by a click.
    setFocusPolicy(Qt::StrongFocus);
    refresh();
}

QString ActivitySettings::introPass()
{
    // The one reading of the start password for this page and ActivityPassword, so both judge "no
    // password set" by the same value.
    return IntroPass::get();
}

void ActivitySettings::back()
{
    // Back has two levels: from a section it returns to the list and restores the list's title;
    // from the list it closes the page.
    if (section_ != List) {
        section_ = List;
        title_ = kListTitle;
        draw();
        return;
    }
    if (MyNavi* navi = MyNavi::navi())
        navi->closePage(this);
}

void ActivitySettings::openSection(int section, const QString& title)
{
    // The two editors are made here and not in currency_ashaar_ui(), because picking a calendar
    // redraws that section and fresh editors would lose what was typed. Opening the section again
    // does start from the saved values, so edits left unsaved are dropped.
    if (section == Currency) {
        for (MyEditText* old : {edtCurency_.data(), edtMinDecimal_.data()}) {
            // The kept editors are not replaced by a redraw, so the former pair has to be removed
            // by hand. deleteLater() puts that off until control is back in the event loop. On the
            // first opening both are null.
            if (old != nullptr)
                old->deleteLater();
        }
        edtCurency_ = keep(new MyEditText(G::currency(), {.labelText = QStringLiteral("واحد پول")}, this));
        edtMinDecimal_ = keep(new MyEditText(QString::number(G::minDecimal()),
                                             {.labelText = QStringLiteral("تعداد اعداد اعشاری قابل نمایش"), .max_lenght = 1},
                                             this));
    }
    // Set after the editors exist, as draw() leads to currency_ashaar_ui(), which puts them
    // straight into its layout.
    section_ = section;
    title_ = title;
    draw();
}

QAbstractButton* ActivitySettings::row(const QString& title, const QString& subtitle, const QIcon& icon, int section,
                                       std::function<void()> onClick)
{
    // A tap is settled in this order: Messages opens its own page whatever onClick holds, a row
    // without onClick opens its section under the row's title, and otherwise onClick runs. With an
    // onClick the section number therefore has no effect, which is why rows inside Security and
    // Excel can pass the section they stand in.
    auto* tile = new MyListTile(icon, title, [this, title, section, onClick = std::move(onClick)] {
        if (section == Messages) {
            // Looked up at the tap; with no page registered the tap does nothing.
            if (const auto& page = MyNavi::knownPages().editDraftMessages)
                Common::openActivity(page());
        } else if (!onClick)
            openSection(section, title);
        else
            onClick();
    }, {.subtitle = subtitle});
    tile->setObjectName(QStringLiteral("settingsRow"));
    return tile;
}

QWidget* ActivitySettings::frame()
{
    // Made anew for each frame, so it carries the current title_. It stays outside the scroll area
    // below and does not move with the content.
    bar_ = new MyAppBar({.desc = title_, .onClose = [this] { back(); }, .type = 1});

    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("settingsBody"));
    QVBoxLayout* layout = BareColumn::fill(body);
    layout->addWidget(content());
    // Leaves room to scroll the last row clear of the window's lower edge; the stretch after it
    // keeps short content at the top.
    layout->addSpacing(100);
    layout->addStretch(1);

    auto* page = new QWidget;
    QVBoxLayout* column = BareColumn::fill(page);
    column->addWidget(bar_);
    column->addWidget(MyScaffold::verticalScroll(body), 1);
    return page;
}

QWidget* ActivitySettings::content()
{
    switch (section_) {
    case Display:
        return view_ui();
    case Currency:
        return currency_ashaar_ui();
    case Security:
        return securty_ui();
    case Excel:
        return excel_ui();
    case Backup:
    case Sync:
    case Removal:
        return roleSection(section_);
    // The list is also the answer for a number without a section of its own, such as Invoice or
    // Messages, whose rows open separate pages.
    default:
        return root();
    }
}

QWidget* ActivitySettings::root()
{
    const NaviPages& pages = MyNavi::knownPages();
    QVBoxLayout* layout = nullptr;
    QWidget* box = column(layout, Fill::Rows);
    if (pages.backup)
        layout->addWidget(row(QStringLiteral("فایل پشتیبان"), QStringLiteral("دریافت فایل پشتیبان اطلاعات - وارد کردن فایل پشتیبان"),
                              rowIcon(&MyIcons::cloud_done), Backup));
    layout->addWidget(row(QStringLiteral("نمایش"), QStringLiteral("تنظیمات نمایش"),
                          MyIcons::palette(MyColors::color_primary(), 22), Display));
    if (pages.invoiceSettings)
        layout->addWidget(row(QStringLiteral("فاکتور"), QStringLiteral("تنظیمات کلی فاکتور"), MyIcons::file(MyColors::color_primary()),
                              Invoice, [] { if (const auto& page = MyNavi::knownPages().invoiceSettings) Common::openActivity(page()); }));
    layout->addWidget(row(QStringLiteral("واحد پول"), QStringLiteral("واحد پولی, اعداد اعشار, نوع تاریخ"),
                          rowIcon(&MyIcons::payments), Currency));
    if (pages.editDraftMessages)
        layout->addWidget(row(QStringLiteral("مرکز پیام"), QStringLiteral("قالب های ارسال پیام"), rowIcon(&MyIcons::sms), Messages));
    // One importer is enough for the row; excel_ui() then lists just those that are registered.
    if (pages.importPersons || pages.importProducts)
        layout->addWidget(row(QStringLiteral("فایل اکسل"), QStringLiteral("وارد کردن فایل اکسل حاوی لیست کالاها یا اشخاص"),
                              rowIcon(&MyIcons::table), Excel));
    layout->addWidget(row(QStringLiteral("امنیت"), QStringLiteral("تنطیم رمز ورود به برنامه"), rowIcon(&MyIcons::lock), Security));
    if (pages.syncRepair)
        layout->addWidget(row(QStringLiteral("همگام سازی"), QStringLiteral("همگام سازی اطلاعات با سرور - تصحیح دیتابیس"),
                              rowIcon(&MyIcons::cloud_sync), Sync));
    if (pages.dataRemoval)
        layout->addWidget(row(QStringLiteral("حذف اطلاعات"), QStringLiteral("حذف اطلاعات - صفر کردن اطلاعات"),
                              rowIcon(&MyIcons::remove), Removal));
    return box;
}

QWidget* ActivitySettings::view_ui()
{
    const QString font = MyPreferences::getString(kFontKey, {.def_value = kDefaultFont});
    // 5 is the medium entry of the drop-down below, so a device with no stored size starts with
    // that one selected.
    const qint64 fontSize = MyPreferences::getPrefrences().getInt(kFontSizeKey).value_or(5);
    // The stored text is the index of the segment: 0 for English digits, 1 for Persian ones.
    const int digits = int(Test::tInt(MyPreferences::getString(kDigitsKey)));

    QVBoxLayout* layout = nullptr;
    QWidget* box = column(layout, Fill::Form);
    layout->setSpacing(20);
    layout->addLayout(labelled(QStringLiteral("فونت : "),
                               dropDown({{QStringLiteral("فونت ۱"), QStringLiteral("IRANYekanX")},
                                         {QStringLiteral("فونت ۲"), QStringLiteral("IRANYekanBakh")},
                                         {QStringLiteral("فونت ۳"), kDefaultFont},
                                         {QStringLiteral("فونت ۴"), QStringLiteral("Vazir")}},
                                        font, [this](const QVariant& value) {
                                            // The handlers here share one order: store the value,
                                            // pass it to DisplayPrefs, redraw. The redraw reads
                                            // the preferences again to select the entry, so a
                                            // value stored after it would leave the old choice
                                            // showing.
                                            MyPreferences::setString(kFontKey, value.toString());
                                            DisplayPrefs::setFontFamily(value.toString());
                                            MyApp::isLightTheme(true);
                                            draw();
                                        })));
    layout->addLayout(labelled(QStringLiteral("سایز فونت : "),
                               dropDown({{QStringLiteral("خیلی بزرگ"), 10},
                                         {QStringLiteral("بزرگ"), 7},
                                         {QStringLiteral("متوسط"), 5},
                                         {QStringLiteral("کوچک"), 4},
                                         {QStringLiteral("خیلی کوچک"), 3}},
                                        int(fontSize), [this](const QVariant& value) {
                                            MyPreferences::getPrefrences().setInt(kFontSizeKey, value.toInt());
                                            DisplayPrefs::setFontSizeStep(value.toInt());
                                            draw();
                                        })));
    layout->addLayout(labelled(QStringLiteral("نمایش اعداد: "),
                               segments({QStringLiteral("انگلیسی"), QStringLiteral("فارسی")}, digits, [this](int picked) {
                                   MyPreferences::setString(kDigitsKey, QString::number(picked));
                                   DisplayPrefs::setShowFaNum(picked == 1);
                                   draw();
                               })));
    // Letters and digits together, so one line shows the effect of the font, the size and the
    // digit choice after each redraw.
    auto* sample = new MyText(QStringLiteral("متن تست 1234567890"));
    sample->setObjectName(QStringLiteral("digitSample"));
    layout->addWidget(sample);
    return box;
}

QWidget* ActivitySettings::currency_ashaar_ui()
{
    QVBoxLayout* layout = nullptr;
    QWidget* box = column(layout, Fill::Form);
    // The editors come from openSection(), which must have run before this section is drawn.
    layout->addWidget(edtCurency_);
    layout->addWidget(edtMinDecimal_);
    layout->addLayout(labelled(QStringLiteral("نوع تاریخ : "),
                               segments({QStringLiteral("شمسی"), QStringLiteral("میلادی")}, calendar_, [this](int picked) {
                                   // Kept in the member as well as stored, because the preference
                                   // is read only in the constructor and the redraw lights the
                                   // segment from calendar_. The choice holds at once, without the
                                   // save button.
                                   calendar_ = picked;
                                   MyPreferences::setString(kCalendarKey, QString::number(picked));
                                   draw();
                               })));
    auto* note = new MyText(QStringLiteral("توجه داشته باشید که نوع تاریخ باید در ابتدای دوره مالی تعیین شود. و امکان تغییر در بین دوره مالی نیست. در این صورت گزارشات بصورت کامل نمایش داده نمیشود."),
                            {.color = MyColors::text_gray(), .size = 13});
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addWidget(new MyBtn([this] { saveCurrency(); }, QStringLiteral("ذخیره"),
                                {.icon = MyIcons::save(MyColors::text_always_white()), .key = QStringLiteral("saveCurrency"), .type = 3}),
                      0, Qt::AlignHCenter);
    return box;
}

void ActivitySettings::saveCurrency()
{
    // Trimming serves the check alone: " تومان" passes and is stored with its leading blank. A
    // refusal returns before the first write, so the number of decimals stays as it was too.
    const QString currency = edtCurency_->text();
    // Blanks alone would show amounts without any unit.
    if (currency.trimmed().isEmpty()) {
        MyPopup::message(S::attention(), {.desc = QStringLiteral("واحد پولی نمیتواند خالی باشد.")});
        return;
    }
    Settings::setString(QStringLiteral("currency"), currency);
    // The unit goes to Settings, but the number of decimals goes to the device preferences under
    // the user name, so accounts on one device can differ in it.
    MyPreferences::getPrefrences().setInt(Login::getLoginUserName() + QStringLiteral("minDecimal"),
                                          Test::tInt(edtMinDecimal_->text()));
    // Both calls follow the writes: made any earlier, G::currency() could only find the old unit.
    G::currencyDispose();
    G::currency();
    MyPopup::message(S::attention(), {.desc = QStringLiteral("اطلاعات با موفقیت ذخیره شد.")});
}

QWidget* ActivitySettings::securty_ui()
{
    QVBoxLayout* layout = nullptr;
    QWidget* box = column(layout, Fill::Rows);
    // Passes Security although it already stands in that section; the handler given with it is
    // what runs, and it opens the password popup.
    layout->addWidget(row(QStringLiteral("تنظیم رمز ورود به برنامه"), QString(), rowIcon(&MyIcons::lock), Security,
                          [] { MyPopup::enter_password_popup(); }));
    // Ticked only for a stored "1"; a missing entry or any other text shows it unticked.
    auto* request = new MyCheckBox(MyPreferences::getString(kRequestKey) == QLatin1String("1"),
                                   [this](bool ticked) { onRequestChanged(ticked); },
                                   {.title = QStringLiteral("درخواست کلمه عبور در شروع برنامه")});
    request->setObjectName(QStringLiteral("requestIntroPass"));
    request->caption()->setWordWrap(false);
    auto* line = new QHBoxLayout;
    line->setContentsMargins(16, 10, 16, 0);
    line->addWidget(request);
    line->addStretch(1);
    layout->addLayout(line);
    return box;
}

void ActivitySettings::onRequestChanged(bool ticked)
{
    if (introPass().isEmpty()) {
        MyPopup::message(S::attention(), {.desc = QStringLiteral("ابتدا رمز ورود به برنامه را تنظیم کنید.")});
        // The box has already changed on screen but nothing was stored. The redraw builds it again
        // from the preference: with "0" stored, a tick made without a password disappears.
        draw();
        return;
    }
    MyPreferences::setString(kRequestKey, ticked ? QStringLiteral("1") : QStringLiteral("0"));
}

QWidget* ActivitySettings::excel_ui()
{
    const NaviPages& pages = MyNavi::knownPages();
    QVBoxLayout* layout = nullptr;
    QWidget* box = column(layout, Fill::Rows);
    if (pages.importPersons)
        layout->addWidget(row(QStringLiteral("ورود لیست اشخاص"), QString(), rowIcon(&MyIcons::person), Excel,
                              [] { if (const auto& page = MyNavi::knownPages().importPersons) Common::openActivity(page()); }));
    if (pages.importProducts)
        layout->addWidget(row(QStringLiteral("ورود لیست کالاها"), QString(), rowIcon(&MyIcons::shopping_cart), Excel,
                              [] { if (const auto& page = MyNavi::knownPages().importProducts) Common::openActivity(page()); }));
    return box;
}

QWidget* ActivitySettings::roleSection(int section)
{
    const NaviPages& pages = MyNavi::knownPages();
    // The last branch takes whatever is neither Backup nor Sync, so a further section sent here
    // from content() needs its own case, or it would show the removal page.
    const NaviPages::SettingsSection& make = section == Backup ? pages.backup
                                             : section == Sync ? pages.syncRepair
                                                               : pages.dataRemoval;
    // The maker runs again at each draw and receives this page. Without one an empty widget is
    // returned, since frame() adds the result to its layout unchecked.
    return make ? make(this) : new QWidget;
}
