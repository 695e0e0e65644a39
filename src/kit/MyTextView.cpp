/*
 * Paints a grey rounded box behind a caption and a value, and turns a click inside it or a
 * confirming key into a call of the callback. The constructor decides which labels exist from
 * whether the text is empty. A press arms pressed_, the release disarms it and runs the callback,
 * and painting reads that flag with hover and focus.
 */
#include "kit/MyTextView.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "kit/MyColors.h"
#include "kit/MyText.h"

namespace {
constexpr int kInset = 8;    // the box from the view's edges
constexpr int kPadding = 4;  // the field from the box's sides
constexpr qreal kRadius = 6;
constexpr qreal kCaptionSize = 12;
} // namespace

MyTextView::MyTextView(const QString& text, const MyTextViewOptions& options, QWidget* parent)
    : QFrame(parent)
    , onTap_(options.onTap)
{
    setLayoutDirection(Qt::RightToLeft);
    // Hover makes Qt repaint the view when the pointer enters or leaves; paintEvent relies on
    // that, since it reads underMouse().
    setAttribute(Qt::WA_Hover, bool(onTap_));
    if (onTap_) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }

    auto* row = new QHBoxLayout(this);
    // Counted from the view's edge, not the box's: 8 + 4 = 12 at the sides, and 8 + 6 = 14 above
    // and below.
    row->setContentsMargins(kInset + kPadding, kInset + 6, kInset + kPadding, kInset + 6);
    row->setSpacing(8);
    if (options.prefix != nullptr)
        row->addWidget(options.prefix, 0, Qt::AlignVCenter);
    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    // While there is no value the caption stands in its place, at the value's size.
    const bool empty = text.isEmpty();
    if (!empty) {
        caption_ = new MyText(options.label, {.color = MyColors::text_gray(), .height = 0, .size = kCaptionSize});
        column->addWidget(caption_);
    }
    value_ = empty ? new MyText(options.label, {.color = MyColors::text_gray()}) : new MyText(text);
    column->addWidget(value_);
    row->addLayout(column, 1);
    if (options.suffix != nullptr)
        row->addWidget(options.suffix, 0, Qt::AlignVCenter);
    // Presses on the labels fall through to the view; prefix and suffix keep their own mouse
    // handling.
    for (MyText* label : {caption_, value_}) {
        if (label != nullptr)
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

QRectF MyTextView::boxRect() const
{
    return QRectF(rect()).adjusted(kInset, kInset, -kInset, -kInset);
}

void MyTextView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(MyColors::bg_gray());
    painter.drawRoundedRect(boxRect(), kRadius, kRadius);
    if (!onTap_)
        return;
    // The press and hover feedback, and where the keyboard is.
    if (pressed_ || underMouse()) {
        QColor veil = MyColors::text_black();
        veil.setAlpha(pressed_ ? 40 : 16);
        painter.setBrush(veil);
        painter.drawRoundedRect(boxRect(), kRadius, kRadius);
    }
    if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(MyColors::color_attention(), 1.5));
        // A 1.5 wide pen straddles its path, so moving in by half of it keeps the ring's outer
        // edge on the box's.
        painter.drawRoundedRect(boxRect().adjusted(0.75, 0.75, -0.75, -0.75), kRadius, kRadius);
    }
}

void MyTextView::mousePressEvent(QMouseEvent* event)
{
    // pressed_ is set only past this test, which is why the release may call onTap_ without
    // checking it.
    if (!onTap_ || event->button() != Qt::LeftButton || !boxRect().contains(event->position())) {
        QFrame::mousePressEvent(event);
        return;
    }
    pressed_ = true;
    update();
}

void MyTextView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!std::exchange(pressed_, false)) {
        QFrame::mouseReleaseEvent(event);
        return;
    }
    update();
    // Letting go outside the box cancels the tap.
    if (boxRect().contains(event->position()))
        onTap_();
}

void MyTextView::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (onTap_ && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        onTap_();
        return;
    }
    QFrame::keyPressEvent(event);
}
