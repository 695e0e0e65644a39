#include <benchmark/benchmark.h>

#include <QApplication>

#include "AccountBench.h"
#include "BareSelect.h"
#include "PreviewBench.h"
#include "kit/print/PrintJob.h"
#include "kit/print/PrintLayout.h"
#include "pages/print/ShippingLablePrint.h"

namespace {

// The first 1,000 sales, as the print centre's picker hands them over.
const char* kSales = "SELECT buy_sell_id FROM buy_sell WHERE seller_id = -1 AND remove = 0 ORDER BY buy_sell_id LIMIT 1000";
// The same invoices with their parties, read bare.
const char* kRows = "SELECT b.buy_sell_id, b.buyer_id, b.seller_id, p.name, p.phone, p.address, p.postal_code FROM buy_sell b "
                    "LEFT JOIN person p ON p.person_id = b.buyer_id "
                    "WHERE b.buy_sell_id IN (SELECT buy_sell_id FROM buy_sell WHERE seller_id = -1 AND remove = 0 "
                    "ORDER BY buy_sell_id LIMIT 1000)";

QList<qint64>& ids()
{
    static QList<qint64> all;
    return all;
}

bool readIds()
{
    for (const QVariantList& row : DB::queryLists(QString::fromLatin1(kSales)))
        ids() << row.value(0).toLongLong();
    return ids().size() == 1000;
}

void BM_BareRows(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bareSelect(kRows, {}));
}

// What the page builds on its worker before the PDF: the parties read, the blocks made and laid out.
void BM_ShippingLayout(benchmark::State& state)
{
    qsizetype pages = 0;
    for (auto _ : state)
        pages = PrintLayout::pages(ShippingLablePrint::getPdf(ids(), {})).pages.size();
    state.counters["pages"] = double(pages);
}

// The same with the PDF written.
void BM_ShippingPdf(benchmark::State& state)
{
    qint64 bytes = 0;
    for (auto _ : state)
        bytes = PrintJob::make(ShippingLablePrint::getPdf(ids(), {})).pdf.size();
    state.counters["pdf_mb"] = double(bytes) / (1024 * 1024);
}

// The same until the print page's preview has drawn its first page.
void BM_ShippingPreview(benchmark::State& state)
{
    for (auto _ : state) {
        if (!firstPageDrawn(ShippingLablePrint::getPdf(ids(), {})))
            state.SkipWithError("no page drawn");
    }
}

BENCHMARK(BM_BareRows)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ShippingLayout)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ShippingPdf)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ShippingPreview)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return runAccountBench<QApplication>(
        argc, argv,
        {.account = {.products = 100, .advancedProducts = 0, .persons = 5000, .invoices = 5000, .movements = 5000,
                     .payments = 10, .returns = 1, .fundMoves = 1},
         .prepare = readIds,
         .ratios =
             [](const RatioReporter& reporter) {
                 reporter.printRatio("BM_ShippingLayout", "BM_BareRows", " (1,000 postal labels read, made and laid out on A5)");
                 reporter.printRatio("BM_ShippingPdf", "BM_BareRows", " (the same with the PDF written)");
                 reporter.printRatio("BM_ShippingPreview", "BM_BareRows", " (the same until the preview's first page is drawn)");
             }});
}
