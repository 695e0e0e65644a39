/*
 * Joins a palette for saturation and value with a slider for hue. A drag on either part sends a
 * copy of color_, with the dragged components replaced, to the owner through changed(). Neither
 * color_ nor the thumbs move until the owner answers with setHsvColor, which stores the colour and
 * calls refresh().
 */
#include "kit/color_picker/PaletteHuePicker.h"

#include "kit/color_picker/HSVPicker.h"
#include "kit/color_picker/PalettePicker.h"
#include "kit/color_picker/SliderPicker.h"

PaletteHuePicker::PaletteHuePicker(const HSVColor& hsvColor, std::function<void(const HSVColor&)> onChanged,
                                   QWidget* parent)
    : PaletteSliderPicker(hsvColor, std::move(onChanged), parent)
{
    place(new PalettePicker(QPointF(color_.saturation, color_.value),
                            [this](QPointF point) { saturationValueOnChange(point); }, 0, 1,
                            saturationColors(color_), 1, 0, {Qt::transparent, Qt::black}),
          new SliderPicker(color_.hue, [this](double value) { hueOnChange(value); }, 0, 360,
                           HSVPicker::hueColors(color_)));
}

QList<QColor> PaletteHuePicker::saturationColors(const HSVColor& hsvColor)
{
    return {Qt::white, HSVColor{1, hsvColor.hue, 1, 1}.toColor()};
}

void PaletteHuePicker::saturationValueOnChange(QPointF point)
{
    changed(color_.withSaturation(point.x()).withValue(point.y()));
}

void PaletteHuePicker::hueOnChange(double value)
{
    changed(color_.withHue(value));
}

void PaletteHuePicker::refresh()
{
    palette()->setPosition(QPointF(color_.saturation, color_.value));
    // The palette's right end is the pure hue, so it must follow color_; without this a move of
    // the hue slider would leave the old hue on the palette.
    palette()->setLeftRightColors(saturationColors(color_));
    slider()->setValue(color_.hue);
    slider()->setColors(HSVPicker::hueColors(color_));
}
