/*
 * Times the opening of a new year and the table statistics against bare work on the same data. The
 * opening is set beside two floors: stepping through the rows it reads, and inserting again the
 * rows it writes. The rows for the second floor come from a real opening that openingRows
 * performs, copies and undoes. Every opening or batch of inserts has to be followed by
 * undoOpening, since the benchmarks share one database and one current year, and the next round
 * must start from the same state.
 */
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cstdio>
#include <optional>
#include <vector>

#include <sqlite3.h>

#include "BareSelect.h"
#include "AccountBench.h"
#include "data/DB.h"
#include "data/G.h"
#include "data/Tables.h"
#include "data/Year.h"
#include "data/YearRollover.h"
#include "pages/tools/ActivityDbTablesInfo.h"

namespace {

// Every row the opening of a new year reads, stepped through with nothing done to them.
const char* const kClosingScans[] = {
    "SELECT person_id, sell, buy, pay, receive, back_from_sell, back_from_buy FROM person WHERE remove = 0",
    "SELECT amount, payer_id, receiver_id, transfer_to_id, is_passed FROM cheque WHERE remove = 0 AND year = ?1",
    "SELECT product_id, zarib, is_advanced_product, buy_price, sell_price FROM product WHERE remove = 0",
    "SELECT sku_id, product_id, buy_price, sell_price FROM sku WHERE remove = 0",
    "SELECT product_id, sku_id, store_id, input, output, sub_input, sub_output FROM inventory",
    "SELECT fund_acc_id, deposit, withdrawal FROM fund_acc WHERE remove = 0",
};

// Every row the statistics count, with the columns their conditions read.
const char* const kCountScans[] = {
    "SELECT remove FROM person",     "SELECT remove, seller_id, buyer_id FROM buy_sell",
    "SELECT remove, payer_id, receiver_id FROM pay_recive", "SELECT remove FROM product",
    "SELECT remove, input, output FROM in_out", "SELECT remove, type FROM fund_acc",
    "SELECT remove FROM deposit",    "SELECT remove FROM withdrawal",
    "SELECT remove FROM cheque",     "SELECT remove FROM cost",
    "SELECT remove FROM pre_invoice", "SELECT remove FROM sku",
    "SELECT remove FROM sku_attribute", "SELECT remove FROM catalog",
    "SELECT remove FROM service",    "SELECT remove, seller_id, buyer_id FROM back_buy_sell",
};

// Taking the array by reference keeps its length, so one function serves the list of 6 statements
// and the list of 16. The year is passed to each of them, though only the cheque statement has a
// ?1 to receive it.
qint64 scanAll(const auto& scans)
{
    qint64 rows = 0;
    for (const char* sql : scans)
        rows += bareSelect(sql, {G::year()});
    return rows;
}

// What a closing wrote, taken away again so that the next one starts from the same year.
void undoOpening(qint64 year)
{
    // A table name cannot be bound as a parameter, so it is put into the text in quotes, while the
    // year is bound.
    for (const QString& table : Year::tabelsByYear())
        DB::exec(QStringLiteral("DELETE FROM \"%1\" WHERE year = ?").arg(table), {year});
    DB::exec(QStringLiteral("DELETE FROM year WHERE year_id = ?"), {year});
    // The year before the opened one becomes current again: undoing 1404 leaves 1403, from which
    // the next opening arrives at 1404 once more.
    G::setYear(int(year - 1));
}

void BM_ClosingBareScan(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(scanAll(kClosingScans));
}

void BM_YearOpening(benchmark::State& state)
{
    for (auto _ : state) {
        const YearOpened opened = YearRollover::open(QStringLiteral("bench"), QString());
        // Deleting the new year's rows is no part of an opening, so the clock stands still while
        // it is done.
        state.PauseTiming();
        if (!opened.year)
            state.SkipWithError("the opening failed");
        else
            undoOpening(*opened.year);
        state.ResumeTiming();
    }
}

// The rows one opening writes, as the texts it binds (none: null), by table.
struct WrittenRows {
    QByteArray table;
    QList<QByteArray> columns;
    // Each inner vector holds one value for each name in columns, in the same order. The inserts
    // rely on this when they bind the value at position n to parameter n + 1.
    std::vector<std::vector<std::optional<QByteArray>>> rows;
};

// Performs one real opening, copies what it left in the tables kept by year, and undoes it, so the
// database ends as it began. A failed opening gives an empty list and undoes nothing. Tables that
// received no rows are left out.
std::vector<WrittenRows> openingRows()
{
    std::vector<WrittenRows> written;
    const YearOpened opened = YearRollover::open(QStringLiteral("bench"), QString());
    if (!opened.year)
        return written;
    for (const QString& table : Year::tabelsByYear()) {
        WrittenRows rows{.table = table.toUtf8(), .columns = {}, .rows = {}};
        sqlite3_stmt* statement = nullptr;
        // The length -1 makes SQLite read up to the terminating zero. The temporary UTF-8 text
        // lives until the call returns, which is enough, as a prepared statement no longer needs
        // it.
        sqlite3_prepare_v2(DB::db(), QStringLiteral("SELECT * FROM \"%1\" WHERE year = ?").arg(table).toUtf8().constData(), -1,
                           &statement, nullptr);
        sqlite3_bind_int64(statement, 1, *opened.year);
        const int columns = sqlite3_column_count(statement);
        for (int column = 0; column < columns; ++column)
            rows.columns << QByteArray(sqlite3_column_name(statement, column));
        while (sqlite3_step(statement) == SQLITE_ROW) {
            std::vector<std::optional<QByteArray>>& row = rows.rows.emplace_back();
            for (int column = 0; column < columns; ++column) {
                // SQLite converts numbers to text here and gives a null pointer for NULL, while an
                // empty text keeps a pointer and a length of 0. The pointer holds only until the
                // next step or finalize, so the bytes are copied into the QByteArray.
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
                row.push_back(text ? std::optional<QByteArray>(QByteArray(text, sqlite3_column_bytes(statement, column)))
                                   : std::nullopt);
            }
        }
        sqlite3_finalize(statement);
        if (!rows.rows.empty())
            written.push_back(std::move(rows));
    }
    // Only now, with every table copied, may the rows be deleted.
    undoOpening(*opened.year);
    return written;
}

// The floor of the opening: the same rows inserted bare, one statement prepared per table,
// every value bound as text, in one transaction.
void BM_BareOpeningInserts(benchmark::State& state)
{
    const std::vector<WrittenRows> written = openingRows();
    if (written.empty())
        state.SkipWithError("the opening wrote nothing");
    // openingRows has already put the current year back, so the rows it copied belong to the year
    // after it.
    const qint64 year = G::year() + 1;
    for (auto _ : state) {
        // One transaction for all tables means one commit instead of one for each row. IMMEDIATE
        // takes the write lock at the start rather than at the first insert.
        sqlite3_exec(DB::db(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (const WrittenRows& rows : written) {
            // For a table t with the columns id and year this gives INSERT INTO "t" ("id", "year")
            // VALUES (?, ?): the first mark is written out and the other size - 1 are repeated.
            const QByteArray sql = "INSERT INTO \"" + rows.table + "\" (\"" + rows.columns.join("\", \"") + "\") VALUES (?"
                + QByteArray(", ?").repeated(rows.columns.size() - 1) + ")";
            sqlite3_stmt* statement = nullptr;
            sqlite3_prepare_v2(DB::db(), sql.constData(), -1, &statement, nullptr);
            for (const auto& row : rows.rows) {
                for (size_t column = 0; column < row.size(); ++column) {
                    // Parameters count from 1, columns from 0. SQLITE_STATIC spares a copy and is
                    // valid because written outlives the statement. Nulls have to be bound
                    // explicitly, since a reset keeps the bindings and the previous row's value
                    // would otherwise be inserted again.
                    if (row[column])
                        sqlite3_bind_text(statement, int(column) + 1, row[column]->constData(), int(row[column]->size()),
                                          SQLITE_STATIC);
                    else
                        sqlite3_bind_null(statement, int(column) + 1);
                }
                sqlite3_step(statement);
                // Without the reset the statement could not take new bindings for the next row.
                sqlite3_reset(statement);
            }
            sqlite3_finalize(statement);
        }
        sqlite3_exec(DB::db(), "COMMIT", nullptr, nullptr, nullptr);
        state.PauseTiming();
        undoOpening(year);
        state.ResumeTiming();
    }
}

void BM_CountsBareScan(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(scanAll(kCountScans));
}

void BM_StatisticsCounts(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ActivityDbTablesInfo::counts());
}

BENCHMARK(BM_ClosingBareScan)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_YearOpening)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_BareOpeningInserts)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_CountsBareScan)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StatisticsCounts)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return runAccountBench<QCoreApplication>(argc, argv,
                                             {// The closing reads stored totals: the full pass first, as the closing itself does.
                                              .prepare = [] { return Tables::updateAll().result(); },
                                              .ratios =
                                                  [](const RatioReporter& reporter) {
                                                      // The opening is divided twice, first by the time to
                                                      // read its input and then by the time to write its
                                                      // output.
                                                      reporter.printRatio("BM_YearOpening", "BM_ClosingBareScan");
                                                      reporter.printRatio("BM_YearOpening", "BM_BareOpeningInserts",
                                                                          " (against its floor: the same rows inserted bare)");
                                                      reporter.printRatio("BM_StatisticsCounts", "BM_CountsBareScan");
                                                  }});
}
