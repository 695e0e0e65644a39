/*
 * Holds the colour and callback for a view made of a palette above a slider. Changes go out
 * through changed(), which leaves color_ as it is, and come back through setHsvColor, which stores
 * the colour before refresh() reads it.
 */
#include "kit/color_picker/PaletteSliderPicker.h"

#include <QVBoxLayout>

#include "kit/color_picker/PalettePicker.h"
#include "kit/color_picker/SliderPicker.h"

namespace {
constexpr int kPaletteHeight = 240;
constexpr int kSideInset = 12;
constexpr int kEndInset = 20;
} // namespace

PaletteSliderPicker::PaletteSliderPicker(const HSVColor& hsvColor, std::function<void(const HSVColor&)> onChanged,
                                         QWidget* parent)
    : QWidget(parent)
    , color_(hsvColor)
    , onChanged_(std::move(onChanged))
{
}

// Call once, from the view's constructor: refresh() uses both parts, so they must be in place
// before setHsvColor. The layout makes this widget their parent, which then deletes them.
void PaletteSliderPicker::place(PalettePicker* palette, SliderPicker* slider)
{
    palette_ = palette;
    slider_ = slider;
    palette_->setContentsMargins(kSideInset, kEndInset, kSideInset, kEndInset);
    palette_->setFixedHeight(kPaletteHeight + 2 * kEndInset);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(palette_);
    column->addWidget(slider_);
}

void PaletteSliderPicker::setHsvColor(const HSVColor& hsvColor)
{
    color_ = hsvColor;
    refresh();
}

void PaletteSliderPicker::changed(const HSVColor& hsvColor)
{
    if (onChanged_)
        onChanged_(hsvColor);
}

QList<QColor> PaletteSliderPicker::rainbow()
{
    // Red stands at both ends because hues 0 and 360 are the same. Seven evenly spaced colours lie
    // 60 degrees apart: green, at index 2, falls on 120.
    return {QColor(0xFF, 0, 0), QColor(0xFF, 0xFF, 0), QColor(0, 0xFF, 0), QColor(0, 0xFF, 0xFF),
            QColor(0, 0, 0xFF), QColor(0xFF, 0, 0xFF), QColor(0xFF, 0, 0)};
}
