#include "support/TestPictures.h"

#include <QBuffer>
#include <QImage>

QByteArray TestPictures::encoded(const QSize& size, const char* format, const QColor& colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}
