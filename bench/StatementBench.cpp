/*
 * Times the account statements of a customer, a staff member, a product, a store and a fund
 * against bare SQL that reads the same kind of rows. The account is prepared first: amounts are
 * filled in, the busiest customer and product are picked into two globals, and the query plans are
 * printed. The runs then take their subject from those globals or from the constants beside them,
 * and most pass through statement, which reads a report and makes its first cells. Further runs
 * separate out the cost of holding the rows, of the export's sheet and of the store's wider read.
 */
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <string>

#include "AccountBench.h"
#include "BareSelect.h"
#include "core/prefs/MyPreferences.h"
#include "data/DB.h"
#include "data/G.h"
#include "data/report/StatementReport.h"
#include "pages/report/StatementCells.h"
#include "pages/report/StatementSheet.h"

namespace {

// The statements' subjects, picked once the account is generated.
qint64 customer = 0;
// Both subjects are 0 until main's prepare step fills them. The runs read them when they are
// executed, not when they are registered, so the values arrive in time.
qint64 product = 0;
// The store and the fund are fixed identifiers, not picked by a query as the customer and the
// product are.
constexpr qint64 kStore = 1;
constexpr qint64 kFund = 1;
// The generated rows are entered by the account's own user.
const QString kStaff = QStringLiteral("bench");

// In all these reads ?1 is the subject and ?2 the year; a numbered parameter may appear several
// times and is bound once. The unary plus in +remove and +year keeps SQLite from using an index on
// those columns, which leaves the subject's own columns to lead the search.
const char* const kPersonReads[] = {
    "SELECT buy_sell_id, date_time, info, amount, buyer_id, seller_id FROM buy_sell "
    "WHERE (buyer_id = ?1 OR seller_id = ?1) AND +remove = 0 AND +year = ?2",
    "SELECT pay_recive_id, date_time, info, amount, buy_sell_id, payer_id, receiver_id FROM pay_recive "
    "WHERE (payer_id = ?1 OR receiver_id = ?1) AND +remove = 0 AND +year = ?2",
    "SELECT cheque_id, date_time, info, amount, buy_sell_id, payer_id, receiver_id, transfer_to_id, due_date, "
    "cheque_number, transfer_date_time, is_passed FROM cheque "
    "WHERE (payer_id = ?1 OR receiver_id = ?1 OR transfer_to_id = ?1) AND +remove = 0 AND +year = ?2",
    "SELECT back_buy_sell_id, date_time, info, amount, buyer_id, seller_id FROM back_buy_sell "
    "WHERE (buyer_id = ?1 OR seller_id = ?1) AND +remove = 0 AND +year = ?2",
};

// The staff member's reads, the name written into the text: the bare read binds integers only.
const char* const kStaffReads[] = {
    "SELECT buy_sell_id, date_time, info, amount, buyer_id, seller_id FROM buy_sell "
    "WHERE insert_by_user = 'bench' AND +remove = 0 AND +year = ?2",
    "SELECT pay_recive_id, date_time, info, amount, buy_sell_id, payer_id, receiver_id FROM pay_recive "
    "WHERE insert_by_user = 'bench' AND +remove = 0 AND +year = ?2",
    "SELECT cheque_id, date_time, info, amount, buy_sell_id, payer_id, receiver_id, transfer_to_id, due_date, "
    "cheque_number, transfer_date_time, is_passed FROM cheque WHERE insert_by_user = 'bench' AND +remove = 0 "
    "AND +year = ?2",
    "SELECT back_buy_sell_id, date_time, info, amount, buyer_id, seller_id FROM back_buy_sell "
    "WHERE insert_by_user = 'bench' AND +remove = 0 AND +year = ?2",
};

// What the export adds to the statement: the customer's invoices' numbers and lines with
// the names of what they sell.
const char* const kCustomerLinesRead =
    "SELECT b.invoice_number, io.input, io.output, io.price, io.is_sub, p.name, p.unit, p.unit_sub, k.name "
    "FROM buy_sell b JOIN in_out io ON io.buy_sell_id = b.buy_sell_id AND +io.remove = 0 "
    "LEFT JOIN product p ON p.product_id = io.product_id LEFT JOIN sku k ON k.sku_id = io.sku_id "
    "WHERE (b.buyer_id = ?1 OR b.seller_id = ?1) AND +b.remove = 0 AND +b.year = ?2";

// product_id stands without a plus, so an index on it stays open to the planner.
const char* const kProductRead =
    "SELECT in_out_id, date_time, info, price, input, output, is_sub, from_store_id, person_id, back_buy_sell_id, "
    "sku_id FROM in_out WHERE product_id = ?1 AND +remove = 0 AND +year = ?2";
// Matches store_id alone, so it is the narrower of the two store baselines; kStoreOwnRead also
// matches from_store_id.
const char* const kStoreRead = "SELECT in_out_id, date_time, info, price, input, output, is_sub, product_id, sku_id "
                               "FROM in_out WHERE store_id = ?1 AND +remove = 0 AND +year = ?2";
// The store statement's own read: the rows a transfer takes out of the store too, and the
// columns that tell them apart.
const char* const kStoreOwnRead =
    "SELECT in_out_id, date_time, info, price, input, output, is_sub, product_id, sku_id, store_id, from_store_id, "
    "production_inout_id FROM in_out WHERE (store_id = ?1 OR from_store_id = ?1) AND +remove = 0 AND +year = ?2";
// Deposits and withdrawals are in two tables, so the fund's baseline is the sum of two reads.
const char* const kFundReads[] = {
    "SELECT deposit_id, date_time, info, price FROM deposit WHERE fund_acc_id = ?1 AND +remove = 0 AND +year = ?2",
    "SELECT withdrawal_id, date_time, info, price FROM withdrawal WHERE fund_acc_id = ?1 AND +remove = 0 "
    "AND +year = ?2",
};

// Taking the array by reference lets the compiler deduce N, so the four person reads and the two
// fund reads need no separate count. A pointer would lose the length.
template <size_t N>
qint64 bareSelects(const char* const (&reads)[N], qint64 key)
{
    qint64 rows = 0;
    for (const char* sql : reads)
        rows += bareSelect(sql, {key, G::year()});
    return rows;
}

// The rows a statement page shows before it is scrolled.
constexpr qsizetype kFirstScreen = 20;

// What the page does when it opens: the statement read and ordered, then the cells of its
// first screen made.
void statement(benchmark::State& state, const StatementParams& params, bool merge = false)
{
    // The setting is shared and not part of the params, so it is written on every call, false
    // included. Otherwise the plain staff statement, which runs after the merged customer one,
    // would be merged as well.
    MyPreferences::getPrefrences().setBool(QStringLiteral("merge_pay_cheque_to_own_doc"), merge);
    qint64 rows = 0;
    for (auto _ : state) {
        // A new report in each iteration, so its reading and the freeing of its rows are both
        // timed.
        StatementReport report(params);
        report.readReport();
        rows = report.arrayAll.size();
        // A statement may have fewer rows to show than a screen holds: with 7 rows 7 are made,
        // with none the loop is skipped.
        for (qsizetype i = 0; i < std::min(kFirstScreen, report.arrayToShow.size()); ++i)
            benchmark::DoNotOptimize(StatementCells::row(report, report.arrayToShow.at(i)).time.size());
    }
    // Every iteration reads the same statement, so the count kept from the last one stands for
    // them all. It counts arrayAll, not the rows shown.
    state.counters["rows"] = double(rows);
}

// What holding a statement's rows costs by itself: as many rows as it has, made one by one
// and freed. On a machine where first touching memory is dear this is the floor of a long
// statement.
void rowsAlone(benchmark::State& state, const StatementParams& params)
{
    // The report is read once, outside the timing, only to learn how many rows to make.
    StatementReport report(params);
    report.readReport();
    const qsizetype count = report.arrayAll.size();
    // The count is taken before this. Clearing drops the report's own rows, so they are not held
    // beside the ones being timed.
    report.arrayAll.clear();
    report.arrayToShow.clear();
    for (auto _ : state) {
        QList<StatementReport::Struct> rows;
        // Nothing is reserved, so the list's regrowth as it fills is part of the cost. Only docId
        // is set; the other fields keep their defaults.
        for (qsizetype i = 0; i < count; ++i)
            rows.append(StatementReport::Struct{.docId = i});
        benchmark::DoNotOptimize(rows.data());
    }
    state.counters["rows"] = double(count);
}

void BM_CustomerBare(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bareSelects(kPersonReads, customer));
}

