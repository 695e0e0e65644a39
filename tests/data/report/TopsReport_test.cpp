/*
 * Fills a test account's database with invoices, payments and stock movements, then checks the
 * rankings that TopsReport builds from them. The load() helper takes a fresh run from
 * Report::listRun(), sets the ranking's key and hands it to TopsReport::load(); the export test
 * passes the resulting entries on to TopsReport::exportRows(). In the seeded invoices and
 * payments, -1 stands for the business itself and 0 for nobody. The period is shared state in
 * Report::period(), so a test sets it before loading and the fixture clears it afterwards.
 * TopTally is checked on its own, in memory.
 */
#include <gtest/gtest.h>

#include "core/MyDate.h"
#include "data/DB.h"
#include "data/Formater.h"
#include "data/G.h"
#include "data/invoice/Buy_Sell.h"
#include "data/person/Pay_Recive.h"
#include "data/person/Person.h"
#include "data/product/InOut.h"
#include "data/product/Product.h"
#include "data/product/SKU.h"
#include "data/report/Report.h"
#include "data/report/TopTally.h"
#include "data/report/TopsReport.h"
#include "pages/report/ActivityTops.h"
#include "support/AccountFixture.h"
#include "support/ReportRuns.h"
#include "support/StockSeed.h"

namespace {

using ReportRuns::day;

// The reports tab's period of these days of the first month of 1403, both included.
ReportPeriod days(int first, int last)
{
    // The first ten characters of a day() time are its date; the clock time is cut off so that the
    // period is built from whole days.
    const QString from = day(first).left(10);
    const QString to = day(last).left(10);
    // The millisecond end comes from the day after the last one, so that times during the last day
    // still fall inside, while toDate is the last day itself. For days(10, 14) toMilli is taken
    // from the 15th and toDate from the 14th.
    return {.fromMilli = MyDate::convertDateToMilli(from),
            .toMilli = MyDate::convertDateToMilli(MyDate::dateAddDay(to, 1)),
            .fromDate = MyDate::convertOnlyDateToLongDate(from),
            .toDate = MyDate::convertOnlyDateToLongDate(to)};
}

// Reduces a row to its cell texts, so that one comparison covers their number, order and wording.
QStringList texts(const ExcelRow& row)
{
    QStringList cells;
    for (const ExcelCell& cell : row.cells)
        cells << cell.text;
    return cells;
}

class TopsReportTest : public AccountFixture {
protected:
    void TearDown() override
    {
        // The period outlives the test object. Left set, it would narrow what the next test loads.
        Report::period() = {};
        AccountFixture::TearDown();
    }

    // Builds a new run on each call, so a period changed between two calls applies to the second
    // one.
    static QList<StructTop> load(const QString& key)
    {
        ReportRun run = Report::listRun(false);
        run.reportKey = key;
        return TopsReport::load(run);
    }

    // Returns the new person's id, which the tests use as a party and later expect in the entries.
    // A removed person is still a row, just with the remove flag set.
    static qint64 person(const QString& name, bool removed = false)
    {
        return StockSeed::added(DB::insert(Person::TABLE, {{Person::NAME, name}, {Tables::REMOVE, removed ? 1 : 0}}, true));
    }

    // The buyer comes first. A sale by the business is therefore invoice(person, -1, ...) and a
    // purchase by it invoice(-1, person, ...).
    static void invoice(qint64 buyer, qint64 seller, const QString& amount, int d)
    {
        StockSeed::added(DB::insert(Buy_Sell::TABLE, {{Buy_Sell::BUYER_ID, buyer}, {Buy_Sell::SELLER_ID, seller},
                                                      {Buy_Sell::AMOUNT, amount}, {Tables::DATE_TIME, day(d)}},
                                    true));
    }

    // The payer comes first, so money the business receives is payment(person, -1, ...).
    static void payment(qint64 payer, qint64 receiver, const QString& amount, int d)
    {
        StockSeed::added(DB::insert(Pay_Recive::TABLE, {{Pay_Recive::PAYER_ID, payer}, {Pay_Recive::RECEIVER_ID, receiver},
                                                        {Pay_Recive::AMOUNT, amount}, {Tables::DATE_TIME, day(d)}},
                                    true));
    }

