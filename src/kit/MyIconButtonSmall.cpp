#include "kit/MyIconButtonSmall.h"
#include "kit/MyIcons.h"

#include "kit/TintedIcon.h"
#include "kit/MyColors.h"

MyIconButtonSmall::MyIconButtonSmall(std::function<void()> onTap, const QIcon& icon, QWidget* parent)
    : QToolButton(parent)
{
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    setIcon(icon.isNull() ? MyIcons::more(MyColors::text_black()) : icon);
    setIconSize(QSize(20, 20));
    connect(this, &QToolButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
}
