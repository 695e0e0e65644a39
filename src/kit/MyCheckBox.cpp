/*
 * A check box drawn by hand, with an optional caption. The layout holds an empty widget, box_,
 * only to keep the place of the square; paintEvent of the outer widget draws the frame and the
 * tick at that place. Mouse and Space both go through toggle(), which changes value_ and tells the
 * owner, while setValue() changes it silently.
 */
#include "kit/MyCheckBox.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "kit/MyText.h"
#include "kit/MyColors.h"

namespace {
constexpr int kBoxSize = 18;
}

MyCheckBox::MyCheckBox(bool value, std::function<void(bool)> onChanged, const MyCheckBoxOptions& options, QWidget* parent)
    : QWidget(parent), value_(value), onChanged_(std::move(onChanged)), options_(options)
{
    setLayoutDirection(Qt::RightToLeft);
    setEnabled(options_.enabled);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    box_ = new QWidget(this);
    box_->setFixedSize(kBoxSize, kBoxSize);
    box_->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(box_, 0, Qt::AlignVCenter);
    // An empty title still makes a caption; only an unset one leaves the box alone.
    if (options_.title) {
        MyTextOptions captionOptions{.bold = options_.bold};
        captionOptions.color = options_.color;
        caption_ = new MyText(*options_.title, captionOptions, this);
        caption_->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(caption_, 1);
    }
    row->addSpacing(6);
}

void MyCheckBox::setValue(bool value)
{
    value_ = value;
    update();
}

void MyCheckBox::toggle()
{
    // Needed for calls from code: a disabled widget gets no mouse or key input, but toggle() is
    // public.
    if (!isEnabled())
        return;
    value_ = !value_;
    update();
    // Called last, so value() already gives the new value inside the callback.
    if (onChanged_)
        onChanged_(value_);
}

void MyCheckBox::mouseReleaseEvent(QMouseEvent* event)
{
    // A press that is dragged off the widget and released outside changes nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        toggle();
}

void MyCheckBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space) {
        toggle();
        return;
    }
    QWidget::keyPressEvent(event);
}

void MyCheckBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(box_->geometry()).adjusted(1, 1, -1, -1);
    QPainterPath shape;
    shape.addRoundedRect(box, 4, 4);
    if (hasFocus()) {
        // Where the keyboard is: the whole row, as a tap on it would be.
        QColor veil = MyColors::color_attention();
        veil.setAlpha(40);
        painter.setPen(Qt::NoPen);
        painter.setBrush(veil);
        painter.drawRoundedRect(QRectF(rect()), 4, 4);
        // The final drawPath would otherwise fill the unchecked square with the veil.
        painter.setBrush(Qt::NoBrush);
    }

    QColor outline = options_.color.value_or(MyColors::text_black());
    QColor fill = options_.color.value_or(MyColors::color_attention());
    if (!isEnabled()) {
        outline.setAlpha(90);
        fill.setAlpha(90);
    }
    if (value_) {
        painter.fillPath(shape, fill);
        painter.setPen(QPen(options_.checkColor.value_or(MyColors::bg_white()), 2, Qt::SolidLine, Qt::RoundCap,
                            Qt::RoundJoin));
        // The tick's points are shares of the box, which is 16 by 16 after the 1 px inset: about
        // (3.5, 8.3), (6.7, 11.5) and (12.5, 4.8) from its top left corner.
        const QPointF tick[] = {{box.left() + box.width() * 0.22, box.top() + box.height() * 0.52},
                                {box.left() + box.width() * 0.42, box.top() + box.height() * 0.72},
                                {box.left() + box.width() * 0.78, box.top() + box.height() * 0.30}};
        painter.drawPolyline(tick, 3);
        return;
    }
    painter.setPen(QPen(outline, 1.5));
    painter.drawPath(shape);
}
