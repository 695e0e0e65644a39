/*
 * Measures how long the product list and the price change take beside plain SQLite statements on
 * the same tables. Each measured path has a bare counterpart, selects for the loads and the search
 * and prepared updates for the save, and main prints the ratio of each pair. Setup that should not
 * count is done before the timing loop or while timing is paused. The two write benchmarks change
 * stored prices and come last in the registration.
 */
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include "BareSelect.h"
#include "PageBench.h"
#include "kit/list/RowsModel.h"
#include "pages/product/ProductListLoader.h"
#include "pages/product/ProductPriceChange.h"

namespace {

// What the product list reads: the live products, the stock table and the SKUs' texts.
void bareListRead()
{
    benchmark::DoNotOptimize(bareSelect("SELECT product_id, name, type, main_group, sub_group, is_advanced_product, unit, "
                                        "unit_sub, zarib, buy_price, sell_price, sell_price2, bar_code, product_code, "
                                        "update_time_milli, info, invoice_info, insert_by_user, tags FROM product "
                                        "WHERE remove = 0 AND archive = 0 ORDER BY id DESC",
                                        {}));
}

void BM_SelectLiveProducts(benchmark::State& state)
{
    for (auto _ : state)
        bareListRead();
}

// The same and the stock table the one summary is made from.
void BM_SelectProductsAndStock(benchmark::State& state)
{
    for (auto _ : state) {
        bareListRead();
        benchmark::DoNotOptimize(bareSelect("SELECT product_id, store_id, input, output, sub_input, sub_output "
                                            "FROM inventory ORDER BY product_id, id",
                                            {}));
    }
}

void BM_ListLoad(benchmark::State& state)
{
    const ProductListRights rights;
    for (auto _ : state)
        benchmark::DoNotOptimize(ProductListLoader::load(1, rights));
}

// One search run over the loaded products, in memory.
void BM_ListSearch(benchmark::State& state)
{
    // As the page narrows them: nothing filtered, every kind.
    RowsModel<Product_i> rows({.score = &ProductListLoader::score,
                               .keep = [](const Product_i& product) { return ProductListLoader::keeps(product, {}, -1); }});
    // Loaded before the loop, so the reported time holds the search alone and none of the database
    // read.
    rows.setRows(ProductListLoader::load(1, {}));
    for (auto _ : state) {
        rows.setSearch(QStringLiteral("product 12"));
        benchmark::DoNotOptimize(rows.shown());
    }
}

// Archived products are included here, unlike in the list's select, which also asks for archive =
// 0.
const char* const kPriceRows = "SELECT product_id, name, is_advanced_product, buy_price, sell_price, sell_price2, "
                               "buy_price_sub, sell_price_sub, sell_price_sub2, zarib, unit, unit_sub FROM product "
                               "WHERE remove = 0 ORDER BY id";
const char* const kSkuPriceRows = "SELECT sku_id, product_id, name, buy_price, sell_price, sell_price2 FROM sku "
                                  "WHERE remove = 0 ORDER BY id";

void BM_SelectPriceRows(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(bareSelect(kPriceRows, {}));
        benchmark::DoNotOptimize(bareSelect(kSkuPriceRows, {}));
    }
}

void BM_LoadPriceRows(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ProductPriceChange::loadProducts());
}

// Every buy price moved by 1 in one transaction, up and down by turns, so each run writes.
void BM_UpdateAllPrices(benchmark::State& state)
{
    // Read once, before timing: every turn computes from these prices, not from what the last turn
    // wrote. A buy price of 100 becomes 101, 99, 101, 99 over the four iterations, so no turn
    // writes the value already stored.
    const QList<PriceRow> rows = ProductPriceChange::loadProducts();
    int turn = 0;
    for (auto _ : state) {
        // One transaction around the loop makes SQLite commit once per turn; without it each
        // UPDATE would commit on its own.
        sqlite3_exec(DB::db(), "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* product = nullptr;
        sqlite3_stmt* sku = nullptr;
        sqlite3_prepare_v2(DB::db(), "UPDATE product SET buy_price = ?, send_to_server = 0 WHERE product_id = ?", -1, &product, nullptr);
        sqlite3_prepare_v2(DB::db(), "UPDATE sku SET buy_price = ?, send_to_server = 0 WHERE sku_id = ?", -1, &sku, nullptr);
        const double step = turn++ % 2 == 0 ? 1 : -1;
        for (const PriceRow& row : rows) {
            // A positive sku_id marks a row priced by its SKU; the other rows are written to the
            // product table. The id bound below follows the same test.
            sqlite3_stmt* statement = row.sku_id > 0 ? sku : product;
            // SQLITE_TRANSIENT makes SQLite copy the text at once, which is needed because the
            // QByteArray is gone when this statement ends.
            sqlite3_bind_text(statement, 1, QByteArray::number(row.buy_price + step).constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(statement, 2, row.sku_id > 0 ? row.sku_id : row.product_id);
            sqlite3_step(statement);
            // A stepped statement must be reset before new values can be bound to it for the next
            // row.
            sqlite3_reset(statement);
        }
        sqlite3_finalize(product);
        sqlite3_finalize(sku);
        sqlite3_exec(DB::db(), "COMMIT", nullptr, nullptr, nullptr);
    }
}

void BM_SaveAllPrices(benchmark::State& state)
{
    int turn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Read anew each turn, since the previous save changed the prices, and with the timer
        // stopped so that only saveList counts.
        const QList<PriceRow> rows = ProductPriceChange::loadProducts();
        const PriceRule rule{.kind = 1, .direction = turn++ % 2, .amount = QStringLiteral("1")};
        state.ResumeTiming();
        benchmark::DoNotOptimize(ProductPriceChange::saveList(rows, rule));
    }
}

BENCHMARK(BM_SelectLiveProducts)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SelectProductsAndStock)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ListLoad)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ListSearch)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SelectPriceRows)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_LoadPriceRows)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_UpdateAllPrices)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_SaveAllPrices)->Unit(benchmark::kMillisecond)->Iterations(4);

} // namespace

int main(int argc, char** argv)
{
    return runPageBench(argc, argv, [](const RatioReporter& reporter) {
        // The measured function is named first and its bare counterpart second; the strings repeat
        // the registered function names, so rename both together.
        reporter.printRatio("BM_ListLoad", "BM_SelectLiveProducts");
        reporter.printRatio("BM_ListLoad", "BM_SelectProductsAndStock", " (against the products and the stock table)");
        reporter.printRatio("BM_ListSearch", "BM_SelectLiveProducts", " (a search, in memory)");
        reporter.printRatio("BM_LoadPriceRows", "BM_SelectPriceRows");
        reporter.printRatio("BM_SaveAllPrices", "BM_UpdateAllPrices", " (every price changed)");
    });
}
