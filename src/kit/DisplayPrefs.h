#pragma once

#include <QFont>
#include <QString>

// The process-wide display values: set at start and by the settings page, read as
// controls are drawn, so a change takes effect on the next page drawn.
class DisplayPrefs {
public:
    // Reads "app_font", "app_font_size" and "showFaNum" from the device preferences.
    static void load();

    static QString fontFamily() { return fontFamily_; }
    static void setFontFamily(const QString& family) { fontFamily_ = family; }
    static int fontSizeStep() { return fontSizeStep_; }
    static void setFontSizeStep(int step) { fontSizeStep_ = step; }
    static bool showFaNum() { return showFaNum_; }
    static void setShowFaNum(bool on) { showFaNum_ = on; }

    // The factor the font-size step gives every text size.
    static qreal fontFactor(int step);
    static qreal fontFactor() { return fontFactor(fontSizeStep_); }

    // The shipped face stands in for every family name the preferences hold.
    static QFont font(qreal pixelSize, int weight);

private:
    static inline QString fontFamily_ = QStringLiteral("IRANSansX");
    static inline int fontSizeStep_ = 5;
    static inline bool showFaNum_ = false;
};
