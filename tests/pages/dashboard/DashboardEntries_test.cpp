/*
 * Drives the dashboard's quick tiles, list entries, module entries and tools menu with simulated
 * clicks and checks what they show and open. Page roles are filled with recorders, so a click
 * leaves a text such as "lists sells" in roles_.opened for the test to compare. A test prepares
 * the roles, makes the window, opens the dashboard through the side menu and only then looks for
 * entries, because the page shows entries according to the roles it finds. Dialogs and pages
 * opened on the way have to be closed again before the next entry can be clicked.
 */
#include <gtest/gtest.h>

#include <QLayout>
#include <QScrollBar>
#include <QTest>
#include <QThreadPool>

#include "app/ActivityMain.h"
#include "core/MyDate.h"
#include "core/login/Login.h"
#include "data/DB.h"
#include "data/draft/OpenInvoiceEditors.h"
#include "kit/MyBtn.h"
#include "kit/MyGrid.h"
#include "kit/MyNavi.h"
#include "kit/MyText.h"
#include "kit/RefreshArea.h"
#include "kit/Waiting.h"
#include "kit/list/MyList.h"
#include "pages/dashboard/ActivityCounter.h"
#include "pages/pickers/ActivitySelect.h"
#include "pages/tools/ActivityDigitToWord.h"
#include "support/AccountFixture.h"
#include "support/DashboardRoles.h"
#include "support/DialogHelpers.h"
#include "support/InvoiceSeed.h"
#include "support/Screenshots.h"
#include "support/SideMenuPath.h"
#include "support/ScopedEnv.h"
#include "support/TestServer.h"
#include "support/TestWindow.h"

namespace {

// Points the program at a closed local port and keeps the recorder that the tests read their
// results from.
class DashboardEntriesTest : public AccountFixture {
protected:
    void TearDown() override
    {
        // The roles are reachable from everywhere through MyNavi::knownPages(), so they are
        // emptied here and not left to the next test. Pool work is waited for before the base
        // class takes down the account, so no background task outlives it.
        DashboardRoles::clear();
        QThreadPool::globalInstance()->waitForDone();
        AccountFixture::TearDown();
    }

    // Returns the dashboard page at the given window width. The page belongs to the window, so the
    // pointer is good only while `w` lives.
    ActivityCounter* open(TestWindow& w, int width)
    {
        // The width is set before the page is opened, so the page's first layout already happens
        // at the size under test.
        w.window()->resize(width, 700);
        TestWindow::settle();
        SideMenuPath::openMain(w);
        // QTRY_VERIFY may leave its function with a plain return, which does not compile in a
        // function returning a pointer. Inside this lambda it does, and a timeout ends just the
        // lambda: the failure is recorded and open() carries on.
        [] { QTRY_VERIFY(Waiting::shared().overlay() == nullptr); }();
        TestWindow::settle();
        return qobject_cast<ActivityCounter*>(qobject_cast<ActivityMain*>(w.navi()->currentPage())->tabPage());
    }
    static QList<MyGrid*> tiles(QWidget* page) { return page->findChildren<MyGrid*>(); }
    // Finds entries by object name, at any depth below `page`; the tests use "listEntry" and
    // "moduleEntry".
    static QList<QAbstractButton*> entries(QWidget* page, const char* kind)
    {
        return page->findChildren<QAbstractButton*>(QString::fromLatin1(kind));
    }
    // The entry must hold a MyText named "entryTitle", as the result of the search is used without
    // a null check.
    static QString titleOf(QWidget* entry) { return entry->findChild<MyText*>(QStringLiteral("entryTitle"))->shownText(); }
    static QStringList texts(QWidget* widget)
    {
        QStringList all;
        for (const MyText* text : widget->findChildren<MyText*>())
            all << text->shownText();
        return all;
    }
    // Taps the entry and takes back whatever it opened: pages are closed, dialogs left.
    QString tap(QAbstractButton* entry, TestWindow& w)
    {
        // Starting from an empty record makes the result speak of this tap alone. An entry that
        // opens just a dialog gives an empty string, and one that opened two pages would give both
        // texts joined by "|".
        roles_.opened.clear();
        QTest::mouseClick(entry, Qt::LeftButton);
        TestWindow::settle();
        const QString opened = roles_.opened.join(u'|');
        // Two pages are the resting state with the dashboard in front, so whatever lies above them
        // came from the tap. Left open, it would cover the next entry to be clicked.
        while (w.navi()->pages().size() > 2)
            w.navi()->closePage(w.navi()->currentPage());
        TestWindow::settle();
        return opened;
    }
    // Top left corner in window coordinates, which makes widgets with different parents
    // comparable.
    static QPoint at(QWidget* widget) { return widget->mapTo(widget->window(), QPoint()); }

