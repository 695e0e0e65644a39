/*
 * Opens the view pages of deposits and withdrawals and follows their links: from the reason line
 * to the origin, from one half of a transfer to the other, and from a deposit to its fund. Records
 * are mostly seeded straight into the database, then reached by taps, and each tap is judged by
 * the page that ends up on top. Removal is checked in the rows, in the fund totals and in which
 * pages stay open. Pages stack up, so a test closes what it opened before it looks at the page
 * below.
 */
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

#include "data/G.h"
#include "data/money/Cheque.h"
#include "data/money/Cost.h"
#include "kit/MyNavi.h"
#include "pages/money/ActivityAddOrEditDeposit.h"
#include "pages/money/ActivityViewDeposit.h"
#include "pages/money/ActivityViewFund.h"
#include "pages/money/ActivityViewWithdrawal.h"
#include "pages/person/ActivityViewPayResive.h"
#include "pages/product/ProductDriver.h"
#include "support/DialogHelpers.h"
#include "support/MoneySeed.h"
#include "support/PageFixture.h"
#include "support/Screenshots.h"

namespace D = ProductDriver;

namespace {

// Captions of the line that is tapped to reach the origin; which one a page has depends on its
// table.
const QString kDepositReason = QStringLiteral("علت واریزی");
const QString kWithdrawalReason = QStringLiteral("علت برداشت");

class FundMoveViewTest : public PageFixture {
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        a = MoneySeed::fund(QStringLiteral("صندوق A"));
        b = MoneySeed::fund(QStringLiteral("صندوق B"));
        person = MoneySeed::person(QStringLiteral("علی"));
    }
    // The page Deposit::view or Withdrawal::view opens.
    FundMoveView* view(const QString& table, qint64 id)
    {
        // The calls are used for their effect alone, so the page is picked up from the top of the
        // stack once the window has settled.
        if (table == Deposit::TABLE)
            Deposit::view(id);
        else
            Withdrawal::view(id);
        TestWindow::settle();
        return top<FundMoveView>();
    }
    // False for a row marked as removed and for one that does not exist.
    static bool live(const QString& table, qint64 id)
    {
        return MoneySeed::count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %1_id = ? AND remove = 0").arg(table), {id}) == 1;
    }
    // Stops at the tap on the entry. Any confirmation or refusal that follows is left open for the
    // caller to read and answer.
    void removeFromMenu(QWidget* page, const QString& entry)
    {
        D::click(D::named(page, QStringLiteral("bottomBarMore")));
        ASSERT_TRUE(DialogHelpers::tapRow(entry));
    }

    qint64 a = 0;
    qint64 b = 0;
    qint64 person = 0;
};

} // namespace

