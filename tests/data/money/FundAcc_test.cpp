/*
 * Checks the totals a fund keeps on its own row and the rules for removing it. The deposit and
 * withdrawal columns are sums over the movement tables, and the balance is their difference.
 * MoneySeed's move leaves the fund's totals up to date, while a bare DB::insert does not, so the
 * tests pick one or the other depending on whether a stale total is wanted. The removal check
 * answers by its return value and by a dialog, which needs a window and settled events before it
 * can be looked for.
 */
#include <gtest/gtest.h>

#include "data/G.h"
#include "support/MoneySeed.h"
#include "support/AccountFixture.h"
#include "support/DialogHelpers.h"
#include "support/TestWindow.h"

using namespace MoneySeed;

namespace {

class FundAccTest : public AccountFixture {};

const QString kBlockedTitle = QStringLiteral("غیر قابل حذف");

} // namespace

// Only 300 + 200 may count as deposits. The removed 1000, the 7000 of the next year and the 50 in
// another fund are there to be left out, so with 100 withdrawn the balance is 400.
TEST_F(FundAccTest, TotalsCountLiveMovementsOfTheSelectedYear)
{
    const qint64 f = fund(QStringLiteral("صندوق فروشگاه"));
    move(Deposit::TABLE, f, 300);
    move(Deposit::TABLE, f, 200);
    move(Withdrawal::TABLE, f, 100);
    const qint64 gone = move(Deposit::TABLE, f, 1000);
    DB::delete_(Deposit::TABLE, {{Deposit::ID, gone}}, true);
    move(Deposit::TABLE, f, 7000, {{Tables::YEAR, G::year() + 1}});
    move(Deposit::TABLE, fund(QStringLiteral("دیگر")), 50);
    // Sets known values for the upload mark and the change time, so that an update touching either
    // would show in the last check.
    DB::exec("UPDATE fund_acc SET send_to_server = 1, update_time_milli = '5' WHERE fund_acc_id = ?", {f});

    FundAcc::update(f);

    // The total is stored as text with a decimal, so 500 reads back as 500.0.
    EXPECT_EQ(text("SELECT deposit FROM fund_acc WHERE fund_acc_id = ?", {f}), "500.0");
    EXPECT_EQ(text("SELECT withdrawal FROM fund_acc WHERE fund_acc_id = ?", {f}), "100.0");
    EXPECT_EQ(FundAcc::getCurrentBalance(f), 400);
    const FundAcc_i record = FundAcc::getInstance(f);
    EXPECT_EQ(record.DEPOSIT, 500);
    EXPECT_EQ(record.WITHDRAWAL, 100);
    EXPECT_EQ(record.BALANCE, 400);
    EXPECT_EQ(record.NAME, QStringLiteral("صندوق فروشگاه"));
    // A recomputation is not a change of the user's: no re-upload, no new change time.
    EXPECT_EQ(text("SELECT send_to_server || '/' || update_time_milli FROM fund_acc WHERE fund_acc_id = ?", {f}), "1/5");
}

// In doubles, 0.1 + 0.2 - 0.3 leaves a small remainder instead of 0. Both the stored text and the
// balance have to be free of it, without an explicit update after the moves.
TEST_F(FundAccTest, TotalsAreExactDecimals)
{
    const qint64 f = fund(QStringLiteral("بانک"), FundAcc::TYPE_ACC);
    move(Deposit::TABLE, f, 0.1);
    move(Deposit::TABLE, f, 0.2);
    move(Withdrawal::TABLE, f, 0.3);
    EXPECT_EQ(text("SELECT deposit FROM fund_acc WHERE fund_acc_id = ?", {f}), "0.3");
    EXPECT_EQ(FundAcc::getCurrentBalance(f), 0);
}

TEST_F(FundAccTest, FlaggedAndAllPassesRecomputeLiveFundsOnly)
{
    const qint64 flagged = fund(QStringLiteral("الف"));
    const qint64 removed = fund(QStringLiteral("ب"));
    // Inserted directly so that the stored totals stay at 0 until a pass recomputes them.
    DB::insert(Deposit::TABLE, {{Deposit::FUND_ACC_ID, flagged}, {Deposit::PRICE, 40}}, true);
    DB::insert(Deposit::TABLE, {{Deposit::FUND_ACC_ID, removed}, {Deposit::PRICE, 60}}, true);
    FundAcc::mustUpdate(FundAcc::TABLE, flagged);
    FundAcc::mustUpdate(FundAcc::TABLE, removed);
    // Removed after being flagged, so the pass meets a removed fund whose flag is set. Its total
    // has to stay 0 instead of becoming 60.
    FundAcc::remove(removed);

    // Without arguments the call recomputes the flagged funds and clears their flags; with a table
    // and an id, as above, it only sets a flag.
    FundAcc::mustUpdate();
    EXPECT_EQ(FundAcc::getCurrentBalance(flagged), 40);
    EXPECT_EQ(count("SELECT must_update FROM fund_acc WHERE fund_acc_id = ?", {flagged}), 0);
    EXPECT_EQ(FundAcc::getCurrentBalance(removed), 0);

    // Not flagged this time, so it takes the pass over all live funds to bring the total from 40
    // to 42.
    DB::insert(Deposit::TABLE, {{Deposit::FUND_ACC_ID, flagged}, {Deposit::PRICE, 2}}, true);
    FundAcc::updateAll();
    EXPECT_EQ(FundAcc::getCurrentBalance(flagged), 42);
    EXPECT_EQ(FundAcc::getCurrentBalance(removed), 0);
}

