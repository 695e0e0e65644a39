/*
 * Drives the pre-invoice entry page through a real window. The tests open it by navigation, tap
 * and type as a user would, then read the saved rows back from the database. An id of 0 opens a
 * blank page, and a person id of 0 leaves the buyer to be chosen on the page, either as a walk-in
 * or from the person list. What is shown, what is stored and what a refusal leaves behind are
 * checked separately, because a page can look right and still write the wrong row.
 */
#include <QAbstractButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include "core/Common.h"
#include "core/MyDate.h"
#include "core/S.h"
#include "kit/MyBtn.h"
#include "kit/MyCheckBox.h"
#include "kit/MyDateView.h"
#include "kit/MyEditText.h"
#include "kit/MyText.h"
#include "kit/MyTextView.h"
#include "kit/SegmentSwitch.h"
#include "kit/list/MyList.h"
#include "pages/invoice/ActivityAddOrEditBuySell.h"
#include "pages/invoice/ActivityAddOrEditPreInvoice.h"
#include "pages/invoice/PreInvoicePages.h"
#include "pages/list_maker/ListMaker.h"
#include "pages/pickers/ActivitySelect.h"
#include "pages/pickers/PickTile.h"
#include "support/AccountFixture.h"
#include "support/DialogHelpers.h"
#include "support/MoneySeed.h"
#include "support/Screenshots.h"
#include "support/TestWindow.h"

using namespace PreInvoicePages;

namespace {

// Widgets are looked up by object name, so renaming one in the page breaks these helpers even when
// the behaviour is unchanged. The helpers are static and keep no state between calls.
class PreInvoicePageTest : public AccountFixture {
protected:
    static ActivityAddOrEditPreInvoice* open(TestWindow& window, qint64 preInvoiceId, qint64 personId)
    {
        // The page is reached through the known-pages table, as in the program, so its
        // registration is exercised too. Navigation has to settle before the current page is read.
        Common::openActivity(MyNavi::knownPages().addOrEditPreInvoice(preInvoiceId, personId));
        TestWindow::settle();
        auto* page = qobject_cast<ActivityAddOrEditPreInvoice*>(window.navi()->currentPage());
        // The ASSERT macros need a void function, so this one can only record the failure and
        // return the pointer.
        EXPECT_NE(page, nullptr);
        return page;
    }

    // findChild gives null when no such child exists, which lets a test tell a widget that was
    // never built from one that is only hidden.
    static MyCheckBox* walkInBox(QWidget* page) { return page->findChild<MyCheckBox*>(QStringLiteral("rahgozarBox")); }
    static MyTextView* personField(QWidget* page) { return page->findChild<MyTextView*>(QStringLiteral("personField")); }
    static MyBtn* convertButton(QWidget* page) { return page->findChild<MyBtn*>(QStringLiteral("convertToSale")); }

    // Treats a missing widget as not shown, so EXPECT_FALSE(shown(...)) passes for both absent and
    // hidden ones. isVisible also needs every parent to be visible, so the page itself must be on
    // screen.
    static bool shown(QWidget* widget) { return widget != nullptr && widget->isVisible(); }

    static void pressSave(QWidget* page)
    {
        tap(page->findChild<QAbstractButton*>(QStringLiteral("circularButton")));
    }

    // The value is the segment to tap; 1 is the one that turns tax on, as the tax test confirms
    // through the list maker's state.
    static void chooseTax(ActivityAddOrEditPreInvoice* page, int value)
    {
        auto* choice = page->findChild<SegmentSwitch*>(QStringLiteral("taxChoice"));
        ASSERT_NE(choice, nullptr);
        tap(choice->segment(value));
    }

