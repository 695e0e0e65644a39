#include "kit/print/PrintJob.h"

#include <QCoreApplication>
#include <QPointer>

#include "core/Common.h"
#include "data/DBWorker.h"
#include "kit/print/PrintLayout.h"
#include "kit/print/PrintPainter.h"

void PrintJob::run(QObject* context, std::function<PrintDocument()> build, std::function<void(PrintOutput)> done)
{
    Common::wait(nullptr, QString(), {.canselable = false});
    const QPointer<QObject> receiver(context);
    // The overlay goes down even when the page went first, so the continuation hangs on the application.
    DBWorker::run<PrintOutput>([build = std::move(build)] { return make(build()); }, PrintOutput{})
        .then(qApp, [receiver, done = std::move(done)](PrintOutput output) {
            Common::dismissWait();
            if (receiver != nullptr)
                done(std::move(output));
        });
}

PrintOutput PrintJob::make(const PrintDocument& document)
{
    PrintOutput output;
    output.pages = PrintLayout::pages(document);
    output.pdf = PrintPainter::pdf(output.pages, document.title);
    return output;
}
