/*
 * Does the editor's pixel arithmetic on 32-bit copies, reading each row as an array of QRgb. The
 * helpers up here do a box average, a per-pixel mapping and a weighted brightening; the class
 * methods combine them. adjust() works in a fixed order, blur, sharpness, tone, hue and glow, each
 * step reading the result of the one before. The filters are either direct colour formulas or
 * presets handed to adjust().
 */
#include "kit/image_editor/ImageOps.h"

#include <QColor>
#include <QPainter>

#include <algorithm>
#include <functional>
#include <cmath>

namespace {

// Format_ARGB32 stores the colours not multiplied by alpha, so each channel can be changed by
// itself. If the picture already has this format the pixels are shared at first; the first
// scanLine() on the copy detaches them and the caller's picture stays as it was.
QImage argb(const QImage& image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}

// One box pass along rows (horizontal) or columns, with a running sum per channel.
void boxPass(QImage& image, int radius, bool horizontal)
{
    const int width = image.width();
    const int height = image.height();
    const int lines = horizontal ? height : width;
    const int length = horizontal ? width : height;
    // The sums read from this copy, since the pass writes in place and would otherwise average
    // pixels it has already averaged.
    QList<QRgb> line(length);
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> QRgb* {
            const int x = horizontal ? i : l;
            const int y = horizontal ? l : i;
            return reinterpret_cast<QRgb*>(image.scanLine(y)) + x;
        };
        for (int i = 0; i < length; ++i)
            line[i] = *at(i);
        long sums[4] = {0, 0, 0, 0};
        auto add = [&](QRgb p, int sign) {
            sums[0] += sign * qAlpha(p);
            sums[1] += sign * qRed(p);
            sums[2] += sign * qGreen(p);
            sums[3] += sign * qBlue(p);
        };
        const int window = 2 * radius + 1;
        // Past the ends the edge pixel counts again, so the window always holds 2 * radius + 1
        // values. With radius 2 the first sum takes pixels 0, 0, 0, 1, 2 and is divided by 5.
        for (int i = -radius; i <= radius; ++i)
            add(line[std::clamp(i, 0, length - 1)], 1);
        for (int i = 0; i < length; ++i) {
            *at(i) = qRgba(int(sums[1] / window), int(sums[2] / window), int(sums[3] / window), int(sums[0] / window));
            // The window slides by one: with radius 2, after pixel 4 (window 2 to 6) pixel 7 comes
            // in and pixel 2 drops out. The cost per pixel therefore doesn't grow with the radius.
            add(line[std::clamp(i + radius + 1, 0, length - 1)], 1);
            add(line[std::clamp(i - radius, 0, length - 1)], -1);
        }
    }
}

// qRgba() keeps only the low 8 bits of a channel, so an unclamped 256 would come out as 0.
int clampByte(double value)
{
    return std::clamp(int(std::lround(value)), 0, 255);
}

QImage perPixel(const QImage& image, const std::function<QRgb(QRgb)>& map)
{
    QImage out = argb(image);
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            row[x] = map(row[x]);
    }
    return out;
}

// Lighter of the two for each channel, weighted: the bright parts of the blur shine through.
QImage screen(const QImage& image, const QImage& glow, double amount)
{
    QImage out = argb(image);
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        // Rows are read without a check: glow must be 32-bit and at least as large as the picture.
        const auto* light = reinterpret_cast<const QRgb*>(glow.constScanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            // At amount 1 the result is at least as bright as either input, at 0 it is a. For a =
            // 100, b = 200 the full value is 255 - 155 * 55 / 255 = 221.6, and amount 0.5 gives
            // 161.
            const auto mix = [&](int a, int b) { return clampByte(a + amount * (255 - (255 - a) * (255 - b) / 255.0 - a)); };
            row[x] = qRgba(mix(qRed(row[x]), qRed(light[x])), mix(qGreen(row[x]), qGreen(light[x])),
                           mix(qBlue(row[x]), qBlue(light[x])), qAlpha(row[x]));
        }
    }
    return out;
}

} // namespace

