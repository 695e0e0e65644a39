/*
 * Exercises bringing removed rows back with Tables::unRemove, and the rights that DocRestore asks
 * for before a record may be restored. The restore tests seed documents, remove them through the
 * data classes, call settle() to wipe the traces of that removal, restore, and then read the rows
 * straight from the tables. Because of settle(), a must_update of 1 or a send_to_server of 0 seen
 * at the end can only come from the restore. Time comes from a fixed Clock, which the invoice test
 * moves forward so that each removal has a moment of its own.
 */
#include <gtest/gtest.h>

#include "core/Clock.h"
#include "core/login/Login.h"
#include "data/Access.h"
#include "data/DB.h"
#include "data/DocRestore.h"
#include "data/Tables.h"
#include "data/invoice/Buy_Sell.h"
#include "data/money/Cheque.h"
#include "data/money/FundAcc.h"
#include "data/product/InOut.h"
#include "support/AccountFixture.h"
#include "support/InvoiceSeed.h"
#include "support/MoneySeed.h"
#include "support/StockSeed.h"

namespace {

// Base time in milliseconds; tests add offsets to it, so a stored update_time_milli can be
// compared exactly.
constexpr qint64 kT0 = 1700000000000;

class DocRestoreTest : public AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        Clock::setMilli(kT0);
        // The flag checks read this row, and a missing customer would read as not flagged. A fatal
        // failure here keeps the test body from running.
        ASSERT_GT(DB::insert("person", {{"person_id", InvoiceSeed::kCustomer}, {"name", "مشتری"}}, true), 0);
        product_ = StockSeed::product();
    }
    void TearDown() override
    {
        // The fixed time is shared by the whole process and would carry over into later tests.
        Clock::reset();
        AccountFixture::TearDown();
    }

    // A row that is not found gives an empty map, whose values all read as 0 through toInt().
    static QVariantMap row(const QString& table, qint64 id)
    {
        return Tables::rowById(table, id).value_or(QVariantMap());
    }
    // An absent row also counts as live, because its empty map reads as remove = 0.
    static bool live(const QString& table, qint64 id) { return row(table, id).value("remove").toInt() == 0; }
    static int flagged(const QString& table, qint64 id) { return row(table, id).value("must_update").toInt(); }
    // Clears the flags and marks every row in step, so what the restore does shows.
    static void settle()
    {
        for (const char* table : {"buy_sell", "person", "product", "fund_acc", "in_out", "pay_recive", "deposit", "cheque"}) {
            // Tables without a must_update column are skipped, since the UPDATE would fail on
            // them.
            if (DB::isColumnKnown(table, "must_update"))
                ASSERT_TRUE(DB::exec(QStringLiteral("UPDATE %1 SET must_update = 0").arg(table)));
            ASSERT_TRUE(DB::exec(QStringLiteral("UPDATE %1 SET send_to_server = 1").arg(table)));
        }
    }

    qint64 product_ = 0;
};

TEST_F(DocRestoreTest, RestoredSaleLineFlagsInvoiceCustomerAndProduct)
{
    const qint64 invoice = InvoiceSeed::sale();
    const qint64 line = InvoiceSeed::line(invoice, {{"product_id", product_}, {"output", 2}, {"price", "100"}});
    // The flags this removal may set are wiped by settle() below, so they cannot stand in for
    // those of the restore.
    InOut::remove(line);
    settle();

    Tables::unRemove("in_out", line);
    EXPECT_TRUE(live("in_out", line));
    EXPECT_EQ(row("in_out", line).value("send_to_server").toInt(), 0);
    EXPECT_EQ(flagged("buy_sell", invoice), 1);
    EXPECT_EQ(flagged("person", InvoiceSeed::kCustomer), 1);
    EXPECT_EQ(flagged("product", product_), 1);
}

