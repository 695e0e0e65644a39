#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QHash>
#include <QSet>

#include <sqlite3.h>

#include "AccountBench.h"
#include "data/DB.h"
#include "data/online/OnlineProductSave.h"
#include "data/product/Product.h"

namespace {

// Every live simple product whose position has the parity of `turn`, so that two turns
// in a row flip every simple product's mark: the heaviest pass there is.
QStringList everyOther(int turn)
{
    QStringList keys;
    int at = 0;
    for (const QVariantList& row : DB::queryLists(QStringLiteral(
             "SELECT product_id FROM product WHERE remove = 0 AND is_advanced_product = 0 ORDER BY id")))
        if (at++ % 2 == turn % 2)
            keys << Product::productKey(row.at(0).toLongLong());
    return keys;
}

// The same reads and the same updates as SQLite statements in one transaction, with none
// of the row bookkeeping the program does: what the pass is set against.
qint64 bareFlip(const QSet<QString>& chosen)
{
    sqlite3* db = DB::db();
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt* read = nullptr;
    sqlite3_prepare_v2(db, "SELECT product_id, is_online, is_advanced_product FROM product WHERE remove = 0", -1, &read, nullptr);
    QHash<qint64, int> changes;
    while (sqlite3_step(read) == SQLITE_ROW) {
        const qint64 id = sqlite3_column_int64(read, 0);
        const int online = sqlite3_column_int(read, 1);
        const bool on = chosen.contains(Product::productKey(id));
        if (on && online == 0)
            changes.insert(id, 1);
        else if (!on && online == 1 && sqlite3_column_int(read, 2) == 0)
            changes.insert(id, 0);
    }
    sqlite3_finalize(read);
    sqlite3_prepare_v2(db, "SELECT sku_id, is_online FROM sku WHERE remove = 0", -1, &read, nullptr);
    while (sqlite3_step(read) == SQLITE_ROW)
        benchmark::DoNotOptimize(sqlite3_column_int(read, 1));
    sqlite3_finalize(read);
    sqlite3_stmt* write = nullptr;
    sqlite3_prepare_v2(db, "UPDATE product SET is_online = ?1, update_time_milli = ?2, send_to_server = 0 WHERE product_id = ?3", -1,
                       &write, nullptr);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        sqlite3_bind_int(write, 1, it.value());
        sqlite3_bind_int64(write, 2, now);
        sqlite3_bind_int64(write, 3, it.key());
        sqlite3_step(write);
        sqlite3_reset(write);
    }
    sqlite3_finalize(write);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    return changes.size();
}

qint64 bare(const QStringList& keys)
{
    return bareFlip(QSet<QString>(keys.begin(), keys.end()));
}

qint64 pass(const QStringList& keys)
{
    return OnlineProductSave::save(keys).id;
}

// Every simple product's mark flipped at each run.
void flipAll(benchmark::State& state, qint64 (*run)(const QStringList&))
{
    const QStringList turns[2] = {everyOther(0), everyOther(1)};
    int turn = 0;
    qint64 written = 0;
    for (auto _ : state)
        written = run(turns[turn++ % 2]);
    state.counters["rows"] = double(written);
}

// The everyday pass: the picker hands back what is online with one product more or less.
void changeOne(benchmark::State& state, qint64 (*run)(const QStringList&))
{
    QStringList keys = OnlineProductSave::selection();
    const QString extra = everyOther(0).value(0);
    int turn = 0;
    qint64 written = 0;
    for (auto _ : state) {
        if (turn++ % 2 == 0)
            keys.removeOne(extra);
        else
            keys.append(extra);
        written = run(keys);
    }
    state.counters["rows"] = double(written);
}

void BM_FlipBare(benchmark::State& state)
{
    flipAll(state, bare);
}

void BM_FlipPass(benchmark::State& state)
{
    flipAll(state, pass);
}

void BM_OneBare(benchmark::State& state)
{
    changeOne(state, bare);
}

void BM_OnePass(benchmark::State& state)
{
    changeOne(state, pass);
}

BENCHMARK(BM_FlipBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlipPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OnePass)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Only the products matter here: a small history keeps the generation short.
    return runAccountBench<QCoreApplication>(
        argc, argv,
        {.account = {.persons = 100, .invoices = 100, .movements = 1000, .payments = 100, .returns = 10, .fundMoves = 10},
         .ratios =
             [](const RatioReporter& reporter) {
                 reporter.printRatio("BM_FlipPass", "BM_FlipBare", " (at most 3)");
                 reporter.printRatio("BM_OnePass", "BM_OneBare", " (at most 3)");
             }});
}
