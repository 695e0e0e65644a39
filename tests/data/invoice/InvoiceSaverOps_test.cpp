/*
 * Checks that operations on sales, returns and pre-invoices write completely or not at all, and
 * that a marketer login without the needed right is refused. Each test seeds rows through
 * InvoiceSeed or DB, calls a save operation, then reads the tables back with plain SQL instead of
 * relying on the returned result alone. The table of cases hands its seeds, operations and checks
 * to SaverCases::run. The login mode, permissions and temporary triggers are shared state, so the
 * tests put them in place just before the calls they concern and undo them before the steps that
 * need them gone.
 */
#include <gtest/gtest.h>

#include "data/invoice/BackBuySellSave.h"
#include "data/invoice/InvoiceSave.h"
#include "data/invoice/PreInvoiceSave.h"
#include "data/product/InOut.h"
#include "support/AccountFixture.h"
#include "support/InvoiceSeed.h"
#include "support/SaverCases.h"

namespace {

using namespace InvoiceSeed;
using InvoiceSaverOpsTest = AccountFixture;

// Reads the single value of a query as an integer, so it serves for plain columns such as
// send_status as well as for COUNT. A NULL comes out as 0.
qint64 count(const QString& sql, const QVariantList& params)
{
    return DB::value(sql, params).toLongLong();
}

// The table name also builds the key column: "buy_sell" gives SELECT remove FROM buy_sell WHERE
// buy_sell_id = ?. It therefore fits only tables whose key is named after them in this way.
bool removed(const QString& table, qint64 id)
{
    return count(QStringLiteral("SELECT remove FROM %1 WHERE %1_id = ?").arg(table), {id}) == 1;
}

// A sale with a line and a payment hanging on it.
qint64 saleWithLineAndPayment()
{
    const qint64 id = sale({{"amount", "300"}});
    line(id, {{"output", 3}, {"price", "100"}});
    payment(id, QStringLiteral("100"), {{"payer_id", kCustomer}, {"receiver_id", -1}});
    return id;
}

// True while a stock line or a payment of the invoice is still not removed. The numbered parameter
// ?1 appears twice but is bound once, so one value in the list serves both counts.
bool liveRowsOf(qint64 invoice)
{
    return count("SELECT (SELECT COUNT(*) FROM in_out WHERE buy_sell_id = ?1 AND remove = 0)"
                 " + (SELECT COUNT(*) FROM pay_recive WHERE buy_sell_id = ?1 AND remove = 0)",
                 {invoice})
        > 0;
}

qint64 returnWithLine()
{
    const qint64 id = DB::insert("back_buy_sell", {{"buyer_id", kCustomer}, {"seller_id", -1}}, true);
    DB::insert("in_out", {{"back_buy_sell_id", id}, {"input", 1}, {"price", "50"}}, true);
    return id;
}

TEST_F(InvoiceSaverOpsTest, EachOperationWritesAllOrNothingUnderItsRight)
{
    // Each row pairs a seed, which returns the id, with the operation to run on that id and the
    // checks of what it wrote. The failing text names the statement and table at which the write
    // is to break. Only the pre-invoice case sets guarded to false; the others keep the member's
    // default.
    const SaverCase cases[] = {
        {.name = "invoice removal",
         .seed = saleWithLineAndPayment,
         .op = &InvoiceSave::remove,
         .writes = [](qint64 id) { return QList<bool>{removed("buy_sell", id), !liveRowsOf(id)}; },
         .event = [](qint64 id) { return std::pair(QStringLiteral("buy_sell"), id); },
         .failing = "UPDATE ON buy_sell"},
        {.name = "sending state",
         .seed = [] { return sale(); },
         .op = [](qint64 id) { return InvoiceSave::setStatus(id, 7); },
         .writes = [](qint64 id) { return QList<bool>{count("SELECT send_status FROM buy_sell WHERE buy_sell_id = ?", {id}) == 7}; },
         .event = [](qint64 id) { return std::pair(QStringLiteral("buy_sell"), id); },
         .failing = "UPDATE ON buy_sell"},
        {.name = "return removal",
         .seed = returnWithLine,
         .op = &BackBuySellSave::remove,
         .writes = [](qint64 id) {
             // The header and its lines are reported as separate answers, so a removal that
             // reached only one of them can be told apart.
             return QList<bool>{removed("back_buy_sell", id),
                                count("SELECT COUNT(*) FROM in_out WHERE back_buy_sell_id = ? AND remove = 0", {id}) == 0};
         },
         .event = [](qint64 id) { return std::pair(QStringLiteral("back_buy_sell"), id); },
         .failing = "UPDATE ON back_buy_sell"},
        {.name = "pre-invoice removal",
         .seed = [] { return PreInvoiceSave::insert({.NAME = QStringLiteral("رهگذر")}, {}).id; },
         .op = &PreInvoiceSave::remove,
         .writes = [](qint64 id) { return QList<bool>{removed("pre_invoice", id)}; },
         .event = [](qint64 id) { return std::pair(QStringLiteral("pre_invoice"), id); },
         .failing = "UPDATE ON pre_invoice",
         .guarded = false},
    };
    for (const SaverCase& c : cases)
        SaverCases::run(c);
}

TEST_F(InvoiceSaverOpsTest, AnInvoiceIsStoredOnlyUnderTheRightToAddOrEditIt)
{
    // The stored sale has to exist before the rights are taken away. The fresh id is only a number
    // with no row behind it, which makes a count of 0 meaningful later.
    const qint64 stored = sale();
    const qint64 fresh = InvoiceSave::newInvoiceId();
    const auto live = [](qint64 id) { return count("SELECT COUNT(*) FROM buy_sell WHERE buy_sell_id = ?", {id}); };
    Login::setLogAsMarketer(true);
    Access::setAllPermitonsDeny();
    const InvoiceSaved added = InvoiceSave::insertNew({.buy_sell_id = fresh, .buyer_id = kCustomer, .seller_id = -1}, {});
    const InvoiceSaved edited = InvoiceSave::update({.buy_sell_id = stored, .buyer_id = kCustomer, .seller_id = -1,
                                                     .invoice_info = QStringLiteral("دیگر")}, {});
    Login::setLogAsMarketer(false);
    EXPECT_EQ(added.text, SaveResult::refused().text);
    EXPECT_EQ(edited.text, SaveResult::refused().text);
    EXPECT_EQ(live(fresh), 0);
    EXPECT_EQ(DB::value("SELECT invoice_info FROM buy_sell WHERE buy_sell_id = ?", {stored}).toString(), QString());
}

TEST_F(InvoiceSaverOpsTest, SaleNumbersAreWrittenAgainOnlyByWhoMayEditEverySale)
{
    // Both sales start at 40, a number that neither renumbering (1, 2) nor clearing (0) gives
    // them, so reading 40 again proves that nothing was written.
    const qint64 first = sale({{"invoice_number", 40}});
    const qint64 second = sale({{"invoice_number", 40}});
    const auto numbers = [&] {
        return QList<qint64>{count("SELECT invoice_number FROM buy_sell WHERE buy_sell_id = ?", {first}),
                             count("SELECT invoice_number FROM buy_sell WHERE buy_sell_id = ?", {second})};
    };
    Login::setLogAsMarketer(true);
    Access::setAllPermitonsDeny();
    // Even with edit_sell granted, a marketer is refused, because these two operations touch all
    // sales and not just one.
    Access::setValue(QStringLiteral("edit_sell"), 1);
    EXPECT_EQ(InvoiceSave::renumberSales().text, SaveResult::refused().text);
    EXPECT_EQ(InvoiceSave::clearSaleNumbers().text, SaveResult::refused().text);
    Login::setLogAsMarketer(false);
    EXPECT_EQ(numbers(), (QList<qint64>{40, 40}));

    // The trigger aborts only the second sale's update, so the first may already have its new
    // number by then. In SQLite, ABORT undoes just the statement that raised it; getting 40 back
    // on the first sale takes a rollback of the whole operation.
    ASSERT_TRUE(DB::exec("CREATE TEMP TRIGGER failing BEFORE UPDATE ON buy_sell WHEN NEW.buy_sell_id = "
                         + QString::number(second) + " BEGIN SELECT RAISE(ABORT, 'failing'); END"));
    EXPECT_EQ(InvoiceSave::renumberSales().title, SaveResult::failed().title);
    // The trigger has to go before the next call, which would otherwise fail in the same way.
    DB::exec("DROP TRIGGER failing");
    EXPECT_EQ(numbers(), (QList<qint64>{40, 40})) << "the first sale's new number went back too";

    ASSERT_TRUE(InvoiceSave::renumberSales().ok());
    EXPECT_EQ(numbers(), (QList<qint64>{1, 2}));
    ASSERT_TRUE(InvoiceSave::clearSaleNumbers().ok());
    EXPECT_EQ(numbers(), (QList<qint64>{0, 0}));
}

} // namespace
