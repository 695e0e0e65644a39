#pragma once

#include <QByteArray>
#include <QObject>

#include <functional>

#include "kit/print/PrintDocument.h"
#include "kit/print/PrintPages.h"

struct PrintOutput {
    PrintPages pages;
    QByteArray pdf;  // empty when nothing could be written
};

// Builds a printed document away from the interface: `build` reads plain data from the
// database and makes the document on a DBWorker (its own connection); the worker lays it out
// and writes the PDF while the wait overlay is up. `done` gets the pages and bytes on the
// UI thread unless `context` is gone by then; an empty output when the worker could not
// open the database. With `firstPage`, page 1 of a document of more pages goes to it alone,
// as a PDF, as soon as the document is laid out, and the overlay goes down then: a long
// document is seen at once while the whole is still being written.
class PrintJob {
public:
    static void run(QObject* context, std::function<PrintDocument()> build, std::function<void(PrintOutput)> done,
                    std::function<void(const QByteArray& pdf)> firstPage = {});
    // The same work on the calling thread; `laidOut` sees the pages before the PDF is written.
    static PrintOutput make(const PrintDocument& document, const std::function<void(const PrintPages&)>& laidOut = {});
    // Page 1 of laid-out pages alone, drawn as in the whole document's PDF; empty when there is none.
    static QByteArray firstPage(const PrintPages& pages, const QString& title);
};
