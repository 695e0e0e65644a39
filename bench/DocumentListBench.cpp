#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

#include "BareSelect.h"
#include "AccountBench.h"
#include "data/G.h"
#include "data/lists/DocumentList.h"
#include "kit/AnimatedIconButton.h"
#include "kit/AppFonts.h"
#include "kit/MyAppBar.h"
#include "pages/lists/ActivityLists.h"

namespace {

// The sales list's columns, as the list reads them, beside which its load is set.
const char* const kSalesRead = "SELECT buy_sell_id, buyer_id, amount, info, date_time, insert_by_user, pay, invoice_number, "
                               "send_status FROM buy_sell WHERE seller_id = -1 AND remove = 0 AND year = ?1";

DocumentLoad loadSales()
{
    return DocumentList::load(*DocumentList::kind(QStringLiteral("sells")), 2, QStringLiteral("bench"), Period{},
                              QStringLiteral("تومان"));
}

void BM_SalesBare(benchmark::State& state)
{
    qint64 rows = 0;
    for (auto _ : state)
        rows = bareSelect(kSalesRead, {G::year()});
    state.counters["rows"] = double(rows);
}

// The page opened on a window of the start size: the read on the worker, the rows handed to
// the model, the rows in view drawn.
void BM_SalesOpen(benchmark::State& state)
{
    qint64 rows = 0;
    for (auto _ : state) {
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        auto* page = new ActivityLists(QStringLiteral("sells"));
        column->addWidget(page);
        window.resize(800, 600);
        window.show();
        if (!QTest::qWaitFor([page] { return !page->loading(); }, 60'000))
            state.SkipWithError("the list was not read");
        QCoreApplication::processEvents();
        rows = page->arrayAll().size();
    }
    state.counters["rows"] = double(rows);
}

// One word of a party's name typed over every loaded sale, through the page's model: each
// search makes the rows' texts it scores.
void BM_SalesSearch(benchmark::State& state)
{
    const DocumentLoad read = loadSales();
    const DocumentList::StatusFilter statuses;
    const QString word = read.rows.isEmpty() ? QString() : read.texts.title(read.rows.first()).section(u' ', 0, 0);
    RowsModel<DocumentRow> model(ActivityLists::parts(read.texts, statuses));
    model.setRows(read.rows);
    for (auto _ : state)
        model.setSearch(word);
    state.counters["found"] = double(model.shown().size());
}

// The same word typed once the page has opened, as a user searches: when typing pauses, the
// page's model scores every row the open read and the page is drawn again. The open is not
// timed.
void BM_SalesSearchOpened(benchmark::State& state)
{
    qint64 found = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<QWidget>();
        auto* column = new QVBoxLayout(window.get());
        auto* page = new ActivityLists(QStringLiteral("sells"));
        column->addWidget(page);
        window->resize(800, 600);
        window->show();
        if (!QTest::qWaitFor([page] { return !page->loading(); }, 60'000))
            state.SkipWithError("the list was not read");
        QCoreApplication::processEvents();
        const QList<DocumentRow>& rows = page->arrayAll();
        const QString word = rows.isEmpty() ? QString() : page->texts().title(rows.first()).section(u' ', 0, 0);
        QTest::mouseClick(page->appBar()->searchButton(), Qt::LeftButton);
        QTest::keyClicks(page->appBar()->searchField(), word);
        state.ResumeTiming();
        page->filter();
        QCoreApplication::processEvents();
        found = page->arrayToShow().size();
        state.PauseTiming();
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["found"] = double(found);
}

BENCHMARK(BM_SalesBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SalesOpen)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_SalesSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SalesSearchOpened)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace

int main(int argc, char** argv)
{
    return runAccountBench<QApplication>(argc, argv,
                                         {.prepare =
                                              [] {
                                                  AppFonts::install();
                                                  giveInvoicesTotals();
                                                  return true;
                                              },
                                          .ratios =
                                              [](const RatioReporter& reporter) {
                                                  reporter.printRatio("BM_SalesOpen", "BM_SalesBare", " (at most 2)");
                                                  reporter.printRatio("BM_SalesSearch", "BM_SalesBare", " (at most 2)");
                                                  reporter.printRatio("BM_SalesSearchOpened", "BM_SalesBare", " (at most 2)");
                                              }});
}