    // Member initialisers run before SetUp(), so the address is already in the environment when
    // the account is prepared. Being declared before roles_, it is also destroyed after it.
    ScopedEnv offline_{"FENDREL_SERVER", QStringLiteral("http://127.0.0.1:%1").arg(TestServer::closedPort()).toUtf8()};
    DashboardRoles roles_;
};

} // namespace

// Walks through the tiles, the tools menu, the lists, the other lists menu and the modules in one
// window, so each part has to leave the dashboard uncovered for the next.
TEST_F(DashboardEntriesTest, EveryEntryInItsOrderWithItsTextsAndWhatItOpens)
{
    roles_.fill();
    TestWindow w;
    ActivityCounter* page = open(w, 1200);
    Screenshots::save(w.window(), QStringLiteral("dashboard_entries_1200"));

    // An empty `hint` expects no badge text; an empty `opens` marks a tile that is not tapped in
    // the loop below.
    struct Tile {
        QString title;
        QString subtitle;
        QString hint;
        QString opens;
    };
    // The paired tiles differ in where -1 stands: a new sale opens "buy_sell 0 -1 0 0 0", a new
    // buy "buy_sell -1 0 0 0 0". Swapped arguments would therefore show up here.
    const QList<Tile> expectedTiles{
        {QStringLiteral("فروش \u200Cجدید"), QStringLiteral("فروش داشتید؟\nاز این قسمت ثبت کنید."), QStringLiteral("F3"),
         QStringLiteral("buy_sell 0 -1 0 0 0")},
        {QStringLiteral("خرید جدید"), QStringLiteral("خرید کردید؟\nاز این قسمت ثبت کنید."), QStringLiteral("F4"),
         QStringLiteral("buy_sell -1 0 0 0 0")},
        {QStringLiteral("دریافت جدید"), QStringLiteral("دریافتی داشتید؟\nاز این قسمت ثبت کنید."), QStringLiteral("F5"),
         QStringLiteral("pay_recive 0 -1 0 0 0 0")},
        {QStringLiteral("پرداخت جدید"), QStringLiteral("پرداخت کردید؟\nاز این قسمت ثبت کنید."), QStringLiteral("F6"),
         QStringLiteral("pay_recive -1 0 0 0 0 0")},
        {QStringLiteral("چک دریافتی"), QStringLiteral("چک دریافت کردید؟\nاز این قسمت ثبت کنید."), {}, QStringLiteral("cheque 0 0 0 -1 0")},
        {QStringLiteral("چک پرداختی"), QStringLiteral("چک پرداخت کردید؟\nاز این قسمت ثبت کنید."), {}, QStringLiteral("cheque 0 0 -1 0 0")},
        {QStringLiteral("برگشت از فروش"), QStringLiteral("کالا برگشت داده شده؟\nاز این قسمت ثبت کنید."), {}, QStringLiteral("back 0 -1 0")},
        {QStringLiteral("برگشت از خرید"), QStringLiteral("کالا برگشت دادهاید؟\nاز این قسمت ثبت کنید."), {}, QStringLiteral("back -1 0 0")},
        {QStringLiteral("پیش فاکتور"), QStringLiteral("ثبت پیش فاکتور جدید\n"), {}, QStringLiteral("pre_invoice 0 0")},
        {QStringLiteral("ابزارها"), QStringLiteral("تبدیل رقم به حروف\nتغییر گروهی قیمت کالاها"), {}, {}},
    };
    const QList<MyGrid*> quick = tiles(page);
    // Stops the test on a wrong count, because the loop indexes both lists with the same `i`.
    ASSERT_EQ(quick.size(), expectedTiles.size());
    for (qsizetype i = 0; i < quick.size(); ++i) {
        const Tile& e = expectedTiles[i];
        EXPECT_EQ(quick[i]->title()->text(), e.title) << i;
        EXPECT_EQ(quick[i]->subtitle()->text(), e.subtitle) << i;
        EXPECT_EQ(quick[i]->badge() != nullptr ? texts(quick[i]->badge()).join(QString()) : QString(), e.hint) << i;
        // The tools tile opens a dialog, which tap() would leave standing over the dashboard, so
        // it gets its own loop.
        if (!e.opens.isEmpty())
            EXPECT_EQ(tap(quick[i], w), e.opens) << i;
    }

    // The tools: each row closes the menu and opens its page.
    struct Row {
        QString title;
        QString opens;
    };
    // The row without a target leads to a message first and has its own tests; here its round just
    // closes the menu again.
    const QList<Row> tools{{QStringLiteral("تبدیل رقم به متن"), QStringLiteral("digit_to_word")},
                           {QStringLiteral("تغییر گروهی قیمت کالاها"), QStringLiteral("change_product_price")},
                           {QStringLiteral("تجمیع کالاهای چند فاکتور"), QString()},
                           {QStringLiteral("آمار دیتابیس"), QStringLiteral("db_tables_info")}};
    for (const Row& row : tools) {
        // tap() leaves dialogs alone, so the menu is still open afterwards. It has to be opened
        // anew in each round because choosing a row closes it.
        tap(quick.last(), w);
        ASSERT_TRUE(DialogHelpers::hasText(QStringLiteral("ابزارها")));
        Screenshots::save(w.window(), QStringLiteral("dashboard_tools_menu"));
        if (row.opens.isEmpty()) {
            DialogHelpers::pressEscape();
            TestWindow::settle();
            continue;
        }
        roles_.opened.clear();
        ASSERT_TRUE(DialogHelpers::tapRow(row.title)) << row.title.toStdString();
        EXPECT_EQ(roles_.opened, QStringList{row.opens});
        EXPECT_EQ(DialogHelpers::openDialogCount(), 0);
        w.navi()->pop();
        TestWindow::settle();
        // Closing the tool does not bring its menu back.
        EXPECT_EQ(DialogHelpers::openDialogCount(), 0);
    }

    // The last entry opens a menu and no page, so tap() returns an empty string for it. It must
    // stay last: its menu remains open and is what the checks after the loop look at.
    const QList<Row> lists{{QStringLiteral("لیست فروشها"), QStringLiteral("lists sells")},
                           {QStringLiteral("لیست خریدها"), QStringLiteral("lists buyes")},
                           {QStringLiteral("لیست دریافتها"), QStringLiteral("lists recives")},
                           {QStringLiteral("لیست پرداختها"), QStringLiteral("lists payes")},
                           {QStringLiteral("لیست برگشت از فروش"), QStringLiteral("lists back_sell")},
                           {QStringLiteral("لیست برگشت از خرید"), QStringLiteral("lists back_buy")},
                           {QStringLiteral("لیست پیش فاکتورها"), QStringLiteral("pre_invoice_list 0")},
                           {QStringLiteral("لیست آخرین تغییرات"), QStringLiteral("last_changes []")},
                           {QStringLiteral("سایر لیستها"), QString()}};
    const QList<QAbstractButton*> listEntries = entries(page, "listEntry");
    ASSERT_EQ(listEntries.size(), lists.size());
    for (qsizetype i = 0; i < lists.size(); ++i) {
        EXPECT_EQ(titleOf(listEntries[i]), lists[i].title) << i;
        EXPECT_EQ(tap(listEntries[i], w), lists[i].opens) << i;
    }
    EXPECT_TRUE(DialogHelpers::hasText(QStringLiteral("سایر لیستها")));
    Screenshots::save(w.window(), QStringLiteral("dashboard_other_lists"));
    // A list opened from the menu leaves it there when it closes.
    for (const Row& row : {Row{QStringLiteral("خدمات"), QStringLiteral("list_service")},
                           Row{QStringLiteral("هزینههای فاکتور"), QStringLiteral("list_invoice_cost")}}) {
        roles_.opened.clear();
        ASSERT_TRUE(DialogHelpers::tapRow(row.title));
        EXPECT_EQ(roles_.opened, QStringList{row.opens});
        // The menu is out of the way while the list page is in front; it counts as open again only
        // after the pop.
        EXPECT_EQ(DialogHelpers::openDialogCount(), 0);
        w.navi()->pop();
        TestWindow::settle();
        EXPECT_TRUE(DialogHelpers::hasText(QStringLiteral("سایر لیستها"))) << row.title.toStdString();
    }
    // The menu is still open after the last list, and would catch the clicks meant for the
    // modules.
    DialogHelpers::pressEscape();
    TestWindow::settle();

    struct Module {
        QString title;
        QString desc;
        QString opens;
    };
    const QList<Module> modules{
        {QStringLiteral("مدیریت کارکنان"), QStringLiteral("لیست کارکنان"), QStringLiteral("marketer_list")},
        {QStringLiteral("سامانه ارسال پیامک"), QStringLiteral("لیست پیامها - قالبهای پیامکی"), QStringLiteral("sms_list")},
        {QStringLiteral("آنلاین شاپ"), QStringLiteral("تنظیمات آنلاین شاپ"), QStringLiteral("online_shop")},
        {QStringLiteral("سفارشات"), QStringLiteral("لیست سفارشات ثبت شده - ثبت سفارش جدید با کاتالوگ"), QStringLiteral("order_list")},
        {QStringLiteral("کاتالوگ"), QStringLiteral("ساخت کاتالوگ کالا - برای سفارش گیری سریعتر"), QStringLiteral("catalog_list")},
        {QStringLiteral("چاپخونه"), QStringLiteral("چاپ لیبل کالا"), QStringLiteral("chapkhane")},
        {QStringLiteral("رابط برنامه نویسی"), QStringLiteral("(API)"), QStringLiteral("api")},
    };
    const QList<QAbstractButton*> moduleEntries = entries(page, "moduleEntry");
    ASSERT_EQ(moduleEntries.size(), modules.size());
    EXPECT_TRUE(texts(page->listsBlock()).contains(QStringLiteral("افزونهها:")));
    for (qsizetype i = 0; i < modules.size(); ++i) {
        // Compares the whole list of texts, so an additional label inside a module entry fails as
        // well as a wrong one.
        EXPECT_EQ(texts(moduleEntries[i]), (QStringList{modules[i].title, modules[i].desc})) << i;
        EXPECT_EQ(tap(moduleEntries[i], w), modules[i].opens) << i;
    }
}

