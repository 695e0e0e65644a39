#pragma once

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "kit/print/PageFormat.h"
#include "kit/print/PrintService.h"

class PrintPreview;
class QWidget;

// What a print page binds its actions to.
struct PrintActionsOptions {
    // The page's renderer: builds the whole document from the page's state at the call and
    // hands its PDF bytes to `ready` (empty when none could be made). The preview also gives
    // `firstPage`, for page 1 alone ahead of the whole; the other actions give none.
    PrintService::Document render;
    // The page suggested to the printing service; none: the service's own.
    std::function<std::optional<PageFormat>()> format;
    // Put before the time stamp of a suggested PDF name.
    std::function<QString()> prefix;
    // The suggested name of the first JPG page, without ".jpg"; page n (from 2) adds "_n",
    // and the dialog offers it with ".jpg".
    std::function<QString()> jpgName;
    // The name in the temporary folder of page n (from 1) shared as an image.
    std::function<QString(int page)> shareName;
};

// The output actions every print page offers on its own document: the preview, printing,
// a PDF file, JPG files and sharing. Each action renders the document anew, so it shows the
// page's state at that moment; nothing is kept between actions. Dialogs never block: each
// step runs when the last one answers. A file that cannot be written ends the action with
// the message "خطا".
class PrintActions {
public:
    PrintActions(QWidget* page, PrintActionsOptions options);

    // The name of every print job on the printer's queue.
    static inline const QString job = QStringLiteral("Document");

    // Renders into the preview; nothing when the preview is gone by then.
    void preview(PrintPreview* preview) const;
    // The print dialog for a job named "Document", offering pdfName() when printed to a file;
    // the document is rendered once it is confirmed.
    void startPrint() const;
    // Asks where to save the PDF ("<prefix><yyyyMMdd_HHmmss>.pdf" suggested) and writes it
    // there as chosen. With `saveAsTemp` that gets the path written, or an empty text when
    // the dialog was cancelled or the file not written.
    void saveAsPdf(std::function<void(const QString& written)> saveAsTemp = {}) const;
    // Each page at 300 dpi as a JPEG of quality 90, one save dialog per page, under the wait
    // overlay; a cancelled dialog ends it quietly, the last page ends it with "ذخیره تصویر".
    void saveAsJpg() const;
    // Asks how to share: "فایل تصویری" (every page a JPG in the temporary folder, all
    // shared at once) or "فایل PDF" (saved where the user chooses, then shared).
    void share() const;
    // Ctrl+P prints and Ctrl+S saves as PDF while the page or a child has the focus.
    void bindKeys() const;

    // "<prefix><yyyyMMdd_HHmmss>.pdf" at the clock's time.
    static QString pdfName(const QString& prefix);
    // The name a PDF of the page's document is offered under now, with the page's prefix.
    QString pdfName() const;
    // Share names of image pages: "<prefix><ms since the epoch>.jpg" for the first page,
    // "<prefix><ms>_<n>.jpg" for page n from 2.
    static std::function<QString(int page)> stampedShareNames(const QString& prefix);

private:
    void shareImages() const;

    QPointer<QWidget> page_;
    std::shared_ptr<const PrintActionsOptions> options_;
};
