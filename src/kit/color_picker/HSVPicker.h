#pragma once

#include <QColor>
#include <QList>
#include <QWidget>
#include <array>
#include <functional>

#include "kit/color_picker/HSVColor.h"

class SliderPicker;
class SliderTitle;

// The hsv view: captioned sliders H (0 to 360), S and L (0 to 1); each changes its one
// component. The captions show whole numbers followed by "º".
class HSVPicker : public QWidget {
    Q_OBJECT
public:
    HSVPicker(const HSVColor& hsvColor, std::function<void(const HSVColor&)> onChanged, QWidget* parent = nullptr);

    void setHsvColor(const HSVColor& hsvColor);
    SliderPicker* slider(int component) const { return sliders_.at(std::size_t(component)); }  // 0 H, 1 S, 2 L
    QString caption(int component) const;

    // The track gradients, built from the given colour.
    static QList<QColor> hueColors(const HSVColor& color);
    static QList<QColor> saturationColors(const HSVColor& color);
    static QList<QColor> valueColors(const HSVColor& color);

private:
    void componentOnChange(int component, double value);

    HSVColor color_;
    std::function<void(const HSVColor&)> onChanged_;
    std::array<SliderTitle*, 3> titles_{};
    std::array<SliderPicker*, 3> sliders_{};
};
