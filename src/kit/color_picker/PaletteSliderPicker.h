#pragma once

#include <QColor>
#include <QList>
#include <QWidget>
#include <functional>

#include "kit/color_picker/HSVColor.h"

class PalettePicker;
class SliderPicker;

// What the three palette views share: the palette in an area 280 high, 12 in from the
// sides and 20 from its top and bottom, and a slider directly under it. Each view says
// what its palette and slider stand for and shows the colour through refresh().
class PaletteSliderPicker : public QWidget {
    Q_OBJECT
public:
    void setHsvColor(const HSVColor& hsvColor);
    PalettePicker* palette() const { return palette_; }
    SliderPicker* slider() const { return slider_; }

    // Red, yellow, green, cyan, blue, magenta and red again, opaque.
    static QList<QColor> rainbow();

protected:
    PaletteSliderPicker(const HSVColor& hsvColor, std::function<void(const HSVColor&)> onChanged,
                        QWidget* parent);
    // Places the two parts; the view makes them with its own scales.
    void place(PalettePicker* palette, SliderPicker* slider);
    void changed(const HSVColor& hsvColor);
    virtual void refresh() = 0;

    HSVColor color_;

private:
    std::function<void(const HSVColor&)> onChanged_;
    PalettePicker* palette_ = nullptr;
    SliderPicker* slider_ = nullptr;
};
