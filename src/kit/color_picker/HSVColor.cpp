/*
 * Converts between 8-bit RGB and real-valued HSV, treating the hue circle as six sectors of 60
 * degrees.
 */
#include "kit/color_picker/HSVColor.h"

#include <algorithm>
#include <cmath>

namespace {

int channel(double part)
{
    return int(std::lround(std::clamp(part, 0.0, 1.0) * 255));
}

} // namespace

HSVColor HSVColor::fromColor(const QColor& color)
{
    const double red = color.red() / 255.0;
    const double green = color.green() / 255.0;
    const double blue = color.blue() / 255.0;
    const double max = std::max({red, green, blue});
    const double delta = max - std::min({red, green, blue});
    double hue = 0;
    if (delta > 0) {
        // Adding 6 before the remainder keeps the hue from going negative: 255, 0, 255 gives (0 -
        // 1) / 1 + 6 = 5, so 300.
        if (max == red)
            hue = 60 * std::fmod((green - blue) / delta + 6, 6);
        else if (max == green)
            hue = 60 * ((blue - red) / delta + 2);
        else
            hue = 60 * ((red - green) / delta + 4);
    }
    // Black has a max of 0 and would otherwise divide by zero.
    return {color.alpha() / 255.0, hue, max == 0 ? 0 : delta / max, max};
}

QColor HSVColor::toColor() const
{
    const double chroma = saturation * value;
    // The middle channel climbs from 0 to chroma and falls back over 120 degrees: at hue 30 or 90
    // it is half of chroma.
    const double secondary = chroma * (1 - std::abs(std::fmod(hue / 60, 2) - 1));
    const double match = value - chroma;
    double red = 0;
    double green = 0;
    double blue = 0;
    if (hue < 60) {
        red = chroma;
        green = secondary;
    } else if (hue < 120) {
        red = secondary;
        green = chroma;
    } else if (hue < 180) {
        green = chroma;
        blue = secondary;
    } else if (hue < 240) {
        green = secondary;
        blue = chroma;
    } else if (hue < 300) {
        red = secondary;
        blue = chroma;
    } else {
        // A hue of 360 lands here with secondary at 0, so it gives the same red as hue 0.
        red = chroma;
        blue = secondary;
    }
    return QColor(channel(red + match), channel(green + match), channel(blue + match), channel(alpha));
}
