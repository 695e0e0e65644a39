/*
 * Opens a new year with YearRollover::open and checks the rows it carries over. One test works out
 * each live person's expected opening payment from Person::getDebitOnly and compares the two sets.
 * The other seeds balances and stock with known results, then writes each opening row again
 * through DB::insert and compares the stored columns, including their SQLite types. In both, the
 * records must be complete before the opening, as it computes from what it finds then.
 */
#include <gtest/gtest.h>

#include <QSet>

#include <cmath>

#include "data/DB.h"
#include "data/G.h"
#include "data/YearRollover.h"
#include "data/money/Cheque.h"
#include "data/person/Person.h"
#include "data/product/Inventory.h"
#include "support/AccountFixture.h"
#include "support/MoneySeed.h"
#include "support/StockSeed.h"

namespace {

using YearRolloverTest = AccountFixture;

// The persons' opening rows carry each live row's balance as Person::getDebitOnly reads it
// record by record: stored totals in any form, passed and bounced cheques, a person held by
// two rows (the oldest row's totals count, for each of them), a removed row.
TEST_F(YearRolloverTest, PersonsCarryTheBalancesTheirRecordsGive)
{
    // Returns a value, so it can't use ASSERT, which needs a void function; a failed insert is
    // recorded and the test goes on.
    const auto person = [](const KeyValues& totals) {
        const qint64 id = DB::insert(Person::TABLE, KeyValues{{Person::NAME, QStringLiteral("شخص")}} + totals, true);
        EXPECT_NE(id, 0) << DB::lastError().toStdString();
        return id;
    };
    const qint64 seller = person({{Person::SELL, 1000}, {Person::RECEIVE, 250.5}});
    const qint64 buyer = person({{Person::BUY, QStringLiteral("0.1")}, {Person::PAY, QStringLiteral("0.2")}});
    const qint64 returns = person({{Person::BACK_FROM_SELL, 30}, {Person::BACK_FROM_BUY, 5}, {Person::SELL, 20}});
    // Sold 10 and received 10, so the balance is zero and no opening row is expected for this
    // person.
    person({{Person::SELL, 10}, {Person::RECEIVE, 10}});
    const qint64 twice = person({{Person::SELL, 70}});
    // Plain SQL gives the second row the same person_id. Its 999 must not appear in any opening
    // row.
    ASSERT_TRUE(DB::exec(QStringLiteral("INSERT INTO person (person_id, name, sell, remove) VALUES (?, 'دوم', 999, 0)"),
                         {twice}));
    const qint64 removed = person({{Person::SELL, 40}});
    ASSERT_TRUE(DB::update(Person::TABLE, {{Tables::REMOVE, 1}}, {{Person::ID, removed}}, true));
    // A side given as -1 is not a person; the person on the other side is the one whose balance
    // may be affected.
    const auto cheque = [](qint64 payer, qint64 receiver, double amount, int state) {
        ASSERT_NE(DB::insert(Cheque::TABLE,
                             {{Cheque::PAYER_ID, payer}, {Cheque::RECEIVER_ID, receiver}, {Cheque::AMOUNT, amount},
                              {Cheque::IS_PASSED, state}},
                             true),
                  0);
    };
    cheque(seller, -1, 100, Cheque::PASSED);
    cheque(-1, buyer, 7.25, Cheque::PASSED);
    cheque(returns, -1, 500, Cheque::NOT_PASSED);

    // The person held by two rows is met twice by the query below, but both times gives the same
    // text, which the set keeps once.
    QSet<QString> expected;
    for (const QVariantMap& row : DB::query(QStringLiteral("SELECT person_id FROM person WHERE remove = 0"))) {
        const qint64 id = row.value(Person::ID).toLongLong();
        const double balance = Person::getDebitOnly(id);
        if (balance == 0)
            continue;
        // A positive balance puts the person as receiver and -1 as payer, a negative one the other
        // way round, and the amount is written without its sign. The person with only 70 sold thus
        // gives payer -1, the person as receiver, and 70.
        expected << QStringLiteral("%1 %2 %3")
                        .arg(balance > 0 ? -1 : id)
                        .arg(balance > 0 ? id : -1)
                        .arg(DB::doubleText(std::abs(balance)));
    }
    ASSERT_EQ(expected.size(), 4) << "every person but the settled one";

    const YearOpened opened = YearRollover::open(QStringLiteral("۱۴۰۵"), QString());
    ASSERT_TRUE(opened.year) << opened.error.toStdString();
    QSet<QString> carried;
    // Counted beside the set, because the set alone would hide that the same row was written
    // twice.
    int rows = 0;
    for (const QVariantList& row : DB::queryLists(QStringLiteral("SELECT payer_id, receiver_id, amount FROM pay_recive "
                                                                 "WHERE year = ?"),
                                                  {*opened.year})) {
        ++rows;
        carried << QStringLiteral("%1 %2 %3").arg(row[0].toLongLong()).arg(row[1].toLongLong())
                       .arg(DB::doubleText(row[2].toDouble()));
    }
    EXPECT_EQ(carried, expected);
    // Four different texts, one of which comes from two rows, make five.
    EXPECT_EQ(rows, 5) << "the person held by two live rows is carried for each";
}

// Every column of a row but its identifiers, each as its SQLite type and value.
QStringList stored(const QString& table, qint64 id)
{
    QStringList columns;
    for (const QString& column : DB::columnsOf(table)) {
        // The identifiers differ between the two rows being compared, so they are left out.
        if (column == u"id" || column == table + QStringLiteral("_id"))
            continue;
        // The type is read too, because the text 1 and the integer 1 would look the same once
        // turned into strings. Names can't be bound as parameters, so they are put into the SQL in
        // quotes.
        const QVariantList cell = DB::queryLists(QStringLiteral("SELECT typeof(\"%1\"), \"%1\" FROM \"%2\" WHERE \"%2_id\" = ?")
                                                     .arg(column, table),
                                                 {id})
                                      .value(0);
        columns << column + u'=' + cell.value(0).toString() + u':' + cell.value(1).toString();
    }
    return columns;
}

// The opening's payments and movements, written through prepared statements, equal the
// rows DB::insert writes for the values the opening gave it before (same change times).
TEST_F(YearRolloverTest, TheOpeningRowsEqualTheGenericWrites)
{
    // 1000.1 sold less 0.2 received, the latter given as text, leaves the 999.9 expected further
    // down.
    const qint64 debtor = MoneySeed::person("بدهکار");
    ASSERT_TRUE(DB::update(Person::TABLE, {{Person::SELL, 1000.1}, {Person::RECEIVE, QStringLiteral("0.2")}},
                           {{Person::ID, debtor}}, true));
    // Received 300 with nothing sold, so this person becomes the payer of a 300 opening row.
    const qint64 creditor = MoneySeed::person("طلبکار");
    ASSERT_TRUE(DB::update(Person::TABLE, {{Person::RECEIVE, 300}}, {{Person::ID, creditor}}, true));
    // The product's zarib is 12, so the second movement of 6 with is_sub counts as 6 / 12 = 0.5,
    // and the stock is 10 + 0.5 = 10.5.
    const qint64 input = StockSeed::product({{"zarib", 12}, {"buy_price", 120.25}, {"sell_price", 150}});
    StockSeed::move({{"product_id", input}, {"store_id", 1}, {"input", 10}});
    StockSeed::move({{"product_id", input}, {"store_id", 1}, {"input", 6}, {"is_sub", 1}});
    // Three go out with nothing in, so the opening has to carry an output of 3, priced at the sell
    // price of 90.5.
    const qint64 shortage = StockSeed::product({{"buy_price", 70}, {"sell_price", 90.5}});
    StockSeed::move({{"product_id", shortage}, {"store_id", 1}, {"output", 3}});
    // Here the prices belong to the sku, so its shortage of 2.5 is expected at the sku's sell
    // price, 45.
    const qint64 advanced = StockSeed::product({{"is_advanced_product", 1}});
    const qint64 sku = StockSeed::added(
        DB::insert("sku", {{"product_id", advanced}, {"name", "آبی"}, {"buy_price", 35}, {"sell_price", 45}}, true));
    StockSeed::move({{"product_id", advanced}, {"sku_id", sku}, {"store_id", 1}, {"output", 2.5}});
    Inventory::updateAllInventory();

    const YearOpened opened = YearRollover::open(QStringLiteral("۱۴۰۵"), QString());
    ASSERT_TRUE(opened.year) << opened.error.toStdString();
    const qint64 next = *opened.year;
    // Writes the expected values as a new row and compares it with the opening's row. The two time
    // columns are copied from the opening's row first, as the clock would otherwise make them
    // differ.
    const auto same = [&](const QString& table, const QVariantMap& row, KeyValues values) {
        for (const QString& time : {QStringLiteral("update_time_milli"), QStringLiteral("insert_time_milli")})
            values << KeyValue{time, row.value(time)};
        const qint64 id = DB::insert(table, values, true);
        ASSERT_NE(id, 0) << DB::lastError().toStdString();
        EXPECT_EQ(stored(table, row.value(table + QStringLiteral("_id")).toLongLong()), stored(table, id));
    };
    // Read completely before the loop, because same() adds rows of this year to the same table.
    const QList<QVariantMap> payments = DB::query(QStringLiteral("SELECT * FROM pay_recive WHERE year = ?"), {next});
    ASSERT_EQ(payments.size(), 2);
    for (const QVariantMap& row : payments) {
        // A payer of -1 marks a person who owes, and the person is then the receiver.
        const bool owes = row.value("payer_id").toLongLong() == -1;
        const qint64 person = owes ? row.value("receiver_id").toLongLong() : row.value("payer_id").toLongLong();
        KeyValues values{{"date_time", row.value("date_time").toString()}, {"insert_by_user", QStringLiteral("SYSTEM")},
                         {"update_by_user", QStringLiteral("SYSTEM")}, {"year", next},
                         {"amount", owes ? 999.9 : 300.0}};
        if (owes)
            values << KeyValue{"receiver_id", person} << KeyValue{"payer_id", QStringLiteral("-1")}
                   << KeyValue{"info", QStringLiteral("بدهی اول دوره")};
        else
            values << KeyValue{"payer_id", person} << KeyValue{"receiver_id", QStringLiteral("-1")}
                   << KeyValue{"info", QStringLiteral("طلب اول دوره")};
        same("pay_recive", row, values);
    }
    const QList<QVariantMap> movements =
        DB::query(QStringLiteral("SELECT * FROM in_out WHERE year = ? ORDER BY product_id"), {next});
    ASSERT_EQ(movements.size(), 3);
    for (const QVariantMap& row : movements) {
        const qint64 product = row.value("product_id").toLongLong();
        KeyValues values{{"date_time", row.value("date_time").toString()}, {"product_id", product}};
        // Given only for the product with a sku; for the others the column has to equal what
        // DB::insert leaves when it isn't mentioned.
        if (product == advanced)
            values << KeyValue{"sku_id", sku};
        values << KeyValue{"store_id", QStringLiteral("1")} << KeyValue{"insert_by_user", QStringLiteral("SYSTEM")}
               << KeyValue{"update_by_user", QStringLiteral("SYSTEM")} << KeyValue{"year", next};
        // Stock on hand is valued at the buy price, 120.25, while the two shortages take the sell
        // price and set no_benefit.
        if (product == input)
            values << KeyValue{"fee", 120.25} << KeyValue{"price", 120.25} << KeyValue{"input", 10.5}
                   << KeyValue{"info", QStringLiteral("موجودی اول دوره")};
        else
            values << KeyValue{"fee", product == shortage ? 90.5 : 45.0} << KeyValue{"price", product == shortage ? 90.5 : 45.0}
                   << KeyValue{"output", product == shortage ? 3.0 : 2.5} << KeyValue{"no_benefit", QStringLiteral("1")}
                   << KeyValue{"info", QStringLiteral("کسری اول دوره")};
        same("in_out", row, values);
    }
}

} // namespace
