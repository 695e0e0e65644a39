#pragma once

#include <QColor>
#include <QList>
#include <QWidget>
#include <functional>

#include "kit/color_picker/HSVColor.h"

class HexPicker;
class QLabel;

// The picking views, in the order of the control's mode list.
enum class Picker { swatches, rgb, hsv, wheel, paletteHue, paletteSaturation, paletteValue };

// The kit's colour chooser: a round preview and the code field over the view of one
// mode. Every change of colour goes to onChanged at once, also during a drag. The start
// colour and the mode are fixed while the control is shown. Apart from a swatch, no
// change alters the alpha; the HSV form is worked out again from the colour after each
// change, so a grey resets the hue, and black the saturation too.
class ColorPicker : public QWidget {
    Q_OBJECT
public:
    ColorPicker(std::function<void(const QColor&)> onChanged, const QColor& color, Picker picker,
                QWidget* parent = nullptr);

    QColor color() const { return _color; }
    HSVColor hsvColor() const { return _hSVColor; }
    HexPicker* hexPicker() const { return hex_; }
    QWidget* view() const { return body_; }

private:
    // What a mode's view is made of, and how it is shown the present colour again.
    struct Body {
        QWidget* view;
        std::function<void()> refresh;
    };
    struct _IPicker {
        Picker picker;
        std::function<Body()> builder;
    };

    void _updateColor(const QColor& color);
    void _colorOnChanged(const QColor& color);
    void _hSVColorOnChanged(const HSVColor& color);
    QWidget* _buildHead();
    QWidget* _buildBody();
    template <typename View>
    Body hsvView();
    void redraw();

    std::function<void(const QColor&)> onChanged_;
    QColor _color;
    HSVColor _hSVColor;
    QList<_IPicker> _pickers;
    int _index = 0;
    QLabel* preview_ = nullptr;
    HexPicker* hex_ = nullptr;
    QWidget* body_ = nullptr;
    std::function<void()> refreshBody_;
};
