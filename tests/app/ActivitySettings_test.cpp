/*
 * Checks the settings page: its list of rows, the sections that rows open inside the same page,
 * and the choices that are stored and take effect. Several rows depend on page factories in
 * MyNavi::knownPages(), so tests fill or empty those roles before they open the page. The page is
 * reached through the main page's side menu, rows are pressed by title, and results are read both
 * from the widgets on show and from the stores behind them. Roles and display values are shared by
 * the whole process, so TearDown() puts them back.
 */
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "app/ActivitySettings.h"
#include "app/AppDrawer.h"
#include "app/EmptyPage.h"
#include "core/S.h"
#include "core/login/Login.h"
#include "core/prefs/IntroPass.h"
#include "core/prefs/MyPreferences.h"
#include "data/G.h"
#include "data/Settings.h"
#include "kit/DisplayPrefs.h"
#include "kit/MyAppBar.h"
#include "kit/MyCheckBox.h"
#include "kit/MyListTile.h"
#include "kit/MyNavi.h"
#include "kit/MyText.h"
#include "support/AccountFixture.h"
#include "support/DialogHelpers.h"
#include "support/Screenshots.h"
#include "support/SideMenuPath.h"
#include "support/TestWindow.h"

using H = DialogHelpers;

namespace {

// A section or page that the backup, sync, removal and import issues will bring.
QWidget* standIn(const QString& name)
{
    // The name becomes the object name as well, which is how a test later recognises the widget.
    // It has no parent here; whoever calls the factory places it.
    auto* widget = new EmptyPage(name);
    widget->setObjectName(name);
    return widget;
}

class ActivitySettingsTest : public AccountFixture {
protected:
    void TearDown() override
    {
        // A reference on purpose: the changes must reach the shared registry and not a copy.
        NaviPages& pages = MyNavi::knownPages();
        pages.backup = {};
        pages.syncRepair = {};
        pages.dataRemoval = {};
        pages.importPersons = {};
        pages.importProducts = {};
        // DisplayPrefs keeps its values between tests, so a font, size or digit style left by one
        // test would change what the next one sees.
        DisplayPrefs::setFontFamily(QStringLiteral("IRANSansX"));
        DisplayPrefs::setFontSizeStep(5);
        DisplayPrefs::setShowFaNum(false);
        AccountFixture::TearDown();
    }

    // Call it before openSettings(), because a row whose role is empty is left out of the list.
    static void fillLaterRoles()
    {
        NaviPages& pages = MyNavi::knownPages();
        pages.backup = [](QWidget*) { return standIn(QStringLiteral("backupSection")); };
        pages.syncRepair = [](QWidget*) { return standIn(QStringLiteral("syncSection")); };
        pages.dataRemoval = [](QWidget*) { return standIn(QStringLiteral("removalSection")); };
        pages.importPersons = [] { return standIn(QStringLiteral("importPersons")); };
        pages.importProducts = [] { return standIn(QStringLiteral("importProducts")); };
    }

    // From the main page, through its side menu, as the user goes.
    ActivitySettings* openSettings()
    {
        // Null when the menu entry opens another kind of page, so tests check the result before
        // using it.
        return qobject_cast<ActivitySettings*>(SideMenuPath::openEntry(w_, S::settings()));
    }

    // Gives the rows on show, from top to bottom, for the list as well as for a section such as
    // the Excel one. isVisibleTo() leaves out rows that belong to a part of the page that is
    // hidden.
    QList<MyListTile*> rows(ActivitySettings* page) const
    {
        QList<MyListTile*> shown;
        for (MyListTile* tile : page->findChildren<MyListTile*>(QStringLiteral("settingsRow")))
            if (tile->isVisibleTo(page))
                shown.append(tile);
        // findChildren() follows the object tree and not the screen, so the rows are sorted by
        // height. Mapping to the page makes heights comparable even when rows have different
        // parents.
        std::sort(shown.begin(), shown.end(), [page](QWidget* a, QWidget* b) {
            return a->mapTo(page, QPoint()).y() < b->mapTo(page, QPoint()).y();
        });
        return shown;
    }

    void openRow(ActivitySettings* page, const QString& title)
    {
        ASSERT_TRUE(H::press(title, page)) << title.toStdString();
    }