TEST_F(FundMoveViewTest, TheReasonNamesTheOriginAndATapOnItOpensThatOriginsPage)
{
    // The side that holds -1 sets the direction: with receiver -1 the payment gives the fund a
    // deposit, with payer -1 a withdrawal. The cases below look up those rows by the payment's id.
    const qint64 receipt = MoneySeed::pay({.payer = person, .receiver = -1, .fund = a, .amount = 40});
    const qint64 payment = MoneySeed::pay({.payer = -1, .receiver = person, .fund = a, .amount = 30});
    const qint64 cheque = DB::insert(Cheque::TABLE, {{Cheque::PAYER_ID, person}, {Cheque::RECEIVER_ID, -1}, {Cheque::AMOUNT, 10}}, true);
    const qint64 cost = DB::insert(Cost::TABLE, {{Cost::NAME, QStringLiteral("اجاره")}}, true);
    const MoneySeed::Transfer transfer = MoneySeed::transfer(b, a, 20);
    // A page opens for the cheque once the cheque page is built.
    const bool chequePage = MyNavi::knownPages().recordViews.contains(Cheque::TABLE);
    struct Case {
        const char* name;
        QString table;
        qint64 id;
        QString reason;
        std::function<bool(QWidget* opened)> opens;  // nullptr: nothing opens
    };
    // Turns the result of a qobject_cast into a bool, so each case can name the page class it
    // expects.
    const auto is = [](auto* page) { return page != nullptr; };
    // Some records are inserted while this list is being built, so all of them exist before the
    // first page is opened.
    const Case cases[] = {
        {"receipt", Deposit::TABLE, Deposit::getDepositIdFromPayId(receipt), QStringLiteral("دریافتی از علی"),
         [is](QWidget* p) { return is(qobject_cast<ActivityViewPayResive*>(p)); }},
        {"cheque", Deposit::TABLE, MoneySeed::move(Deposit::TABLE, a, 10, {{Deposit::CHEQUE_ID, cheque}}), QStringLiteral("چک از علی"),
         chequePage ? std::function<bool(QWidget*)>([](QWidget* p) { return p != nullptr; }) : nullptr},
        {"transfer", Deposit::TABLE, transfer.deposit, QStringLiteral("انتقال از صندوق B"),
         [is](QWidget* p) { return is(qobject_cast<ActivityViewWithdrawal*>(p)); }},
        {"payment", Withdrawal::TABLE, Withdrawal::getWithdrawalIdByPayReciveId(payment), QStringLiteral("پرداخت به علی"),
         [is](QWidget* p) { return is(qobject_cast<ActivityViewPayResive*>(p)); }},
        {"cost", Withdrawal::TABLE, MoneySeed::move(Withdrawal::TABLE, a, 5, {{Withdrawal::COST_ID, cost}}),
         QStringLiteral("هزینه (اجاره)"), nullptr},
        {"none", Deposit::TABLE, MoneySeed::move(Deposit::TABLE, a, 1), QString(), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Catches a failed lookup or insert here, before a page is opened for it.
        ASSERT_GT(c.id, 0);
        FundMoveView* page = view(c.table, c.id);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->record().FUND_ACC_ID, a);
        // A record with no origin has no text to look for, but its reason line is still tapped to
        // show that nothing opens.
        if (!c.reason.isEmpty())
            EXPECT_TRUE(DialogHelpers::hasText(c.reason, page));
        ASSERT_TRUE(tapLine(c.table == Deposit::TABLE ? kDepositReason : kWithdrawalReason, page));
        if (c.opens) {
            // Has to be an ASSERT: if nothing had opened, closePage(currentPage()) below would
            // close the page under test, which is still used afterwards.
            ASSERT_NE(currentPage(), page);
            EXPECT_TRUE(c.opens(currentPage()));
            window().navi()->closePage(currentPage());
            TestWindow::settle();
        }
        // Holds in both branches: either the origin's page was closed again or none was opened.
        EXPECT_EQ(currentPage(), page);
        window().navi()->closePage(page);
        TestWindow::settle();
    }
}

TEST_F(FundMoveViewTest, EitherHalfOfATransferLeadsToTheOtherAndTakesItAlongWhenRemoved)
{
    // From B to A, so the deposit names B as its origin and the withdrawal names A as its target.
    const MoneySeed::Transfer transfer = MoneySeed::transfer(b, a, 20);
    auto* deposit = qobject_cast<ActivityViewDeposit*>(view(Deposit::TABLE, transfer.deposit));
    ASSERT_NE(deposit, nullptr);
    Screenshots::saveAtSizes(window().window(), QStringLiteral("deposit_view"));
    ASSERT_TRUE(tapLine(kDepositReason, deposit));
    auto* withdrawal = top<ActivityViewWithdrawal>();
    ASSERT_NE(withdrawal, nullptr);
    EXPECT_EQ(withdrawal->id(), transfer.withdrawal);
    EXPECT_TRUE(DialogHelpers::hasText(QStringLiteral("واریز به صندوق A"), withdrawal));
    Screenshots::saveAtSizes(window().window(), QStringLiteral("withdrawal_view"));
    ASSERT_TRUE(tapLine(kWithdrawalReason, withdrawal));
    // A second page for the same deposit, on top of the withdrawal. The first one stays open at
    // the bottom of the stack and is needed again after the removal.
    auto* again = top<ActivityViewDeposit>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->id(), transfer.deposit);
    window().navi()->closePage(again);
    TestWindow::settle();

    removeFromMenu(withdrawal, QStringLiteral("حذف برداشت"));
    // The title carries the amount, 20 here, and nothing is removed until the question is answered
    // with yes.
    EXPECT_EQ(dialogTexts(), (QStringList{QStringLiteral("حذف برداشت 20"), QStringLiteral("آیا برای حذف برداشت مطمئن هستید؟")}));
    ASSERT_TRUE(DialogHelpers::press(QStringLiteral("بله")));
    // Only the page that asked for the removal closes. The deposit's page stays, although its
    // record went along with the withdrawal.
    EXPECT_FALSE(D::isOpen(withdrawal));
    EXPECT_TRUE(D::isOpen(deposit));
    EXPECT_FALSE(live(Withdrawal::TABLE, transfer.withdrawal));
    EXPECT_FALSE(live(Deposit::TABLE, transfer.deposit));
    // Both funds are recomputed, not just the one whose record was removed from the page.
    EXPECT_EQ(FundAcc::getInstance(a).DEPOSIT, 0);
    EXPECT_EQ(FundAcc::getInstance(b).WITHDRAWAL, 0);
    // A removed record is still shown, and its reason opens nothing.
    EXPECT_EQ(currentPage(), deposit);
    ASSERT_TRUE(tapLine(kDepositReason, deposit));
    EXPECT_EQ(currentPage(), deposit);
}