QImage ImageOps::blur(const QImage& image, int radius)
{
    QImage out = argb(image);
    if (radius < 1 || out.isNull())
        return out;
    // A row pass followed by a column pass equals a square box, apart from rounding. Three rounds
    // let a pixel spread up to 3 * radius along each axis.
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(out, radius, true);
        boxPass(out, radius, false);
    }
    return out;
}

QImage ImageOps::pixelate(const QImage& image, const QRect& area, int block)
{
    QImage out = argb(image);
    // A rectangle dragged up or to the left has negative sides, hence normalized(); the cut keeps
    // the direct row access below inside the picture.
    const QRect clipped = area.normalized().intersected(out.rect());
    // A block of 1 would change nothing, and one of 0 would never advance the loops.
    if (block < 2 || clipped.isEmpty())
        return out;
    for (int top = clipped.top(); top <= clipped.bottom(); top += block)
        for (int left = clipped.left(); left <= clipped.right(); left += block) {
            // Cells at the right and bottom may be smaller: an area 25 wide with block 10 gives
            // widths 10, 10 and 5. The average divides by the cell's real pixel count.
            const QRect cell = QRect(left, top, block, block).intersected(clipped);
            long sums[4] = {0, 0, 0, 0};
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                for (int x = cell.left(); x <= cell.right(); ++x) {
                    const QRgb p = out.pixel(x, y);
                    sums[0] += qRed(p), sums[1] += qGreen(p), sums[2] += qBlue(p), sums[3] += qAlpha(p);
                }
            const long count = long(cell.width()) * cell.height();
            const QRgb average = qRgba(int(sums[0] / count), int(sums[1] / count), int(sums[2] / count), int(sums[3] / count));
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                std::fill_n(reinterpret_cast<QRgb*>(out.scanLine(y)) + cell.left(), cell.width(), average);
        }
    return out;
}

QImage ImageOps::adjust(const QImage& image, const Adjustments& a)
{
    if (a == Adjustments{})
        return argb(image);
    QImage out = image;
    // Integer division gives 0 for a blur of 1 to 4, so the radius is raised to 1; 100 gives 20.
    if (a.blur > 0)
        out = blur(out, std::max(1, a.blur * 20 / 100));
    if (a.sharpness > 0) {
        // Unsharp mask: push each pixel away from its blurred neighbourhood.
        const QImage soft = blur(out, 2);
        // At sharpness 100 the amount is 2: a value of 120 over a blurred 100 becomes 120 + 2 * 20
        // = 160.
        const double amount = a.sharpness / 50.0;
        // Without a blur step, out is still the caller's picture in whatever format it came, so it
        // must be converted before its rows are read as QRgb.
        out = argb(out);
        for (int y = 0; y < out.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
            const auto* blurred = reinterpret_cast<const QRgb*>(soft.constScanLine(y));
            for (int x = 0; x < out.width(); ++x) {
                const auto sharp = [&](int v, int b) { return clampByte(v + amount * (v - b)); };
                row[x] = qRgba(sharp(qRed(row[x]), qRed(blurred[x])), sharp(qGreen(row[x]), qGreen(blurred[x])),
                               sharp(qBlue(row[x]), qBlue(blurred[x])), qAlpha(row[x]));
            }
        }
    }
    const double brightness = a.brightness * 1.28;
    const double contrast = 1.0 + a.contrast / 100.0;
    const double saturation = 1.0 + a.saturation / 100.0;
    // Each 50 points double or halve the light, so the factor runs from 0.25 to 4.
    const double exposure = std::pow(2.0, a.exposure / 50.0);
    const double warm = a.temperature * 0.4;
    // The channels stay unclamped doubles until the end, so a later step can bring back what an
    // earlier one pushed past 255. A grey of 200 at exposure 50 becomes 400, and contrast -60
    // pulls it to (400 - 128) * 0.4 + 128 = 237.
    out = perPixel(out, [&](QRgb p) {
        double r = qRed(p) * exposure + brightness;
        double g = qGreen(p) * exposure + brightness;
        double b = qBlue(p) * exposure + brightness;
        r = (r - 128) * contrast + 128 + warm;
        g = (g - 128) * contrast + 128;
        b = (b - 128) * contrast + 128 - warm;
        // The weights add up to 1, so a grey pixel stays grey at any saturation, and -100 leaves
        // just this grey. The warmth is added before, so saturation scales that tint too.
        const double grey = 0.299 * r + 0.587 * g + 0.114 * b;
        r = grey + (r - grey) * saturation;
        g = grey + (g - grey) * saturation;
        b = grey + (b - grey) * saturation;
        return qRgba(clampByte(r), clampByte(g), clampByte(b), qAlpha(p));
    });
    if (a.hue != 0)
        out = perPixel(out, [&](QRgb p) {
            QColor colour = QColor::fromRgba(p).toHsv();
            // Greys have hue -1 and are left alone. Adding 360 keeps the sum positive before the
            // remainder: hue 30 with the setting at -100 gives (30 - 180 + 360) % 360 = 210.
            if (colour.hsvHue() >= 0)
                colour.setHsv((colour.hsvHue() + a.hue * 180 / 100 + 360) % 360, colour.hsvSaturation(), colour.value(),
                              colour.alpha());
            return colour.rgba();
        });
    // The glow comes last, so it is made from the colours already adjusted.
    if (a.glow > 0)
        out = screen(out, blur(out, 8), a.glow / 100.0);
    return out;
}

