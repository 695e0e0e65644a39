/*
 * Checks how BackBuySell recomputes the amount of a return, looks returns up, removes them and
 * lists the lines that give back movements outside invoices. The rows are inserted directly
 * through the fixture's helpers, the method under test runs, and the raw columns are read back.
 * G::year() is the selected fiscal year, and rows given G::year() + 1 belong to another one. Which
 * operations respect that year is a large part of what is checked: the passes, getInstance() and
 * remove() do, while the sum over a return's lines does not.
 */
#include <QThreadPool>
#include <gtest/gtest.h>

#include "data/G.h"
#include "data/invoice/BackBuySell.h"
#include "data/DB.h"
#include "data/sync/Sync.h"
#include "support/AccountFixture.h"

namespace {

constexpr qint64 kCustomer = 5000;
constexpr qint64 kSupplier = 6000;

class BackBuySellTest : public AccountFixture {
protected:
    // The values are taken by copy, so prepending the two sides leaves the caller's list alone.
    // The caller's own columns follow these defaults.
    static qint64 fromSale(KeyValues values = {})
    {
        values.prepend({"buyer_id", kCustomer});
        values.prepend({"seller_id", -1});
        return DB::insert("back_buy_sell", values, true);
    }
    static qint64 line(qint64 back, KeyValues values)
    {
        values.prepend({"back_buy_sell_id", back});
        return DB::insert("in_out", values, true);
    }
    static qint64 movement(KeyValues values) { return DB::insert("in_out", values, true); }
    // Tests address the result by position: amount is 0, must_update 1, update_by_user 3 and
    // send_to_server 4. Taking value(0) of the result gives an empty list, not an out-of-range
    // access, when no row matches.
    static QVariantList stored(qint64 id)
    {
        return DB::queryLists("SELECT amount, must_update, update_time_milli, update_by_user, send_to_server "
                              "FROM back_buy_sell WHERE back_buy_sell_id = ?",
                              {id})
            .value(0);
    }
    static bool removed(const QString& table, qint64 id) { return Tables::getIntValue(table, "remove", id) == 1; }
};

TEST_F(BackBuySellTest, AmountFromFeesLeavesBookkeepingAlone)
{
    const qint64 id = fromSale({{"must_update", 1}});
    // Only quantity and fee count: discounts, tax and price play no part.
    line(id, {{"output", 2}, {"fee", "300"}, {"off", "50"}, {"tax", "9"}, {"price", "1"}});
    // The lines add up as 2 × 300 + 1 × 50 + 3 × 0.1 = 650.3. The third has both quantities and
    // counts 3, not 1 or 4, and it counts although it belongs to another year. The removed line
    // would have added 7000.
    line(id, {{"input", 1}, {"fee", "50"}, {"off_percent", "10"}});
    line(id, {{"input", 1}, {"output", 3}, {"fee", "0.1"}, {"year", G::year() + 1}});
    line(id, {{"output", 7}, {"fee", "1000"}, {"remove", 1}});
    // Known old values make it visible if the recomputation stamps the row or marks it for sending
    // again.
    ASSERT_TRUE(DB::exec("UPDATE back_buy_sell SET update_time_milli = '7', update_by_user = 'old', send_to_server = 1"));
    const int syncs = Sync::startCount();

    BackBuySell::update(id);

    // The amount is compared as stored text, so a rounding tail from binary fractions would fail
    // here. Of the other columns only must_update changes, from 1 to 0.
    EXPECT_EQ(stored(id), (QVariantList{"650.3", 0LL, "7", "old", 1LL}));
    EXPECT_EQ(Sync::startCount(), syncs);
    EXPECT_EQ(BackBuySell::getInstance(id).AMOUNT, 650.3);
}

TEST_F(BackBuySellTest, PassesVisitLiveReturnsOfTheSelectedYear)
{
    // The other three returns each differ from this one in a single point: no flag, removed, or
    // another year. That shows which condition keeps a pass away.
    const qint64 flagged = fromSale({{"must_update", 1}});
    const qint64 plain = fromSale();
    const qint64 gone = fromSale({{"must_update", 1}, {"remove", 1}});
    const qint64 otherYear = fromSale({{"must_update", 1}, {"year", G::year() + 1}});
    for (const qint64 id : {flagged, plain, gone, otherYear})
        line(id, {{"output", 1}, {"fee", "10"}});

    BackBuySell::mustUpdate();
    EXPECT_EQ(stored(flagged).mid(0, 2), (QVariantList{"10.0", 0LL}));
    // An empty amount means the return has not been computed yet; mustUpdate() skips it because it
    // carries no flag.
    EXPECT_EQ(stored(plain).value(0), "");
    BackBuySell::updateAll();
    EXPECT_EQ(stored(plain).value(0), "10.0");
    // Neither pass touched these two, so their flags are still 1 and their amounts still empty.
    EXPECT_EQ(stored(gone).mid(0, 2), (QVariantList{"", 1LL}));
    EXPECT_EQ(stored(otherYear).mid(0, 2), (QVariantList{"", 1LL}));
}

TEST_F(BackBuySellTest, RecordSidesAndYears)
{
    const qint64 back = fromSale({{"invoice_info", "شرح"}, {"info", "یادداشت"}, {"date_time", "1403/02/03 - 01:02:03"},
                                  {"remove", 1}});
    const BackBuySell_i row = BackBuySell::getInstance(back);  // removed rows are found
    EXPECT_EQ(row.ID, back);
    EXPECT_EQ(row.BUYER_ID, kCustomer);
    EXPECT_EQ(row.SELLER_ID, -1);
    EXPECT_EQ(row.INVOICE_INFO, "شرح");
    EXPECT_EQ(row.INFO, "یادداشت");
    EXPECT_EQ(row.DATE_TIME, "1403/02/03 - 01:02:03");
    EXPECT_TRUE(BackBuySell::isBackFromSell(back));

    const qint64 toSupplier =
        DB::insert("back_buy_sell", {{"buyer_id", -1}, {"seller_id", kSupplier}, {"year", G::year() + 1}}, true);
    EXPECT_FALSE(BackBuySell::isBackFromSell(toSupplier));
    // The side lookups find a return of any year, whereas getInstance() gives a record with ID 0
    // for the same row.
    EXPECT_EQ(BackBuySell::getSellerId(toSupplier), kSupplier);
    EXPECT_EQ(BackBuySell::getInstance(toSupplier).ID, 0);  // another fiscal year
    EXPECT_EQ(BackBuySell::getBuyerId(31337), 0);
    // False is also the answer for an unknown id, so it does not by itself prove a return to a
    // supplier.
    EXPECT_FALSE(BackBuySell::isBackFromSell(31337));

    // Removing a return of another year changes nothing.
    const qint64 otherLine = line(toSupplier, {{"input", 1}, {"fee", "5"}, {"year", G::year() + 1}});
    BackBuySell::remove(toSupplier);
    EXPECT_FALSE(removed("back_buy_sell", toSupplier));
    EXPECT_FALSE(removed("in_out", otherLine));
}

TEST_F(BackBuySellTest, RemoveTakesItsLinesOfTheSelectedYear)
{
    ASSERT_NE(DB::insert("product", {{"product_id", 7000}, {"name", "چای"}, {"must_update", 1}}, true), 0);
    const qint64 back = fromSale();
    const qint64 returned = line(back, {{"product_id", 7000}, {"input", 2}, {"fee", "10"}});
    const qint64 oldLine = line(back, {{"input", 1}, {"fee", "10"}, {"year", G::year() + 1}});
    // A second return of the same customer, worth 1 × 10. It must survive the removal and is what
    // the customer's total of 10 consists of.
    const qint64 other = line(fromSale(), {{"input", 1}, {"fee", "10"}});
    // The stored 999 is wrong on purpose, so that a total left uncomputed would be noticed.
    ASSERT_NE(DB::insert("person", {{"person_id", kCustomer}, {"back_from_sell", "999"}}, true), 0);

    BackBuySell::remove(back);

    EXPECT_TRUE(removed("back_buy_sell", back));
    EXPECT_TRUE(removed("in_out", returned));
    EXPECT_FALSE(removed("in_out", oldLine));
    EXPECT_FALSE(removed("in_out", other));
    // Removal is recorded as a user's change, with the user's name and send_to_server at 0, while
    // recomputing an amount leaves both columns alone.
    EXPECT_EQ(stored(back).value(3), "testuser");
    EXPECT_EQ(stored(back).value(4), 0LL);
    // The customer's totals are recomputed without the removed return.
    EXPECT_EQ(Tables::getDoubleValue("person", "back_from_sell", kCustomer), 10.0);
    // The started pass brings the flagged product's stock up to date (only it clears the flag).
    QThreadPool::globalInstance()->waitForDone();
    // The pass runs on a pool thread, so reading the flag before waitForDone() could still find 1.
    EXPECT_EQ(Tables::getIntValue("product", "must_update", 7000), 0);
}

TEST_F(BackBuySellTest, BuySellBackIds)
{
    // Movements outside any invoice, and return lines that name them. A stock document's
    // movement never writes the invoice link: it stays empty (NULL) and counts as 0.
    const qint64 loose = movement({{"buy_sell_id", 0}, {"input", 5}});
    const qint64 loose2 = movement({{"input", 5}});
    const qint64 onInvoice = movement({{"buy_sell_id", 9000}, {"output", 5}});
    // The result is grouped by the movement that is named, not by the order of the return lines.
    // loose2 is named first, by a, and brings a, c and d together; loose follows with b. Hence a,
    // c, d, b, although b was inserted second.
    const qint64 a = movement({{"back_buy_sell_id", 1}, {"back_attach_id", loose2}});
    const qint64 b = movement({{"back_buy_sell_id", 1}, {"back_attach_id", loose}});
    const qint64 c = movement({{"back_buy_sell_id", 2}, {"back_attach_id", loose2}, {"remove", 1}});
    const qint64 d = movement({{"back_buy_sell_id", 2}, {"back_attach_id", loose2}});
    // Left out because the movement it names belongs to invoice 9000.
    movement({{"back_buy_sell_id", 2}, {"back_attach_id", onInvoice}});
    // Left out because of its own year, although loose qualifies.
    movement({{"back_buy_sell_id", 2}, {"back_attach_id", loose}, {"year", G::year() + 1}});

    // First-seen order of the returned movements; every line naming one, removed or not.
    EXPECT_EQ(BackBuySell::getBuySellBackIDs(), (QList<qint64>{a, c, d, b}));
}

} // namespace
