/*
 * Lays out widgets made by the caller in a fixed-height bar; the constructor does all the work and
 * keeps no copy of the options.
 */
#include "kit/MyGridTitleBar.h"

#include <QHBoxLayout>

#include "kit/MyColors.h"
#include "kit/MyIconButtonSmall.h"

MyGridTitleBar::MyGridTitleBar(const MyGridTitleBarOptions& options, QWidget* parent) : QWidget(parent)
{
    setLayoutDirection(Qt::RightToLeft);
    setFixedHeight(barHeight);
    MyColors::setBackground(this, options.color);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 6, 6, 6);
    row->setSpacing(0);
    if (options.image != nullptr) {
        row->addWidget(options.image, 0, Qt::AlignVCenter);
        row->addSpacing(8);
    }
    // Details or an empty stretch take the free width, so the button stays at the left end either
    // way.
    if (options.details != nullptr)
        row->addWidget(options.details, 1, Qt::AlignVCenter);
    else
        row->addStretch(1);
    if (options.moreButton != nullptr) {
        row->addSpacing(8);
        row->addWidget(options.moreButton, 0, Qt::AlignVCenter);
    }
}