// Uses the recorded selection page: the test plays the user's choice by calling the stored
// callback itself.
TEST_F(DashboardEntriesTest, SummingUpSalesExplainsThenPicksSalesForTheSoldItems)
{
    roles_.fill();
    TestWindow w;
    ActivityCounter* page = open(w, 800);
    roles_.opened.clear();
    QTest::mouseClick(tiles(page).last(), Qt::LeftButton);
    TestWindow::settle();
    ASSERT_TRUE(DialogHelpers::tapRow(QStringLiteral("تجمیع کالاهای چند فاکتور")));
    EXPECT_TRUE(DialogHelpers::hasText(QStringLiteral("انتخاب فروش")));
    EXPECT_TRUE(DialogHelpers::hasText(QStringLiteral("از منوی بعد فروشهای مورد نظر را انتخاب کنید.")));
    // One dialog, not two: the message has taken the place of the tools menu. Nothing may be
    // opened until it is confirmed.
    EXPECT_EQ(DialogHelpers::openDialogCount(), 1);
    EXPECT_TRUE(roles_.opened.isEmpty());
    DialogHelpers::pressEnter();
    TestWindow::settle();
    EXPECT_EQ(DialogHelpers::openDialogCount(), 0);
    EXPECT_EQ(roles_.opened, QStringList{QStringLiteral("select sells 1")});
    ASSERT_TRUE(bool(roles_.picker.onPicked));
    // The ids are deliberately out of order. "tajmi 300,100,200" shows that they are passed on as
    // picked, neither sorted nor regrouped.
    roles_.picker.onPicked({300, 100, 200});
    TestWindow::settle();
    // The record was not cleared, so the selection's own text still comes first and the new page
    // is the last one.
    EXPECT_EQ(roles_.opened.last(), QStringLiteral("tajmi 300,100,200"));

    // Dismissed with a tap outside, the message opens nothing.
    roles_.opened.clear();
    QTest::mouseClick(tiles(page).last(), Qt::LeftButton);
    TestWindow::settle();
    DialogHelpers::tapRow(QStringLiteral("تجمیع کالاهای چند فاکتور"));
    DialogHelpers::tapOutside();
    TestWindow::settle();
    EXPECT_EQ(DialogHelpers::openDialogCount(), 0);
    EXPECT_TRUE(roles_.opened.isEmpty());
}

