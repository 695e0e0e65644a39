/*
 * The program's palette and a few helpers for colours. Some entries are fixed, others pick one of
 * two values through byTheme(), which reads G::selected_theme_id at each call; a QColor already
 * stored by a caller does not follow a later change of theme. The helpers turn colours to and from
 * hex text, judge how bright they look and fill a widget with one.
 */
#include "kit/MyColors.h"

#include "data/G.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

bool MyColors::dark()
{
    return G::selected_theme_id == 1;
}

QColor MyColors::byTheme(QRgb light, QRgb darkValue)
{
    return QColor::fromRgb(dark() ? darkValue : light);
}

QColor MyColors::color_primary() { return QColor::fromRgb(0xFF223651); }
QColor MyColors::color_primary_dark() { return QColor::fromRgb(0xFF182536); }
QColor MyColors::color_attention() { return byTheme(0xFFFAAB1A, 0xFF03DAC6); }
QColor MyColors::color_attention_reverse() { return byTheme(0xFF03DAC6, 0xFFFAAB1A); }
QColor MyColors::bg_white() { return byTheme(0xFFFAFAFA, 0xFF161616); }
QColor MyColors::bg_light() { return byTheme(0xFFEDF0F2, 0xFF1D1D1D); }
QColor MyColors::bg_gray() { return byTheme(0xFFE3E3E3, 0xFF383838); }
QColor MyColors::text_black() { return byTheme(0xFF000000, 0xFFEDF0F2); }
// In the dark theme this equals text_black(), so there the two cannot be told apart.
QColor MyColors::text_gray() { return byTheme(0xFF888888, 0xFFEDF0F2); }
QColor MyColors::text_white() { return QColor::fromRgb(0xFFEDF0F2); }
QColor MyColors::text_always_white() { return QColor::fromRgb(0xFFFBFBFB); }
QColor MyColors::text_always_black() { return QColor::fromRgb(0xFF333333); }
QColor MyColors::hint() { return QColor::fromRgb(0xFF9AA2A7); }
QColor MyColors::red() { return QColor::fromRgb(0xFFE53935); }
QColor MyColors::green() { return QColor::fromRgb(0xFF00796B); }
QColor MyColors::gold() { return QColor::fromRgb(0xFFFFD700); }
QColor MyColors::silver() { return QColor::fromRgb(0xFFC0C0C0); }
QColor MyColors::main_group() { return QColor::fromRgb(0xFF104D8A); }
QColor MyColors::sub_group() { return QColor::fromRgb(0xFF1976D2); }
QColor MyColors::buy_color() { return QColor::fromRgb(0xFFF44336); }
QColor MyColors::sell_color() { return QColor::fromRgb(0xFF2196F3); }
QColor MyColors::pay_color() { return QColor::fromRgb(0xFFFF9800); }
QColor MyColors::recive_color() { return QColor::fromRgb(0xFF4CAF50); }
QColor MyColors::back_from_buy_color() { return QColor::fromRgb(0xFF8D6E63); }
QColor MyColors::back_from_sell_color() { return QColor::fromRgb(0xFF78909C); }
// Needs fromRgba: fromRgb ignores the alpha byte and would give opaque black.
QColor MyColors::transparent() { return QColor::fromRgba(0x00000000); }

void MyColors::setBackground(QWidget* widget, const QColor& color)
{
    // A plain child widget does not paint its palette's Window colour without this.
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
}

// Takes the digits with or without #, alpha first when there are eight. "#E53935" has six, becomes
// "FFE53935" and is opaque; fewer than six digits, or a character that is not a hex digit, gives
// transparent.
QColor MyColors::colorFromHex(const QString& text)
{
    QString digits = QString(text).remove(u'#');
    if (digits.size() < 6)
        return transparent();
    if (digits.size() != 8)
        digits.prepend(QStringLiteral("FF"));
    const bool allHex = std::all_of(digits.cbegin(), digits.cend(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c.toLower() >= u'a' && c.toLower() <= u'f');
    });
    if (!allHex)
        return transparent();
    // Only the lowest 32 bits count, that is the last eight digits.
    return QColor::fromRgba(digits.right(8).toUInt(nullptr, 16));
}

double MyColors::luminance(const QColor& color)
{
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.red()) + 0.7152 * linear(color.green()) + 0.0722 * linear(color.blue());
}

bool MyColors::isColorDark(const QColor& color)
{
    // Near 0.179 black and white text have equal contrast by the WCAG formula: (L + 0.05) / 0.05 =
    // 1.05 / (L + 0.05). color_primary() comes to about 0.036 and so is dark.
    return luminance(color) < 0.179;
}

QString MyColors::colorToText(const QColor& color)
{
    // Alpha comes first, in lower case and with no # in front: red() gives "ffe53935".
    return QString::number(color.rgba(), 16);
}