    // Takes the values by copy because it appends the product, SKU and time to them. The caller
    // passes just the quantities and flags; a sku of 0 means the movement names no SKU.
    static void move(qint64 product, qint64 sku, KeyValues values, int d = 10)
    {
        values.append({InOut::PRODUCT_ID, product});
        values.append({InOut::SKU_ID, sku});
        values.append({Tables::DATE_TIME, day(d)});
        StockSeed::move(values);
    }
};

TEST_F(TopsReportTest, ACustomersSalesFormOneEntryWithItsTotalAndCount)
{
    const qint64 ali = person(QStringLiteral("علی"));
    const qint64 reza = person(QStringLiteral("رضا"));
    for (const char* amount : {"100", "250", "50"})
        invoice(ali, -1, QString::fromLatin1(amount), 10);
    // One invoice of 500 must outrank three that add up to 100 + 250 + 50 = 400: the order follows
    // the total, not the count or the order of insertion.
    invoice(reza, -1, QStringLiteral("500"), 11);
    // Neither a purchase from him nor a sale to nobody counts as a sale.
    invoice(-1, ali, QStringLiteral("1000"), 10);
    invoice(0, -1, QStringLiteral("1000"), 10);

    const QList<StructTop> entries = load(QStringLiteral("most_sell"));
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].id, reza);
    EXPECT_EQ(entries[1].id, ali);
    EXPECT_EQ(entries[1].name, QStringLiteral("علی"));
    EXPECT_EQ(entries[1].total, 400);
    EXPECT_EQ(entries[1].count, 3);
    EXPECT_EQ(entries[1].amount, Formater::formaterBold(400) + u' ' + G::currency());
}

TEST_F(TopsReportTest, TheBusinessAndRemovedPersonsAreNeverRanked)
{
    const qint64 ali = person(QStringLiteral("علی"));
    const qint64 gone = person(QStringLiteral("حذف"), true);
    struct Case {
        const char* key;
        std::function<void(qint64 party)> add;
    };
    // Each case puts the party on the side its ranking looks at and the business on the other.
    // Customers are buyers for most_sell and payers for most_recive; suppliers are sellers for
    // most_buy and receivers for most_pay.
    const QList<Case> cases{
        {"most_sell", [](qint64 p) { invoice(p, -1, QStringLiteral("10"), 10); }},
        {"most_buy", [](qint64 p) { invoice(-1, p, QStringLiteral("10"), 10); }},
        {"most_recive", [](qint64 p) { payment(p, -1, QStringLiteral("10"), 10); }},
        {"most_pay", [](qint64 p) { payment(-1, p, QStringLiteral("10"), 10); }},
    };
    for (const Case& c : cases) {
        // Besides the valid person, the parties are a removed one, the business trading with
        // itself, nobody, and an id that was not inserted here. Rows of earlier cases stay in the
        // database, so a count of 1 also shows that sales are not taken for purchases, nor
        // invoices for payments.
        for (const qint64 party : {ali, gone, qint64(-1), qint64(0), qint64(987)})
            c.add(party);
        const QList<StructTop> entries = load(QString::fromLatin1(c.key));
        ASSERT_EQ(entries.size(), 1) << c.key;
        EXPECT_EQ(entries[0].id, ali) << c.key;
        EXPECT_EQ(entries[0].count, 1) << c.key;
    }
}