// The same path as the test before, but with the program's own selection page and two stored
// sales.
TEST_F(DashboardEntriesTest, SummingUpSalesPicksThemOnTheSelectionPage)
{
    const QString today = MyDate::currentDate() + QStringLiteral(" - 10:00:00");
    const qint64 first = InvoiceSeed::sale({{"amount", "100"}, {"date_time", today}});
    const qint64 second = InvoiceSeed::sale({{"amount", "200"}, {"date_time", today}});
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    // The roles are filled first and one is emptied afterwards; the other way round, the recorder
    // would be back in the selection role.
    roles_.fill();
    // The window puts the program's own selection page in the emptied role.
    MyNavi::knownPages().select = {};
    TestWindow w;
    ActivityCounter* page = open(w, 800);
    QTest::mouseClick(tiles(page).last(), Qt::LeftButton);
    TestWindow::settle();
    ASSERT_TRUE(DialogHelpers::tapRow(QStringLiteral("تجمیع کالاهای چند فاکتور")));
    DialogHelpers::pressEnter();
    TestWindow::settle();
    auto* picker = qobject_cast<ActivitySelect*>(w.navi()->currentPage());
    ASSERT_NE(picker, nullptr);
    ASSERT_NE(picker->confirmButton(), nullptr) << "sales are picked several at once";
    // Clicks the row of the sale with this id and returns false if it is not shown. The position
    // in shownRows() serves as the list's row number, so both must be in the same order. The click
    // lands 4 pixels below the row's top edge, halfway across.
    const auto tick = [picker](qint64 id) {
        const QList<SelectStruct>& rows = picker->shownRows();
        for (qsizetype i = 0; i < rows.size(); ++i) {
            if (rows[i].id == id) {
                QWidget* row = picker->list()->rowWidget(int(i));
                QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() / 2, 4));
                TestWindow::settle();
                return true;
            }
        }
        return false;
    };
    // The later sale is ticked first, so the expected text follows the order of ticking: with ids
    // 7 and 8, the result is "tajmi 8,7".
    ASSERT_TRUE(tick(second));
    ASSERT_TRUE(tick(first));
    Screenshots::save(w.window(), QStringLiteral("dashboard_tajmi_picker"));
    // Drops anything recorded on the way here, leaving only what the confirm button opens.
    roles_.opened.clear();
    QTest::mouseClick(picker->confirmButton(), Qt::LeftButton);
    TestWindow::settle();
    EXPECT_EQ(roles_.opened, QStringList{QStringLiteral("tajmi %1,%2").arg(second).arg(first)});
}

