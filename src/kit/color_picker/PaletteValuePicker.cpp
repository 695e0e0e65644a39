/*
 * Joins a palette for hue and saturation with a slider for value. A drag passes a changed copy of
 * color_ to the owner, and the thumbs follow when setHsvColor brings the colour back and calls
 * refresh(). The palette fades to white, not black, since its vertical axis is saturation.
 */
#include "kit/color_picker/PaletteValuePicker.h"

#include "kit/color_picker/PalettePicker.h"
#include "kit/color_picker/SliderPicker.h"

PaletteValuePicker::PaletteValuePicker(const HSVColor& hsvColor, std::function<void(const HSVColor&)> onChanged,
                                       QWidget* parent)
    : PaletteSliderPicker(hsvColor, std::move(onChanged), parent)
{
    place(new PalettePicker(QPointF(color_.hue, color_.saturation),
                            [this](QPointF point) { hueSaturationOnChange(point); }, 0, 360, rainbow(), 1, 0,
                            {Qt::transparent, Qt::white}),
          new SliderPicker(color_.value, [this](double value) { valueOnChange(value); }, 0, 1,
                           valueColors(color_)));
}

QList<QColor> PaletteValuePicker::valueColors(const HSVColor& hsvColor)
{
    // Hue and saturation are kept, so the bright end is the colour that dragging the slider to 1
    // would give.
    return {Qt::black, hsvColor.withValue(1).toColor()};
}

void PaletteValuePicker::hueSaturationOnChange(QPointF point)
{
    changed(color_.withHue(point.x()).withSaturation(point.y()));
}

void PaletteValuePicker::valueOnChange(double value)
{
    changed(color_.withValue(value));
}

void PaletteValuePicker::refresh()
{
    palette()->setPosition(QPointF(color_.hue, color_.saturation));
    slider()->setValue(color_.value);
    slider()->setColors(valueColors(color_));
}
