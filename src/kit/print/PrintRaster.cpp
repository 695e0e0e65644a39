/*
 * Loads a PDF through QtPdf and renders its pages on request. The document is kept only if loading
 * ends in Ready; otherwise document_ stays null, pageCount() is 0, and the range checks built on
 * it make the other methods return empty results.
 */
#include "kit/print/PrintRaster.h"

#include <QPainter>
#include <QPdfDocument>

PrintRaster::PrintRaster(const QByteArray& pdf)
{
    // The document reads from this buffer after load() too, so it is a member declared before
    // document_ and is destroyed after it.
    buffer_.setData(pdf);
    if (pdf.isEmpty() || !buffer_.open(QIODevice::ReadOnly))
        return;
    auto document = std::make_unique<QPdfDocument>();
    document->load(&buffer_);
    if (document->status() == QPdfDocument::Status::Ready)
        document_ = std::move(document);
}

PrintRaster::~PrintRaster() = default;

int PrintRaster::pageCount() const
{
    return document_ != nullptr ? document_->pageCount() : 0;
}

QSizeF PrintRaster::pageSize(int page) const
{
    if (page < 0 || page >= pageCount())
        return {};
    return document_->pagePointSize(page);
}

QImage PrintRaster::image(int page, int dpi) const
{
    if (dpi <= 0)
        return {};
    // A page of 595 by 842 points at 144 dpi becomes 1190 by 1684 pixels.
    return image(page, (pageSize(page) * dpi / 72.0).toSize());
}

QImage PrintRaster::image(int page, QSize size) const
{
    if (page < 0 || page >= pageCount() || size.isEmpty())
        return {};
    QImage drawn(size, QImage::Format_RGB32);
    // Transparent parts of the rendered page show this white.
    drawn.fill(Qt::white);
    QPainter painter(&drawn);
    painter.drawImage(0, 0, document_->render(page, size));
    painter.end();
    return drawn;
}

QList<QImage> PrintRaster::images(const QByteArray& pdf, int dpi)
{
    const PrintRaster raster(pdf);
    if (dpi <= 0)
        return {};
    QList<QImage> images;
    for (int p = 0; p < raster.pageCount(); ++p)
        images.append(raster.image(p, dpi));
    return images;
}