// Checks both sides of each width at which the layout changes.
TEST_F(DashboardEntriesTest, TheBlocksFollowTheWindowsWidth)
{
    roles_.fill();
    struct Case {
        int width;
        int tilesInFirstRow;
        bool listsBeside;
        bool twoColumns;
        int listTilesInFirstRow;
    };
    // The lists move beside the tiles from 701, split into two columns from 875, and the tiles go
    // from two to four in a row from 1051. The lists' heading is thus expected at 700, missing at
    // 701 and 874, and back from 875.
    for (const Case& c : {Case{700, 2, false, false, 2}, Case{701, 2, true, false, 1}, Case{874, 2, true, false, 1},
                          Case{875, 2, true, true, 1}, Case{1050, 2, true, true, 1}, Case{1051, 4, true, true, 1}}) {
        TestWindow w;
        ActivityCounter* page = open(w, c.width);
        const QList<MyGrid*> quick = tiles(page);
        ASSERT_EQ(quick.size(), 10);
        int inRow = 0;
        // Counts the leading tiles that share the first tile's top edge. At 1051 the fifth tile
        // lies lower, so the count stops at 4.
        while (inRow < quick.size() && at(quick[inRow]).y() == at(quick[0]).y())
            ++inRow;
        EXPECT_EQ(inRow, c.tilesInFirstRow) << c.width;

        QWidget* lists = page->listsBlock();
        ASSERT_NE(lists, nullptr) << c.width;
        // When the lists stand beside the tiles they are outside the refresh area; otherwise they
        // are part of what it scrolls.
        EXPECT_EQ(page->refreshArea()->isAncestorOf(lists), !c.listsBeside) << c.width;
        const QList<QAbstractButton*> listEntries = entries(page, "listEntry");
        const QList<QAbstractButton*> modules = entries(page, "moduleEntry");
        ASSERT_EQ(listEntries.size(), 9);
        // Only the first two entries are compared, so this tells a single column from a row of
        // several and yields 1 or 2.
        EXPECT_EQ(at(listEntries[1]).y() == at(listEntries[0]).y() ? 2 : 1, c.listTilesInFirstRow) << c.width;
        // Right to left, a column's entries share their right edge.
        const auto right = [](QWidget* entry) { return at(entry).x() + entry->width(); };
        EXPECT_EQ(right(modules[0]) != right(listEntries[0]), c.twoColumns) << c.width;
        // The lists' heading stands wherever the lists do not share one column with the modules.
        EXPECT_EQ(texts(lists).contains(QStringLiteral("لیستها:")), !c.listsBeside || c.twoColumns) << c.width;
        // Scrolls to the end so that the lists inside the refresh area get into the picture.
        if (!c.listsBeside)
            page->refreshArea()->verticalScrollBar()->setValue(page->refreshArea()->verticalScrollBar()->maximum());
        Screenshots::save(w.window(), QStringLiteral("dashboard_width_%1").arg(c.width));
    }
}

