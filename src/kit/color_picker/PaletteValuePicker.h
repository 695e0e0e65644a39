#pragma once

#include "kit/color_picker/PaletteSliderPicker.h"

// The paletteValue view: hue (0 → 360) across a saturation palette (1 at the top, 0 at
// the bottom) over the rainbow, whitening downwards, and a value slider under it.
class PaletteValuePicker : public PaletteSliderPicker {
    Q_OBJECT
public:
    PaletteValuePicker(const HSVColor& hsvColor, std::function<void(const HSVColor&)> onChanged,
                       QWidget* parent = nullptr);

    // The slider's gradient: black, then the given colour at full value.
    static QList<QColor> valueColors(const HSVColor& hsvColor);
    void hueSaturationOnChange(QPointF point);
    void valueOnChange(double value);

protected:
    void refresh() override;
};