    // Picks the person on the selection page the person field opens.
    static void pickPerson(TestWindow& window, QWidget* page, qint64 personId)
    {
        tap(personField(page));
        auto* select = qobject_cast<ActivitySelect*>(window.navi()->currentPage());
        ASSERT_NE(select, nullptr);
        const QList<SelectStruct>& rows = select->shownRows();
        // The index found in the shown rows is reused to fetch the tile, so both must follow the
        // same order.
        for (qsizetype i = 0; i < rows.size(); ++i) {
            if (rows[i].id == personId) {
                QWidget* tile = select->list()->rowWidget(int(i));
                ASSERT_NE(tile, nullptr);
                // The click lands at half the tile's width, 4 pixels below its top edge, not at
                // its centre.
                QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(tile->width() / 2, 4));
                TestWindow::settle();
                return;
            }
        }
        // FAIL leaves only this helper and the calling test runs on, so the caller checks for
        // itself that the entry page is back on top.
        FAIL() << "person not listed";
    }
};

// Saves one pre-invoice of each kind and compares both rows. The buyer is either a person id with
// empty texts or id 0 with the typed name, never a mix of the two.
TEST_F(PreInvoicePageTest, WalkInAndPersonRowsAsStored)
{
    const qint64 person = MoneySeed::person(QStringLiteral("رضا کریمی"));
    TestWindow window;

    // A walk-in customer with only a name.
    ActivityAddOrEditPreInvoice* page = open(window, 0, 0);
    EXPECT_TRUE(shown(walkInBox(page)));
    EXPECT_TRUE(shown(personField(page)));
    EXPECT_FALSE(shown(page->rahgozarName()));
    // Ticking the box swaps the person field for the three walk-in texts.
    tap(walkInBox(page));
    EXPECT_TRUE(page->isRahgozar());
    EXPECT_FALSE(shown(personField(page)));
    EXPECT_TRUE(shown(page->rahgozarName()) && shown(page->rahgozarPhone()) && shown(page->rahgozarAddress()));
    DialogHelpers::type(page->rahgozarName(), QStringLiteral("مشتری رهگذر"));
    Screenshots::saveAtSizes(window.window(), QStringLiteral("PreInvoice_walkIn"));
    pressSave(page);
    EXPECT_EQ(DialogHelpers::openDialog(), nullptr) << "saving shows no confirmation";
    // Only the pointer is compared, so it does not matter whether the closed page still exists.
    EXPECT_NE(window.navi()->currentPage(), page) << "the page closes once saved";

    // A person's, with walk-in texts typed before the person was chosen.
    page = open(window, 0, 0);
    tap(walkInBox(page));
    DialogHelpers::type(page->rahgozarName(), QStringLiteral("نام رها شده"));
    DialogHelpers::type(page->rahgozarPhone(), QStringLiteral("09120000000"));
    DialogHelpers::type(page->rahgozarAddress(), QStringLiteral("تهران"));
    // The second tap unticks the box and brings the person field back, which pickPerson needs. The
    // abandoned texts must not reach the row.
    tap(walkInBox(page));
    pickPerson(window, page, person);
    ASSERT_EQ(window.navi()->currentPage(), page);
    EXPECT_EQ(page->personId(), person);
    EXPECT_EQ(page->listMaker()->state().buyer_id, person) << "the price history reads this person's sales";
    EXPECT_FALSE(shown(walkInBox(page))) << "the tick box goes once a person is chosen";
    EXPECT_EQ(DialogHelpers::plain(personField(page)->valueText()->text()), QStringLiteral("رضا کریمی"));
    pressSave(page);

    const QList<QVariantMap> stored = rows();
    ASSERT_EQ(stored.size(), 2);
    struct Expected {
        QString person, name, phone, address;
    };
    // In the order of saving: the walk-in has person 0 and a name, the second row has the person's
    // id and none of the three typed texts.
    const QList<Expected> expected{{"0", "مشتری رهگذر", "", ""}, {QString::number(person), "", "", ""}};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(stored[i]["person_id"].toString(), expected[i].person) << i;
        EXPECT_EQ(stored[i]["name"].toString(), expected[i].name) << i;
        EXPECT_EQ(stored[i]["phone"].toString(), expected[i].phone) << i;
        EXPECT_EQ(stored[i]["address"].toString(), expected[i].address) << i;
        EXPECT_EQ(stored[i]["content"].toString(), "[]") << "no line: an empty list";
        EXPECT_EQ(stored[i]["sum"].toDouble(), 0.0);
        EXPECT_EQ(stored[i]["have_tax"].toInt(), 0);
        EXPECT_FALSE(stored[i]["date_time"].toString().isEmpty());
        EXPECT_GE(stored[i]["pre_invoice_id"].toLongLong(), 1000);
    }
}