    // Finds the first widget of a type, and of a name if one is given, that is on show, or null.
    // The page may build its widgets anew after a change, so tests call this again after a step
    // and do not keep the pointer.
    template <typename T>
    T* shown(ActivitySettings* page, const QString& name = {}) const
    {
        for (T* widget : page->findChildren<T*>(name))
            if (widget->isVisibleTo(page))
                return widget;
        return nullptr;
    }

    // Found by label, so the label has to be unique among the visible buttons; otherwise the first
    // match wins.
    QPushButton* segment(ActivitySettings* page, const QString& label) const
    {
        for (QPushButton* button : page->findChildren<QPushButton*>())
            if (button->text() == label && button->isVisibleTo(page))
                return button;
        return nullptr;
    }

    TestWindow w_;
};

} // namespace

TEST_F(ActivitySettingsTest, NineRowsInOrderAndOnlyThoseWhosePagesExist)
{
    // With the later roles filled, the list is complete and has its nine rows.
    fillLaterRoles();
    ActivitySettings* page = openSettings();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->appBar()->titleText()->text(), QStringLiteral("تنظیمات"));
    // Title and subtitle of each row in the order on screen, which is the order rows() returns.
    const QList<std::pair<QString, QString>> expected = {
        {QStringLiteral("فایل پشتیبان"), QStringLiteral("دریافت فایل پشتیبان اطلاعات - وارد کردن فایل پشتیبان")},
        {QStringLiteral("نمایش"), QStringLiteral("تنظیمات نمایش")},
        {QStringLiteral("فاکتور"), QStringLiteral("تنظیمات کلی فاکتور")},
        {QStringLiteral("واحد پول"), QStringLiteral("واحد پولی, اعداد اعشار, نوع تاریخ")},
        {QStringLiteral("مرکز پیام"), QStringLiteral("قالب های ارسال پیام")},
        {QStringLiteral("فایل اکسل"), QStringLiteral("وارد کردن فایل اکسل حاوی لیست کالاها یا اشخاص")},
        {QStringLiteral("امنیت"), QStringLiteral("تنطیم رمز ورود به برنامه")},
        {QStringLiteral("همگام سازی"), QStringLiteral("همگام سازی اطلاعات با سرور - تصحیح دیتابیس")},
        {QStringLiteral("حذف اطلاعات"), QStringLiteral("حذف اطلاعات - صفر کردن اطلاعات")},
    };
    const QList<MyListTile*> tiles = rows(page);
    // An ASSERT, because the loop below reads both lists by the same index.
    ASSERT_EQ(tiles.size(), expected.size());
    for (int i = 0; i < tiles.size(); ++i) {
        EXPECT_EQ(tiles[i]->text(), expected[i].first) << i;
        EXPECT_EQ(tiles[i]->subtitleText()->text(), expected[i].second) << i;
    }
    Screenshots::save(w_.window(), QStringLiteral("settings_list"));

    // Rows 3 and 5 open their own pages on top and leave the list as it was.
    const QList<std::pair<QString, const char*>> ownPages = {{QStringLiteral("فاکتور"), "ActivityInvoiceSettings"},
                                                             {QStringLiteral("مرکز پیام"), "ActivityEditDraftMessages"}};
    for (const auto& [title, pageClass] : ownPages) {
        openRow(page, title);
        QWidget* opened = w_.navi()->currentPage();
        ASSERT_NE(opened, page) << title.toStdString();
        // Compares the class name as text, so the headers of these two pages are not needed here.
        EXPECT_STREQ(opened->metaObject()->className(), pageClass);
        EXPECT_EQ(page->section(), ActivitySettings::List);
        w_.navi()->pop();
        TestWindow::settle();
        EXPECT_EQ(w_.navi()->currentPage(), page);
    }

    // The sections that come with other pages show what those pages build.
    const QList<std::pair<QString, QString>> sections = {{QStringLiteral("فایل پشتیبان"), QStringLiteral("backupSection")},
                                                         {QStringLiteral("همگام سازی"), QStringLiteral("syncSection")},
                                                         {QStringLiteral("حذف اطلاعات"), QStringLiteral("removalSection")}};
    for (const auto& [title, name] : sections) {
        // A section stays inside the settings page: the app bar takes the title of the row, and
        // the widget made by the role's factory is found by its object name.
        openRow(page, title);
        EXPECT_EQ(page->appBar()->titleText()->text(), title);
        EXPECT_NE(shown<QWidget>(page, name), nullptr) << name.toStdString();
        // Returns to the list, where the next row can be pressed.
        page->back();
        TestWindow::settle();
    }

}

