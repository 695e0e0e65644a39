/*
 * Joins a palette for hue and value with a slider for saturation. Drags build a changed copy of
 * color_ and pass it to changed(); the owner's setHsvColor then stores the colour and reaches
 * refresh(), which moves both thumbs. Until that call the view keeps showing the old colour.
 */
#include "kit/color_picker/PaletteSaturationPicker.h"

#include "kit/color_picker/HSVPicker.h"
#include "kit/color_picker/PalettePicker.h"
#include "kit/color_picker/SliderPicker.h"

PaletteSaturationPicker::PaletteSaturationPicker(const HSVColor& hsvColor,
                                                 std::function<void(const HSVColor&)> onChanged, QWidget* parent)
    : PaletteSliderPicker(hsvColor, std::move(onChanged), parent)
{
    place(new PalettePicker(hueValueOffset(color_), [this](QPointF point) { hueValueOnChange(point); }, 0, 360,
                            rainbow(), 1, 0, {Qt::transparent, Qt::black}),
          new SliderPicker(color_.saturation, [this](double value) { saturationOnChange(value); }, 0, 1,
                           HSVPicker::saturationColors(color_)));
}

QPointF PaletteSaturationPicker::hueValueOffset(const HSVColor& hsvColor)
{
    return {hsvColor.hue, hsvColor.value};
}

void PaletteSaturationPicker::hueValueOnChange(QPointF point)
{
    changed(color_.withHue(point.x()).withValue(point.y()));
}

void PaletteSaturationPicker::saturationOnChange(double value)
{
    changed(color_.withSaturation(value));
}

void PaletteSaturationPicker::refresh()
{
    // The palette's own colours are left alone, because the rainbow is the same for every colour;
    // the slider's gradient is made from color_ and has to be renewed.
    palette()->setPosition(hueValueOffset(color_));
    slider()->setValue(color_.saturation);
    slider()->setColors(HSVPicker::saturationColors(color_));
}