// Apart from "None", each name needs its own branch in filter(), spelled the same; a name without
// one falls through to the unchanged picture.
const QStringList& ImageOps::filterNames()
{
    static const QStringList names{QStringLiteral("None"),   QStringLiteral("Mono"),    QStringLiteral("Sepia"),
                                   QStringLiteral("Vintage"), QStringLiteral("Cool"),   QStringLiteral("Warm"),
                                   QStringLiteral("Vivid"),   QStringLiteral("Fade"),   QStringLiteral("Invert")};
    return names;
}

QImage ImageOps::filter(const QImage& image, const QString& name)
{
    const auto grey = [](QRgb p) { return 0.299 * qRed(p) + 0.587 * qGreen(p) + 0.114 * qBlue(p); };
    if (name == u"Mono")
        return perPixel(image, [&](QRgb p) {
            const int g = clampByte(grey(p));
            return qRgba(g, g, g, qAlpha(p));
        });
    if (name == u"Sepia")
        return perPixel(image, [&](QRgb p) {
            // The red and green weights add up to more than 1, so bright pixels rely on the clamp:
            // white becomes 255, 255, 239.
            const double r = qRed(p), g = qGreen(p), b = qBlue(p);
            return qRgba(clampByte(0.393 * r + 0.769 * g + 0.189 * b), clampByte(0.349 * r + 0.686 * g + 0.168 * b),
                         clampByte(0.272 * r + 0.534 * g + 0.131 * b), qAlpha(p));
        });
    if (name == u"Vintage")
        return adjust(filter(image, QStringLiteral("Sepia")), {.contrast = -15, .saturation = -20, .temperature = 10});
    if (name == u"Cool")
        return adjust(image, {.temperature = -40});
    if (name == u"Warm")
        return adjust(image, {.temperature = 40});
    if (name == u"Vivid")
        return adjust(image, {.contrast = 20, .saturation = 50});
    if (name == u"Fade")
        return adjust(image, {.brightness = 10, .contrast = -30, .saturation = -30});
    if (name == u"Invert")
        return perPixel(image, [](QRgb p) { return qRgba(255 - qRed(p), 255 - qGreen(p), 255 - qBlue(p), qAlpha(p)); });
    return argb(image);
}

// A picture that fits comes back as it is, without conversion to ARGB32. Otherwise the longer side
// becomes side: 3000 × 1500 within 2000 gives 2000 × 1000.
QImage ImageOps::fitWithin(const QImage& image, int side)
{
    if (image.width() <= side && image.height() <= side)
        return image;
    return image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}
