/*
 * Checks a cheque's page and what its actions leave in the database. The fixture creates two
 * persons, a fund and a bank account; a test stores a cheque, opens its page, acts through the
 * state switch or the menu, and compares the page with the stored state, the linked deposits and
 * withdrawals and the funds' totals. Passing a cheque is the centre of it: a question comes first,
 * then for some received cheques a fund picker, before money moves. Rights, the remaining days and
 * the way from the dashboard to the receipt are covered too.
 */
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "core/Clock.h"
#include "core/S.h"
#include "core/prefs/MyPreferences.h"
#include "data/DB.h"
#include "data/money/Cheque.h"
#include "kit/MyGrid.h"
#include "kit/MyNavi.h"
#include "kit/MySegmented.h"
#include "kit/MyText.h"
#include "kit/NotchedBottomBar.h"
#include "pages/money/ActivityAddOrEditCheque.h"
#include "pages/money/ActivityViewCheque.h"
#include "pages/pickers/ActivitySelect.h"
#include "pages/print/ActivityChapResid.h"
#include "support/DialogHelpers.h"
#include "support/MoneySeed.h"
#include "support/PageFixture.h"
#include "support/ScopedEnv.h"
#include "support/Screenshots.h"
#include "support/TestServer.h"

using H = DialogHelpers;

namespace {

// Asked before a cheque is marked as passed, because that step ends editing; kPassedNoEdit is the
// refusal shown when a passed cheque is to be edited.
const QString kPassQuestion = QStringLiteral("چک پاس شده قابل ویرایش نیست. آیا مطمئن هستید؟");
const QString kPassedNoEdit = QStringLiteral("چک پاس شده قابل ویرایش نمیباشد.");

// Describes a cheque by its differences from a waiting one of 1000. Payer or receiver -1 is the
// business itself; 0 in account or endorsee means none. The designated initialisers used below
// must follow the order of these fields.
struct Seed {
    qint64 payer = 0;
    qint64 receiver = 0;
    double amount = 1000;
    qint64 account = 0;
    qint64 endorsee = 0;
    qint64 state = Cheque::WAITING;
};

class ActivityViewChequeTest : public PageFixture {
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        ali = MoneySeed::person(QStringLiteral("علی"));
        sara = MoneySeed::person(QStringLiteral("سارا"));
        cash = MoneySeed::fund(QStringLiteral("صندوق"));
        bank = MoneySeed::fund(QStringLiteral("بانک ملت"), FundAcc::TYPE_ACC);
    }
    void TearDown() override
    {
        // TearDown() runs after a failed assertion too, so a clock set by one test does not reach
        // the next.
        Clock::reset();
        PageFixture::TearDown();
    }
    qint64 cheque(const Seed& s)
    {
        // The name is that of the other party. The business is -1 and stored persons have positive
        // ids, so the larger id is the one wanted: max(-1, sara) is sara.
        return DB::insert(Cheque::TABLE, {{Cheque::PAYER_ID, s.payer}, {Cheque::RECEIVER_ID, s.receiver},
                                          {Cheque::NAME, Person::getName(std::max(s.payer, s.receiver))},
                                          {Cheque::AMOUNT, s.amount}, {Cheque::ACCOUNT_ID, s.account},
                                          {Cheque::TRANSFER_TO_ID, s.endorsee}, {Cheque::IS_PASSED, s.state},
                                          {Cheque::DUE_DATE, QStringLiteral("1403/05/01")}},
                          true);
    }
    // The result is null when another kind of page is on top, so a caller that uses it must check
    // it first.
    ActivityViewCheque* openPage(qint64 id)
    {
        Cheque::view(id);
        TestWindow::settle();
        return top<ActivityViewCheque>();
    }
    // The state's number is used directly as the segment's: 1 waiting, 2 passed, 3 not passed. A
    // passed cheque has no switch, so a call on its page fails here. A question raised by the
    // click is still open on return.
    void pickState(int state)
    {
        auto* choice = currentPage()->findChild<MySegmented*>(QStringLiteral("chequeState"));
        ASSERT_NE(choice, nullptr);
        QTest::mouseClick(choice->segment(state), Qt::LeftButton);
        TestWindow::settle();
    }
    void openMenu()
    {
        auto* bar = currentPage()->findChild<NotchedBottomBar*>();
        ASSERT_NE(bar, nullptr);
        QTest::mouseClick(bar->moreButton(), Qt::LeftButton);
        TestWindow::settle();
    }
    // Counts the live moves linked to the cheque; rows with the remove flag are left out, so a
    // deleted deposit counts as none. The table name is put in as text because SQL placeholders
    // bind values, not names.
    static qint64 moves(const char* table, qint64 id)
    {
        return MoneySeed::count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE cheque_id = ? AND remove = 0").arg(table), {id});
    }
    // Both totals in one string, deposits before withdrawals. The casts give whole sums a decimal
    // part too, so a single deposit of 1000 reads 1000.0/0.0.
    static QString fundTotals(qint64 fund)
    {
        return MoneySeed::text("SELECT CAST(deposit AS REAL) || '/' || CAST(withdrawal AS REAL) FROM fund_acc WHERE fund_acc_id = ?", {fund});
    }
    static QStringList pageTexts() { return H::texts(MyNavi::navi()->currentPage()); }

