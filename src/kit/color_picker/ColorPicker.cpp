/*
 * Holds one colour in two forms, RGB and HSV, and keeps the preview, the code field and one mode's
 * view in step with it. A pick comes back from a view or the code field through a callback that
 * ends in _updateColor: both forms are set, the owner is told, then redraw pushes the colour into
 * the widgets.
 */
#include "kit/color_picker/ColorPicker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "kit/color_picker/HSVPicker.h"
#include "kit/color_picker/HexPicker.h"
#include "kit/color_picker/PaletteHuePicker.h"
#include "kit/color_picker/PaletteSaturationPicker.h"
#include "kit/color_picker/PaletteValuePicker.h"
#include "kit/color_picker/RGBPicker.h"
#include "kit/color_picker/SwatchesPicker.h"
#include "kit/color_picker/WheelPicker.h"

namespace {

constexpr int kHeadHeight = 50;
constexpr int kPreviewSize = 32;
constexpr int kRimWidth = 3;
constexpr int kHeadGap = 22;

QPixmap previewOf(const QColor& color, qreal pixelRatio)
{
    // Sized in device pixels but painted in logical units: at ratio 2 the pixmap is 64 pixels wide
    // while the drawing still spans 32.
    QPixmap pixmap(QSize(kPreviewSize, kPreviewSize) * pixelRatio);
    pixmap.setDevicePixelRatio(pixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-unit inset puts the one-unit outline between 0 and 1 and between 31 and 32, so the
    // pixmap's edge clips none of it.
    const QRectF circle(0.5, 0.5, kPreviewSize - 1, kPreviewSize - 1);
    painter.setPen(QPen(QColor(0, 0, 0, 66), 1));  // black at 26 %
    painter.setBrush(Qt::white);
    painter.drawEllipse(circle);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(circle.adjusted(kRimWidth, kRimWidth, -kRimWidth, -kRimWidth));
    return pixmap;
}

QColor withAlphaOf(QColor color, const QColor& alphaFrom)
{
    color.setAlpha(alphaFrom.alpha());
    return color;
}

} // namespace

ColorPicker::ColorPicker(std::function<void(const QColor&)> onChanged, const QColor& color, Picker picker,
                         QWidget* parent)
    : QWidget(parent)
    , onChanged_(std::move(onChanged))
    , _color(color)
    , _hSVColor(HSVColor::fromColor(color))
{
    // A builder creates its view only when called, so just the chosen mode's view comes into
    // being.
    _pickers = {
        {Picker::swatches,
         [this] {
             // A swatch goes straight to _updateColor, so its own alpha replaces the current one;
             // with an empty refresh, redraw leaves this view alone.
             auto* view = new SwatchesPicker([this](const QColor& c) { _updateColor(c); });
             return Body{view, {}};
         }},
        {Picker::rgb,
         [this] {
             auto* view = new RGBPicker(_color, [this](const QColor& c) { _colorOnChanged(c); });
             return Body{view, [this, view] { view->setColor(_color); }};
         }},
        {Picker::hsv, [this] { return hsvView<HSVPicker>(); }},
        {Picker::wheel, [this] { return hsvView<WheelPicker>(); }},
        {Picker::paletteHue, [this] { return hsvView<PaletteHuePicker>(); }},
        {Picker::paletteSaturation, [this] { return hsvView<PaletteSaturationPicker>(); }},
        {Picker::paletteValue, [this] { return hsvView<PaletteValuePicker>(); }},
    };
    // Every mode needs an entry above: one not found would give an index past the end for the at()
    // in _buildBody.
    _index = int(std::find_if(_pickers.cbegin(), _pickers.cend(), [picker](const _IPicker& p) { return p.picker == picker; })
                 - _pickers.cbegin());

    // No taller than its content.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(_buildHead());
    // Views of a fixed size stand in the middle; the others take the whole width.
    QWidget* body = _buildBody();
    column->addWidget(body, 0, body->maximumWidth() < QWIDGETSIZE_MAX ? Qt::AlignHCenter : Qt::Alignment());
    // Comes last because it uses preview_, hex_ and refreshBody_, which the two build steps set.
    redraw();
}

template <typename View>
ColorPicker::Body ColorPicker::hsvView()
{
    auto* view = new View(_hSVColor, [this](const HSVColor& c) { _hSVColorOnChanged(c); });
    return Body{view, [this, view] { view->setHsvColor(_hSVColor); }};
}

QWidget* ColorPicker::_buildHead()
{
    auto* head = new QWidget;
    head->setFixedHeight(kHeadHeight);
    auto* row = new QHBoxLayout(head);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kHeadGap);
    preview_ = new QLabel;
    preview_->setFixedSize(kPreviewSize, kPreviewSize);
    row->addWidget(preview_);
    hex_ = new HexPicker(_color, [this](const QColor& c) { _colorOnChanged(c); });
    row->addWidget(hex_, 1);
    return head;
}

QWidget* ColorPicker::_buildBody()
{
    const Body body = _pickers.at(_index).builder();
    body_ = body.view;
    refreshBody_ = body.refresh;
    return body_;
}

void ColorPicker::_updateColor(const QColor& color)
{
    _color = color;
    _hSVColor = HSVColor::fromColor(color);
    // The owner is called after both forms are stored but before the widgets follow, so color()
    // already returns the new value inside the callback.
    if (onChanged_)
        onChanged_(color);
    redraw();
}

void ColorPicker::_colorOnChanged(const QColor& color)
{
    _updateColor(withAlphaOf(color, _color));
}

void ColorPicker::_hSVColorOnChanged(const HSVColor& color)
{
    // The HSV value passes through whole RGB channels and back: hue 360 at full saturation and
    // value becomes 255, 0, 0 and returns as hue 0, which the view is then given.
    _updateColor(withAlphaOf(color.toColor(), _color));
}

void ColorPicker::redraw()
{
    preview_->setPixmap(previewOf(_color, devicePixelRatioF()));
    hex_->setColor(_color);
    if (refreshBody_)
        refreshBody_();
}
