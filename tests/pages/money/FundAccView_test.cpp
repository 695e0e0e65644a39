/*
 * Tests the pages that show a fund or a bank account, and the menu of actions on such a record.
 * Movements are seeded into the database, and the tests then compare the totals on the page, the
 * rows of the menu and the effects of tapping them. Which record is the default is kept in the
 * setting fund_def, shared by both kinds, and "1", the initial fund, stands in when it isn't set.
 * Removing a record only marks its row, so the tests look at the remove column and not for a
 * missing row.
 */
#include <QTest>
#include <gtest/gtest.h>

#include "data/G.h"
#include "data/Settings.h"
#include "kit/MyNavi.h"
#include "pages/money/ActivityAddOrEditAcc.h"
#include "pages/money/ActivityAddOrEditFund.h"
#include "pages/money/ActivityViewAcc.h"
#include "pages/money/ActivityViewFund.h"
#include "pages/product/ProductDriver.h"
#include "support/DialogHelpers.h"
#include "support/MoneySeed.h"
#include "support/PageFixture.h"
#include "support/Screenshots.h"

namespace D = ProductDriver;

namespace {

const QString kNewDeposit = QStringLiteral("واریزی جدید");
const QString kNewWithdrawal = QStringLiteral("برداشت جدید");
const QString kStatement = QStringLiteral("لیست واریزیها و برداشتها");
const QString kEdit = QStringLiteral("ویرایش");
const QString kRemoveFund = QStringLiteral("حذف صندوق");
const QString kUnremovable = QStringLiteral("غیر قابل حذف");

class FundAccViewTest : public PageFixture {
protected:
    // The page FundAcc::view opens for the record, as its class.
    template <typename Page>
    Page* view(qint64 id)
    {
        // The page is opened through FundAcc::view, as elsewhere in the program, so the choice of
        // page class for the record is tested too. Callers check the result against null before
        // using it.
        FundAcc::view(id);
        TestWindow::settle();
        return top<Page>();
    }
    static void openMenu(QWidget* page)
    {
        D::click(D::named(page, QStringLiteral("bottomBarMore")));
    }
    // The rows of the open menu, in order.
    static QStringList menuRows() { return DialogHelpers::texts(DialogHelpers::openDialog()); }
    // Exactly one unremoved row must match, so an id that doesn't exist counts as not live as
    // well.
    static bool live(qint64 fund)
    {
        return MoneySeed::count("SELECT COUNT(*) FROM fund_acc WHERE fund_acc_id = ? AND remove = 0", {fund}) == 1;
    }
    // Read as text with the fallback "1", so it gives an answer even before a default has been
    // chosen.
    static QString fundDef() { return Settings::getString(QStringLiteral("fund_def"), QStringLiteral("1")); }
};

} // namespace

TEST_F(FundAccViewTest, TheTotalsAreTheSelectedYearsRecomputedAsThePageOpensAndTheMainActionOpensTheForm)
{
    const qint64 a = MoneySeed::fund(QStringLiteral("صندوق فروشگاه"));
    MoneySeed::move(Deposit::TABLE, a, 300);
    MoneySeed::move(Withdrawal::TABLE, a, 100);
    // Last year's 1000 and the removed 50 must both stay out of the totals.
    MoneySeed::move(Deposit::TABLE, a, 1000, {{Tables::YEAR, G::year() - 1}});
    MoneySeed::move(Deposit::TABLE, a, 50, {{Tables::REMOVE, 1}});
    // Written behind the totals' back: only the page's own recomputation counts it.
    DB::insert(Deposit::TABLE, {{Deposit::FUND_ACC_ID, a}, {Deposit::PRICE, 200.5}}, true);
    // Confirms the starting point: the stored total is still 300, so the 200.5 can only appear
    // through the page's own recomputation.
    ASSERT_EQ(FundAcc::getInstance(a).DEPOSIT, 300);

    auto* page = view<ActivityViewFund>(a);
    ASSERT_NE(page, nullptr);
    // 300 + 200.5 = 500.5 came in and 100 went out, which leaves 400.5.
    EXPECT_EQ(page->record().DEPOSIT, 500.5);
    EXPECT_EQ(page->record().WITHDRAWAL, 100);
    EXPECT_EQ(page->record().BALANCE, 400.5);
    const QString currency = u' ' + G::currency();
    for (const QString& shown : {QStringLiteral("صندوق فروشگاه"), QStringLiteral("500.5") + currency,
                                 QStringLiteral("100") + currency, QStringLiteral("400.5") + currency})
        EXPECT_TRUE(DialogHelpers::hasText(shown, page)) << shown.toStdString();
    Screenshots::saveAtSizes(window().window(), QStringLiteral("fund_view"));
    // A movement saved elsewhere shows at once.
    MoneySeed::move(Deposit::TABLE, a, 1);
    // The page stays open and refreshes itself, possibly a moment later, hence the wait: 500.5 + 1
    // = 501.5.
    EXPECT_TRUE(QTest::qWaitFor([page] { return page->record().DEPOSIT == 501.5; }));
    pressCircularButton();
    auto* fundForm = top<ActivityAddOrEditFund>();
    ASSERT_NE(fundForm, nullptr);
    EXPECT_EQ(fundForm->id(), a);

    const qint64 acc = MoneySeed::fund(QStringLiteral("ملت"), FundAcc::TYPE_ACC);
    auto* account = view<ActivityViewAcc>(acc);
    ASSERT_NE(account, nullptr);
    EXPECT_TRUE(DialogHelpers::hasText(QStringLiteral("شعبه بانک"), account));
    Screenshots::saveAtSizes(window().window(), QStringLiteral("acc_view"));
    pressCircularButton();
    auto* accForm = top<ActivityAddOrEditAcc>();
    ASSERT_NE(accForm, nullptr);
    EXPECT_EQ(accForm->id(), acc);
}

