/*
 * Edits a colour through three sliders, one for each channel. A drag sends the owner a copy of
 * color_ with one channel replaced; color_, the captions and the sliders change when the owner
 * calls setColor.
 */
#include "kit/color_picker/RGBPicker.h"

#include <QVBoxLayout>

#include "kit/color_picker/SliderPicker.h"
#include "kit/color_picker/SliderTitle.h"

namespace {

// The channel must be 0, 1 or 2; at() throws for anything else.
int channelOf(const QColor& color, int channel)
{
    return std::array{color.red(), color.green(), color.blue()}.at(std::size_t(channel));
}

// The colour is taken by value, so the caller's stays unchanged and its alpha is carried over.
QColor withChannel(QColor color, int channel, int value)
{
    if (channel == 0)
        color.setRed(value);
    else if (channel == 1)
        color.setGreen(value);
    else
        color.setBlue(value);
    return color;
}

QList<QColor> channelColors(const QColor& color, int channel)
{
    // The ends show what the slider would give there: for (200, 100, 50) and channel 1 they are
    // (200, 0, 50) and (200, 255, 50).
    return {withChannel(color, channel, 0), withChannel(color, channel, 255)};
}

} // namespace

RGBPicker::RGBPicker(const QColor& color, std::function<void(const QColor&)> onChanged, QWidget* parent)
    : QWidget(parent)
    , color_(color)
    , onChanged_(std::move(onChanged))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    const std::array<QString, 3> names{QStringLiteral("R"), QStringLiteral("G"), QStringLiteral("B")};
    for (int channel = 0; channel < 3; ++channel) {
        const std::size_t at = std::size_t(channel);
        titles_[at] = new SliderTitle(names[at], QString::number(channelOf(color_, channel)));
        // The channel is captured by value because the callback outlives the loop.
        sliders_[at] = new SliderPicker(channelOf(color_, channel),
                                        [this, channel](double value) { channelOnChange(channel, value); }, 0, 255,
                                        channelColors(color_, channel));
        column->addWidget(titles_[at]);
        column->addWidget(sliders_[at]);
    }
}

void RGBPicker::setColor(const QColor& color)
{
    color_ = color;
    // All three are renewed even if one channel changed, since each gradient also contains the
    // other two channels.
    for (int channel = 0; channel < 3; ++channel) {
        const std::size_t at = std::size_t(channel);
        titles_[at]->setText(QString::number(channelOf(color_, channel)));
        sliders_[at]->setValue(channelOf(color_, channel));
        sliders_[at]->setColors(channelColors(color_, channel));
    }
}

void RGBPicker::channelOnChange(int channel, double value)
{
    // The cast drops the fraction, so 127.9 becomes 127 and 255 is reached at the slider's very
    // end.
    if (onChanged_)
        onChanged_(withChannel(color_, channel, int(value)));
}
