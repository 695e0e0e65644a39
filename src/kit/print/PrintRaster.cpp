#include "kit/print/PrintRaster.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfDocument>

QList<QImage> PrintRaster::images(const QByteArray& pdf, int dpi)
{
    QBuffer buffer;
    buffer.setData(pdf);
    if (pdf.isEmpty() || dpi <= 0 || !buffer.open(QIODevice::ReadOnly))
        return {};
    QPdfDocument document;
    document.load(&buffer);
    if (document.status() != QPdfDocument::Status::Ready)
        return {};
    QList<QImage> images;
    for (int p = 0; p < document.pageCount(); ++p) {
        const QSize size = (document.pagePointSize(p) * dpi / 72.0).toSize();
        QImage page(size, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        painter.drawImage(0, 0, document.render(p, size));
        painter.end();
        images.append(page);
    }
    return images;
}