void BM_CustomerStatement(benchmark::State& state)
{
    statement(state, {.personId = customer});
}

// Set against the same bare read as the unmerged statement, so the two ratios differ by what
// merging costs.
void BM_CustomerStatementMerged(benchmark::State& state)
{
    statement(state, {.personId = customer}, true);
}

void BM_CustomerLinesBare(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bareSelect(kCustomerLinesRead, {customer, G::year()}));
}

// The export's rows of the customer's statement, read once before.
void BM_CustomerSheet(benchmark::State& state)
{
    // The report is read before the loop, so only the sheet's rows are timed. Their baseline is
    // kCustomerLinesRead, not the statement's reads.
    StatementReport report({.personId = customer});
    report.readReport();
    for (auto _ : state)
        benchmark::DoNotOptimize(StatementSheet::rows(report).size());
}

void BM_StaffBare(benchmark::State& state)
{
    // The staff texts have no ?1, so the key is a mere 0. The year stays at index 2 because the
    // parameters are numbered.
    for (auto _ : state)
        benchmark::DoNotOptimize(bareSelects(kStaffReads, 0));
}

void BM_StaffStatement(benchmark::State& state)
{
    // kStaff has to stay equal to the name written into kStaffReads, or the statement and its
    // baseline would read different rows.
    statement(state, {.staffUserName = kStaff});
}

void BM_StaffStatementMerged(benchmark::State& state)
{
    statement(state, {.staffUserName = kStaff}, true);
}

void BM_StaffRowsAlone(benchmark::State& state)
{
    rowsAlone(state, {.staffUserName = kStaff});
}

