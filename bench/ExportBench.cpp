/*
 * Times the writing of a stock movement list to an XLSX file of up to 100,000 rows and a PDF of up
 * to 5,000, each beside the bare select with the same limit. main creates the temporary directory
 * and points out at it, then the preparation installs the fonts and fills the two row lists
 * through listOf. The lists are built once, so a write's time holds neither the query nor the
 * number formatting.
 */
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>

#include "AccountBench.h"
#include "BareSelect.h"
#include "core/Test.h"
#include "data/DB.h"
#include "data/Formater.h"
#include "kit/AppFonts.h"
#include "kit/excel/ExportFile.h"
#include "kit/excel/PdfLayout.h"
#include "kit/excel/PdfPainter.h"
#include "kit/excel/XlsxExport.h"

namespace {

// The stock movements as a report lists them: product, date, input, output, price.
const char* const kRows = "SELECT p.name, io.date_time, io.input, io.output, io.price FROM in_out io "
                          "JOIN product p ON p.product_id = io.product_id ORDER BY io.id LIMIT ?";
const QList<int> kColumns = {0, 1, 2, 3, 4};

// Borrowed from main, whose QTemporaryDir outlives the run and deletes the files when it goes out
// of scope.
QTemporaryDir* out = nullptr;
QList<ExcelRow> rows100k;
QList<ExcelRow> rows5k;

QList<ExcelRow> listOf(int limit)
{
    // One row exists from the start for the headings, so a limit of 5000 yields up to 5001 rows.
    QList<ExcelRow> rows(1);
    for (const char* heading : {"کالا", "تاریخ", "ورودی", "خروجی", "قیمت (تومان)"})
        rows[0].add(QString::fromUtf8(heading));
    for (const QVariantList& values : DB::queryLists(QString::fromLatin1(kRows), {limit})) {
        ExcelRow row;
        row.add(values.value(0).toString());
        row.add(values.value(1).toString());
        // Input, output and price go from text to double and back to formatted text; name and date
        // are taken as they are.
        for (int column = 2; column < 5; ++column)
            row.add(Formater::formater(Test::tDouble(values.value(column).toString())));
        rows.append(row);
    }
    return rows;
}

void BM_Select100k(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bareSelect(kRows, {100000}));
}

void BM_WriteXlsx100k(benchmark::State& state)
{
    const QString path = out->filePath(QStringLiteral("list.xlsx"));
    for (auto _ : state)
        benchmark::DoNotOptimize(XlsxExport::write(rows100k, kColumns, path, 2));
}

void BM_Select5k(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bareSelect(kRows, {5000}));
}

void BM_WritePdf5k(benchmark::State& state)
{
    const QString path = out->filePath(QStringLiteral("list.pdf"));
    const PdfLayoutOptions options{.title = QStringLiteral("گردش کالا"), .dateTime = QStringLiteral("1403/05/12 - 14:30:05")};
    qsizetype pages = 0;
    for (auto _ : state) {
        // Layout and painting are both inside the loop, so the reported time covers the two steps.
        const PdfLayout layout = PdfLayout::build(rows5k, kColumns, options);
        benchmark::DoNotOptimize(ExportFile::save(path, [&](QIODevice& device) {
            return PdfPainter::paint(layout, device, options.title);
        }));
        // Overwritten each time: the counter shows the pages of one document, not the sum over the
        // three iterations.
        pages = layout.pages.size();
    }
    state.counters["pages"] = double(pages);
}

BENCHMARK(BM_Select100k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteXlsx100k)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Select5k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WritePdf5k)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir files;
    out = &files;
    // Qt's fonts and painting need a QGuiApplication; a QCoreApplication would not do.
    return runAccountBench<QGuiApplication>(argc, argv,
                                            {.prepare =
                                                 [] {
                                                     AppFonts::install();
                                                     rows100k = listOf(100000);
                                                     rows5k = listOf(5000);
                                                     return true;
                                                 },
                                             .ratios =
                                                 [](const RatioReporter& reporter) {
                                                     reporter.printRatio("BM_WriteXlsx100k", "BM_Select100k");
                                                     reporter.printRatio("BM_WritePdf5k", "BM_Select5k");
                                                 }});
}