// Types 1 and 2 have names and other values give an empty one. An id without a fund gives empty
// texts and zeros, so callers tell a missing fund by ID 0.
TEST_F(FundAccTest, TypeNamesAndMissingFund)
{
    const struct {
        int type;
        QString name;
    } cases[] = {{1, QStringLiteral("صندوق")}, {2, QStringLiteral("حساب بانکی")}, {0, QString()}, {3, QString()}};
    for (const auto& c : cases) {
        const qint64 f = fund(QStringLiteral("x"), c.type);
        EXPECT_EQ(FundAcc::getTypeName(f), c.name) << c.type;
    }
    EXPECT_EQ(FundAcc::getTypeName(424242), QString());
    EXPECT_EQ(FundAcc::getName(424242), QString());
    EXPECT_EQ(FundAcc::getType(424242), 0);
    EXPECT_EQ(FundAcc::getCurrentBalance(424242), 0);
    EXPECT_EQ(FundAcc::getInstance(424242).ID, 0);
    EXPECT_EQ(FundAcc::getInstance(424242).NAME, QString());
    // Nothing is compared here: the call only has to return normally when no fund has the id.
    FundAcc::update(0);
}

TEST_F(FundAccTest, RemovalIsRefusedOnlyForMovementsMadeForOtherDocuments)
{
    TestWindow w;
    const struct {
        const char* what;
        QString table;
        QString link;
        bool blocks;
    } cases[] = {
        {"opening balance", Deposit::TABLE, {}, false},
        {"receipt", Deposit::TABLE, Deposit::PAY_RECIVE_ID, true},
        {"cashed cheque", Deposit::TABLE, Deposit::CHEQUE_ID, true},
        {"payment", Withdrawal::TABLE, Withdrawal::PAY_RECIVE_ID, true},
        {"cost", Withdrawal::TABLE, Withdrawal::COST_ID, true},
        {"paid cheque", Withdrawal::TABLE, Withdrawal::CHEQUE_ID, true},
    };
    for (const auto& c : cases) {
        const qint64 f = fund(QStringLiteral("صندوق"));
        // Each case starts with an opening balance and a transfer to another fund. Neither belongs
        // to a document, so they must not block removal by themselves, as the first case shows.
        move(Deposit::TABLE, f, 10, {{Tables::INFO, QStringLiteral("موجودی اولیه")}});
        transfer(f, fund(QStringLiteral("مقصد")), 5);
        // Adds a movement tied to a document through one link column. The 777 needs no real
        // document, and the row is found again by it further down.
        if (!c.link.isEmpty())
            move(c.table, f, 3, {{c.link, 777}, {Deposit::PERSON_ID, QString()}});

        // The result is true when removal is refused, in which case the dialog opens as well;
        // false means the fund may go.
        EXPECT_EQ(FundAcc::checkFundAccIsRemovable(f), c.blocks) << c.what;
        TestWindow::settle();
        EXPECT_EQ(DialogHelpers::openDialog() != nullptr, c.blocks) << c.what;
        if (!c.blocks)
            continue;
        EXPECT_TRUE(DialogHelpers::hasText(kBlockedTitle));
        EXPECT_TRUE(DialogHelpers::hasText(QStringLiteral(
            "با توجه به اینکه مبالغ واریزی و برداشتی به این صندوق یا حساب وجود دارد. بنابراین امکان حذف آن وجود ندارد.\n"
            " توجه:در صورتی که مایل هستید صندوق یا حساب انتخاب شده را حذف نمایید ابتدا مبالغ واریزی و برداشتی آن را حذف نمایید.")))
            << DialogHelpers::texts().join('|').toStdString();
        // The dialog is closed before going on, so one left open cannot be taken for the next
        // case's.
        DialogHelpers::pressEscape();
        TestWindow::settle();
        // Once the linked movement is gone the fund may go.
        DB::exec(QStringLiteral("UPDATE \"%1\" SET remove = 1 WHERE \"%2\" = 777").arg(c.table, c.link));
        EXPECT_FALSE(FundAcc::checkFundAccIsRemovable(f)) << c.what;
    }
}

// Removal only marks the fund's row: its movements stay live and its name can still be looked up.
// The upload mark goes to 0, so the removal itself is sent, unlike a recomputation, which leaves
// the mark alone.
TEST_F(FundAccTest, RemoveKeepsTheMovementsAndTheName)
{
    const qint64 f = fund(QStringLiteral("قدیمی"));
    const qint64 d = move(Deposit::TABLE, f, 10);
    FundAcc::remove(f);
    EXPECT_FALSE(Tables::isLive(FundAcc::TABLE, f));
    EXPECT_EQ(count("SELECT send_to_server FROM fund_acc WHERE fund_acc_id = ?", {f}), 0);
    EXPECT_TRUE(Tables::isLive(Deposit::TABLE, d));
    EXPECT_EQ(FundAcc::getName(f), QStringLiteral("قدیمی"));
}
