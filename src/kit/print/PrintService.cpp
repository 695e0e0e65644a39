/*
 * Takes a print job from the dialog to the printer. print() sets up a printer and passes it to the
 * current service's ask(); on acceptance the document callback is called to make the PDF, and
 * printPdf() draws its pages as images. The platform's ask() returns before the user has answered,
 * so the callbacks hold the printer by shared pointer to keep it alive until the PDF arrives.
 */
#include "kit/print/PrintService.h"

#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QtDebug>

#include <algorithm>

#include "kit/FileDialogs.h"
#include "kit/MyNavi.h"
#include "kit/print/PrintPainter.h"
#include "kit/print/PrintRaster.h"

namespace {

// Enough for sharp print without holding a poster's worth of pixels per page.
constexpr int kMaxDpi = 300;

class PlatformPrintService : public PrintService {
public:
    void ask(const std::shared_ptr<QPrinter>& printer, const PrintServiceJob& job, QWidget* parent,
             std::function<void()> accepted) override
    {
        auto* dialog = new QPrintDialog(printer.get(), parent);
        // open() does not wait for the user, so the dialog lives on the heap and deletes itself
        // when closed.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        // Qt would offer the queue's name in the working folder; its own field is the only
        // way to offer another file without choosing printing to a file for the user.
        if (auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename")); file != nullptr && !job.fileName.isEmpty())
            file->setText(QDir(FileDialogs::saveFolder()).filePath(job.fileName));
        // The dialog holds the printer until it is gone.
        QObject::connect(dialog, &QDialog::accepted, dialog, [printer, accepted = std::move(accepted)] { accepted(); });
        MyNavi::giveBackAfter(dialog);
        dialog->open();
    }
};

std::unique_ptr<PrintService>& installed()
{
    static std::unique_ptr<PrintService> service;
    return service;
}

} // namespace

PrintService& PrintService::current()
{
    // Creates the platform's service on first use, and again after install() was given nullptr.
    if (installed() == nullptr)
        installed() = std::make_unique<PlatformPrintService>();
    return *installed();
}

void PrintService::install(std::unique_ptr<PrintService> service)
{
    // This destroys the service installed before, so a reference from current() must not be kept
    // across it.
    installed() = std::move(service);
}

void PrintService::print(QWidget* parent, const PrintServiceJob& job, Document document)
{
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(job.name);
    printer->setFullPage(true);
    // A format without bounds on both sides gives no page size to set, and the printer keeps its
    // own.
    if (job.format && job.format->boundedWidth() && job.format->boundedHeight())
        printer->setPageLayout(PrintPainter::pageLayout(QSizeF(job.format->width, job.format->height)));
    current().ask(printer, job, parent, [printer, document = std::move(document)] {
        // The empty second callback means that page 1 alone is not wanted ahead of the whole.
        document(
            [printer](const QByteArray& pdf) {
                if (!printPdf(*printer, pdf))
                    qWarning() << "PrintService: nothing was printed";
            },
            {});
    });
}

bool PrintService::printPdf(QPrinter& printer, const QByteArray& pdf)
{
    const PrintRaster raster(pdf);
    if (raster.pageCount() == 0)
        return false;
    // On a 1200 dpi printer a page of 595 by 842 points is rendered at 300 dpi, 2479 by 3508
    // pixels, and stretched below to about 9917 by 14033 device units.
    const int dpi = std::min(printer.resolution(), kMaxDpi);
    printer.setFullPage(true);
    printer.setPageLayout(PrintPainter::pageLayout(raster.pageSize(0)));
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    for (int p = 0; p < raster.pageCount(); ++p) {
        const QSizeF points = raster.pageSize(p);
        // Page 1 was started by begin(). For later pages the layout must be set before newPage()
        // for the new page to have that size.
        if (p > 0 && (!printer.setPageLayout(PrintPainter::pageLayout(points)) || !printer.newPage()))
            return false;
        const qreal scale = printer.resolution() / 72.0;
        painter.drawImage(QRectF(0, 0, points.width() * scale, points.height() * scale), raster.image(p, dpi));
    }
    return painter.end();
}