// Tries to save with no buyer at all, then as a walk-in whose name is only spaces. Each must give
// its own message, keep the page open and write no row.
TEST_F(PreInvoicePageTest, RefusalsWriteNothing)
{
    TestWindow window;
    struct Case {
        bool walkIn;
        QString message;
    };
    for (const Case& c : {Case{false, "شخص انتخاب نشده است."}, Case{true, "نام خریدار وارد نشده است."}}) {
        ActivityAddOrEditPreInvoice* page = open(window, 0, 0);
        if (c.walkIn) {
            tap(walkInBox(page));
            // Three spaces must count as no name, so a plain test for an empty string would not be
            // enough.
            DialogHelpers::type(page->rahgozarName(), QStringLiteral("   "));
        }
        pressSave(page);
        EXPECT_EQ(DialogHelpers::texts(), (QStringList{S::attention(), c.message}));
        DialogHelpers::pressEnter();
        TestWindow::settle();
        EXPECT_EQ(window.navi()->currentPage(), page) << "the page stays open";
        // Drops the refused page so that the next case starts from a fresh one.
        window.navi()->pop();
        TestWindow::settle();
    }
    EXPECT_TRUE(rows().isEmpty());
}

// Saves the same three lines without and with tax. The removed line must stay in the content yet
// add nothing to the sum.
TEST_F(PreInvoicePageTest, ContentKeepsRemovedLinesAndSumFollowsTax)
{
    const qint64 person = MoneySeed::person(QStringLiteral("سارا"));
    TestWindow window;
    for (const int tax : {0, 1}) {
        ActivityAddOrEditPreInvoice* page = open(window, 0, person);
        EXPECT_FALSE(shown(walkInBox(page))) << "opened for a person: no tick box";
        auto removed = line(QStringLiteral("حذف شده"), 500, 1);
        removed->is_remove = true;
        page->listMaker()->state().rows = {line(QStringLiteral("کالای مالیاتی"), 1000, 2, 10), removed,
                                           line(QStringLiteral("کالای ساده"), 300, 1)};
        // The rows were put straight into the state, past the page's own editing, so the list
        // maker is told to take them in before the save.
        page->listMaker()->refresh();
        if (tax == 1) {
            chooseTax(page, 1);
            EXPECT_TRUE(page->listMaker()->state().haveTax);
            Screenshots::saveAtSizes(window.window(), QStringLiteral("PreInvoice_withLines"));
        }
        pressSave(page);
    }
    const QList<QVariantMap> stored = rows();
    ASSERT_EQ(stored.size(), 2);
    // Live lines: 1000 × 2 + 300 × 1 = 2300. With tax, 10 percent of the first line's 2000 adds
    // 200, giving 2500. The removed 500 counts in neither.
    const QList<double> sums{2300, 2500};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(stored[i]["have_tax"].toInt(), i) << i;
        EXPECT_DOUBLE_EQ(stored[i]["sum"].toDouble(), sums[i]) << i;
        const ListDecoded lines = ListStruct::decode(stored[i]["content"].toString());
        ASSERT_TRUE(lines.ok());
        ASSERT_EQ(lines.rows.size(), 3) << "removed lines are stored with their flag";
        EXPECT_TRUE(lines.rows[1]->is_remove);
        EXPECT_EQ(lines.rows[1]->name, QStringLiteral("حذف شده"));
    }
}

