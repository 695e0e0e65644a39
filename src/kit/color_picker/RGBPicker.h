#pragma once

#include <QColor>
#include <QList>
#include <QWidget>
#include <array>
#include <functional>

class SliderPicker;
class SliderTitle;

// The rgb view: captioned sliders R, G and B from 0 to 255. A slider changes its one
// channel to the whole part of its value; alpha and the other channels stay.
class RGBPicker : public QWidget {
    Q_OBJECT
public:
    RGBPicker(const QColor& color, std::function<void(const QColor&)> onChanged, QWidget* parent = nullptr);

    void setColor(const QColor& color);
    SliderPicker* slider(int channel) const { return sliders_.at(std::size_t(channel)); }  // 0 red, 1 green, 2 blue

private:
    // The colour with that channel at the whole part of the slider's value.
    void channelOnChange(int channel, double value);

    QColor color_;
    std::function<void(const QColor&)> onChanged_;
    std::array<SliderTitle*, 3> titles_{};
    std::array<SliderPicker*, 3> sliders_{};
};
