#include "pages/pickers/PickerParts.h"

#include "kit/MyIconButtonSmall.h"

namespace {
constexpr int kBottomMargin = 16;
}

QAbstractButton* PickerParts::barButton(const QIcon& icon, const QString& toolTip, const QString& name,
                                        std::function<void()> action)
{
    auto* button = new MyIconButtonSmall(std::move(action), icon);
    button->setIconSize(QSize(24, 24));
    button->setToolTip(toolTip);
    button->setObjectName(name);
    return button;
}

void PickerParts::placeAtBottom(QWidget* button)
{
    const QWidget* page = button->parentWidget();
    if (page == nullptr)
        return;
    const QSize size = button->sizeHint();
    button->setGeometry((page->width() - size.width()) / 2, page->height() - size.height() - kBottomMargin, size.width(),
                        size.height());
    button->raise();
}
