#include "kit/AppStyle.h"

#include <QApplication>

#include "kit/DisplayPrefs.h"
#include "kit/MyColors.h"

namespace {

QString withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(float(alpha));
    return color.name(QColor::HexArgb);
}

} // namespace

void AppStyle::apply()
{
    const QColor onPage = MyColors::text_black();          // dark on light pages, light on dark ones
    const QColor onDarkBox = MyColors::text_always_white();  // dialogs and sheets are dark in both themes
    const QString sheet =
        QStringLiteral(
            "QScrollBar:vertical { background: transparent; width: 10px; margin: 2px; }"
            "QScrollBar:horizontal { background: transparent; height: 10px; margin: 2px; }"
            "QScrollBar::handle { background: %1; border-radius: 3px; }"
            "QScrollBar::handle:vertical { min-height: 28px; }"
            "QScrollBar::handle:horizontal { min-width: 28px; }"
            "QScrollBar::handle:hover, QScrollBar::handle:pressed { background: %2; }"
            "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; background: none; }"
            "QScrollBar::add-page, QScrollBar::sub-page { background: none; }"
            "#popupBox QScrollBar::handle, #bottom_sheet QScrollBar::handle { background: %3; }"
            "#popupBox QScrollBar::handle:hover, #bottom_sheet QScrollBar::handle:hover { background: %4; }"
            "QToolTip { background: %5; color: %6; border: 1px solid %7; border-radius: 6px; padding: 4px 8px;"
            " font-family: '%8'; font-size: 13px; }")
            .arg(withAlpha(onPage, 0.28), withAlpha(onPage, 0.45), withAlpha(onDarkBox, 0.32), withAlpha(onDarkBox, 0.5),
                 MyColors::color_primary_dark().name(), onDarkBox.name(), withAlpha(MyColors::color_attention(), 0.6),
                 DisplayPrefs::font(13, 400).family());
    qApp->setStyleSheet(sheet);
}
