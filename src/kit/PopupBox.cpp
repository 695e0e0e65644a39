#include "kit/PopupBox.h"

#include <QKeyEvent>
#include <QLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "kit/MyColors.h"

namespace {

constexpr int kMinWidth = 280;
constexpr int kMaxWidth = 420;

int wantedHeight(const QWidget* widget, int width)
{
    if (widget == nullptr)
        return 0;
    if (widget->layout() != nullptr && widget->layout()->hasHeightForWidth())
        return widget->layout()->totalHeightForWidth(width);
    return widget->hasHeightForWidth() ? widget->heightForWidth(width) : widget->sizeHint().height();
}

} // namespace

PopupBox::PopupBox(QWidget* titleRow, QWidget* content, QWidget* parent)
    : QFrame(parent)
    , titleRow_(titleRow)
    , content_(content)
    , scroll_(new QScrollArea(this))
{
    setObjectName(QStringLiteral("popupBox"));
    setLayoutDirection(Qt::RightToLeft);
    setMinimumWidth(kMinWidth);
    // A content that asks for more room (a wide message) widens the box.
    setMaximumWidth(std::max(kMaxWidth, content_->minimumWidth() + 24));
    setFocusPolicy(Qt::StrongFocus);

    scroll_->setWidget(content_);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    // Tab goes from field to button; the column scrolls to whichever gets the focus.
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The box's own colour shows through the scrolling column.
    scroll_->setAutoFillBackground(false);
    scroll_->viewport()->setAutoFillBackground(false);
    content_->setAutoFillBackground(false);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);
    if (titleRow_ != nullptr)
        column->addWidget(titleRow_);
    column->addWidget(scroll_, 1);
}

QSize PopupBox::sizeHint() const
{
    const int wanted = std::max({content_->sizeHint().width(), content_->minimumWidth(),
                                 titleRow_ != nullptr ? titleRow_->sizeHint().width() : 0}) + 24;
    const int width = std::clamp(wanted, kMinWidth, maximumWidth());
    return {width, heightForWidth(width)};
}

int PopupBox::heightForWidth(int width) const
{
    const int inner = width - 24;
    int height = 24 + wantedHeight(content_, inner);
    if (titleRow_ != nullptr)
        height += 8 + wantedHeight(titleRow_, inner);
    return height;
}

void PopupBox::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && enterAction_) {
        enterAction_();
        return;
    }
    QFrame::keyPressEvent(event);
}

void PopupBox::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // The bar only where the content does not fit at the column's full width: a bar shown
    // once narrows the column, the text wraps once more and seems to need the bar after all,
    // which then hides the buttons under a scroll.
    scroll_->setVerticalScrollBarPolicy(heightForWidth(width()) <= height() ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
}

void PopupBox::paintEvent(QPaintEvent*)
{
    // Painted, not styled: a style sheet here would reset the palettes of the fields inside.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(MyColors::color_primary_dark());
    painter.drawRoundedRect(QRectF(rect()), 20, 20);
}