TEST_F(DashboardEntriesTest, StaffManagementIsNotOfferedToStaff)
{
    roles_.fill();
    for (const bool staff : {false, true}) {
        // Set before the window and its page are made, so the entries are built for this kind of
        // login. Staff get six modules and the list then starts with the one that is otherwise
        // second.
        Login::setLogAsMarketer(staff);
        TestWindow w;
        ActivityCounter* page = open(w, 900);
        const QList<QAbstractButton*> modules = entries(page, "moduleEntry");
        ASSERT_EQ(modules.size(), staff ? 6 : 7);
        EXPECT_EQ(titleOf(modules.first()), staff ? QStringLiteral("سامانه ارسال پیامک") : QStringLiteral("مدیریت کارکنان"));
    }
}

TEST_F(DashboardEntriesTest, NewSaleAndBuyEraseTheUnsavedLinesOfClosedEditorsOnly)
{
    roles_.fill();
    TestWindow w;
    ActivityCounter* page = open(w, 800);
    // Marks invoice 100 as open in an editor; invoice 200 has none. The object must live as long
    // as the loop.
    const OpenInvoiceEditors::Registration editing(100);
    const auto drafts = [] {
        return DB::value(QStringLiteral("SELECT (SELECT count(*) FROM pay_recive_draft) + (SELECT count(*) FROM cheque_draft)")).toInt();
    };
    // Two invoices with one row in each of two tables make 4 rows. Erasing those of invoice 200
    // leaves 2.
    const auto addDrafts = [] {
        for (const qint64 invoice : {100, 200}) {
            DB::insert(QStringLiteral("pay_recive_draft"), {{"buy_sell_id", invoice}, {"amount", "10"}}, true);
            DB::insert(QStringLiteral("cheque_draft"), {{"buy_sell_id", invoice}, {"amount", "20"}}, true);
        }
    };
    const QList<MyGrid*> quick = tiles(page);
    // The tools tile at the end is left out, as it opens a menu and no document.
    for (qsizetype i = 0; i < quick.size() - 1; ++i) {
        // Both tables are emptied first, so rows left from the previous tile cannot add to the 4
        // this round starts with.
        DB::exec(QStringLiteral("DELETE FROM pay_recive_draft"));
        DB::exec(QStringLiteral("DELETE FROM cheque_draft"));
        addDrafts();
        tap(quick[i], w);
        // The open editor's lines stay; the first two tiles take the others.
        EXPECT_EQ(drafts(), i < 2 ? 2 : 4) << quick[i]->title()->text().toStdString();
    }
    EXPECT_EQ(DB::value(QStringLiteral("SELECT count(*) FROM pay_recive_draft WHERE buy_sell_id = 100")).toInt(), 1);
}

