#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

// The nine adjustments of the editor, each from -100 to 100 (blur, sharpness and glow
// from 0 to 100); all 0 leaves the picture as it is.
struct Adjustments {
    int brightness = 0;
    int contrast = 0;
    int saturation = 0;
    int exposure = 0;
    int hue = 0;
    int temperature = 0;
    int sharpness = 0;
    int blur = 0;
    int glow = 0;

    bool operator==(const Adjustments&) const = default;
};

// Pixel work of the image editor on 32-bit pictures. Every function returns a new
// picture and leaves its argument alone, so it may run on a worker thread.
class ImageOps {
public:
    // A blur of the given radius in pixels (three box passes, close to a Gaussian).
    static QImage blur(const QImage& image, int radius);
    // The area turned into blocks of block × block pixels, each of its average colour.
    static QImage pixelate(const QImage& image, const QRect& area, int block);
    static QImage adjust(const QImage& image, const Adjustments& adjustments);

    // The colour filters by name; "None" and unknown names change nothing.
    static const QStringList& filterNames();
    static QImage filter(const QImage& image, const QString& name);

    // The picture shrunk to fit inside side × side; a smaller one stays as it is.
    static QImage fitWithin(const QImage& image, int side);
};
