#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>

// A 256-pixel map tile as a tile server sends it: a PNG of one colour, with grid lines
// when asked, so a screenshot shows the map moving.
inline QByteArray testTilePng(const QColor& color, bool grid = false)
{
    QImage tile(256, 256, QImage::Format_RGB32);
    tile.fill(color);
    if (grid) {
        const QColor line(0x9E, 0x9E, 0x9E);
        for (int i = 0; i < 256; i += 32)
            for (int j = 0; j < 256; ++j) {
                tile.setPixelColor(i, j, line);
                tile.setPixelColor(j, i, line);
            }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    tile.save(&buffer, "PNG");
    return bytes;
}
