#include "kit/MyIconButtonSmall.h"
#include "kit/MyIcons.h"

#include "kit/TintedIcon.h"
#include "kit/MyColors.h"

MyIconButtonSmall::MyIconButtonSmall(std::function<void()> onTap, const QIcon& icon, QWidget* parent)
    : QToolButton(parent)
{
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    // The style's own hover panel is a light square whatever lies under the button, which
    // hides a white icon on the dark bars: a grey veil shows on light and dark grounds alike.
    setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; border-radius: 6px; }"
                                 "QToolButton:hover { background: rgba(128, 128, 128, 60); }"
                                 "QToolButton:pressed { background: rgba(128, 128, 128, 100); }"));
    setIcon(icon.isNull() ? MyIcons::more(MyColors::text_black()) : icon);
    setIconSize(QSize(20, 20));
    connect(this, &QToolButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
}
