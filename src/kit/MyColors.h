#pragma once

#include <QColor>
#include <QString>

#include <functional>

class QWidget;

// The named colours of the program. Colours that follow the theme read the selected
// theme at every call, so a switch shows on the next drawing of a page.
class MyColors {
public:
    static QColor color_primary();
    static QColor color_primary_dark();
    static QColor color_attention();
    static QColor color_attention_reverse();
    static QColor bg_white();
    static QColor bg_light();
    static QColor bg_gray();
    static QColor text_black();
    static QColor text_gray();
    static QColor text_white();
    static QColor text_always_white();
    static QColor text_always_black();
    static QColor hint();
    static QColor red();
    static QColor green();
    static QColor gold();
    static QColor silver();
    static QColor main_group();
    static QColor sub_group();
    static QColor buy_color();
    static QColor sell_color();
    static QColor pay_color();
    static QColor recive_color();
    static QColor back_from_buy_color();
    static QColor back_from_sell_color();
    static QColor transparent();

    // "#rrggbb", "rrggbb", "aarrggbb" (with or without "#"); fewer than 6 digits or
    // anything unreadable gives the transparent colour.
    static QColor colorFromHex(const QString& text);
    // Relative luminance (WCAG 2), 0 for black to 1 for white.
    static double luminance(const QColor& color);
    // Relative luminance below 0.179.
    static bool isColorDark(const QColor& color);
    // The colour's 32-bit ARGB value as lower-case hexadecimal without leading zeros.
    static QString colorToText(const QColor& color);
    // The widget fills its ground with the colour.
    static void setBackground(QWidget* widget, const QColor& color);

    // Opens the colour dialog over the current page and returns at once; its button hands
    // the picked colour (colorToText) to onPicked. Closing it otherwise reports nothing.
    static void color_picker(const QColor& color, std::function<void(const QString&)> onPicked);

private:
    static bool dark();
    static QColor byTheme(QRgb light, QRgb dark);
};