TEST_F(DocRestoreTest, RestoredInvoiceBringsBackWhatItsRemovalTook)
{
    const qint64 fund = MoneySeed::fund("صندوق");
    const qint64 invoice = InvoiceSeed::sale();
    const qint64 kept = InvoiceSeed::line(invoice, {{"product_id", product_}, {"output", 2}, {"price", "100"}});
    const qint64 edited = InvoiceSeed::line(invoice, {{"product_id", product_}, {"output", 1}, {"price", "100"}});
    const qint64 payment = MoneySeed::pay({.payer = InvoiceSeed::kCustomer, .receiver = -1, .fund = fund, .amount = 150, .buySell = invoice});
    // The seed returns only the payment's id, so the deposit it made in the fund is looked up
    // through the payment.
    const qint64 deposit = MoneySeed::count("SELECT deposit_id FROM deposit WHERE pay_recive_id = ?", {payment});
    ASSERT_GT(deposit, 0);
    const qint64 cheque = DB::insert("cheque", {{"buy_sell_id", invoice}, {"payer_id", InvoiceSeed::kCustomer}, {"receiver_id", -1}, {"amount", "50"}}, true);
    // Removed the same way an hour apart, but not by the invoice's removal.
    const qint64 stray = InvoiceSeed::line(invoice, {{"name", "جدا"}, {"output", 1}, {"price", "5"}});

    Clock::setMilli(kT0 + 1000);
    InOut::remove(edited);  // an edit of the invoice took this line out
    Clock::setMilli(kT0 + 3600000);
    InOut::remove(stray);
    Clock::setMilli(kT0 + 2 * 3600000);
    Buy_Sell::remove(invoice);
    // Only the first entry spells out std::pair; the list takes its element type from it and
    // converts the bare braces that follow.
    for (const auto& [table, id] : {std::pair{"in_out", kept}, {"pay_recive", payment}, {"deposit", deposit}, {"cheque", cheque}})
        ASSERT_FALSE(live(table, id)) << table;
    settle();

    // The restore gets a fourth moment, three hours after the base. Rows it touches must carry
    // 1700000000000 + 10800000 = 1700010800000, which no removal could have written.
    Clock::setMilli(kT0 + 3 * 3600000);
    Tables::unRemove("buy_sell", invoice);
    for (const auto& [table, id] : {std::pair{"buy_sell", invoice}, {"in_out", kept}, {"pay_recive", payment},
                                    {"deposit", deposit}, {"cheque", cheque}}) {
        EXPECT_TRUE(live(table, id)) << table;
        EXPECT_EQ(row(table, id).value("send_to_server").toInt(), 0) << table;
        EXPECT_EQ(row(table, id).value("update_time_milli").toString(), QString::number(kT0 + 3 * 3600000)) << table;
    }
    // Both lines belong to the same invoice but were removed before it, at one second and at one
    // hour, so they stay removed.
    EXPECT_FALSE(live("in_out", edited));
    EXPECT_FALSE(live("in_out", stray));
    EXPECT_EQ(flagged("buy_sell", invoice), 1);
    EXPECT_EQ(flagged("person", InvoiceSeed::kCustomer), 1);
    EXPECT_EQ(flagged("fund_acc", fund), 1);
    EXPECT_EQ(flagged("product", product_), 1);

    // The next pass brings the balances back with it.
    ASSERT_TRUE(Tables::mustUpdateAll().result());
    // The sum is the payment of 150 alone: the cheque of 50 is live again but is not counted in
    // pay.
    EXPECT_EQ(MoneySeed::text("SELECT pay FROM buy_sell WHERE buy_sell_id = ?", {invoice}).toDouble(), 150);
    EXPECT_EQ(FundAcc::getCurrentBalance(fund), 150);
}

TEST_F(DocRestoreTest, RestoreIsOfferedToWhoMayEditTheRecord)
{
    const qint64 mine = InvoiceSeed::sale();
    const qint64 buy = InvoiceSeed::purchase();
    const qint64 line = InvoiceSeed::line(mine, {{"product_id", product_}, {"output", 1}});
    const qint64 catalog = DB::insert("catalog", {{"name", "بهار"}}, true);
    DB::exec("UPDATE buy_sell SET insert_by_user = 'other' WHERE buy_sell_id = ?", {buy});

    struct Case {
        const char* what;
        bool staff;
        int admin;
        int editSell;
        QString table;
        qint64 id;
        bool may;
    };
    // The cases show edit_sell as a scale: 0 gives nothing, 1 the user's own sales, 2 all sales. A
    // catalog has no right of its own, so among staff only an administrator may restore it, while
    // the owner needs no right at all.
    const Case cases[] = {
        {"owner, a sale", false, 0, 0, "buy_sell", mine, true},
        {"owner, no right of its kind", false, 0, 0, "catalog", catalog, true},
        {"staff without edit_sell", true, 0, 0, "buy_sell", mine, false},
        {"staff with all sales", true, 0, 2, "buy_sell", mine, true},
        {"staff with own sales, its own", true, 0, 1, "buy_sell", mine, true},
        {"staff with own sales, a line of its own sale", true, 0, 1, "in_out", line, true},
        {"staff with edit_sell, a purchase", true, 0, 2, "buy_sell", buy, false},
        {"staff, no right of its kind", true, 0, 2, "catalog", catalog, false},
        {"staff administrator", true, 1, 0, "catalog", catalog, true},
    };
    for (const Case& c : cases) {
        Login::setLogAsMarketer(c.staff);
        // Rights persist between cases, so all are denied before the two under test are set.
        Access::setAllPermitonsDeny();
        Access::setValue("admin", c.admin);
        Access::setValue("edit_sell", c.editSell);
        EXPECT_EQ(DocRestore::mayRestore(c.table, c.id), c.may) << c.what;
    }
    Login::setLogAsMarketer(false);
    // A line has no right of its own: it resolves to its invoice, so both the right and the id
    // returned are those of the sale.
    EXPECT_EQ(DocRestore::editRight("in_out", line).right, "edit_sell");
    EXPECT_EQ(DocRestore::editRight("in_out", line).id, mine);
    // A purchase asks for edit_buy, which is why edit_sell = 2 did not open it above.
    EXPECT_EQ(DocRestore::editRight("buy_sell", buy).right, "edit_buy");
}

} // namespace
