/*
 * A push button that draws itself in one of six looks, chosen by options_.type. The constructor
 * lays out an optional tinted icon and the caption, and wires clicked to the stored action;
 * foreground() and background() turn the type into colours, which paintEvent combines with hover,
 * press and focus. For a type outside 1 to 6 the constructor stops early, so the layout, caption_
 * and icon_ do not exist and the other methods have to allow for that.
 */
#include "kit/MyBtn.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include "kit/MyText.h"
#include "kit/TintedIcon.h"
#include "kit/MyColors.h"

namespace {
constexpr int kIconSize = 14;
}

MyBtn::MyBtn(std::function<void()> action, const QString& caption, const MyBtnOptions& options, QWidget* parent)
    : QAbstractButton(parent), action_(std::move(action)), options_(options)
{
    setObjectName(options_.key);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setLayoutDirection(Qt::RightToLeft);
    if (!validType()) {
        // An unknown look draws nothing and cannot be pressed.
        setEnabled(false);
        setVisible(false);
        return;
    }

    const bool naturalHeight = options_.type == 1 || options_.type == 2 || options_.type == 5;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 6, 16, 6);
    row->setSpacing(6);
    row->addStretch();
    if (!options_.icon.isNull()) {
        icon_ = new QLabel(this);
        icon_->setPixmap(TintedIcon::pixmap(options_.icon, foreground(), kIconSize));
        icon_->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(icon_);
    }
    caption_ = new MyText(caption, {.align = Qt::AlignCenter,
                                    .bold = options_.type == 1,
                                    .color = foreground(),
                                    .height = naturalHeight ? 0.0 : 1.5,
                                    .size = options_.text_size},
                          this);
    caption_->setWordWrap(false);
    caption_->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(caption_);
    row->addStretch();

    connect(this, &QAbstractButton::clicked, this, [this] {
        if (action_)
            action_();
    });
}

void MyBtn::setCaption(const QString& caption)
{
    if (caption_)
        caption_->setText(caption);
    // The caption sets the width, so the parent layout has to ask for sizeHint() again.
    updateGeometry();
}

QString MyBtn::caption() const
{
    return caption_ ? caption_->text() : QString();
}

// show() ends up here too, so it cannot bring up a button of an unknown type.
void MyBtn::setVisible(bool visible)
{
    QAbstractButton::setVisible(visible && validType());
}

QSize MyBtn::sizeHint() const
{
    // A one-word caption still makes a pill, not a circle.
    return layout() ? layout()->sizeHint().expandedTo(QSize(72, 36)) : QSize(0, 0);
}

QSize MyBtn::minimumSizeHint() const
{
    // Keeps layouts from squeezing the button below its full caption.
    return sizeHint();
}

QColor MyBtn::foreground() const
{
    switch (options_.type) {
    case 1:
        return MyColors::text_black();
    case 2:
        return MyColors::text_always_white();
    case 3:
        return MyColors::color_primary_dark();
    // Types 4, 5 and 6, the only ones that heed text_color.
    default:
        return options_.text_color.value_or(MyColors::text_black());
    }
}

QColor MyBtn::background() const
{
    switch (options_.type) {
    case 1:
    case 5:
        return MyColors::bg_gray();
    case 2:
        return MyColors::color_primary();
    case 3:
        return MyColors::color_attention();
    default:
        return Qt::transparent;
    }
}

void MyBtn::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on the number pad carries KeypadModifier, so that one is masked out; Ctrl+Enter and
    // the like go on to the base class.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void MyBtn::paintEvent(QPaintEvent*)
{
    if (!validType())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    // A button 36 high has a box of 34 and a radius of 17, so its ends are half circles; the limit
    // of 40 counts only for a box higher than 80.
    const qreal radius = options_.type == 5 ? 8.0 : qMin<qreal>(40.0, box.height() / 2);
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);

    QColor fill = background();
    if (isDown() || underMouse()) {
        // The press and hover feedback: a light veil of the caption colour.
        QColor veil = foreground();
        veil.setAlpha(isDown() ? 50 : 22);
        // The background goes down first and the veil over it. Types 4 and 6 have a transparent
        // background, so there the veil alone shows.
        painter.fillPath(shape, fill);
        fill = veil;
    }
    painter.fillPath(shape, fill);
    if (options_.type == 4) {
        painter.setPen(QPen(foreground(), 1));
        painter.drawPath(shape);
    }
    if (hasFocus() && focusPolicy() != Qt::NoFocus) {
        painter.setPen(QPen(MyColors::hint(), 1, Qt::DotLine));
        painter.drawPath(shape);
    }
}
