#include "kit/NotchedBottomBar.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

#include "kit/MyColors.h"
#include "kit/MyIconButtonSmall.h"
#include "kit/MyIcons.h"
#include "kit/MyText.h"

namespace {
constexpr int kMoreSide = 40;
}

NotchedBottomBar::NotchedBottomBar(const NotchedBottomBarOptions& options, QWidget* parent)
    : QWidget(parent)
{
    setLayoutDirection(Qt::RightToLeft);
    setFixedHeight(kHeight);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 12, 8, 12);
    row->setSpacing(0);

    more_ = new MyIconButtonSmall(options.onMore, MyIcons::more(MyColors::text_always_white(), 20));
    more_->setObjectName(QStringLiteral("bottomBarMore"));
    more_->setFixedSize(kMoreSide, kMoreSide);
    row->addWidget(more_, 0, Qt::AlignVCenter);

    auto* center = new QVBoxLayout;
    center->setContentsMargins(0, 0, 0, 0);
    center->setSpacing(0);
    center->addStretch(1);
    if (options.centerWidget != nullptr)
        center->addWidget(options.centerWidget, 0, Qt::AlignHCenter);
    auto* text = new MyText(options.centerString, {.align = Qt::AlignCenter, .color = MyColors::text_always_white(), .height = 0.0, .size = 13});
    text->setObjectName(QStringLiteral("bottomBarText"));
    center->addWidget(text, 0, Qt::AlignHCenter);
    row->addStretch(1);
    row->addLayout(center);
    row->addStretch(1);
    // As wide as the more button, so that the middle is the bar's middle.
    row->addSpacing(kMoreSide);
}

void NotchedBottomBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath bar;
    bar.addRect(rect());
    QPainterPath notch;
    notch.addEllipse(QPointF(width() / 2.0, 0), kNotchRadius, kNotchRadius);
    painter.fillPath(bar.subtracted(notch), MyColors::color_primary_dark());
}