TEST_F(TopsReportTest, GoodsAreTotalledInMainUnitsPerProductAndPerSku)
{
    const qint64 box = StockSeed::product({{Product::NAME, QStringLiteral("نوشابه")}, {Product::UNIT, QStringLiteral("جعبه")},
                                           {Product::ZARIB, 12}});
    const qint64 shirt = StockSeed::product({{Product::NAME, QStringLiteral("پیراهن")}});
    const qint64 red = StockSeed::sku(shirt);
    const qint64 removedSku = StockSeed::sku(shirt);
    DB::exec(QStringLiteral("UPDATE sku SET remove = 1 WHERE sku_id = ?"), {removedSku});
    const qint64 gone = StockSeed::product({{Tables::REMOVE, 1}});
    const qint64 store = StockSeed::store(QStringLiteral("انبار"));

    // With 12 sub-units to a box, 24 sub-units are 24 / 12 = 2 boxes. The full box of the next
    // movement makes the total 3 from 2 movements.
    move(box, 0, {{InOut::OUTPUT, 24}, {InOut::IS_SUB, 1}});
    move(box, 0, {{InOut::OUTPUT, 1}});
    move(shirt, red, {{InOut::OUTPUT, 2}});
    move(shirt, red, {{InOut::OUTPUT, 3}});
    // A shirt without SKU joins the first entry of its product: the SKU's.
    move(shirt, 0, {{InOut::OUTPUT, 1}});
    // Left out: a transfer, a removed SKU or product, an empty output.
    move(box, 0, {{InOut::OUTPUT, 50}, {InOut::FROM_STORE_ID, store}});
    move(shirt, removedSku, {{InOut::OUTPUT, 50}});
    move(gone, 0, {{InOut::OUTPUT, 50}});
    // This movement has to be missing from the output ranking, yet it is the sole source of the
    // input ranking checked at the end.
    move(box, 0, {{InOut::OUTPUT, 0}, {InOut::INPUT, 9}});

    const QList<StructTop> out = load(QStringLiteral("most_output"));
    ASSERT_EQ(out.size(), 2);
    // An entry with a SKU is named after the product and the SKU together. Its total is 2 + 3 + 1
    // = 6 over three movements, the last of which named no SKU.
    EXPECT_EQ(out[0].name, QStringLiteral("پیراهن - قرمز"));
    EXPECT_EQ(out[0].id, shirt);
    EXPECT_EQ(out[0].sku_id, red);
    EXPECT_EQ(out[0].total, 6);
    EXPECT_EQ(out[0].count, 3);
    EXPECT_EQ(out[0].amount, Formater::formaterBold(6) + QStringLiteral(" عدد"));
    EXPECT_EQ(out[1].name, QStringLiteral("نوشابه"));
    EXPECT_EQ(out[1].total, 3);
    EXPECT_EQ(out[1].count, 2);
    EXPECT_EQ(out[1].amount, Formater::formaterBold(3) + QStringLiteral(" جعبه"));

    const QList<StructTop> in = load(QStringLiteral("most_input"));
    ASSERT_EQ(in.size(), 1);
    EXPECT_EQ(in[0].id, box);
    EXPECT_EQ(in[0].total, 9);
}

TEST_F(TopsReportTest, ThePeriodTakesItsFirstAndLastDayAndNoOther)
{
    const qint64 ali = person(QStringLiteral("علی"));
    const qint64 product = StockSeed::product();
    // The amounts are powers of ten, so the digits of a total tell which days were counted.
    for (const auto& [d, amount] : QList<std::pair<int, int>>{{9, 1}, {10, 10}, {12, 100}, {14, 1000}, {15, 10000}}) {
        invoice(ali, -1, QString::number(amount), d);
        move(product, 0, {{InOut::OUTPUT, amount}}, d);
    }
    // Days 10, 12 and 14 give 10 + 100 + 1000 = 1110. A wrongly included 9th would add 1, and a
    // 15th 10000.
    Report::period() = days(10, 14);
    for (const char* key : {"most_sell", "most_output"}) {
        const QList<StructTop> entries = load(QString::fromLatin1(key));
        ASSERT_EQ(entries.size(), 1) << key;
        EXPECT_EQ(entries[0].total, 1110) << key;
        EXPECT_EQ(entries[0].count, 3) << key;
    }
    // Without a period the whole fiscal year counts, but not another year.
    Report::period() = {};
    // The amount 5 occurs once, so the update below moves just this invoice to the next year while
    // its date stays the same. The five others add up to 11111; counting this one too would give
    // 11116.
    invoice(ali, -1, QStringLiteral("5"), 10);
    DB::exec(QStringLiteral("UPDATE buy_sell SET year = ? WHERE amount = '5'"), {G::year() + 1});
    EXPECT_EQ(load(QStringLiteral("most_sell")).value(0).total, 11111);
}