// Opens a stored walk-in and a stored person's pre-invoice, and checks that each shows its own
// kind of buyer. It then changes the person on the second and saves.
TEST_F(PreInvoicePageTest, ReopeningShowsItsFields)
{
    const qint64 person = MoneySeed::person(QStringLiteral("نادر"));
    const qint64 other = MoneySeed::person(QStringLiteral("مینا"));
    const QString content = *ListStruct::encode({line(QStringLiteral("میز"), 1000, 1, 9)});
    const qint64 walkIn = store(0, QStringLiteral("علی رهگذر"), 1000, QStringLiteral("1403/02/01 - 10:00:00"), content);
    const qint64 personal = store(person, QString(), 1000, QStringLiteral("1403/02/02 - 11:00:00"), content);
    // Tax is set by a separate update on this row alone, so the walk-in keeps its own setting.
    DB::update(PreInvoice::TABLE, {{PreInvoice::HAVE_TAX, 1}}, {{PreInvoice::ID, personal}}, true);
    TestWindow window;

    ActivityAddOrEditPreInvoice* page = open(window, walkIn, 0);
    EXPECT_TRUE(shown(walkInBox(page)) && walkInBox(page)->value());
    EXPECT_EQ(page->rahgozarName()->text(), QStringLiteral("علی رهگذر"));
    EXPECT_FALSE(shown(personField(page)));
    EXPECT_EQ(page->dateField()->text(), QStringLiteral("1403/02/01 - 10:00:00"));
    EXPECT_EQ(page->listMaker()->state().liveRows().size(), 1);
    EXPECT_TRUE(shown(convertButton(page))) << "a saved pre-invoice converts to a sale";
    window.navi()->pop();
    TestWindow::settle();

    page = open(window, personal, 0);
    EXPECT_FALSE(shown(walkInBox(page)));
    EXPECT_FALSE(shown(page->rahgozarName()));
    EXPECT_EQ(DialogHelpers::plain(personField(page)->valueText()->text()), QStringLiteral("نادر"));
    EXPECT_EQ(page->invoiceHaveTax(), 1);
    EXPECT_TRUE(page->listMaker()->state().haveTax);
    EXPECT_EQ(page->listMaker()->state().buyer_id, person);
    Screenshots::saveAtSizes(window.window(), QStringLiteral("PreInvoice_edit"));
    // Scrolling serves only the screenshot of the page's end; without a scroll area that picture
    // is skipped and the checks go on.
    if (auto* scroll = page->findChild<QScrollArea*>()) {
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        Screenshots::save(window.window(), QStringLiteral("PreInvoice_edit_end"));
    }
    // The person can still be changed; an edit rewrites the same row.
    pickPerson(window, page, other);
    pressSave(page);
    const PreInvoice_i saved = PreInvoice::getInstance(personal);
    EXPECT_EQ(saved.PERSON_ID, other);
    // The stored date must survive the edit; stamping the current time on save would fail here.
    EXPECT_EQ(saved.DATE_TIME, QStringLiteral("1403/02/02 - 11:00:00"));
    // Still the two rows stored at the start, so the edit updated its row and did not add one.
    EXPECT_EQ(rows().size(), 2);
}

// Covers where the convert button exists and what it leaves on the navigation stack. The sale
// opens above the entry page, so one pop returns to it.
TEST_F(PreInvoicePageTest, ConvertingOpensTheSaleOfTheStoredRow)
{
    const qint64 person = MoneySeed::person(QStringLiteral("کاوه"));
    const qint64 id = store(person, QString(), 0);
    SaleStandIn sale;
    TestWindow window;

    ActivityAddOrEditPreInvoice* page = open(window, 0, person);
    // Checks for null rather than with shown(), so a button that is built but hidden would fail.
    EXPECT_EQ(convertButton(page), nullptr) << "a new pre-invoice cannot be converted";
    window.navi()->pop();
    TestWindow::settle();

    page = open(window, id, 0);
    tap(convertButton(page));
    expectSaleOf(sale, id);
    EXPECT_NE(window.navi()->currentPage(), page);
    window.navi()->pop();
    TestWindow::settle();
    EXPECT_EQ(window.navi()->currentPage(), page) << "converting leaves the page open";
    EXPECT_TRUE(shown(convertButton(page)));
}

