#include "kit/color_picker/SliderTitle.h"

#include <QHBoxLayout>

#include "kit/MyColors.h"
#include "kit/MyText.h"

SliderTitle::SliderTitle(const QString& title, const QString& text, QWidget* parent)
    : QWidget(parent)
{
    // The picker lives on the dark dialog: its captions are white, the title dimmed.
    QColor dimmed = MyColors::text_always_white();
    dimmed.setAlphaF(0.7);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 8, 10, 0);
    // Bold in this kit is the medium weight of a heading.
    row->addWidget(new MyText(title, {.align = Qt::AlignLeading | Qt::AlignBottom, .bold = true, .color = dimmed,
                                      .size = 18}),
                   1);
    text_ = new MyText(text, {.align = Qt::AlignTrailing | Qt::AlignBottom,
                              .bold = true,
                              .color = MyColors::text_always_white(),
                              .size = 18});
    row->addWidget(text_, 1);
}

void SliderTitle::setText(const QString& text)
{
    text_->setText(text);
}