TEST_F(TopsReportTest, TheExportHasTheKeysHeaderAndARowPerEntryNamingItsRecord)
{
    // Uses the same figure in both directions of invoices, payments and movements, so that each of
    // the six rankings has exactly one entry and the expected rows differ only between goods and
    // persons.
    const qint64 ali = person(QStringLiteral("علی"));
    invoice(ali, -1, QStringLiteral("1500"), 10);
    invoice(-1, ali, QStringLiteral("1500"), 10);
    payment(ali, -1, QStringLiteral("1500"), 10);
    payment(-1, ali, QStringLiteral("1500"), 10);
    const qint64 product = StockSeed::product({{Product::UNIT, QStringLiteral("متر")}});
    move(product, 0, {{InOut::OUTPUT, 1500}});
    move(product, 0, {{InOut::INPUT, 1500}});

    const QString currency = G::currency();
    const QString amount = Formater::formater(1500);
    // The trailing space belongs to the expected cell text.
    const QString once = Formater::formater(1) + QStringLiteral(" بار ");
    struct Case {
        const char* key;
        QStringList header;
        QStringList row;
        QString table;
        qint64 id;
    };
    const QStringList goodsHead{QStringLiteral("نام کالا"), QStringLiteral("مقدار / تعداد"), QStringLiteral("واحد")};
    const QStringList personHead{QStringLiteral("شخص"), QStringLiteral("مبلغ"), QStringLiteral("واحد پولی")};
    const QStringList goodsRow{QStringLiteral("کالا"), amount, QStringLiteral("متر"), once};
    const QStringList personRow{QStringLiteral("علی"), amount, currency, once};
    // The first three header cells are shared within goods and within persons; the fourth names
    // what the ranking counts.
    const QList<Case> cases{
        {"most_input", goodsHead + QStringList{QStringLiteral("تعداد ورودی")}, goodsRow, Product::TABLE, product},
        {"most_output", goodsHead + QStringList{QStringLiteral("تعداد خروجی")}, goodsRow, Product::TABLE, product},
        {"most_buy", personHead + QStringList{QStringLiteral("تعداد خرید")}, personRow, Person::TABLE, ali},
        {"most_sell", personHead + QStringList{QStringLiteral("تعداد فروش")}, personRow, Person::TABLE, ali},
        {"most_pay", personHead + QStringList{QStringLiteral("تعداد پرداخت")}, personRow, Person::TABLE, ali},
        {"most_recive", personHead + QStringList{QStringLiteral("تعداد دریافت")}, personRow, Person::TABLE, ali},
    };
    for (const Case& c : cases) {
        ReportRun run = Report::listRun(false);
        run.reportKey = QString::fromLatin1(c.key);
        // The run goes in along with the entries because its key selects the header, which is
        // needed even when there are no entries.
        const QList<ExcelRow> rows = TopsReport::exportRows(run, TopsReport::load(run));
        ASSERT_EQ(rows.size(), 2) << c.key;
        EXPECT_EQ(texts(rows[0]), c.header) << c.key;
        EXPECT_EQ(texts(rows[1]), c.row) << c.key;
        EXPECT_EQ(rows[1].record_table, c.table) << c.key;
        EXPECT_EQ(rows[1].record_id, c.id) << c.key;
        // No entry: the header row alone.
        EXPECT_EQ(TopsReport::exportRows(run, {}).size(), 1) << c.key;
    }
}

// Compares TopTally::find() with ActivityTops::checkArrayHaveValue() on the same entries, so that
// both give the same index. Needs no database, hence no fixture.
TEST(TopTallyTest, FindsTheEntryTheRankingsLookupFinds)
{
    TopTally tally;
    const auto name = [] { return QString(); };
    // The five additions leave three entries: product 3 with SKU 7, product 3 with SKU 9, and
    // product 4 without SKU. The two that join raise the counts of the first and second entry to
    // 2.
    tally.add(3, 7, 1, name);
    tally.add(3, 9, 1, name);
    tally.add(4, 0, 1, name);
    tally.add(3, 0, 1, name);  // joins SKU 7's entry
    tally.add(5, 9, 1, name);  // joins SKU 9's entry, whatever the product
    ASSERT_EQ(tally.entries().size(), 3);
    const QList<StructTop> entries = tally.entries();
    // The pairs cover a product alone, exact matches, a SKU asked for under another product, and
    // ids that are not in the tally.
    for (const auto& [id, sku] : QList<std::pair<qint64, qint64>>{{3, 0}, {3, 7}, {3, 9}, {1, 9}, {4, 0}, {4, 7}, {8, 0}, {8, 8}})
        EXPECT_EQ(tally.find(id, sku), ActivityTops::checkArrayHaveValue(entries, id, sku)) << id << ' ' << sku;
    EXPECT_EQ(entries[0].count, 2);
    EXPECT_EQ(entries[1].count, 2);
    EXPECT_EQ(TopTally().find(3), -1);
}

} // namespace