TEST_F(FundAccViewTest, TheDefaultEntryIsFourthOnEveryMenuButTheDefaultRecordsOwn)
{
    const qint64 b = MoneySeed::fund(QStringLiteral("B"));
    const qint64 acc = MoneySeed::fund(QStringLiteral("ملت"), FundAcc::TYPE_ACC);
    // The statement page is optional. Its menu row is expected only when one is registered, and
    // the default entry then comes fourth, otherwise third.
    const bool statement = bool(MyNavi::knownPages().statement);
    // Builds the expected rows in menu order. An empty defaultEntry means that the record is
    // already the default, so its menu doesn't offer that row.
    const auto expected = [statement](const QString& defaultEntry, const QString& removal) {
        QStringList rows{kNewDeposit, kNewWithdrawal};
        if (statement)
            rows << kStatement;
        if (!defaultEntry.isEmpty())
            rows << defaultEntry;
        return rows << kEdit << removal;
    };
    const QString fundDefault = QStringLiteral("انتخاب بعنوان صندوق پیش فرض");
    const QString accDefault = QStringLiteral("انتخاب بعنوان حساب پیش فرض");
    // One role for both kinds: the menu tells them apart by the record's type.
    const NaviPages::RecordMenu menu = MyNavi::knownPages().recordMenus.value(FundAcc::TABLE);
    ASSERT_TRUE(menu);
    const auto fundMenu = [&](qint64 id) { menu(id, {}); };
    const auto accMenu = fundMenu;

    // Nothing has been chosen yet, so fund 1 is the default and its menu lacks the entry.
    fundMenu(1);
    EXPECT_EQ(menuRows(), expected({}, kRemoveFund));
    closeDialogs();
    fundMenu(b);
    EXPECT_EQ(menuRows(), expected(fundDefault, kRemoveFund));
    Screenshots::save(window().window(), QStringLiteral("fund_menu"));
    ASSERT_TRUE(DialogHelpers::tapRow(fundDefault));
    // Tapping the entry stores the new default at once and closes the menu, with no question in
    // between.
    EXPECT_EQ(fundDef(), QString::number(b));
    EXPECT_EQ(DialogHelpers::openDialogCount(), 0);

    accMenu(acc);
    EXPECT_EQ(menuRows(), expected(accDefault, QStringLiteral("حذف حساب بانکی")));
    ASSERT_TRUE(DialogHelpers::tapRow(accDefault));
    EXPECT_EQ(fundDef(), QString::number(acc));
    // The account has taken the default over from fund b. Its own menu drops the entry, and fund
    // 1, no longer the default, now offers it.
    accMenu(acc);
    EXPECT_EQ(menuRows(), expected({}, QStringLiteral("حذف حساب بانکی")));
    closeDialogs();
    fundMenu(1);
    EXPECT_EQ(menuRows(), expected(fundDefault, kRemoveFund));
}

