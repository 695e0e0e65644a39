/*
 * Builds, lays out and paints a document through DBWorker, then delivers the PDF through the
 * application object, with a wait overlay up meanwhile. When a first-page callback is given, make
 * reports the finished layout before painting the whole, and page 1 is painted and sent ahead.
 * Both deliveries share one JobState, which takes the overlay down once and drops results whose
 * receiver is gone.
 */
#include "kit/print/PrintJob.h"

#include <QCoreApplication>
#include <QPointer>

#include "core/Common.h"
#include "data/DBWorker.h"
#include "kit/print/PrintLayout.h"
#include "kit/print/PrintPainter.h"

namespace {

// What the UI thread knows of one job; touched only there.
struct JobState {
    QPointer<QObject> receiver;
    std::function<void(const QByteArray&)> firstPage;
    bool overlayDown = false;

    // Called for the early page and again for the full result; the flag keeps the second call from
    // taking down an overlay raised in between.
    void dismiss()
    {
        if (!overlayDown)
            Common::dismissWait();
        overlayDown = true;
    }
};

} // namespace

void PrintJob::run(QObject* context, std::function<PrintDocument()> build, std::function<void(PrintOutput)> done,
                   std::function<void(const QByteArray& pdf)> firstPage)
{
    Common::wait(nullptr, QString(), {.canselable = false});
    auto state = std::make_shared<JobState>(JobState{.receiver = context, .firstPage = std::move(firstPage)});
    // Read before the work starts, so the worker need not look into the state.
    const bool early = bool(state->firstPage);
    // The overlay goes down even when the page went first, so the continuations hang on the application.
    DBWorker::run<PrintOutput>(
        [build = std::move(build), early, state] {
            const PrintDocument document = build();
            if (!early)
                return make(document);
            // Capturing document by reference is sound because make calls this function before it
            // returns.
            return make(document, [&document, state](const PrintPages& pages) {
                // A single page is already the whole document, so nothing is sent ahead.
                if (pages.pages.size() < 2)
                    return;
                // The capture paints page 1 here, in the worker; only the finished bytes are
                // queued to the application's thread.
                QMetaObject::invokeMethod(
                    qApp,
                    [state, pdf = PrintJob::firstPage(pages, document.title)] {
                        state->dismiss();
                        if (state->receiver != nullptr)
                            state->firstPage(pdf);
                    },
                    Qt::QueuedConnection);
            });
        },
        PrintOutput{})
        .then(qApp, [state, done = std::move(done)](PrintOutput output) {
            state->dismiss();
            if (state->receiver != nullptr)
                done(std::move(output));
        });
}

PrintOutput PrintJob::make(const PrintDocument& document, const std::function<void(const PrintPages&)>& laidOut)
{
    PrintOutput output;
    output.pages = PrintLayout::pages(document);
    // The layout is complete at this point and the full painting has not begun, which is what lets
    // page 1 go out early.
    if (laidOut)
        laidOut(output.pages);
    output.pdf = PrintPainter::pdf(output.pages, document.title);
    return output;
}

QByteArray PrintJob::firstPage(const PrintPages& pages, const QString& title)
{
    // first() needs a non-empty list, so a layout without pages gives empty bytes.
    if (pages.pages.isEmpty())
        return {};
    return PrintPainter::pdf(PrintPages{{pages.pages.first()}}, title);
}
