/*
 * Shows a chip in one of two looks, whose contents are built once in the constructor and whose
 * ground is painted by hand. The text and icon children let the mouse through, so a press on them
 * reaches the chip, while the close button handles its own. A press starts the hold timer and a
 * release stops it; if the timer fired first, longPressed_ makes the release end there instead of
 * becoming a tap.
 */
#include "kit/MyTag.h"
#include "kit/MyIcons.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleHints>
#include <QToolButton>

#include "kit/MyText.h"
#include "kit/TintedIcon.h"
#include "kit/MyColors.h"

namespace {
constexpr int kIconSize = 14;
constexpr int kCircle = 20;          // the close mark and the emoji sit in a circle of radius 10
constexpr int kOutlinedHeight = 30;
constexpr int kSmallHeight = 20;
constexpr int kSmallMargin = 4;      // look 2 keeps this much free on each side
constexpr int kSmallRadius = 10;
}  // namespace

MyTag::MyTag(const QString& label, const MyTagOptions& options, QWidget* parent)
    : QAbstractButton(parent), options_(options)
{
    setLayoutDirection(Qt::RightToLeft);
    setAccessibleName(label);
    // An unknown type leaves here without a layout or connections, which is why sizeHint also
    // tests for a null layout.
    if (!validType()) {
        setVisible(false);
        return;
    }
    setCursor(tappable() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (options_.type == 1)
        buildOutlined(label);
    else
        buildSmall(label);

    longPress_.setSingleShot(true);
    longPress_.setInterval(QGuiApplication::styleHints()->mousePressAndHoldInterval());
    // The callback needs no check here: mousePressEvent starts the timer only when
    // onTagLongPressed is set.
    connect(&longPress_, &QTimer::timeout, this, [this] {
        longPressed_ = true;
        setDown(false);  // the release after a long press is no tap
        options_.onTagLongPressed();
    });
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (options_.onTagPressed)
            options_.onTagPressed();
    });
}

void MyTag::buildOutlined(const QString& label)
{
    // The reverse of background(): light text on the strong blue when selected, strong text on the
    // light ground otherwise.
    const QColor foreground = options_.isSelected ? light : strong;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(2);
    // Together with the stretch at the end, this keeps the parts centred when the chip is wider
    // than they need.
    row->addStretch();
    if (options_.showCloseIcon) {
        close_ = new QToolButton(this);
        close_->setObjectName(QStringLiteral("tag_close"));
        close_->setIcon(MyIcons::clear(MyColors::text_always_white()));
        close_->setIconSize(QSize(kIconSize, kIconSize));
        close_->setFixedSize(kCircle, kCircle);
        close_->setCursor(Qt::PointingHandCursor);
        close_->setStyleSheet(QStringLiteral("QToolButton{background:transparent;border:none;border-radius:10px;}"));
        // The close button accepts its own press, so closing does not also run onTagPressed.
        connect(close_, &QToolButton::clicked, this, [this] {
            if (options_.onCloseIconPressed)
                options_.onCloseIconPressed();
        });
        row->addWidget(close_);
    }
    if (!options_.icon.isNull()) {
        hasIcon_ = true;
        auto* icon = new QLabel(this);
        icon->setPixmap(TintedIcon::pixmap(options_.icon, foreground, kIconSize));
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(icon);
    }
    if (!label.isEmpty()) {
        label_ = new MyText(label, {.bold = true, .color = foreground, .height = 0, .size = 11}, this);
        label_->setWordWrap(false);
        label_->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(label_);
    }
    if (!options_.icon_as_widget.isEmpty()) {
        emoji_ = new MyText(options_.icon_as_widget, {.align = Qt::AlignCenter, .height = 0, .size = 11}, this);
        emoji_->setWordWrap(false);
        emoji_->setMinimumSize(kCircle, kCircle);
        emoji_->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(emoji_);
    }
    row->addStretch();
}

