/*
 * Implements the widget side of Access: a popup and a small placeholder view, both saying that
 * access is limited.
 */
#include "data/Access.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include "kit/MyPopup.h"
#include "kit/MyText.h"

void Access::noPermissionPopup()
{
    MyPopup::message(QStringLiteral("توجه"), {.desc = QStringLiteral("دسترسی به این بخش محدود میباشد.")});
}

// The view has no parent, so the caller must place or delete it; the layout makes the image and
// caption its children.
QWidget* Access::noPermissionUiSmall()
{
    auto* view = new QWidget;
    view->setLayoutDirection(Qt::RightToLeft);
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(10, 10, 10, 10);
    column->addStretch(1);
    const QPixmap picture(QStringLiteral(":/images/no_permission.png"));
    // If the resource cannot be loaded, the view shows the caption alone.
    if (!picture.isNull()) {
        auto* image = new QLabel;
        image->setPixmap(picture.scaledToHeight(180, Qt::SmoothTransformation));
        image->setAlignment(Qt::AlignCenter);
        column->addWidget(image);
    }
    auto* caption = new MyText(QStringLiteral("دسترسی محدود"), MyTextOptions{.align = Qt::AlignCenter});
    caption->setAlignment(Qt::AlignCenter);
    column->addWidget(caption);
    column->addStretch(1);
    return view;
}
