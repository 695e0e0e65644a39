/*
 * Times an invoice's print preview, from model load to finished PDF, against a bare read of the
 * same lines. addLongInvoice is the prepare step and writes the one invoice that both benchmarks
 * address through kInvoice. BM_PrintInvoice drives the asynchronous model through settle, and main
 * sets its time against BM_SelectLines.
 */
#include <benchmark/benchmark.h>

#include <QApplication>

#include "AccountBench.h"
#include "BareSelect.h"
#include "data/DB.h"
#include "data/G.h"
#include "pages/print/InvoicePrintModel.h"

namespace {

// One sale of 2,000 lines (about 60 A4 pages), each naming a product of the account.
constexpr qint64 kInvoice = 900000001;

// The header row goes in first, and no lines are tried when it fails. Line ids are kInvoice plus
// the product's id, so they stay distinct. Product 5 gives id 900000006, fee 1005, off 2 and
// output 2.
bool addLongInvoice()
{
    if (!DB::exec("INSERT INTO buy_sell (buy_sell_id, buyer_id, seller_id, amount, invoice_number, date_time, remove, year) "
                  "VALUES (?, (SELECT MIN(person_id) FROM person), -1, 0, 1, '1403/02/15 - 10:20:00', 0, ?)",
                  {kInvoice, G::year()}))
        return false;
    return DB::exec("INSERT INTO in_out (in_out_id, buy_sell_id, product_id, invoice_row_id, fee, off, tax, output, remove, year) "
                    "SELECT ? + product_id, ?, product_id, row_number() OVER (ORDER BY product_id), 1000 + product_id % 7, "
                    "product_id % 3, 0, 1 + product_id % 4, 0, ? FROM product WHERE remove = 0 ORDER BY product_id LIMIT 2000",
                    {kInvoice, kInvoice, G::year()});
}

// The lines with their items' names, stepped through bare.
void BM_SelectLines(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bareSelect(
            "SELECT io.product_id, io.fee, io.off, io.tax, io.output, io.unit, io.name, p.name, p.product_code, p.unit "
            "FROM in_out io LEFT JOIN product p ON p.product_id = io.product_id "
            "WHERE io.remove = 0 AND io.buy_sell_id = ? ORDER BY io.invoice_row_id",
            {kInvoice}));
}

// Turns the event loop until the future is finished, since a blocking wait would hold up events
// queued to this thread. A void future is only waited for and yields no value.
template <typename T>
T settle(const QFuture<T>& future)
{
    while (!future.isFinished())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if constexpr (!std::is_void_v<T>)
        return future.result();
}

// What the print page does for a preview: the model loads, lays the invoice out on A4 and
// writes its PDF.
void BM_PrintInvoice(benchmark::State& state)
{
    qint64 bytes = 0;
    for (auto _ : state) {
        // A new model at each run keeps the load within the measured time.
        InvoicePrintModel model({.buySellId = kInvoice});
        settle(model.ready());
        // The PDF is asked for only once ready() has finished.
        bytes = settle(model.getLargeInvoice()).size();
    }
    state.counters["pdf_kb"] = double(bytes) / 1024;
}

BENCHMARK(BM_SelectLines)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_PrintInvoice)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return runAccountBench<QApplication>(
        argc, argv,
        {.account = {.products = 3000, .advancedProducts = 50, .persons = 500, .invoices = 2000, .movements = 5000},
         .prepare = addLongInvoice,
         .ratios =
             [](const RatioReporter& reporter) {
                 reporter.printRatio("BM_PrintInvoice", "BM_SelectLines",
                                     " (load, A4 layout and PDF of 2,000 lines, against their bare read)");
             }});
}
