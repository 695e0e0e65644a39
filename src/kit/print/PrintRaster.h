#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSizeF>

#include <memory>

class QPdfDocument;

// The pages of a PDF document as images, rendered through QtPdf on white; any thread may
// call it. A loaded document gives one page at a time, so only that page's pixels are held.
class PrintRaster {
public:
    // No page when the bytes are no PDF document.
    explicit PrintRaster(const QByteArray& pdf);
    ~PrintRaster();
    PrintRaster(const PrintRaster&) = delete;
    PrintRaster& operator=(const PrintRaster&) = delete;

    int pageCount() const;
    // In points; empty for a page that is not there.
    QSizeF pageSize(int page) const;
    // Page `page` (from 0) at `dpi`; a null image for a page that is not there.
    QImage image(int page, int dpi) const;
    // The page drawn to exactly `size` pixels.
    QImage image(int page, QSize size) const;

    // Every page at once. Empty when the bytes are no PDF document.
    static QList<QImage> images(const QByteArray& pdf, int dpi);

private:
    QBuffer buffer_;
    std::unique_ptr<QPdfDocument> document_;
};
