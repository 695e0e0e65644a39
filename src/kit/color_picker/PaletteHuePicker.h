#pragma once

#include "kit/color_picker/PaletteSliderPicker.h"

// The paletteHue view: saturation (0 → 1) across a value palette (1 at the top, 0 at
// the bottom) from white to the pure hue, and a hue slider under it.
class PaletteHuePicker : public PaletteSliderPicker {
    Q_OBJECT
public:
    PaletteHuePicker(const HSVColor& hsvColor, std::function<void(const HSVColor&)> onChanged,
                     QWidget* parent = nullptr);

    // The palette's horizontal gradient: white, then the given hue at full saturation and value.
    static QList<QColor> saturationColors(const HSVColor& hsvColor);
    void saturationValueOnChange(QPointF point);
    void hueOnChange(double value);

protected:
    void refresh() override;
};