TEST_F(ActivitySettingsTest, RowsOfSectionsNotBuiltYetAreLeftOut)
{
    // A section whose pages are not there (their roles empty) shows no row.
    MyNavi::knownPages().importPersons = {};
    // Emptied by the test itself, so the result does not depend on what was registered before it
    // ran.
    MyNavi::knownPages().importProducts = {};
    MyNavi::knownPages().backup = {};
    MyNavi::knownPages().syncRepair = {};
    MyNavi::knownPages().dataRemoval = {};
    ActivitySettings* page = openSettings();
    ASSERT_NE(page, nullptr);
    QStringList titles;
    for (MyListTile* tile : rows(page))
        titles << tile->text();
    // Four of the nine rows are gone: backup, Excel, sync and removal. Excel needs at least one of
    // the two import roles, and both are empty.
    EXPECT_EQ(titles, (QStringList{QStringLiteral("نمایش"), QStringLiteral("فاکتور"), QStringLiteral("واحد پول"),
                                   QStringLiteral("مرکز پیام"), QStringLiteral("امنیت")}));

    // One import page is enough for the Excel row; its section lists only that page.
    MyNavi::knownPages().importProducts = [] { return standIn(QStringLiteral("importProducts")); };
    // From the list, back closes the page. It has to be opened again, as the open one was built
    // while the import role was still empty.
    page->back();
    TestWindow::settle();
    ActivitySettings* again = openSettings();
    openRow(again, QStringLiteral("فایل اکسل"));
    QStringList excel;
    for (MyListTile* tile : rows(again))
        excel << tile->text();
    // The section's entries share the object name of the main rows, so rows() serves here too. The
    // persons import is missing because its role is still empty.
    EXPECT_EQ(excel, QStringList{QStringLiteral("ورود لیست کالاها")});
    Screenshots::save(w_.window(), QStringLiteral("settings_excel"));
    openRow(again, QStringLiteral("ورود لیست کالاها"));
    // The import opens as a page of its own on the stack, unlike the section that leads to it.
    EXPECT_EQ(w_.navi()->currentPage()->objectName(), QStringLiteral("importProducts"));
}

TEST_F(ActivitySettingsTest, BackLeavesASectionForTheListThenClosesThePage)
{
    ActivitySettings* page = openSettings();
    ASSERT_NE(page, nullptr);
    // The settings page is last in the stack, so the one beneath it is at size - 2. It is
    // remembered to check where the final back leads.
    QWidget* below = w_.navi()->pages().at(w_.navi()->pages().size() - 2);
    openRow(page, QStringLiteral("نمایش"));
    EXPECT_EQ(page->section(), ActivitySettings::Display);
    EXPECT_EQ(page->appBar()->titleText()->text(), QStringLiteral("نمایش"));

    QTest::mouseClick(page->appBar()->backButton(), Qt::LeftButton);
    TestWindow::settle();
    EXPECT_EQ(page->section(), ActivitySettings::List);
    EXPECT_EQ(page->appBar()->titleText()->text(), QStringLiteral("تنظیمات"));
    EXPECT_EQ(w_.navi()->currentPage(), page);

    // The window's back key does the same: into a section and out, then off the stack.
    openRow(page, QStringLiteral("امنیت"));
    QTest::keyClick(page, Qt::Key_Escape);
    TestWindow::settle();
    EXPECT_EQ(page->section(), ActivitySettings::List);
    EXPECT_EQ(w_.navi()->currentPage(), page);
    QTest::keyClick(page, Qt::Key_Escape);
    TestWindow::settle();
    // Compares with the page below and leaves the settings pointer alone, as that page has been
    // taken off the stack.
    EXPECT_EQ(w_.navi()->currentPage(), below);
}

