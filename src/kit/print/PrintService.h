#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "kit/print/PageFormat.h"

class QPrinter;
class QWidget;

struct PrintServiceJob {
    QString name;                       // the job's name on the printer's queue
    QString fileName{};                 // the file suggested when printing to one, in the save folder
    std::optional<PageFormat> format{};  // the page suggested in the dialog; none: the printer's own
};

// The printing service of the platform: its print dialog, shown without blocking. The
// document is asked for only once the user confirms, then its pages are printed each at
// its own size, whatever page the dialog ended on.
class PrintService {
public:
    virtual ~PrintService() = default;

    // Shows the dialog for `printer` and `job`; `accepted` runs when the user confirms,
    // nothing when the dialog is cancelled.
    virtual void ask(const std::shared_ptr<QPrinter>& printer, const PrintServiceJob& job, QWidget* parent,
                     std::function<void()> accepted) = 0;

    // The service in use: the platform's print dialog unless another was installed (tests).
    static PrintService& current();
    // nullptr: the platform's dialog again.
    static void install(std::unique_ptr<PrintService> service);

    using Ready = std::function<void(const QByteArray& pdf)>;
    // Makes the whole document and hands its PDF to `ready`; a renderer that can also hands
    // page 1 alone to `firstPage`, when one is given, ahead of the whole.
    using Document = std::function<void(Ready ready, Ready firstPage)>;
    // A whole print job: the printer set up for the job, the dialog, then `document`.
    static void print(QWidget* parent, const PrintServiceJob& job, Document document);
    // The pages of a PDF document on the printer, each at its own size; false when there
    // was nothing to print or the printer refused.
    static bool printPdf(QPrinter& printer, const QByteArray& pdf);
};
