#include <benchmark/benchmark.h>

#include <QApplication>

#include <algorithm>

#include "AccountBench.h"
#include "BareSelect.h"
#include "PreviewBench.h"
#include "data/product/Product.h"
#include "kit/print/PrintJob.h"
#include "kit/print/PrintLayout.h"
#include "pages/print/LablePrint.h"

namespace {

const char* kRows = "SELECT product_id, name, bar_code, sell_price FROM product";

// Every product of the account, as the print centre hands them over.
QStringList& keys()
{
    static QStringList all;
    return all;
}

bool readKeys()
{
    for (const QVariantList& row : DB::queryLists(QStringLiteral("SELECT product_id FROM product ORDER BY product_id")))
        keys() << Product::productKey(row.value(0).toLongLong());
    return !keys().isEmpty();
}

// A roll of narrow labels: one page, so the layout is all there is beside the reads.
MyPaper roll()
{
    MyPaper paper;
    paper.paper_type = QStringLiteral("8cm");
    paper.lable_width = 70;
    paper.lable_height = 40;
    return paper;
}

void BM_BareRows(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bareSelect(kRows, {}));
}

// What the page builds on its worker before the PDF: the rows read, the cells made and laid out.
void BM_LableLayout(benchmark::State& state)
{
    qint64 texts = 0;
    for (auto _ : state) {
        const PrintPages pages = PrintLayout::pages(LablePrint::getPdf(roll(), keys(), QStringLiteral("تومان")));
        // Counted in place: copying the items out would time the count, not the layout.
        texts = 0;
        for (const PrintPage& page : pages.pages)
            texts += std::count_if(page.items.begin(), page.items.end(),
                                   [](const PrintItem& item) { return item.kind == PrintItem::Kind::Text; });
    }
    state.counters["texts"] = double(texts);
}

// The same on the default template's A4 sheets, with the PDF written.
void BM_LablePdf(benchmark::State& state)
{
    qint64 bytes = 0;
    qsizetype pages = 0;
    for (auto _ : state) {
        const PrintOutput output = PrintJob::make(LablePrint::getPdf(MyPaper{}, keys(), QStringLiteral("تومان")));
        bytes = output.pdf.size();
        pages = output.pages.pages.size();
    }
    state.counters["pdf_mb"] = double(bytes) / (1024 * 1024);
    state.counters["pages"] = double(pages);
}

// The same until the print page's preview has drawn its first page.
void BM_LablePreview(benchmark::State& state)
{
    for (auto _ : state) {
        if (!firstPageDrawn(LablePrint::getPdf(MyPaper{}, keys(), QStringLiteral("تومان"))))
            state.SkipWithError("no page drawn");
    }
}

BENCHMARK(BM_BareRows)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_LableLayout)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LablePdf)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LablePreview)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return runAccountBench<QApplication>(
        argc, argv,
        {.account = {.products = 20000, .advancedProducts = 0, .persons = 10, .invoices = 10, .movements = 10, .payments = 10,
                     .returns = 1, .fundMoves = 1},
         .prepare = readKeys,
         .ratios =
             [](const RatioReporter& reporter) {
                 reporter.printRatio("BM_LableLayout", "BM_BareRows", " (20,000 labels read, made and laid out on a roll)");
                 reporter.printRatio("BM_LablePdf", "BM_BareRows", " (the same on A4 sheets with the PDF written)");
                 reporter.printRatio("BM_LablePreview", "BM_BareRows", " (the same until the preview's first page is drawn)");
             }});
}