void BM_ProductBare(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bareSelect(kProductRead, {product, G::year()}));
}

void BM_ProductStatement(benchmark::State& state)
{
    statement(state, {.productId = product});
}

void BM_StoreBare(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bareSelect(kStoreRead, {kStore, G::year()}));
}

void BM_StoreOwnRead(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bareSelect(kStoreOwnRead, {kStore, G::year()}));
}

void BM_StoreStatement(benchmark::State& state)
{
    statement(state, {.storeId = kStore});
}

void BM_StoreRowsAlone(benchmark::State& state)
{
    rowsAlone(state, {.storeId = kStore});
}

void BM_FundBare(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bareSelects(kFundReads, kFund));
}

void BM_FundStatement(benchmark::State& state)
{
    statement(state, {.fundAccId = kFund});
}

// No iteration count is given, so the library repeats each run until its time is long enough. The
// counts may differ between runs, which is why times per iteration are what can be compared.
BENCHMARK(BM_CustomerBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CustomerStatement)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CustomerStatementMerged)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CustomerLinesBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CustomerSheet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StaffBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StaffStatement)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StaffStatementMerged)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StaffRowsAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProductBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProductStatement)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreOwnRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreStatement)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreRowsAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FundBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FundStatement)->Unit(benchmark::kMillisecond);

// Returns the first value of the query as a number. Anything that does not convert becomes 0,
// which prepare takes as nothing found.
qint64 busiest(const QString& sql)
{
    return DB::value(sql).toLongLong();
}

// How SQLite reads each statement's rows on this account, with its statistics.
void printPlans()
{
    // The list is written out by hand, so a read added to one of the arrays is printed only once
    // it is named here too.
    for (const char* sql : {kPersonReads[0], kPersonReads[1], kPersonReads[2], kPersonReads[3], kStaffReads[0],
                            kStaffReads[1], kStaffReads[2], kStaffReads[3], kCustomerLinesRead, kProductRead, kStoreRead,
                            kStoreOwnRead, kFundReads[0], kFundReads[1]}) {
        // The last column of EXPLAIN QUERY PLAN is the readable text of the step. The statement
        // itself is not run, so its parameters can stay unbound.
        for (const QVariantList& step : DB::queryLists(QStringLiteral("EXPLAIN QUERY PLAN ") + QString::fromLatin1(sql)))
            std::printf("plan: %s\n", step.last().toString().toUtf8().constData());
    }
}

} // namespace

int main(int argc, char** argv)
{
    return runAccountBench<QCoreApplication>(
        argc, argv,
        {.prepare =
             [] {
                 // The returns' amounts follow from their identifiers, so they are the same on
                 // every run: return 100 leaves 3 and gets 10.5, return 97 leaves 0 and gets 0.
                 giveInvoicesTotals();
                 // And every return, likewise.
                 DB::exec(QStringLiteral("UPDATE back_buy_sell SET amount = (back_buy_sell_id % 97) * 3.5"));
                 // Only invoices with seller_id -1 are counted, and the buyer with the most of
                 // them wins, which gives a long statement to time.
                 customer = busiest(QStringLiteral("SELECT buyer_id FROM buy_sell WHERE seller_id = -1 "
                                                   "GROUP BY buyer_id ORDER BY COUNT(*) DESC LIMIT 1"));
                 product = busiest(QStringLiteral("SELECT product_id FROM in_out GROUP BY product_id "
                                                  "ORDER BY COUNT(*) DESC LIMIT 1"));
                 std::printf("customer %lld, product %lld\n", customer, product);
                 printPlans();
                 return customer != 0 && product != 0;
             },
         .ratios =
             [](const RatioReporter& reporter) {
                 // The names are put together, as in BM_StaffStatement over BM_StaffBare, so these
                 // five pairs must keep that pattern. The element type is std::string because two
                 // literals cannot be joined with +.
                 for (const std::string name : {"Customer", "Staff", "Product", "Store", "Fund"})
                     reporter.printRatio("BM_" + name + "Statement", "BM_" + name + "Bare", " (at most 3)");
                 reporter.printRatio("BM_CustomerStatementMerged", "BM_CustomerBare", " (at most 3)");
                 reporter.printRatio("BM_CustomerSheet", "BM_CustomerLinesBare", " (at most 3)");
                 reporter.printRatio("BM_StaffStatementMerged", "BM_StaffBare", " (at most 3)");
                 reporter.printRatio("BM_StaffRowsAlone", "BM_StaffBare", " (the rows alone)");
                 reporter.printRatio("BM_StoreRowsAlone", "BM_StoreBare", " (the rows alone)");
                 // The store's ratio is split in two here: what the wider read costs over the bare
                 // one, then what the statement adds to it. If they came to 2 and 1.5, the
                 // statement would take 3 times the bare read.
                 reporter.printRatio("BM_StoreOwnRead", "BM_StoreBare", " (the statement's own read, bare)");
                 reporter.printRatio("BM_StoreStatement", "BM_StoreOwnRead", " (to its own read)");
             }});
}
