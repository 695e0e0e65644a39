#pragma once

#include <QColor>

// A colour as alpha (0..1), hue (0..360 degrees), saturation and value (0..1), kept as
// reals so that a hue of 360 or a saturation of a grey survive until turned into RGB.
// From a colour whose red, green and blue are equal, hue and saturation come out as 0.
struct HSVColor {
    double alpha = 1;
    double hue = 0;
    double saturation = 0;
    double value = 0;

    static HSVColor fromColor(const QColor& color);
    // Channels to the nearest whole number.
    QColor toColor() const;

    HSVColor withAlpha(double a) const { return {a, hue, saturation, value}; }
    HSVColor withHue(double h) const { return {alpha, h, saturation, value}; }
    HSVColor withSaturation(double s) const { return {alpha, hue, s, value}; }
    HSVColor withValue(double v) const { return {alpha, hue, saturation, v}; }

    bool operator==(const HSVColor&) const = default;
};