void MyTag::buildSmall(const QString& label)
{
    const QColor text = MyColors::isColorDark(background()) ? MyColors::text_always_white() : MyColors::text_always_black();
    auto* row = new QHBoxLayout(this);
    // 4 outside the painted box plus 6 inside it leave 10 between the widget's edge and the text.
    row->setContentsMargins(kSmallMargin + 6, 0, kSmallMargin + 6, 0);
    row->setSpacing(0);
    label_ = new MyText(label, {.align = Qt::AlignCenter, .color = text, .height = 0, .size = 9}, this);
    label_->setWordWrap(false);
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(label_);
    setFixedHeight(kSmallHeight);
}

QColor MyTag::background() const
{
    // Tested before isDown(), so look 2 keeps its colour while pressed.
    if (options_.type == 2)
        return options_.bg_color.value_or(MyColors::bg_gray());
    if (isDown())
        return border;
    return options_.isSelected ? strong : light;
}

void MyTag::setVisible(bool visible)
{
    // show() ends up here too, so an unknown type stays hidden even when its owner shows it.
    QAbstractButton::setVisible(visible && validType());
}

QSize MyTag::sizeHint() const
{
    if (!validType() || layout() == nullptr)
        return {0, 0};
    const QSize hint = layout()->sizeHint();
    if (options_.type == 2)
        return {hint.width(), kSmallHeight};
    // Contents of 24 by 24 give a chip of 30 by 30, and 70 by 24 gives 70 by 30.
    return hint.expandedTo(QSize(kOutlinedHeight, kOutlinedHeight));
}

QSize MyTag::minimumSizeHint() const
{
    return sizeHint();
}

bool MyTag::hitButton(const QPoint& pos) const
{
    // QAbstractButton asks this before it takes a press, so a chip without onTagPressed neither
    // goes down nor clicks under the mouse.
    return tappable() && QAbstractButton::hitButton(pos);
}

void MyTag::mousePressEvent(QMouseEvent* event)
{
    longPressed_ = false;
    const bool holdable = options_.type == 1 && options_.onTagLongPressed && event->button() == Qt::LeftButton;
    if (holdable)
        longPress_.start();
    // A chip with only a long press has to accept the event itself: the base would ignore it, and
    // the release that stops the timer would then go elsewhere.
    if (tappable())
        QAbstractButton::mousePressEvent(event);
    else if (holdable)
        event->accept();
    else
        event->ignore();  // a chip that does nothing lets its row take the tap
}

void MyTag::mouseReleaseEvent(QMouseEvent* event)
{
    longPress_.stop();
    // The base class does not see this release; the timer's handler has already raised the button.
    if (longPressed_) {
        longPressed_ = false;
        event->accept();
        return;
    }
    QAbstractButton::mouseReleaseEvent(event);
}

void MyTag::paintEvent(QPaintEvent*)
{
    if (!validType())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    if (options_.type == 2) {
        // At height 20 the box runs from 0.5 to 18.5, which leaves room for its shadow, one pixel
        // lower, to end at 19.5 inside the widget.
        const QRectF box = QRectF(rect()).adjusted(kSmallMargin, 0.5, -kSmallMargin, -1.5);
        QPainterPath shadow;
        shadow.addRoundedRect(box.translated(0, 1), kSmallRadius, kSmallRadius);
        painter.fillPath(shadow, QColor(0, 0, 0, 40));
        shape.addRoundedRect(box, kSmallRadius, kSmallRadius);
        painter.fillPath(shape, background());
        return;
    }
    // Half a pixel in, the 1 pixel border falls on whole pixels and is not cut at the widget's
    // edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // At height 30 the box is 29 high and the radius 14.5, a full pill; the cap of 40 matters only
    // for a box taller than 80.
    const qreal radius = qMin<qreal>(40.0, box.height() / 2);
    shape.addRoundedRect(box, radius, radius);
    painter.fillPath(shape, background());
    painter.setPen(QPen(border, 1));
    painter.drawPath(shape);
}
