/*
 * Builds the stepper's arrows and its number, and turns mouse, wheel and key events into steps.
 * Both arrows send their events through eventFilter to arrowEvent, which either steps once on
 * release or lets three timers run in turn: recognise_, then delay_, then repeat_. Steps pass
 * through increase or decrease, which check the bound, and then changed, which refreshes the
 * display and tells the owner; typed text takes its own path through typed. The press state is
 * shared by the timers and arrowEvent, so a new press has to reset it before recognise_ starts.
 */
#include "kit/MyNumberPicker.h"

#include <QBoxLayout>
#include <QMouseEvent>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Test.h"
#include "kit/MyColors.h"
#include "kit/MyEditText.h"
#include "kit/MyIcons.h"
#include "kit/MyText.h"

namespace {

constexpr int kArrowSize = 30;
constexpr int kBoxWidth = 50;
// A press held this long is a long press, as on a touch screen.
constexpr int kLongPressMs = 500;
constexpr int kRepeatDelayMs = 200;
constexpr int kRepeatEveryMs = 100;
constexpr qreal kMoveLimit = 20;

// Clamps before narrowing to int: 3000000000 becomes 2147483647 instead of wrapping to a negative
// number, so typed still sees it as too large.
int readNumber(const QString& text)
{
    const qint64 number = Test::tInt(text);
    return int(std::clamp<qint64>(number, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

MyNumberPicker::MyNumberPicker(int value, int max, int min, std::function<void(int)> onChanged,
                               const MyNumberPickerOptions& options, QWidget* parent)
    : QWidget(parent)
    , value_(value)
    , max_(max)
    , min_(min)
    , onChanged_(std::move(onChanged))
    , options_(options)
{
    const QColor text = options_.textColor.value_or(MyColors::text_black());
    QColor arrows = text;
    arrows.setAlphaF(0.6);

    auto* layout = new QBoxLayout(options_.isHorizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    up_ = makeArrow(MyIcons::chevron_up(arrows, kArrowSize), QStringLiteral("up"));
    layout->addWidget(up_, 0, Qt::AlignCenter);
    // Just one of box_ and number_ is created and the other stays null; the methods below test the
    // pointers to learn which display they have.
    if (options_.typeable) {
        box_ = new MyEditText(getStringByStyle(), {.alwaysShowClearBtn = false,
                                                   .autoFocus = false,
                                                   .horizontalPadding = 4,
                                                   .isOnlyNum = true,
                                                   .key = QStringLiteral("number"),
                                                   .margin = 0,
                                                   .onChanged = [this](const QString& t) { typed(t); },
                                                   .textColor = text});
        // Digits read left to right, so the box keeps that direction inside a right-to-left window
        // too.
        box_->setLayoutDirection(Qt::LeftToRight);
        box_->setAlignment(Qt::AlignCenter);
        box_->setFixedWidth(kBoxWidth);
        box_->installEventFilter(this);
        layout->addWidget(box_, 0, Qt::AlignCenter);
    } else {
        number_ = new MyText(getStringByStyle(), {.align = Qt::AlignCenter, .bold = true, .color = text, .size = 18});
        layout->addWidget(number_, 0, Qt::AlignCenter);
    }
    if (!options_.hint.isEmpty())
        layout->addWidget(new MyText(options_.hint, {.align = Qt::AlignCenter, .color = text, .size = 10}), 0,
                          Qt::AlignCenter);
    down_ = makeArrow(MyIcons::chevron_down(arrows, kArrowSize), QStringLiteral("down"));
    layout->addWidget(down_, 0, Qt::AlignCenter);

    recognise_.setSingleShot(true);
    recognise_.setInterval(kLongPressMs);
    // Held for 500 ms, the press is now a long one. The first repeated step comes after delay_ and
    // one full interval of repeat_, about 500 + 200 + 100 = 800 ms after the press, and the next
    // ones every 100 ms. Clearing stopped_ here undoes the cancel that ended an earlier press.
    connect(&recognise_, &QTimer::timeout, this, [this] {
        longPress_ = true;
        stopped_ = false;
        delay_.start();
    });
    delay_.setSingleShot(true);
    delay_.setInterval(kRepeatDelayMs);
    // One repeat timer at most: a later long press restarts this one.
    connect(&delay_, &QTimer::timeout, this, [this] {
        if (!stopped_)
            repeat_.start();
    });
    repeat_.setInterval(kRepeatEveryMs);
    connect(&repeat_, &QTimer::timeout, this, [this] {
        if (!stopped_)
            stepBy(pressDirection_);
    });
}

QToolButton* MyNumberPicker::makeArrow(const QIcon& icon, const QString& name)
{
    auto* arrow = new QToolButton(this);
    arrow->setObjectName(name);
    arrow->setIcon(icon);
    arrow->setIconSize(QSize(kArrowSize, kArrowSize));
    // The chevron's ink is the middle of its square: the button need not be as tall.
    arrow->setFixedSize(kArrowSize + 10, kArrowSize - 6);
    arrow->setAutoRaise(true);
    // Without focus of its own, an arrow leaves the keyboard where it was when tapped, for
    // instance in the number box.
    arrow->setFocusPolicy(Qt::NoFocus);
    arrow->setCursor(Qt::PointingHandCursor);
    // The filter handles the left button's press and release itself, so steps come from arrowEvent
    // and not from the button's clicked signal.
    arrow->installEventFilter(this);
    return arrow;
}

QString MyNumberPicker::getStringByStyle() const
{
    if (options_.always2Digit && value_ < 10)
        return QStringLiteral("0") + QString::number(value_);
    return QString::number(value_);
}

// Shows the owner's value without calling onChanged_, so an owner may call this from inside that
// callback.
void MyNumberPicker::setValue(int value)
{
    value_ = value;
    if (number_ != nullptr)
        number_->setText(getStringByStyle());
    syncBox();
}

void MyNumberPicker::setMax(int max)
{
    // The current value stays as it is, even above the new bound; the next step up or typed text
    // is measured against it.
    max_ = max;
}

void MyNumberPicker::syncBox()
{
    // A typed 5 stays 5 in a two-digit box until the value changes some other way.
    if (box_ != nullptr && readNumber(box_->text()) != value_)
        box_->setText(getStringByStyle());
}

void MyNumberPicker::increase()
{
    // The value is checked before the step, not after: with max 10 and step 5, 9 goes to 14 and
    // the next step is refused.
    if (value_ >= max_)
        return;
    value_ += options_.step;
    changed();
}

void MyNumberPicker::decrease()
{
    if (min_ >= value_)
        return;
    value_ -= options_.step;
    changed();
}

// Runs after a step has changed value_. The box is filled last, from value_ as it stands after the
// callback, so if the owner answered with setValue and another number, the box shows that number.
void MyNumberPicker::changed()
{
    if (number_ != nullptr)
        number_->setText(getStringByStyle());
    if (onChanged_)
        onChanged_(value_);
    if (box_ != nullptr)
        box_->setText(getStringByStyle());
}

void MyNumberPicker::stepBy(int direction)
{
    if (direction > 0)
        increase();
    else if (direction < 0)
        decrease();
}

void MyNumberPicker::cancelIncrease()
{
    stopped_ = true;
    delay_.stop();
    repeat_.stop();
}

// Takes the box's text as the new value. Within the bound the text is left alone, so typing is not
// disturbed; above it, both value and box are set to the maximum: with max 20, a typed 25 becomes
// 20, and the owner gets 20.
void MyNumberPicker::typed(const QString& text)
{
    const int number = readNumber(text);
    // The lower bound is the owner's to judge: a typed 0 is handed on as it is.
    if (number <= max_) {
        value_ = number;
    } else {
        value_ = max_;
        box_->setText(QString::number(max_));
        box_->setCursorPosition(int(box_->text().size()));
    }
    if (onChanged_)
        onChanged_(value_);
}

bool MyNumberPicker::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == up_)
        return arrowEvent(1, event);
    if (watched == down_)
        return arrowEvent(-1, event);
    if (watched == box_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            stepBy(key == Qt::Key_Up ? 1 : -1);
            // The key counts as handled even when the bound refused the step, so the box doesn't
            // act on it as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// A tap steps on release; a press held past the long-press time repeats instead, until
// it is released or the pointer wanders more than 20 px from where it began.
bool MyNumberPicker::arrowEvent(int direction, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // Qt sends the second press of a quick pair as a double click instead of a press; without this
    // case fast tapping would lose every second step.
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        pressAt_ = mouse->globalPosition().toPoint();
        pressDirection_ = direction;
        longPress_ = false;
        pressCancelled_ = false;
        recognise_.start();
        return true;
    }
    case QEvent::MouseMove: {
        const QPoint moved = static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - pressAt_;
        // The distance is measured in a straight line from the press: 12 across and 16 down is
        // exactly 20 and still counts, 15 and 15 is about 21.2 and cancels. The direction is kept
        // until release, so that the release is still consumed but does not step.
        if (pressDirection_ != 0 && std::hypot(moved.x(), moved.y()) > kMoveLimit) {
            recognise_.stop();
            pressCancelled_ = true;
            cancelIncrease();
        }
        return pressDirection_ != 0;
    }
    case QEvent::MouseButtonRelease: {
        if (pressDirection_ == 0)
            return false;
        recognise_.stop();
        if (longPress_)
            cancelIncrease();
        else if (!pressCancelled_)
            stepBy(pressDirection_);
        pressDirection_ = 0;
        return true;
    }
    default:
        return false;
    }
}

void MyNumberPicker::wheelEvent(QWheelEvent* event)
{
    // One event is one step, whatever the size of its delta.
    const int delta = event->angleDelta().y();
    if (delta > 0)
        increase();
    else if (delta < 0)
        decrease();
    // Accepted even when the bound refused the step, so a scrolling page around the picker doesn't
    // move under the pointer.
    event->accept();
}
