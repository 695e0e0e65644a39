/*
 * Measures what a full recompute of the derived columns costs, set against a bare read of the
 * rows, a floor of reads plus the least writes, and the same columns computed in plain SQL. main
 * hands runBenchmarks a prepare step that stores a DatabaseCopy in `generated`; the benchmarks
 * that start from the generated account pass that copy to their helper, while the bare scan, the
 * in-step pass and the flagged pass run without it. The ratios are looked up by benchmark name, so
 * the names given in main must match the registered ones.
 */
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchRun.h"
#include "data/DB.h"
#include "data/DBHelper.h"
#include "data/G.h"
#include "data/RecomputePass.h"
#include "data/Tables.h"
#include "data/invoice/BackBuySell.h"
#include "data/invoice/Buy_Sell.h"
#include "data/money/FundAcc.h"
#include "data/person/Person.h"
#include "data/product/Inventory.h"

namespace {

// The account as generated: every derived value out of step, so that a pass writes them all.
std::unique_ptr<DatabaseCopy> generated;

// Every row and column the full pass reads, stepped through with nothing done to them.
const char* const kScans[] = {
    "SELECT id, person_id, remove, sell, buy, pay, receive, back_from_sell, back_from_buy, must_update FROM person "
    "ORDER BY id",
    "SELECT id, fund_acc_id, remove, deposit, withdrawal, must_update FROM fund_acc ORDER BY id",
    "SELECT id, product_id, sku_id, store_id, input, output, sub_input, sub_output, inventory_id, must_update "
    "FROM inventory ORDER BY id",
    "SELECT id, buy_sell_id, buyer_id, seller_id, remove, year, amount, pay, must_update, off, off_percent "
    "FROM buy_sell ORDER BY id",
    "SELECT id, back_buy_sell_id, buyer_id, seller_id, remove, year, amount, must_update FROM back_buy_sell ORDER BY id",
    "SELECT product_id, is_advanced_product, remove FROM product ORDER BY id",
    "SELECT product_id, sku_id, remove FROM sku ORDER BY id",
    "SELECT store_id FROM store WHERE remove = 0 ORDER BY id",
    "SELECT buy_sell_id, payer_id, receiver_id, amount, year FROM pay_recive WHERE remove = 0",
    "SELECT fund_acc_id, price FROM deposit WHERE remove = 0 AND year = ?1",
    "SELECT fund_acc_id, price FROM withdrawal WHERE remove = 0 AND year = ?1",
    "SELECT buy_sell_id, back_buy_sell_id, product_id, sku_id, store_id, from_store_id, production_inout_id, input, "
    "output, price, fee, is_sub, year FROM in_out WHERE remove = 0",
};

// Returns the number of rows stepped through over all of kScans, which gives callers a result to
// pass to DoNotOptimize. A query that does not prepare adds nothing to the count.
qint64 bareScan()
{
    qint64 rows = 0;
    for (const char* sql : kScans) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(DB::db(), sql, -1, &statement, nullptr) != SQLITE_OK)
            continue;
        // Of kScans, the deposit and withdrawal queries alone have a ?1. Asking for the parameter
        // count lets one loop serve both kinds, as binding index 1 on a query without parameters
        // is a range error in SQLite.
        if (sqlite3_bind_parameter_count(statement) > 0)
            sqlite3_bind_int64(statement, 1, G::year());
        while (sqlite3_step(statement) == SQLITE_ROW) {
            // Fetching as text makes SQLite turn numbers into strings too, so the scan bears the
            // cost of handing over each value and not just that of moving from row to row.
            for (int column = 0; column < sqlite3_column_count(statement); ++column)
                benchmark::DoNotOptimize(sqlite3_column_text(statement, column));
            ++rows;
        }
        sqlite3_finalize(statement);
    }
    return rows;
}

// The least the full pass must do besides its reads on the generated account, with no
// value computed: every invoice, return, person and fund row written by its local key,
// one statement a row as the pass writes them, each table in one transaction; the stock
// of every live product in every live store inserted by one statement.
struct FloorWrite {
    // Goes into both the SELECT of ids and the UPDATE, so the table needs an `id` column.
    const char* table;
    // The SET list without its keyword. ?1 stands for the one value written and may be repeated;
    // ?2 is taken by the row's id in floorWrites.
    const char* set;
};