TEST_F(ActivitySettingsTest, DisplayChoicesAreStoredAndTakeEffect)
{
    ActivitySettings* page = openSettings();
    ASSERT_NE(page, nullptr);
    openRow(page, QStringLiteral("نمایش"));
    // Told apart by position: 0 is the font, 1 the text size.
    const QList<QComboBox*> boxes = page->findChildren<QComboBox*>(QStringLiteral("settingsDropDown"));
    ASSERT_EQ(boxes.size(), 2);
    QComboBox* font = boxes[0];
    // Nothing stored: the font the program starts with.
    EXPECT_EQ(font->currentText(), QStringLiteral("فونت ۳"));
    EXPECT_EQ(boxes[1]->currentText(), QStringLiteral("متوسط"));
    Screenshots::save(w_.window(), QStringLiteral("settings_display"));

    // Another font rebuilds the whole application: its root font is set again.
    QFont small = QApplication::font();
    // Nine pixels is not the size the program uses, so the 14 expected below shows that the root
    // font was set again.
    small.setPixelSize(9);
    QApplication::setFont(small);
    font->setCurrentIndex(0);
    TestWindow::settle();
    EXPECT_EQ(MyPreferences::getString(QStringLiteral("app_font")), QStringLiteral("IRANYekanX"));
    EXPECT_EQ(DisplayPrefs::fontFamily(), QStringLiteral("IRANYekanX"));
    EXPECT_EQ(QApplication::font().pixelSize(), 14);
    // Looked up afresh, since the rebuild may have replaced the drop-down and left the old pointer
    // useless.
    EXPECT_EQ(shown<QComboBox>(page, QStringLiteral("settingsDropDown"))->currentText(), QStringLiteral("فونت ۱"));

    page->findChildren<QComboBox*>(QStringLiteral("settingsDropDown")).at(1)->setCurrentIndex(1);
    TestWindow::settle();
    // What is stored is the size step and not the position in the list: position 1 stands for step
    // 7.
    EXPECT_EQ(MyPreferences::getPrefrences().getInt(QStringLiteral("app_font_size")), 7);
    EXPECT_EQ(DisplayPrefs::fontSizeStep(), 7);

    // The sample shows the digits in the style picked.
    EXPECT_EQ(shown<MyText>(page, QStringLiteral("digitSample"))->shownText(), QStringLiteral("متن تست 1234567890"));
    QTest::mouseClick(segment(page, QStringLiteral("فارسی")), Qt::LeftButton);
    TestWindow::settle();
    // The digit style is stored as the text 1 or 0, while the font size above is stored as a
    // number.
    EXPECT_EQ(MyPreferences::getString(QStringLiteral("showFaNum")), QStringLiteral("1"));
    EXPECT_TRUE(DisplayPrefs::showFaNum());
    // shownText() gives the text as displayed: the same sample now has its digits 1234567890 in
    // Persian form.
    EXPECT_EQ(shown<MyText>(page, QStringLiteral("digitSample"))->shownText(), QStringLiteral("متن تست ۱۲۳۴۵۶۷۸۹۰"));
    EXPECT_TRUE(segment(page, QStringLiteral("فارسی"))->isChecked());
    Screenshots::save(w_.window(), QStringLiteral("settings_display_persian_digits"));
    QTest::mouseClick(segment(page, QStringLiteral("انگلیسی")), Qt::LeftButton);
    TestWindow::settle();
    EXPECT_EQ(MyPreferences::getString(QStringLiteral("showFaNum")), QStringLiteral("0"));
    EXPECT_FALSE(DisplayPrefs::showFaNum());
}

