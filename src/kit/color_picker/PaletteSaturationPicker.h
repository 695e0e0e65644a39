#pragma once

#include "kit/color_picker/PaletteSliderPicker.h"

// The paletteSaturation view: hue (0 → 360) across a value palette (1 at the top, 0 at
// the bottom) over the rainbow, and a saturation slider under it.
class PaletteSaturationPicker : public PaletteSliderPicker {
    Q_OBJECT
public:
    PaletteSaturationPicker(const HSVColor& hsvColor, std::function<void(const HSVColor&)> onChanged,
                            QWidget* parent = nullptr);

    // The thumb's point: hue and value.
    static QPointF hueValueOffset(const HSVColor& hsvColor);
    void hueValueOnChange(QPointF point);
    void saturationOnChange(double value);

protected:
    void refresh() override;
};