// Because ?1 is repeated, a single bind fills all the value columns of a row: for person, six
// columns take the same text, and must_update is cleared by a literal.
const FloorWrite kFloorWrites[] = {
    {"buy_sell", "amount = ?1, pay = ?1, must_update = 0"},
    {"back_buy_sell", "amount = ?1, must_update = 0"},
    {"person", "sell = ?1, buy = ?1, pay = ?1, receive = ?1, back_from_sell = ?1, back_from_buy = ?1, must_update = 0"},
    {"fund_acc", "deposit = ?1, withdrawal = ?1, must_update = 0"},
};

// Runs SQL that needs no bound values and whose rows are not wanted. It uses the same connection
// as the prepared statements in floorWrites, which is why its BEGIN and COMMIT enclose them.
void exec(const char* sql)
{
    sqlite3_exec(DB::db(), sql, nullptr, nullptr, nullptr);
}

// Walks the ids of each table with one statement while a second one on the same connection updates
// the row just read. The SET lists leave `id` alone, so the walk in id order meets no row twice.
void floorWrites()
{
    for (const FloorWrite& write : kFloorWrites) {
        // IMMEDIATE takes the write lock at once instead of at the first update. With one
        // transaction per table, the cost of a commit is paid once a table and not once a row.
        exec("BEGIN IMMEDIATE");
        sqlite3_stmt* ids = nullptr;
        sqlite3_stmt* update = nullptr;
        // SQLite cannot bind table or column names, so both statements are put together from the
        // constant parts in kFloorWrites; for fund_acc this one reads "SELECT id FROM fund_acc
        // ORDER BY id".
        const std::string select = std::string("SELECT id FROM ") + write.table + " ORDER BY id";
        const std::string set = std::string("UPDATE ") + write.table + " SET " + write.set + " WHERE id = ?2";
        // The update is prepared only after the select has succeeded. If either fails the loop is
        // skipped, and the table's transaction still gets its COMMIT below.
        if (sqlite3_prepare_v2(DB::db(), select.c_str(), -1, &ids, nullptr) == SQLITE_OK
            && sqlite3_prepare_v2(DB::db(), set.c_str(), -1, &update, nullptr) == SQLITE_OK) {
            while (sqlite3_step(ids) == SQLITE_ROW) {
                // SQLITE_STATIC spares SQLite a copy of the text on each row, which is allowed
                // because a string literal lives as long as the program. The length -1 means up to
                // the terminating zero.
                sqlite3_bind_text(update, 1, "1234.5", -1, SQLITE_STATIC);
                sqlite3_bind_int64(update, 2, sqlite3_column_int64(ids, 0));
                sqlite3_step(update);
                // Without the reset, SQLite would refuse the binds for the next row, since the
                // statement has already been run.
                sqlite3_reset(update);
            }
        }
        // Both statements end before the COMMIT, so no open read outlasts the transaction. A
        // pointer still null because its statement did not prepare is a no-op for
        // sqlite3_finalize.
        sqlite3_finalize(ids);
        sqlite3_finalize(update);
        exec("COMMIT");
    }
    exec("BEGIN IMMEDIATE");
    // No condition joins product and store, so the result is their full cross product: 500 live
    // products and 2 live stores give 1000 rows, all with sku_id 0.
    exec("INSERT INTO inventory (product_id, sku_id, store_id, input, output, sub_input, sub_output) "
         "SELECT p.product_id, 0, s.store_id, 1, 1, 0, 0 FROM product p, store s WHERE p.remove = 0 AND s.remove = 0");
    exec("COMMIT");
}

