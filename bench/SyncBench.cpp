/*
 * Times the two halves of a sync against bare SQL: applying a downloaded page of stock movements,
 * and finding what is still to be uploaded. The page runs are registered statically and go first.
 * The upload reads depend on the state of the account, so main registers and runs them itself from
 * the ratios callback, once with every row marked as sent and once with up to 10 000 movements
 * marked unsent.
 */
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>

#include <sqlite3.h>

#include <cstdio>

#include "AccountBench.h"
#include "data/DB.h"
#include "data/DBHelper.h"
#include "data/DBTransaction.h"
#include "data/sync/SyncBatch.h"
#include "data/sync/SyncHelper.h"

namespace {

// Both the number of rows in a page and the step by which nextId moves on, so the ranges of two
// pages do not overlap.
constexpr int kPageRows = 10000;
// Identifiers above the generated ones, a fresh range for every iteration.
qint64 nextId = 50000000;

// The order here fixes the parameter numbers in bareInsert. The row's identifier is not listed,
// since it arrives as local_id and is stored as in_out_id.
const char* const kLineColumns[] = {"product_id", "store_id", "buy_sell_id", "person_id", "input", "output",
                                    "fee", "price", "date_time", "remove", "insert_by_user", "update_by_user",
                                    "insert_time_milli", "update_time_milli", "year"};

// A download page of stock movements as the server sends them: every value a text.
QJsonArray linePage(qint64 firstId)
{
    QJsonArray rows;
    for (int i = 0; i < kPageRows; ++i) {
        QJsonObject row{{"local_id", QString::number(firstId + i)}};
        // Row 0 gets "1" and the last row "10000"; the modulo would wrap only in a page of more
        // than 20 000 rows.
        const QString n = QString::number(i % 20000 + 1);
        for (const char* column : kLineColumns)
            row.insert(QLatin1String(column), n);
        // Must follow the loop, which has put n into remove as into every other column; inserting
        // the same key again replaces it.
        row.insert("remove", "0");
        rows.append(row);
    }
    return rows;
}

// The same rows written by hand with one prepared statement: the floor of any apply.
void bareInsert(const QJsonArray& rows)
{
    QByteArray sql = "INSERT INTO in_out (in_out_id";
    for (const char* column : kLineColumns)
        sql += QByteArray(", ") + column;
    // The 15 columns and the identifier need 16 placeholders: the first ? and 15 repeats.
    // send_to_server is a literal 1, so the rows do not count as unsent.
    sql += ", send_to_server) VALUES (?" + QByteArray(", ?").repeated(std::size(kLineColumns)) + ", 1)";
    sqlite3* conn = DB::db();
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(conn, sql.constData(), -1, &insert, nullptr);
    // One transaction for the whole page, so SQLite does not commit after every row.
    DB::exec("BEGIN");
    for (const QJsonValue& value : rows) {
        const QJsonObject row = value.toObject();
        const QByteArray id = row.value("local_id").toString().toUtf8();
        sqlite3_bind_text(insert, 1, id.constData(), int(id.size()), SQLITE_TRANSIENT);
        int index = 2;
        for (const char* column : kLineColumns) {
            const QByteArray text = row.value(QLatin1String(column)).toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes at once. It is needed because text is
            // destroyed at the end of this pass, before the row is stepped.
            sqlite3_bind_text(insert, index++, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
        sqlite3_step(insert);
        // A statement has to be reset before it can be bound and stepped again. The old bindings
        // remain, but every one is overwritten by the next row.
        sqlite3_reset(insert);
    }
    DB::exec("COMMIT");
    sqlite3_finalize(insert);
}

void BM_BareInsertPage(benchmark::State& state)
{
    for (auto _ : state) {
        // Building the page is not part of the write, so the clock stands still while it is made.
        state.PauseTiming();
        const QJsonArray rows = linePage(nextId);
        nextId += kPageRows;
        state.ResumeTiming();
        bareInsert(rows);
    }
}

void BM_ApplyLinePage(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const QJsonObject page{{"array", linePage(nextId)}};
        nextId += kPageRows;
        state.ResumeTiming();
        // Opened with the clock running, so the commit is timed too, as in the bare insert. If the
        // apply fails, the commit is not tried.
        DBTransaction transaction;
        if (!SyncHelper::INOUT_TableExecute(page).ok() || !transaction.commit())
            state.SkipWithError("the page was not applied");
    }
}

// The floor of the unsent count: counting every row of the largest table.
void BM_BareCount(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(DB::value("SELECT COUNT(*) FROM in_out").toLongLong());
}

void BM_UnsentCount(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(SyncBatch::unsentCount());
}

// One batch read, as each run starts over.
void BM_BatchRead(benchmark::State& state)
{
    for (auto _ : state) {
        SyncBatch::beginRun();
        SyncBatch batch;
        if (!batch.collect())
            state.SkipWithError("the batch was not read");
        benchmark::DoNotOptimize(batch.rows().size());
    }
}

void everyRowInStep()
{
    for (const QString& table : DBHelper::tabels())
        DB::exec(QStringLiteral("UPDATE \"%1\" SET send_to_server = 1 WHERE send_to_server <> 1").arg(table));
}

void tenThousandUnsent()
{
    // The random order scatters the unsent rows over the table, so they do not sit together at its
    // end.
    DB::exec("UPDATE in_out SET send_to_server = 0 WHERE id IN (SELECT id FROM in_out ORDER BY random() LIMIT 10000)");
}

BENCHMARK(BM_BareInsertPage)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ApplyLinePage)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return runAccountBench<QCoreApplication>(argc, argv, {.ratios = [](RatioReporter& reporter) {
        reporter.printRatio("BM_ApplyLinePage", "BM_BareInsertPage");
        // The upload's reads on an account in step, then with 10 000 movements unsent.
        const auto uploadReads = [&](const char* label) {
            std::printf("%s:\n", label);
            benchmark::RegisterBenchmark("BM_BareCount", BM_BareCount)->Unit(benchmark::kMillisecond)->Iterations(20);
            benchmark::RegisterBenchmark("BM_UnsentCount", BM_UnsentCount)->Unit(benchmark::kMillisecond)->Iterations(20);
            benchmark::RegisterBenchmark("BM_BatchRead", BM_BatchRead)->Unit(benchmark::kMillisecond)->Iterations(20);
            benchmark::RunSpecifiedBenchmarks(&reporter);
            // Emptied after each round, so that the second call does not run the first one's
            // registrations again.
            benchmark::ClearRegisteredBenchmarks();
            reporter.printRatio("BM_UnsentCount", "BM_BareCount");
            reporter.printRatio("BM_BatchRead", "BM_BareCount");
        };
        // Drops the page runs, which are over by now; otherwise the first round would repeat them.
        benchmark::ClearRegisteredBenchmarks();
        // The order matters: the first round needs no unsent rows, and the second starts from that
        // state, so its unsent rows are just those marked here.
        everyRowInStep();
        uploadReads("every row in step");
        tenThousandUnsent();
        uploadReads("10 000 stock movements unsent");
    }});
}
