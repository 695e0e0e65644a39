#include "pages/invoice/PreInvoiceRow.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "kit/MyColors.h"
#include "kit/MyIconButtonSmall.h"
#include "kit/MyText.h"

PreInvoiceRow::PreInvoiceRow(const PreInvoiceRowOptions& options, QWidget* parent)
    : QFrame(parent)
    , onTap_(options.onTap)
    , onMenu_(options.onMenu)
    , title_(new MyText(options.title, {.bold = true}))
    , subtitle_(new MyText(options.subtitle, {.color = MyColors::hint(), .size = 13}))
    , more_(new MyIconButtonSmall(options.onMenu))
{
    setCursor(Qt::PointingHandCursor);
    title_->setWordWrap(true);
    subtitle_->setWordWrap(true);
    more_->setObjectName(QStringLiteral("preInvoiceMore"));

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(title_);
    texts->addWidget(subtitle_);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 10, 8, 10);
    row->addLayout(texts, 1);
    row->addWidget(more_, 0, Qt::AlignVCenter);
}

void PreInvoiceRow::mouseReleaseEvent(QMouseEvent* event)
{
    if (!rect().contains(event->position().toPoint()))
        return QFrame::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && onTap_)
        onTap_();
    else if (event->button() == Qt::RightButton && onMenu_)
        onMenu_();
}

void PreInvoiceRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), MyColors::bg_white());
    // A thin rule under the row, as the other long lists draw theirs.
    painter.fillRect(QRect(0, height() - 1, width(), 1), MyColors::bg_light());
}