// The same derived columns computed by SQLite itself from grouped reads, in floating
// point, each table written in one transaction.
const std::vector<const char*> kPlainSqlPass = {
    "DELETE FROM pay_recive_draft",
    "DELETE FROM cheque_draft",
    "BEGIN IMMEDIATE",
    "CREATE TEMP TABLE lines AS SELECT buy_sell_id AS id, "
    "SUM(MAX(CAST(input AS REAL), CAST(output AS REAL)) * CAST(price AS REAL)) AS total "
    "FROM in_out WHERE remove = 0 GROUP BY buy_sell_id",
    "CREATE TEMP TABLE paid AS SELECT buy_sell_id AS id, SUM(CAST(amount AS REAL)) AS total FROM pay_recive "
    "WHERE remove = 0 GROUP BY buy_sell_id",
    "UPDATE buy_sell SET amount = t.amount, pay = t.pay, must_update = 0 FROM (SELECT b.id, "
    "COALESCE(l.total, 0) - CASE WHEN CAST(b.off_percent AS REAL) > 0 THEN COALESCE(l.total, 0) * "
    "CAST(b.off_percent AS REAL) / 100 ELSE CAST(b.off AS REAL) END AS amount, COALESCE(p.total, 0) AS pay "
    "FROM buy_sell b LEFT JOIN temp.lines l ON l.id = b.buy_sell_id LEFT JOIN temp.paid p ON p.id = b.buy_sell_id "
    "WHERE b.remove = 0 AND b.year = ?1) AS t WHERE buy_sell.id = t.id",
    "COMMIT",
    "BEGIN IMMEDIATE",
    "UPDATE back_buy_sell SET amount = t.amount, must_update = 0 FROM (SELECT b.id, COALESCE(SUM("
    "MAX(CAST(i.input AS REAL), CAST(i.output AS REAL)) * CAST(i.fee AS REAL)), 0) AS amount FROM back_buy_sell b "
    "LEFT JOIN in_out i ON i.back_buy_sell_id = b.back_buy_sell_id AND i.remove = 0 WHERE b.remove = 0 AND "
    "b.year = ?1 GROUP BY b.id) AS t WHERE back_buy_sell.id = t.id",
    "COMMIT",
    "BEGIN IMMEDIATE",
    "DELETE FROM inventory",
    "INSERT INTO inventory (product_id, sku_id, store_id, input, output, sub_input, sub_output) "
    "SELECT product_id, sku_id, store_id, SUM(CAST(input AS REAL)), SUM(CAST(output AS REAL)), 0, 0 FROM in_out "
    "WHERE remove = 0 AND year = ?1 AND production_inout_id <> -1 GROUP BY product_id, sku_id, store_id",
    "COMMIT",
    "BEGIN IMMEDIATE",
    "CREATE TEMP TABLE sides AS SELECT buyer_id AS person, CAST(amount AS REAL) AS sell, 0.0 AS buy, 0.0 AS pay, "
    "0.0 AS receive, 0.0 AS back_sell, 0.0 AS back_buy FROM buy_sell WHERE remove = 0 AND year = ?1 "
    "UNION ALL SELECT seller_id, 0, CAST(amount AS REAL), 0, 0, 0, 0 FROM buy_sell WHERE remove = 0 AND year = ?1 "
    "UNION ALL SELECT receiver_id, 0, 0, CAST(amount AS REAL), 0, 0, 0 FROM pay_recive WHERE remove = 0 AND year = ?1 "
    "UNION ALL SELECT payer_id, 0, 0, 0, CAST(amount AS REAL), 0, 0 FROM pay_recive WHERE remove = 0 AND year = ?1 "
    "UNION ALL SELECT buyer_id, 0, 0, 0, 0, CAST(amount AS REAL), 0 FROM back_buy_sell WHERE remove = 0 AND year = ?1 "
    "UNION ALL SELECT seller_id, 0, 0, 0, 0, 0, CAST(amount AS REAL) FROM back_buy_sell WHERE remove = 0 AND year = ?1",
    "UPDATE person SET sell = t.sell, buy = t.buy, pay = t.pay, receive = t.receive, back_from_sell = t.back_sell, "
    "back_from_buy = t.back_buy, must_update = 0 FROM (SELECT p.person_id, TOTAL(s.sell) AS sell, TOTAL(s.buy) AS buy, "
    "TOTAL(s.pay) AS pay, TOTAL(s.receive) AS receive, TOTAL(s.back_sell) AS back_sell, TOTAL(s.back_buy) AS back_buy "
    "FROM person p LEFT JOIN temp.sides s ON s.person = p.person_id WHERE p.remove = 0 GROUP BY p.person_id) AS t "
    "WHERE person.person_id = t.person_id",
    "COMMIT",
    "BEGIN IMMEDIATE",
    "UPDATE fund_acc SET deposit = t.deposit, withdrawal = t.withdrawal, must_update = 0 FROM (SELECT f.fund_acc_id, "
    "(SELECT TOTAL(CAST(price AS REAL)) FROM deposit d WHERE d.fund_acc_id = f.fund_acc_id AND d.remove = 0 AND "
    "d.year = ?1) AS deposit, (SELECT TOTAL(CAST(price AS REAL)) FROM withdrawal w WHERE w.fund_acc_id = f.fund_acc_id "
    "AND w.remove = 0 AND w.year = ?1) AS withdrawal FROM fund_acc f WHERE f.remove = 0) AS t "
    "WHERE fund_acc.fund_acc_id = t.fund_acc_id",
    "COMMIT",
    "DROP TABLE temp.lines",
    "DROP TABLE temp.paid",
    "DROP TABLE temp.sides",
};