TEST_F(FundMoveViewTest, ADepositFromAReceiptGoesFromItsPageAloneAndOnlyWithTheEditRight)
{
    const qint64 receipt = MoneySeed::pay({.payer = person, .receiver = -1, .fund = a, .amount = 40});
    const qint64 id = Deposit::getDepositIdFromPayId(receipt);
    // Grants viewing only, so the page opens but its remove entry is refused.
    staff({{QStringLiteral("view_deposit"), 2}});
    FundMoveView* page = view(Deposit::TABLE, id);
    ASSERT_NE(page, nullptr);
    removeFromMenu(page, QStringLiteral("حذف واریزی"));
    EXPECT_EQ(DialogHelpers::takeMessage(), QStringLiteral("توجه\nدسترسی به این بخش محدود میباشد."));
    EXPECT_EQ(DialogHelpers::openDialogCount(), 1) << "the menu stays open";
    closeDialogs();
    EXPECT_TRUE(live(Deposit::TABLE, id));

    // The page is not reopened after this change of rights, yet the same entry now leads to the
    // question. The right is therefore tested at the tap, not once when the page opens.
    Login::setLogAsMarketer(false);
    removeFromMenu(page, QStringLiteral("حذف واریزی"));
    ASSERT_TRUE(DialogHelpers::press(QStringLiteral("بله")));
    EXPECT_FALSE(live(Deposit::TABLE, id));
    // Unlike the halves of a transfer, the receipt stays live when the deposit it gave is removed.
    EXPECT_TRUE(live(Pay_Recive::TABLE, receipt));
    EXPECT_FALSE(D::isOpen(page));
}

TEST_F(FundMoveViewTest, ASavedDepositsConfirmationLeadsToItsPageItsFundAndTheFundsMenu)
{
    open(new ActivityAddOrEditDeposit(0, a));
    type(QStringLiteral("مبلغ واریزی") + G::currencyParantez(), QStringLiteral("2500"));
    pressCircularButton();
    // This button of the confirmation opens the record just saved, which spares the test from
    // looking up its id.
    ASSERT_TRUE(DialogHelpers::press(QStringLiteral("مشاهده")));
    TestWindow::settle();
    auto* deposit = top<ActivityViewDeposit>();
    ASSERT_NE(deposit, nullptr);
    // The amount is shown with thousands separators: 2500 typed reads "2,500 " followed by the
    // currency.
    EXPECT_TRUE(DialogHelpers::hasText(QStringLiteral("2,500 ") + G::currency(), deposit));
    ASSERT_TRUE(tapLine(QStringLiteral("واریز به"), deposit));
    auto* fund = top<ActivityViewFund>();
    ASSERT_NE(fund, nullptr);
    EXPECT_EQ(fund->id(), a);
    // The fund's total already holds the new deposit, so the save has recomputed it by the time
    // this page is opened.
    EXPECT_EQ(fund->record().DEPOSIT, 2500);
    Screenshots::saveAtSizes(window().window(), QStringLiteral("fund_view_from_deposit"));
    D::click(D::named(fund, QStringLiteral("bottomBarMore")));
    EXPECT_TRUE(DialogHelpers::hasText(QStringLiteral("واریزی جدید")));
    Screenshots::saveAtSizes(window().window(), QStringLiteral("fund_menu_from_deposit"));
}