// Here the real sale page opens, with no SaleStandIn, so the lines, tax and buyer are followed all
// the way into its list maker.
TEST_F(PreInvoicePageTest, TheSalePageTakesTheStoredLinesTaxAndParty)
{
    const qint64 person = MoneySeed::person(QStringLiteral("کاوه"));
    const QString content = *ListStruct::encode({line(QStringLiteral("میز"), 1000, 2, 9), line(QStringLiteral("صندلی"), 500, 4, 9)});
    const qint64 id = store(person, QString(), 4000, QStringLiteral("1403/02/02 - 11:00:00"), content);
    DB::update(PreInvoice::TABLE, {{PreInvoice::HAVE_TAX, 1}}, {{PreInvoice::ID, id}}, true);
    TestWindow window;

    ActivityAddOrEditPreInvoice* page = open(window, id, 0);
    tap(convertButton(page));
    auto* sale = qobject_cast<ActivityAddOrEditBuySell*>(window.navi()->currentPage());
    ASSERT_NE(sale, nullptr);
    const ListMakerState& state = sale->listMaker()->state();
    ASSERT_EQ(state.liveRows().size(), 2);
    EXPECT_EQ(state.liveRows()[1]->name, QStringLiteral("صندلی"));
    EXPECT_TRUE(state.haveTax);
    // selectedBuyerId is a static member, not part of this page's state object. When unset it
    // reads as 0, which cannot match the person's id.
    EXPECT_EQ(ListMakerState::selectedBuyerId.value_or(0), person);
    EXPECT_EQ(PreInvoice::getInstance(id).ID, id) << "the pre-invoice stays";
}

// The content is cut-off JSON that cannot be decoded. The page warns and opens with no lines, and
// a save with nothing entered must leave the stored text exactly as it was, not replace it with an
// empty list.
TEST_F(PreInvoicePageTest, UnreadableLinesOpenEmptyAndStayStored)
{
    const qint64 id = store(0, QStringLiteral("رهگذر"), 700, QStringLiteral("1403/01/05 - 09:05:00"), QStringLiteral("[{broken"));
    TestWindow window;
    ActivityAddOrEditPreInvoice* page = open(window, id, 0);
    EXPECT_EQ(DialogHelpers::texts(), (QStringList{S::attention(), "اقلام پیش فاکتور قابل خواندن نیست."}));
    EXPECT_TRUE(page->listMaker()->state().rows.isEmpty());
    DialogHelpers::pressEnter();
    TestWindow::settle();
    pressSave(page);
    EXPECT_EQ(PreInvoice::getContent(id), QStringLiteral("[{broken")) << "nothing entered: the stored lines are kept";
}

// Calls save() twice with no event handling by the test in between, so the second call comes
// before the window has settled. Only one row may result.
TEST_F(PreInvoicePageTest, ASecondSaveInARowWritesOnce)
{
    TestWindow window;
    ActivityAddOrEditPreInvoice* page = open(window, 0, 0);
    tap(walkInBox(page));
    DialogHelpers::type(page->rahgozarName(), QStringLiteral("دوبار"));
    // A second Ctrl+S queued behind the first reaches the page before it is gone.
    page->save();
    page->save();
    TestWindow::settle();
    EXPECT_EQ(rows().size(), 1);
}

TEST_F(PreInvoicePageTest, AFailedSaveKeepsThePageWithItsFields)
{
    // The trigger makes SQLite abort each insert into pre_invoice, forcing a failed write without
    // touching the page. Being TEMP, it lasts no longer than the database connection.
    ASSERT_TRUE(DB::exec("CREATE TEMP TRIGGER refuse BEFORE INSERT ON pre_invoice BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    TestWindow window;
    ActivityAddOrEditPreInvoice* page = open(window, 0, 0);
    tap(walkInBox(page));
    DialogHelpers::type(page->rahgozarName(), QStringLiteral("ماندگار"));
    pressSave(page);
    EXPECT_EQ(DialogHelpers::texts(), (QStringList{S::error(), "پیش فاکتور ذخیره نشد."}));
    DialogHelpers::pressEnter();
    TestWindow::settle();
    EXPECT_EQ(window.navi()->currentPage(), page);
    // The typed name must still be there, so that the user can try again without entering it anew.
    EXPECT_EQ(page->rahgozarName()->text(), "ماندگار");
    EXPECT_TRUE(rows().isEmpty());
}

} // namespace
