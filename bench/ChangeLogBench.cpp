/*
 * Compares ChangeLog::read with plain selects over the same tables, once for every user and once
 * for a single staff member. kReads is the shared list: bareReads turns each entry into a SELECT,
 * and giveBookkeeping walks it to fill the times and user names, so it has to run as the
 * preparation before the benchmarks. Both sides report a row counter, which lets their results be
 * compared.
 */
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <string>
#include <vector>

#include "AccountBench.h"
#include "BareSelect.h"
#include "data/DB.h"
#include "data/DBHelper.h"
#include "data/G.h"
#include "data/report/ChangeLog.h"

namespace {

// A staff member who inserted about a tenth of the records and last changed a few more.
const QString kClerk = QStringLiteral("clerk");

struct Read {
    const char* table;
    const char* columns;
    bool document;
    const char* fundType;   // empty: any
};

// The log's reads in their order, with the columns it takes.
const Read kReads[] = {
    {"person", "name", false, ""},
    {"buy_sell", "buyer_id, seller_id", true, ""},
    {"pay_recive", "payer_id, receiver_id", true, ""},
    {"product", "name", false, ""},
    {"sku", "name", false, ""},
    {"in_out", "name, input, product_id, sku_id", true, ""},
    {"cost", "name", true, ""},
    {"cheque", "amount, payer_id", true, ""},
    {"fund_acc", "name", false, "1"},
    {"fund_acc", "name", false, "2"},
    {"deposit", "fund_acc_id", true, ""},
    {"withdrawal", "fund_acc_id", true, ""},
    {"back_buy_sell", "buyer_id, seller_id", true, ""},
};

// The same rows read bare; the user's name written into the text, the year bound as ?1.
std::vector<std::string> bareReads(bool staff)
{
    std::vector<std::string> reads;
    for (const Read& read : kReads) {
        // The id column is named after its table: person gives person_id, fund_acc gives
        // fund_acc_id.
        std::string sql = std::string("SELECT ") + read.table + "_id, remove, insert_time_milli, update_time_milli, " + read.columns
                          + " FROM " + read.table;
        std::vector<std::string> conditions;
        // Tests the first character, so an empty string adds no condition and "1" adds type = 1.
        if (*read.fundType != 0)
            conditions.push_back(std::string("type = ") + read.fundType);
        // The parentheses keep the OR together when AND joins it to other conditions. The name
        // repeats kClerk and the one giveBookkeeping writes, so the three must change together.
        if (staff)
            conditions.emplace_back("(insert_by_user = 'clerk' OR update_by_user = 'clerk')");
        if (read.document)
            conditions.emplace_back("year = ?1");
        // The first condition opens with WHERE and later ones with AND: cost for staff ends in
        // WHERE (insert_by_user = 'clerk' OR update_by_user = 'clerk') AND year = ?1.
        for (std::size_t i = 0; i < conditions.size(); ++i)
            sql += (i == 0 ? " WHERE " : " AND ") + conditions.at(i);
        reads.push_back(std::move(sql));
    }
    return reads;
}

void bare(benchmark::State& state, bool staff)
{
    const std::vector<std::string> reads = bareReads(staff);
    qint64 rows = 0;
    for (auto _ : state) {
        // Reset each iteration, so the counter shows the rows of one pass over the tables and not
        // a total that grows with the iteration count.
        rows = 0;
        for (const std::string& sql : reads)
            rows += bareSelect(sql.c_str(), {G::year()});
    }
    state.counters["rows"] = double(rows);
}

void read(benchmark::State& state, const QString& user)
{
    qint64 rows = 0;
    for (auto _ : state) {
        const ChangeLoad log = ChangeLog::read(user, {}, QStringLiteral("تومان"));
        rows = log.rows.size();
        benchmark::DoNotOptimize(log.rows.data());
    }
    state.counters["rows"] = double(rows);
}

void BM_EveryUserBare(benchmark::State& state) { bare(state, false); }
void BM_EveryUserRead(benchmark::State& state) { read(state, {}); }
void BM_StaffBare(benchmark::State& state) { bare(state, true); }
void BM_StaffRead(benchmark::State& state) { read(state, kClerk); }

BENCHMARK(BM_EveryUserBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EveryUserRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StaffBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StaffRead)->Unit(benchmark::kMillisecond);

// The generated rows carry neither times nor a last editor: each gets them, a third edited,
// a tenth inserted by the clerk and a few more last changed by the clerk.
bool giveBookkeeping()
{
    for (const Read& read : kReads) {
        // Of the ids 1 to 20, 5, 10 and 20 get the clerk as last editor, and 10 and 20 also as
        // inserter. Id 9 gets equal times, id 10 an update time 1 ms after its insert time. The
        // blank after each modulo sign keeps arg() from taking it for a place marker. fund_acc,
        // listed twice, gets the same values twice.
        const QString sql = QStringLiteral(
                                "UPDATE %1 SET insert_time_milli = 1700000000000 + id, update_time_milli = 1700000000000 + id "
                                "+ id % 3, insert_by_user = CASE WHEN id % 10 = 0 THEN 'clerk' ELSE 'bench' END, "
                                "update_by_user = CASE WHEN id % 20 = 5 OR id % 10 = 0 THEN 'clerk' ELSE 'bench' END")
                                .arg(QLatin1String(read.table));
        if (!DB::exec(sql))
            return false;
    }
    DBHelper::analyze();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    return runAccountBench<QCoreApplication>(argc, argv,
                                             {.prepare = giveBookkeeping,
                                              .ratios =
                                                  [](const RatioReporter& reporter) {
                                                      reporter.printRatio("BM_EveryUserRead", "BM_EveryUserBare", " (at most 3)");
                                                      reporter.printRatio("BM_StaffRead", "BM_StaffBare", " (at most 3)");
                                                  }});
}