    qint64 ali = 0;
    qint64 sara = 0;
    qint64 cash = 0;
    qint64 bank = 0;
};

} // namespace

TEST_F(ActivityViewChequeTest, EachPickAndAnswerGivesItsStateAndMovesMoneyOnce)
{
    // None means that no question may appear, which the dialog count further down confirms.
    enum Answer { None, Cancel, Yes };
    struct Case {
        const char* name;
        Seed seed;
        int pick;
        Answer answer;
        qint64 fundPicked;  // -1: the picker is closed without a choice; 0: no picker
        qint64 state;
        qint64 deposits;
        qint64 withdrawals;
        QString cashTotals;
        QString bankTotals;
        QString message;
        // True when a deposit for the cheque exists before the page opens; passing must then not
        // add a second one.
        bool depositBefore = false;
    };
    // Cancelling leaves the cheque waiting, even one that was not passed: 3 becomes 1. A received
    // cheque asks for a fund and deposits 1000 there; one passed on to somebody asks for none and
    // moves nothing, and an amount of 0 gives no deposit. A paid cheque asks for no fund and is
    // withdrawn from its account; without one, the withdrawal goes to id 0 and the totals of both
    // seeded funds stay at zero.
    const Case cases[] = {
        {"waiting to not passed", {.payer = ali, .receiver = -1}, 3, None, 0, 3, 0, 0, "0.0/0.0", "0.0/0.0", {}},
        {"not passed to waiting", {.payer = ali, .receiver = -1, .state = 3}, 1, None, 0, 1, 0, 0, "0.0/0.0", "0.0/0.0", {}},
        {"pass cancelled: waiting again", {.payer = ali, .receiver = -1, .state = 3}, 2, Cancel, 0, 1, 0, 0, "0.0/0.0", "0.0/0.0", {}},
        {"received into a fund", {.payer = ali, .receiver = -1}, 2, Yes, cash, 2, 1, 0, "1000.0/0.0", "0.0/0.0", {}},
        {"received, picker closed", {.payer = ali, .receiver = -1}, 2, Yes, -1, 1, 0, 0, "0.0/0.0", "0.0/0.0", {}},
        {"received and passed on", {.payer = ali, .receiver = -1, .endorsee = sara}, 2, Yes, 0, 2, 0, 0, "0.0/0.0", "0.0/0.0",
         QStringLiteral("ثبت شد.")},
        {"received, deposit already there", {.payer = ali, .receiver = -1}, 2, Yes, cash, 2, 1, 0, "1000.0/0.0", "0.0/0.0", {}, true},
        {"received of nothing", {.payer = ali, .receiver = -1, .amount = 0}, 2, Yes, cash, 2, 0, 0, "0.0/0.0", "0.0/0.0", {}},
        {"paid from its account", {.payer = -1, .receiver = sara, .account = bank}, 2, Yes, 0, 2, 0, 1, "0.0/0.0", "0.0/1000.0", {}},
        {"paid without an account: from fund 0", {.payer = -1, .receiver = sara}, 2, Yes, 0, 2, 0, 1, "0.0/0.0", "0.0/0.0", {}},
        {"paid, pass cancelled", {.payer = -1, .receiver = sara, .account = bank}, 2, Cancel, 0, 1, 0, 0, "0.0/0.0", "0.0/0.0", {}},
        {"paid, not passed, pass cancelled: waiting again", {.payer = -1, .receiver = sara, .account = bank, .state = 3}, 2, Cancel,
         0, 1, 0, 0, "0.0/0.0", "0.0/0.0", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 id = cheque(c.seed);
        if (c.depositBefore)
            MoneySeed::move(Deposit::TABLE, cash, 1000, {{Deposit::CHEQUE_ID, id}, {Deposit::PERSON_ID, ali}});
        ActivityViewCheque* page = openPage(id);
        ASSERT_NE(page, nullptr);
        pickState(c.pick);
        if (c.answer != None) {
            EXPECT_EQ(dialogTexts(), (QStringList{S::attention(), kPassQuestion}));
            EXPECT_EQ(H::buttons(), (QStringList{QStringLiteral("بله"), QStringLiteral("لغو")}));
            ASSERT_TRUE(H::press(c.answer == Yes ? QStringLiteral("بله") : QStringLiteral("لغو")));
        }
        // A case with 0 expects no picker. Had one opened, it would still be on top and the check
        // on currentPage() below would fail.
        if (c.fundPicked > 0)
            choose({c.fundPicked});
        else if (c.fundPicked < 0)
            window().navi()->closePage(top<ActivitySelect>());
        TestWindow::settle();
        ASSERT_EQ(currentPage(), page);
        if (!c.message.isEmpty())
            EXPECT_EQ(H::takeMessage().trimmed(), c.message);
        EXPECT_EQ(H::openDialogCount(), 0);
        // The stored state and the page's own are checked apart, as a page that kept its old state
        // would still pass the first check.
        EXPECT_EQ(Cheque::pass_state(id), c.state);
        EXPECT_EQ(page->state(), c.state);
        EXPECT_EQ(moves("deposit", id), c.deposits);
        EXPECT_EQ(moves("withdrawal", id), c.withdrawals);
        EXPECT_EQ(fundTotals(cash), c.cashTotals);
        EXPECT_EQ(fundTotals(bank), c.bankTotals);
        // The switch shows the state; a passed cheque has only its word.
        auto* choice = page->findChild<MySegmented*>(QStringLiteral("chequeState"));
        if (c.state == Cheque::PASSED) {
            EXPECT_EQ(choice, nullptr);
            EXPECT_TRUE(pageTexts().contains(QStringLiteral("وضعیت چک: پاس شده")));
        } else {
            ASSERT_NE(choice, nullptr);
            EXPECT_EQ(choice->value(), c.state);
        }
        if (c.deposits + c.withdrawals > 0) {
            const char* table = c.deposits > 0 ? "deposit" : "withdrawal";
            const QVariantMap move = *DB::queryRow(QStringLiteral("SELECT * FROM %1 WHERE cheque_id = ? AND remove = 0").arg(table), {id});
            // A move made by passing is expected to carry the cheque's id as its own id. The
            // deposit seeded beforehand was not made that way, so it is left out.
            if (!c.depositBefore)
                EXPECT_EQ(move.value(QStringLiteral("%1_id").arg(table)).toLongLong(), id);
            EXPECT_EQ(move.value("price").toString(), "1000.0");
            EXPECT_EQ(move.value("person_id").toLongLong(), c.deposits > 0 ? ali : sara);
            // The money must be where the choice sent it: a seeded deposit stays in the cash fund,
            // a new one is in the picked fund, and a withdrawal is on the cheque's account, or on
            // 0 if it has none.
            EXPECT_EQ(move.value("fund_acc_id").toLongLong(), c.deposits > 0 ? (c.depositBefore ? cash : c.fundPicked) : c.seed.account);
        }
        window().navi()->closePage(page);
        TestWindow::settle();
        // The cases share both funds, and each expects totals that start at zero. The moves are
        // deleted by plain SQL, so updateAll() has to recompute the stored totals afterwards.
        DB::exec("DELETE FROM deposit");
        DB::exec("DELETE FROM withdrawal");
        FundAcc::updateAll();
    }
}

TEST_F(ActivityViewChequeTest, APassedChequeIsNotEditedAndTheMenuJudgesOnTheStoredCheque)
{
    const qint64 id = cheque({.payer = ali, .receiver = -1, .state = Cheque::PASSED});
    openPage(id);
    Screenshots::saveAtSizes(window().window(), QStringLiteral("cheque_page_passed"));
    // Both ways to the form are tried and refused: the page's round button, then the edit entry of
    // the menu.
    pressCircularButton();
    EXPECT_EQ(dialogTexts(), (QStringList{S::attention(), kPassedNoEdit}));
    closeDialogs();
    openMenu();
    ASSERT_TRUE(H::tapRow(QStringLiteral("ویرایش")));
    EXPECT_EQ(H::takeMessage(), S::attention() + u'\n' + kPassedNoEdit);
    // The sheet stays for another choice.
    EXPECT_TRUE(H::hasText(QStringLiteral("حذف چک")));
    closeDialogs();

    // The role reads the cheque as it is stored now: waiting again, it opens the form.
    DB::exec("UPDATE cheque SET is_passed = ? WHERE cheque_id = ?", {Cheque::WAITING, id});
    // The menu is called through the registry with an id and a context, without going through the
    // page's own button.
    MyNavi::knownPages().recordMenus.value(QStringLiteral("cheque"))(id, {.context = currentPage()});
    TestWindow::settle();
    ASSERT_TRUE(H::tapRow(QStringLiteral("ویرایش")));
    EXPECT_NE(top<ActivityAddOrEditCheque>(), nullptr);
}

TEST_F(ActivityViewChequeTest, DeletingAChequeTakesItsDepositAlongAndClosesThePage)
{
    const qint64 id = cheque({.payer = ali, .receiver = -1});
    openPage(id);
    pickState(Cheque::PASSED);
    ASSERT_TRUE(H::press(QStringLiteral("بله")));
    choose({cash});
    // Proves that the deposit arrived; otherwise the zero at the end would say nothing about the
    // deletion.
    ASSERT_EQ(fundTotals(cash), "1000.0/0.0");
    openMenu();
    ASSERT_TRUE(H::tapRow(QStringLiteral("حذف چک")));
    EXPECT_EQ(dialogTexts(), (QStringList{QStringLiteral("حذف چک علی"), QStringLiteral("آیا برای حذف چک مطمئن هستید؟")}));
    ASSERT_TRUE(H::press(QStringLiteral("بله")));
    TestWindow::settle();
    // The page closes with its cheque. The cheque's row stays with the remove flag set, its
    // deposit no longer counts, and the fund's total falls from 1000 back to 0.
    EXPECT_EQ(currentPage(), window().root());
    EXPECT_EQ(MoneySeed::count("SELECT remove FROM cheque WHERE cheque_id = ?", {id}), 1);
    EXPECT_EQ(moves("deposit", id), 0);
    EXPECT_EQ(fundTotals(cash), "0.0/0.0");
}

TEST_F(ActivityViewChequeTest, MovingOrDeletingAChequeNeedsTheEditRight)
{
    const qint64 id = cheque({.payer = ali, .receiver = -1});
    // Viewing is allowed and editing is not, so the page and its menu open and the refusal has to
    // come from each action.
    staff({{"view_cheque", 2}, {"edit_cheque", 0}});
    ActivityViewCheque* page = openPage(id);
    ASSERT_NE(page, nullptr);
    // Passing would normally ask its question and the other pick would change the state at once;
    // here both give the same refusal and the switch goes back to waiting.
    for (const int pick : {int(Cheque::NOT_PASSED), int(Cheque::PASSED)}) {
        pickState(pick);
        EXPECT_EQ(dialogTexts(), (QStringList{S::attention(), QStringLiteral("دسترسی به این بخش محدود میباشد.")}));
        closeDialogs();
        EXPECT_EQ(page->findChild<MySegmented*>(QStringLiteral("chequeState"))->value(), Cheque::WAITING);
    }
    openMenu();
    ASSERT_TRUE(H::tapRow(QStringLiteral("حذف چک")));
    EXPECT_TRUE(H::hasText(QStringLiteral("دسترسی به این بخش محدود میباشد.")));
    closeDialogs();
    EXPECT_EQ(Cheque::pass_state(id), Cheque::WAITING);
    EXPECT_EQ(MoneySeed::count("SELECT remove FROM cheque WHERE cheque_id = ?", {id}), 0);

    // Without the right to view, the page has no state switch. The cheque is still waiting, so the
    // absence cannot come from a passed state.
    staff({{"view_cheque", 0}});
    openPage(id);
    EXPECT_EQ(currentPage()->findChild<MySegmented*>(QStringLiteral("chequeState")), nullptr);
}

TEST_F(ActivityViewChequeTest, TheDaysLeftCountInTheChosenCalendar)
{
    // 2024-07-01 is 1403/04/11.
    Clock::set(QDateTime(QDate(2024, 7, 1), QTime(10, 0)));
    struct Case {
        const char* calendar;
        QString due;
        QString remark;
    };
    // Day 21 minus day 11 gives 10 days. Today, a past date and an empty one give no remark.
    // Calendar 0 reads the due date as Solar Hijri and 1 as Gregorian, where 2024/07/11 again lies
    // 10 days ahead.
    const Case cases[] = {
        {"0", "1403/04/21", QStringLiteral("(10 روز دیگر)")},
        {"0", "1403/04/12", QStringLiteral("(1 روز دیگر)")},
        {"0", "1403/04/11", ""},
        {"0", "1403/01/01", ""},
        {"0", "", ""},
        {"1", "2024/07/11", QStringLiteral("(10 روز دیگر)")},
        {"1", "2024/07/01", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.due.toStdString());
        // daysRemark() gets only the text of the date, so the calendar has to be set before the
        // call.
        MyPreferences::setString(QStringLiteral("selected_lang"), QString::fromLatin1(c.calendar));
        EXPECT_EQ(ActivityViewCheque::daysRemark(c.due), c.remark);
    }
    // The last case has left the Gregorian calendar on, which the page needs to read the due date
    // stored here in place of the seeded Solar Hijri one.
    const qint64 id = cheque({.payer = ali, .receiver = -1});
    DB::update(Cheque::TABLE, {{Cheque::DUE_DATE, QStringLiteral("2024/07/11")}}, {{Cheque::ID, id}}, true);
    openPage(id);
    EXPECT_TRUE(pageTexts().contains(QStringLiteral("2024/07/11 (10 روز دیگر)")));
    MyPreferences::setString(QStringLiteral("selected_lang"), QStringLiteral("0"));
}

TEST_F(ActivityViewChequeTest, AChequeFromTheDashboardIsSavedPassedIntoAFundAndItsReceiptOpens)
{
    // Points the program at a local port where nothing listens, so the test needs no server. The
    // object lives to the end of the test and keeps the variable set until then.
    const ScopedEnv offline{"FENDREL_SERVER", QStringLiteral("http://127.0.0.1:%1").arg(TestServer::closedPort()).toUtf8()};
    open(MyNavi::knownPages().main(0));
    // The tile is searched by its title, so the dashboard has to show its entries first.
    ASSERT_TRUE(dashboardEntriesShown());
    MyGrid* tile = nullptr;
    for (MyGrid* grid : currentPage()->findChildren<MyGrid*>())
        if (grid->title()->text() == QStringLiteral("چک دریافتی"))
            tile = grid;
    ASSERT_NE(tile, nullptr);
    QTest::mouseClick(tile, Qt::LeftButton);
    TestWindow::settle();
    ASSERT_NE(top<ActivityAddOrEditCheque>(), nullptr);
    // Only the payer is picked, as the tile for received cheques was the way in.
    QTest::mouseClick(field(QStringLiteral("پرداخت کننده")), Qt::LeftButton);
    TestWindow::settle();
    choose({ali});
    type(QStringLiteral("مبلغ چک"), QStringLiteral("2500000"));
    type(QStringLiteral("شماره چک"), QStringLiteral("123456"));
    pressCircularButton();
    // The dialog after saving offers to view the cheque, which leads from the form to its page.
    ASSERT_TRUE(H::press(QStringLiteral("مشاهده")));
    TestWindow::settle();
    ActivityViewCheque* page = top<ActivityViewCheque>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(pageTexts().contains(QStringLiteral("123456")));
    Screenshots::saveAtSizes(window().window(), QStringLiteral("cheque_page_waiting"));
    // The size is kept and put back, so the wide screenshot does not affect the steps after it.
    const QSize size = window().window()->size();
    window().window()->resize(1920, 1080);
    TestWindow::settle();
    Screenshots::save(window().window(), QStringLiteral("cheque_page_waiting_1920x1080"));
    window().window()->resize(size);
    TestWindow::settle();

    pickState(Cheque::PASSED);
    Screenshots::saveAtSizes(window().window(), QStringLiteral("cheque_pass_question"));
    ASSERT_TRUE(H::press(QStringLiteral("بله")));
    // A bank account can be picked here as well as a fund, and the whole 2500000 lands in its
    // deposits.
    choose({bank});
    EXPECT_EQ(fundTotals(bank), "2500000.0/0.0");
    Screenshots::saveAtSizes(window().window(), QStringLiteral("cheque_page_passed_into_bank"));

    openMenu();
    // The receipt entry must appear exactly once in the menu of the cheque, which is passed by
    // now.
    EXPECT_EQ(H::texts().filter(QStringLiteral("چاپ رسید")).size(), 1);
    Screenshots::saveAtSizes(window().window(), QStringLiteral("cheque_row_menu"));
    ASSERT_TRUE(H::tapRow(QStringLiteral("چاپ رسید")));
    TestWindow::settle();
    EXPECT_NE(top<ActivityChapResid>(), nullptr);
    Screenshots::saveAtSizes(window().window(), QStringLiteral("cheque_receipt"));
}
