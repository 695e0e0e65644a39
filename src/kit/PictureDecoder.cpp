/*
 * Turns encoded bytes into an image or a message. decode takes the size from the header and
 * refuses too large a picture before its pixels are read. check never reads the pixels, so bytes
 * damaged after the header can pass it and still fail in decode.
 */
#include "kit/PictureDecoder.h"

#include <QBuffer>
#include <QImageReader>

namespace {

const QString unreadable = QStringLiteral("فایل انتخاب شده تصویر قابل خواندن نیست.");
const QString tooLarge = QStringLiteral("ابعاد تصویر انتخاب شده بیش از حد بزرگ است.");

// Whether a picture of that size would pass the allocation limit at four bytes a pixel.
bool fits(const QSize& size)
{
    // Zero means no limit. At 256 MB, 8192 by 8192 pixels just fit; the product is taken in 64
    // bits since int could overflow.
    const int limitMb = QImageReader::allocationLimit();
    return limitMb <= 0 || qint64(size.width()) * size.height() * 4 <= qint64(limitMb) * 1024 * 1024;
}

} // namespace

PictureDecoder::Result PictureDecoder::decode(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.isValid() && !fits(size))
        return {.problem = tooLarge};
    QImage image = reader.read();
    if (image.isNull())
        return {.problem = unreadable};
    return {.image = image};
}

QString PictureDecoder::check(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    if (!reader.canRead())
        return unreadable;
    const QSize size = reader.size();
    return size.isValid() && !fits(size) ? tooLarge : QString();
}
