/*
 * Replaces the installed print service with one that accepts each request at once and directs it
 * to a PDF at a fixed path, from which the page count is later read back.
 */
#include "support/PrintToFile.h"

#include <QFile>
#include <QPrinter>

#include "kit/print/PrintRaster.h"

namespace {

class ToFileDialog : public PrintService {
public:
    ToFileDialog(QString path, QStringList& jobs)
        : path_(std::move(path))
        , jobs_(jobs)
    {
    }

    void ask(const std::shared_ptr<QPrinter>& printer, const PrintServiceJob&, QWidget*, std::function<void()> accepted) override
    {
        // The list belongs to the PrintToFile that installed this service and uninstalls it when
        // destroyed.
        jobs_.append(printer->docName());
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path_);
        // Format and file name must be set before this call, which lets the caller go on to print.
        accepted();
    }

private:
    QString path_;
    QStringList& jobs_;
};

} // namespace

PrintToFile::PrintToFile(const QString& path)
    : path_(path)
{
    PrintService::install(std::make_unique<ToFileDialog>(path, jobs_));
}

PrintToFile::~PrintToFile()
{
    PrintService::install(nullptr);
}

int PrintToFile::pageCount() const
{
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return PrintRaster(file.readAll()).pageCount();
}
