#include "kit/AppStyle.h"

#include <QApplication>
#include <QEvent>
#include <QScrollBar>

#include "kit/DisplayPrefs.h"
#include "kit/MyColors.h"

namespace {

QString withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(float(alpha));
    return color.name(QColor::HexArgb);
}

// Dialogs and sheets are dark in both themes.
bool onDarkBox(const QWidget* widget)
{
    for (const QWidget* up = widget; up != nullptr; up = up->parentWidget()) {
        if (up->objectName() == QLatin1String("popupBox") || up->objectName() == QLatin1String("bottom_sheet"))
            return true;
    }
    return false;
}

QString scrollBarSheet(const QWidget* bar)
{
    // Dark on light pages, light on dark ones.
    const QColor handle = onDarkBox(bar) ? MyColors::text_always_white() : MyColors::text_black();
    return QStringLiteral("QScrollBar:vertical { background: transparent; width: 10px; margin: 2px; }"
                          "QScrollBar:horizontal { background: transparent; height: 10px; margin: 2px; }"
                          "QScrollBar::handle { background: %1; border-radius: 3px; }"
                          "QScrollBar::handle:vertical { min-height: 28px; }"
                          "QScrollBar::handle:horizontal { min-width: 28px; }"
                          "QScrollBar::handle:hover, QScrollBar::handle:pressed { background: %2; }"
                          "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; }"
                          "QScrollBar::add-page, QScrollBar::sub-page { background: none; }")
        .arg(withAlpha(handle, 0.3), withAlpha(handle, 0.5));
}

QString toolTipSheet()
{
    return QStringLiteral("QToolTip { background: %1; color: %2; border: 1px solid %3; border-radius: 6px;"
                          " padding: 4px 8px; font-family: '%4'; font-size: 13px; }")
        .arg(MyColors::color_primary_dark().name(), MyColors::text_always_white().name(),
             withAlpha(MyColors::color_attention(), 0.6), DisplayPrefs::font(13, 400).family());
}

} // namespace

void AppStyle::apply()
{
    static AppStyle* installed = nullptr;
    if (installed == nullptr) {
        installed = new AppStyle;
        installed->setParent(qApp);
        qApp->installEventFilter(installed);
    }
    for (QWidget* widget : QApplication::allWidgets())
        style(widget);
}

bool AppStyle::eventFilter(QObject* watched, QEvent* event)
{
    // Polished; shown again, because a scroll area's bars are polished before the area has
    // its place in a dialog. A tooltip, as it is placed, has its sheet replaced by an empty
    // one and then takes its size: our sheet goes back at once, so it takes the size of the
    // text in our look, not the plain one.
    const QEvent::Type type = event->type();
    const bool early = type == QEvent::Polish || type == QEvent::Show
        || (type == QEvent::StyleChange && watched->inherits("QTipLabel"));
    if (early && watched->isWidgetType())
        style(static_cast<QWidget*>(watched));
    return QObject::eventFilter(watched, event);
}

void AppStyle::style(QWidget* widget)
{
    QString sheet;
    if (qobject_cast<QScrollBar*>(widget) != nullptr)
        sheet = scrollBarSheet(widget);
    else if (widget->inherits("QTipLabel"))
        sheet = toolTipSheet();
    else
        return;
    if (widget->styleSheet() != sheet)
        widget->setStyleSheet(sheet);
}