// The baseline for reads. It changes nothing in the account, so it can be repeated without a copy
// to start from.
void BM_BareScan(benchmark::State& state)
{
    repeated(state, [] { benchmark::DoNotOptimize(bareScan()); });
}

// The order within kPlainSqlPass matters: invoice and return amounts are written first because the
// person totals sum them, and the temp tables are dropped last. An invoice with lines worth 200
// and off_percent 10 gets the amount 180; with off_percent 0 and off 15 it gets 185.
void BM_PlainSqlPass(benchmark::State& state)
{
    statementsFromCopy(state, *generated, kPlainSqlPass);
}

// Scan and writes share one body, so the time is that of both together. The scan comes first and
// so reads the values as generated, before floorWrites overwrites them.
void BM_FullPassFloor(benchmark::State& state)
{
    fromCopy(state, *generated, [](benchmark::State&) {
        benchmark::DoNotOptimize(bareScan());
        floorWrites();
    });
}

// Starts from `generated` because the pass writes what is out of step; on an account already in
// step it would have nothing to write and the figure would say little.
void BM_FullPass(benchmark::State& state)
{
    fromCopy(state, *generated, [](benchmark::State&) { RecomputePass::everything(); });
}

// The same pass again once every value is in step: it reads and writes nothing.
void BM_FullPassInStep(benchmark::State& state)
{
    // No copy is handed in here: starting from `generated` would put the values out of step again
    // and turn this into BM_FullPass.
    repeated(state, [] { RecomputePass::everything(); });
}

// Nothing flagged: the pass should cost little more than starting its worker.
void BM_FlaggedPassNothingFlagged(benchmark::State& state)
{
    // Waiting inside the loop counts the worker's whole run in the iteration and keeps one pass
    // from overlapping the next.
    for (auto _ : state)
        Tables::mustUpdateAll().waitForFinished();
}

// Each step of the full pass on its own, from the generated account.
template <void (*Step)()>
void BM_Step(benchmark::State& state)
{
    // Step is a template argument, so the lambda can call it without capturing anything. Starting
    // from `generated` keeps one step's writes from lightening the work of the step measured after
    // it.
    fromCopy(state, *generated, [](benchmark::State&) { Step(); });
}

// Iterations fixes the count, so Google Benchmark does not search for one by running time. The
// count is not part of function_name, the key RatioReporter stores results under, so the plain
// name still finds the result.
BENCHMARK(BM_BareScan)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainSqlPass)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FullPassFloor)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FullPass)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FullPassInStep)->Unit(benchmark::kMillisecond)->Iterations(2);
// Name replaces the default name, which would carry the template argument, with a plain one that
// is easier to read and to filter by.
BENCHMARK(BM_Step<Buy_Sell::updateAll>)->Name("BM_StepBuySell")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Step<BackBuySell::updateAll>)->Name("BM_StepBackBuySell")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Step<Inventory::updateAllInventory>)->Name("BM_StepInventory")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Step<Person::updateAll>)->Name("BM_StepPersonDeep")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Step<FundAcc::updateAll>)->Name("BM_StepFundAcc")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FlaggedPassNothingFlagged)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

// The prepare step keeps the account in `generated`, which lives at namespace scope so that the
// benchmark functions can reach it. If it is called again, the new copy is built before the old
// one is released, since the assignment follows make_unique.
int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv,
                         {.prepare = [](AccountGenerator&) { generated = std::make_unique<DatabaseCopy>(); },
                          .ratios =
                              [](const RatioReporter& r) {
                                  // The target is text appended to the printed line; nothing is
                                  // compared with it and no exit code depends on it. A pass of 300
                                  // ms over a scan of 200 ms prints 1.50. The last argument adds a
                                  // line for peak memory if the reference has a recorded peak.
                                  r.printRatio("BM_FullPass", "BM_BareScan", " (target <= 2)", true);
                                  r.printRatio("BM_FullPass", "BM_PlainSqlPass", " (target <= 1)", true);
                                  // This ratio and the next split the first one. With a scan of
                                  // 100 ms, a floor of 160 ms and a pass of 200 ms, the floor is
                                  // 1.60 times the scan and the pass 1.25 times the floor, which
                                  // multiply to the 2.00 of pass over scan.
                                  r.printRatio("BM_FullPassFloor", "BM_BareScan", " (the floor)", true);
                                  r.printRatio("BM_FullPass", "BM_FullPassFloor", "", true);
                                  r.printRatio("BM_FullPassInStep", "BM_BareScan", "", true);
                              },
                          .growth = {"BM_BareScan", "BM_PlainSqlPass", "BM_FullPass", "BM_FullPassInStep"}});
}
