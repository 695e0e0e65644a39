/*
 * Compares downloading a shop's whole sync data page by page with a plain walk over the same rows.
 * main has generate fill a database in a temporary directory with a million rows and leave the
 * context, the download object and the caller in the global shop. Both benchmarks read only
 * through that global, so generate has to finish before the benchmarks are run. Afterwards the
 * reporter prints the ratio of the two timings, and main takes the objects and the directory down
 * again.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "RatioReporter.h"
#include "ServerContext.h"
#include "ServerTransaction.h"
#include "SyncDownload.h"
#include "SyncTables.h"

namespace {

constexpr int kRows = 1000000;

// download is built from a reference to *context, so it is declared after it: members are
// destroyed in reverse order, which ends the user before what it uses.
struct Shop {
    std::string dir;
    std::unique_ptr<refserver::ServerContext> context;
    std::unique_ptr<refserver::SyncDownload> download;
    refserver::Caller caller;
};

Shop* shop = nullptr;

// One shop's rows, spread over the tables as a busy shop's are (mostly stock movements and
// invoices), each a typical uploaded row of about 400 bytes.
void generate()
{
    // mkdtemp replaces the X's in place, so it needs the writable buffer, and from then on pattern
    // holds the real directory name.
    std::string pattern = (std::filesystem::temp_directory_path() / "fendrel-sync-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        std::abort();
    shop = new Shop{.dir = pattern};
    shop->context = std::make_unique<refserver::ServerContext>(refserver::ServerConfig{.dataDir = pattern, .passwordIterations = 1});
    refserver::ServerContext& context = *shop->context;
    // Held to the end of the function. The transaction is declared later and so ends before the
    // lock is given back.
    const auto lock = context.db.lock();
    const refserver::UserRecord owner = *context.accounts.createOwner({.userName = "bench_owner", .password = "12345"});
    shop->caller = {.user = owner, .shop = *context.accounts.shop(owner.shopId)};
    shop->download = std::make_unique<refserver::SyncDownload>(context);

    const int inOut = *refserver::SyncTables::index("in_out");
    const int buySell = *refserver::SyncTables::index("buy_sell");
    refserver::ServerTransaction transaction(context.db);
    const refserver::SyncStore::Batch batch(context.sync, shop->caller.shop.id, kRows);
    for (int i = 0; i < kRows; ++i) {
        // Digits 0 to 5 give 60% of the rows to in_out, 6 and 7 give 20% to buy_sell. The rest,
        // where i ends in 8 or 9, spread over ten indexes: 8, 9, 18, 19, then 28 gives 3, 29 gives
        // 4, up to 49, which gives 24, and 58 starts again at 8.
        const int table = i % 10 < 6 ? inOut : i % 10 < 8 ? buySell : i % 25;
        // Ids run from 1000 to 1000999 without a repeat, so each put has an id of its own and the
        // reading side can expect exactly kRows rows.
        const std::string id = std::to_string(1000 + i);
        const std::string data = R"({"local_id":")" + id + R"(","product_id":"48213","sku_id":"0","store_id":"1",)"
                               R"("buy_sell_id":"91823","person_id":"2231","name":"کالای نمونه شماره )" + id
                               + R"(","input":"0","output":"3","fee":"125000","price":"375000","off":"0",)"
                                 R"("date_time":"1403/05/12 - 10:22:31","info":"","remove":"0","year":"0",)"
                                 R"("update_time_milli":"1723456789012","insert_time_milli":"1723456789012"})";
        context.sync.put(batch, shop->caller.shop.id, table, id, 1000 + i, "0", "1723456789012", data);
    }
    transaction.commit();
}

// Every row of the shop, stepped through with nothing done to them.
void BM_SelectAllRows(benchmark::State& state)
{
    refserver::ServerContext& context = *shop->context;
    for (auto _ : state) {
        const auto lock = context.db.lock();
        refserver::Statement rows = context.db.query("SELECT data FROM sync_row WHERE shop_id = ?", shop->caller.shop.id);
        std::int64_t count = 0;
        while (rows.step()) {
            benchmark::DoNotOptimize(rows.text(0));
            ++count;
        }
        if (count != kRows)
            state.SkipWithError("rows missing");
    }
}

// The whole download of a never-synced device: every page, each reply written whole.
void BM_PageAllRows(benchmark::State& state)
{
    refserver::ServerContext& context = *shop->context;
    for (auto _ : state) {
        const auto lock = context.db.lock();
        size_t bytes = 0;
        for (int part = 0;; ++part) {
            const refserver::ActionReply reply = shop->download->page(shop->caller, "2022-01-01 00:00:00", std::to_string(part));
            bytes += reply.body.size();
            // The marker is matched as exact text, without a space after the colon. If the reply
            // were formatted otherwise, the loop would stop after part 0 and time a single page.
            if (reply.body.find("\"may_be_more_data\":1") == std::string::npos)
                break;
        }
        benchmark::DoNotOptimize(bytes);
    }
}

BENCHMARK(BM_SelectAllRows)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PageAllRows)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    generate();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("BM_PageAllRows", "BM_SelectAllRows", " (pages of 500 through the (shop, table, sequence) index)");
    // The download goes before the context it refers to, and both go before their data directory
    // is removed.
    shop->download.reset();
    shop->context.reset();
    std::filesystem::remove_all(shop->dir);
    delete shop;
    return 0;
}