TEST_F(ActivitySettingsTest, CurrencySavedOnlyWithAUnitAndTheCalendarAtOnce)
{
    ActivitySettings* page = openSettings();
    ASSERT_NE(page, nullptr);
    openRow(page, QStringLiteral("واحد پول"));
    // Nothing is stored yet, so these are the defaults: toman and two decimals.
    EXPECT_EQ(page->currencyField()->text(), QStringLiteral("تومان"));
    EXPECT_EQ(page->minDecimalField()->text(), QStringLiteral("2"));
    Screenshots::save(w_.window(), QStringLiteral("settings_currency"));
    // The unit is kept in Settings, but the decimals in the preferences, under a key that starts
    // with the login name, so each user has their own.
    const QString decimalsKey = Login::getLoginUserName() + QStringLiteral("minDecimal");

    // No unit: refused, nothing stored.
    page->currencyField()->clear();
    ASSERT_TRUE(H::press(QStringLiteral("ذخیره"), page));
    EXPECT_TRUE(H::hasText(QStringLiteral("واحد پولی نمیتواند خالی باشد.")));
    H::press(S::ok());
    // Refusing the empty unit stops the whole save: the decimals are not written either, though
    // their field was filled.
    EXPECT_FALSE(Settings::has(QStringLiteral("currency")));
    EXPECT_FALSE(MyPreferences::getPrefrences().getInt(decimalsKey).has_value());

    // The calendar is stored by the switch itself; what was typed survives the redraw.
    H::type(page->currencyField(), QStringLiteral("ریال"));
    // Cleared first, so the old 2 cannot mix with the x typed next.
    page->minDecimalField()->clear();
    H::type(page->minDecimalField(), QStringLiteral("x"));
    QTest::mouseClick(segment(page, QStringLiteral("میلادی")), Qt::LeftButton);
    TestWindow::settle();
    // Stored without pressing save, while the unit and decimals typed above are still waiting in
    // their fields.
    EXPECT_EQ(MyPreferences::getString(QStringLiteral("selected_lang")), QStringLiteral("1"));
    EXPECT_TRUE(segment(page, QStringLiteral("میلادی"))->isChecked());
    EXPECT_EQ(page->currencyField()->text(), QStringLiteral("ریال"));
    // The redraw may have made a new field, so currencyField() has to give the one now on show.
    EXPECT_TRUE(page->currencyField()->isVisibleTo(page));

    // A decimals text that is not a number counts as none.
    ASSERT_TRUE(H::press(QStringLiteral("ذخیره"), page));
    EXPECT_TRUE(H::hasText(QStringLiteral("اطلاعات با موفقیت ذخیره شد.")));
    H::press(S::ok());
    EXPECT_EQ(Settings::getString(QStringLiteral("currency"), {}), QStringLiteral("ریال"));
    // The value is optional, so comparing it with 0 also fails when nothing was stored. The x
    // became 0 and did not fall back to the default 2.
    EXPECT_EQ(MyPreferences::getPrefrences().getInt(decimalsKey), 0);
    // G must give the new values in the running program, right after the save.
    EXPECT_EQ(G::currency(), QStringLiteral("ریال"));
    EXPECT_EQ(G::minDecimal(), 0);

    // Opened again, the section shows what is stored.
    page->back();
    TestWindow::settle();
    openRow(page, QStringLiteral("واحد پول"));
    EXPECT_EQ(page->currencyField()->text(), QStringLiteral("ریال"));
    // A stored 0 is shown as 0; the default 2 is just for a user with nothing stored.
    EXPECT_EQ(page->minDecimalField()->text(), QStringLiteral("0"));
    EXPECT_TRUE(segment(page, QStringLiteral("میلادی"))->isChecked());
}

TEST_F(ActivitySettingsTest, StartRequestNeedsAStartPassword)
{
    ActivitySettings* page = openSettings();
    ASSERT_NE(page, nullptr);
    openRow(page, QStringLiteral("امنیت"));
    Screenshots::save(w_.window(), QStringLiteral("settings_security"));
    // This pointer is good for the first toggle only, as the page may draw the box again after it.
    auto* request = shown<MyCheckBox>(page, QStringLiteral("requestIntroPass"));
    ASSERT_NE(request, nullptr);
    EXPECT_FALSE(request->value());

    request->toggle();
    TestWindow::settle();
    EXPECT_TRUE(H::hasText(QStringLiteral("ابتدا رمز ورود به برنامه را تنظیم کنید.")));
    H::press(S::ok());
    // Asks for "not 1" and not for "0", because the refused toggle need not have written the key
    // at all.
    EXPECT_NE(MyPreferences::getString(QStringLiteral("request_intro_pass")), QStringLiteral("1"));
    // The box on show has to be off again, or it would claim a request that was refused.
    EXPECT_FALSE(shown<MyCheckBox>(page, QStringLiteral("requestIntroPass"))->value());

    // The row opens the PIN dialog.
    openRow(page, QStringLiteral("تنظیم رمز ورود به برنامه"));
    EXPECT_TRUE(H::hasText(QStringLiteral("تنظیم رمز ورود به برنامه")));
    H::pressEscape();

    // Stores the PIN directly, without the dialog. The page stays open, so the next toggle has to
    // read the PIN at that moment and not from when the section was built.
    IntroPass::set(QStringLiteral("1234"));
    EXPECT_EQ(ActivitySettings::introPass(), QStringLiteral("1234"));
    shown<MyCheckBox>(page, QStringLiteral("requestIntroPass"))->toggle();
    TestWindow::settle();
    EXPECT_EQ(H::openDialogCount(), 0);
    EXPECT_EQ(MyPreferences::getString(QStringLiteral("request_intro_pass")), QStringLiteral("1"));
    // Switching off writes a 0, so the key stays and says no.
    shown<MyCheckBox>(page, QStringLiteral("requestIntroPass"))->toggle();
    TestWindow::settle();
    EXPECT_EQ(MyPreferences::getString(QStringLiteral("request_intro_pass")), QStringLiteral("0"));
}
