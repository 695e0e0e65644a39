#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "AccountBench.h"
#include "BareSelect.h"
#include "data/DB.h"
#include "data/G.h"
#include "data/lists/DocumentList.h"

namespace {

// The sales list's columns, as the list reads them, beside which its load is set.
const char* const kSalesRead = "SELECT buy_sell_id, buyer_id, amount, info, date_time, insert_by_user, pay, invoice_number, "
                               "send_status FROM buy_sell WHERE seller_id = -1 AND remove = 0 AND year = ?1";

DocumentKind sales()
{
    return *DocumentList::kind(QStringLiteral("sells"));
}

QList<DocumentRow> loadSales()
{
    return DocumentList::load(sales(), 2, QStringLiteral("bench"), Period{}, QStringLiteral("تومان"));
}

void BM_SalesBare(benchmark::State& state)
{
    qint64 rows = 0;
    for (auto _ : state)
        rows = bareSelect(kSalesRead, {G::year()});
    state.counters["rows"] = double(rows);
}

void BM_SalesLoad(benchmark::State& state)
{
    qint64 rows = 0;
    for (auto _ : state) {
        const QList<DocumentRow> loaded = loadSales();
        rows = loaded.size();
        benchmark::DoNotOptimize(loaded.data());
    }
    state.counters["rows"] = double(rows);
}

// One word of a party's name over every loaded sale.
void BM_SalesSearch(benchmark::State& state)
{
    const QList<DocumentRow> loaded = loadSales();
    const QString word = loaded.isEmpty() ? QString() : loaded.first().title.section(u' ', 0, 0);
    qint64 found = 0;
    for (auto _ : state)
        found = DocumentList::filter(loaded, word, {}).size();
    state.counters["found"] = double(found);
}

BENCHMARK(BM_SalesBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SalesLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SalesSearch)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runAccountBench<QCoreApplication>(
        argc, argv,
        {.prepare =
             [] {
                 giveInvoicesTotals();
                 return true;
             },
         .ratios =
             [](const RatioReporter& reporter) {
                 reporter.printRatio("BM_SalesLoad", "BM_SalesBare", " (at most 3)");
                 reporter.printRatio("BM_SalesSearch", "BM_SalesBare", " (at most 3)");
             }});
}
