/*
 * Builds three captioned sliders from one table and turns a move of one of them into a whole HSV
 * colour. The move is only reported through onChanged_; color_ and the captions change when
 * setHsvColor is called, so the owner has to hand the new colour back.
 */
#include "kit/color_picker/HSVPicker.h"

#include <QVBoxLayout>

#include "kit/color_picker/SliderPicker.h"
#include "kit/color_picker/SliderTitle.h"

namespace {

// What sets one slider apart from the others: its range, how its component is read and replaced,
// and its track gradient.
struct Component {
    const char* name;
    double max;
    double (*get)(const HSVColor&);
    HSVColor (*with)(const HSVColor&, double);
    QList<QColor> (*colors)(const HSVColor&);
    double shownScale;  // the caption shows the whole part of value × this
};

// The row number is the component number that slider() and caption() take, so the order must stay
// H, S, L.
const std::array<Component, 3> kComponents{{
    {"H", 360, [](const HSVColor& c) { return c.hue; }, [](const HSVColor& c, double v) { return c.withHue(v); },
     &HSVPicker::hueColors, 1},
    {"S", 1, [](const HSVColor& c) { return c.saturation; },
     [](const HSVColor& c, double v) { return c.withSaturation(v); }, &HSVPicker::saturationColors, 100},
    {"L", 1, [](const HSVColor& c) { return c.value; }, [](const HSVColor& c, double v) { return c.withValue(v); },
     &HSVPicker::valueColors, 100},
}};

} // namespace

HSVPicker::HSVPicker(const HSVColor& hsvColor, std::function<void(const HSVColor&)> onChanged, QWidget* parent)
    : QWidget(parent)
    , color_(hsvColor)
    , onChanged_(std::move(onChanged))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    for (int component = 0; component < 3; ++component) {
        const std::size_t at = std::size_t(component);
        const Component& c = kComponents[at];
        titles_[at] = new SliderTitle(QString::fromLatin1(c.name), caption(component));
        sliders_[at] = new SliderPicker(c.get(color_),
                                        [this, component](double value) { componentOnChange(component, value); },
                                        0, c.max, c.colors(color_));
        column->addWidget(titles_[at]);
        column->addWidget(sliders_[at]);
    }
}

QString HSVPicker::caption(int component) const
{
    const Component& c = kComponents.at(std::size_t(component));
    // The fraction is dropped, not rounded: a saturation of 0.756 shows as 75.
    return QString::number(int(c.get(color_) * c.shownScale)) + QStringLiteral("º");
}

void HSVPicker::setHsvColor(const HSVColor& hsvColor)
{
    color_ = hsvColor;
    for (int component = 0; component < 3; ++component) {
        const std::size_t at = std::size_t(component);
        titles_[at]->setText(caption(component));
        sliders_[at]->setValue(kComponents[at].get(color_));
        // Each gradient depends on the other two components, so a change of one slider recolours
        // the tracks of the others.
        sliders_[at]->setColors(kComponents[at].colors(color_));
    }
}

void HSVPicker::componentOnChange(int component, double value)
{
    // Starts from the last colour received, so the other two components and the alpha go out
    // unchanged.
    if (onChanged_)
        onChanged_(kComponents.at(std::size_t(component)).with(color_, value));
}

QList<QColor> HSVPicker::hueColors(const HSVColor& color)
{
    QList<QColor> colors;
    // The stops lie 60 degrees apart and the last repeats hue 0, so the track ends in the colour
    // it starts with.
    for (const double hue : {0, 60, 120, 180, 240, 300, 0})
        colors << color.withHue(hue).toColor();
    return colors;
}

QList<QColor> HSVPicker::saturationColors(const HSVColor& color)
{
    return {color.withSaturation(0).toColor(), color.withSaturation(1).toColor()};
}

QList<QColor> HSVPicker::valueColors(const HSVColor& color)
{
    return {color.withValue(0).toColor(), color.withValue(1).toColor()};
}