TEST_F(DashboardEntriesTest, WithoutAnyPageOnlyTheToolsTileAndItsOneRowShow)
{
    // Of the pages the app fills in itself, only its number-to-words tool is kept.
    TestWindow w;
    // Copied after the window has filled in the app's pages and before clear() drops them. The
    // dashboard is opened last, so it sees this one role only.
    const auto digitToWord = MyNavi::knownPages().digitToWord;
    DashboardRoles::clear();
    MyNavi::knownPages().digitToWord = digitToWord;
    ActivityCounter* page = open(w, 1200);
    const QList<MyGrid*> quick = tiles(page);
    ASSERT_EQ(quick.size(), 1);
    EXPECT_EQ(quick.first()->title()->text(), QStringLiteral("ابزارها"));
    // No cell is kept for the missing tiles, and there is no lists block at all.
    EXPECT_EQ(page->findChild<QWidget*>(QStringLiteral("quickEntries"))->layout()->count(), 1);
    EXPECT_EQ(page->listsBlock(), nullptr);
    // Looks in the widget tree too, so a block that exists but is not returned by listsBlock()
    // would be noticed.
    EXPECT_EQ(page->findChild<QWidget*>(QStringLiteral("listsBlock")), nullptr);
    Screenshots::save(w.window(), QStringLiteral("dashboard_entries_none"));

    QTest::mouseClick(quick.first(), Qt::LeftButton);
    TestWindow::settle();
    EXPECT_TRUE(DialogHelpers::hasText(QStringLiteral("تبدیل رقم به متن")));
    EXPECT_FALSE(DialogHelpers::hasText(QStringLiteral("تغییر گروهی قیمت کالاها")));
    ASSERT_TRUE(DialogHelpers::tapRow(QStringLiteral("تبدیل رقم به متن")));
    // The kept role is the app's own, so the real page is in front here and not a recorder.
    EXPECT_NE(qobject_cast<ActivityDigitToWord*>(w.navi()->currentPage()), nullptr);
    EXPECT_EQ(DialogHelpers::openDialogCount(), 0);
}