TEST_F(FundAccViewTest, AFundInUseStaysUntilItsLinkedMovementGoesAndItsOwnMovementsStay)
{
    const qint64 a = MoneySeed::fund(QStringLiteral("A"));
    const qint64 b = MoneySeed::fund(QStringLiteral("B"));
    // Three kinds of movement touch fund a: a plain deposit, a transfer to b and a deposit
    // belonging to a payment receipt. Only the last one keeps the fund from being removed.
    const qint64 opening = MoneySeed::move(Deposit::TABLE, a, 70);
    const MoneySeed::Transfer transfer = MoneySeed::transfer(a, b, 20);
    const qint64 receipt = MoneySeed::pay({.payer = MoneySeed::person(QStringLiteral("علی")), .receiver = -1, .fund = a, .amount = 40});
    // Fund a is made the default so the test can also see what its removal does to the setting.
    Settings::setInt(QStringLiteral("fund_def"), a);
    auto* page = view<ActivityViewFund>(a);
    ASSERT_NE(page, nullptr);

    openMenu(page);
    ASSERT_TRUE(DialogHelpers::tapRow(kRemoveFund));
    // Only the heading is compared; the reason that follows it is left open.
    EXPECT_TRUE(DialogHelpers::takeMessage().startsWith(kUnremovable + u'\n'));
    EXPECT_EQ(DialogHelpers::openDialogCount(), 1) << "the menu stays open";
    closeDialogs();
    EXPECT_TRUE(live(a));

    // Takes away the deposit behind the receipt. The plain deposit and the transfer remain, and
    // they don't stand in the way of removal.
    Deposit::remove(Deposit::getDepositIdFromPayId(receipt));
    openMenu(page);
    ASSERT_TRUE(DialogHelpers::tapRow(kRemoveFund));
    EXPECT_EQ(dialogTexts(), (QStringList{QStringLiteral("حذف صندوق A"), QStringLiteral("آیا برای حذف صندوق مطمئن هستید؟")}));
    EXPECT_EQ(DialogHelpers::buttons(), QStringList{QStringLiteral("بله")});
    Screenshots::save(window().window(), QStringLiteral("fund_remove_question"));
    ASSERT_TRUE(DialogHelpers::press(QStringLiteral("بله")));
    EXPECT_FALSE(live(a));
    EXPECT_FALSE(D::isOpen(page));
    // The default doesn't keep pointing at a removed fund; it falls back to the initial one.
    EXPECT_EQ(fundDef(), "1");
    // The opening deposit and the incoming side of the transfer are both still live, and so is the
    // outgoing side checked below: removing a fund doesn't rewrite the history of its movements.
    EXPECT_EQ(MoneySeed::count("SELECT COUNT(*) FROM deposit WHERE remove = 0 AND deposit_id IN (?, ?)", {opening, transfer.deposit}), 2);
    EXPECT_EQ(MoneySeed::count("SELECT COUNT(*) FROM withdrawal WHERE remove = 0 AND withdrawal_id = ?", {transfer.withdrawal}), 1);
}

TEST_F(FundAccViewTest, TheInitialFundAndAStaffMemberWithoutTheEditRightRemoveNothing)
{
    const qint64 acc = MoneySeed::fund(QStringLiteral("ملت"), FundAcc::TYPE_ACC);
    // The menu row to tap on the record, and the message that should refuse it.
    struct Case {
        const char* name;
        qint64 id;
        QString entry;
        QString message;
    };
    const Case cases[] = {
        {"initial fund", 1, kRemoveFund, kUnremovable + QStringLiteral("\nصندوق اولیه قابل حذف نیست.")},
        {"no edit right", acc, QStringLiteral("حذف حساب بانکی"), QStringLiteral("توجه\nدسترسی به این بخش محدود میباشد.")},
    };
    // The staff member may edit funds but not accounts. The initial fund is thus refused for being
    // the initial one and not for a missing right, while the account is refused for the right
    // alone.
    staff({{QStringLiteral("view_fund"), 2}, {QStringLiteral("view_acc"), 2}, {QStringLiteral("edit_fund"), 2}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* page = currentPage();
        FundAcc::view(c.id);
        TestWindow::settle();
        // Makes sure that a new page has opened. Pages from earlier cases stay open beneath it, so
        // without this check the menu could be that of the previous record.
        ASSERT_NE(currentPage(), page);
        openMenu(currentPage());
        ASSERT_TRUE(DialogHelpers::tapRow(c.entry));
        EXPECT_EQ(DialogHelpers::takeMessage(), c.message);
        closeDialogs();
        EXPECT_TRUE(live(c.id));
    }
}
