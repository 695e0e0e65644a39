/*
 * Draws a PIN as a row of boxes while a tiny inner QLineEdit holds the real text and the keyboard
 * focus. An edit reaches onEdited, which restarts the fade of the newest character and passes the
 * change on as signals. Two animations write fadeLevel_ and shakeOffset_ and ask for a repaint,
 * and paintEvent reads both together with the line edit's text. No second copy of the text is
 * kept, so the cells cannot drift from it.
 */
#include "kit/MyPinField.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <QtMath>

#include "kit/DisplayPrefs.h"
#include "kit/MyColors.h"

namespace {

constexpr int kShakeMs = 400;
constexpr int kShakeAmplitude = 12;
constexpr int kShakeSwings = 3;

} // namespace

MyPinField::MyPinField(int length, const MyPinFieldOptions& options, QWidget* parent)
    : QWidget(parent)
    , length_(qMax(1, length))
    , options_(options)
    , input_(new QLineEdit(this))
    , fade_(new QVariantAnimation(this))
    , shake_(new QVariantAnimation(this))
{
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(input_);
    // The line edit only takes the keys; the cells draw its text.
    input_->setMaxLength(length_);
    // The echo mode does not alter what text() returns, so callers get the real characters in both
    // modes.
    input_->setEchoMode(options_.hidden ? QLineEdit::Password : QLineEdit::Normal);
    // The edit is parked outside the visible area rather than hidden, because a hidden widget
    // cannot hold the keyboard focus.
    input_->setFixedSize(1, 1);
    input_->move(-10, -10);
    input_->setAttribute(Qt::WA_InputMethodEnabled);
    connect(input_, &QLineEdit::textChanged, this, &MyPinField::onEdited);

    fade_->setDuration(fadeMs);
    fade_->setStartValue(0.0);
    fade_->setEndValue(1.0);
    connect(fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        fadeLevel_ = value.toReal();
        update();
    });

    shake_->setDuration(kShakeMs);
    shake_->setStartValue(0.0);
    shake_->setEndValue(1.0);
    connect(shake_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        const qreal t = value.toReal();
        // A sine of three full swings whose height shrinks to nothing as t reaches 1. At t = 1/12
        // the sine is 1, so the offset is 12 * 11/12 = 11 pixels.
        shakeOffset_ = qRound(kShakeAmplitude * (1.0 - t) * qSin(t * kShakeSwings * 2 * M_PI));
        update();
    });
    connect(shake_, &QVariantAnimation::finished, this, [this] {
        shakeOffset_ = 0;
        update();
    });
}

QString MyPinField::text() const
{
    return input_->text();
}

void MyPinField::clear()
{
    input_->clear();
}

QStringList MyPinField::shownCells() const
{
    QStringList cells;
    const int filled = int(input_->text().size());
    for (int i = 0; i < length_; ++i)
        cells << (i < filled ? shownCell(i) : QString());
    return cells;
}

void MyPinField::shake()
{
    // Starting an animation that is already running does nothing, so it is stopped first to begin
    // the shake afresh.
    shake_->stop();
    shake_->start();
}

bool MyPinField::isShaking() const
{
    return shake_->state() == QAbstractAnimation::Running;
}

QString MyPinField::shownCell(int index) const
{
    // When hidden this gives "*" for any index; the callers check that the cell is filled.
    return options_.hidden ? QStringLiteral("*") : input_->text().mid(index, 1);
}

QSize MyPinField::sizeHint() const
{
    // The shake's amplitude is added on both sides so that a swinging cell is not cut off. Four
    // cells of 60 need 240 + 30 + 24 = 294 pixels.
    return {length_ * options_.cellSize + (length_ - 1) * cellGap + 2 * kShakeAmplitude, options_.cellSize};
}

void MyPinField::onEdited(const QString& text)
{
    // Empty text gives -1, which matches no cell.
    fadingCell_ = int(text.size()) - 1;
    fade_->stop();
    fade_->start();
    update();
    Q_EMIT textChanged(text);
    if (text.size() == length_)
        Q_EMIT completed(text);
}

void MyPinField::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int cellSize = options_.cellSize;
    const int total = length_ * cellSize + (length_ - 1) * cellGap;
    const int left = (width() - total) / 2 + shakeOffset_;
    const int filled = int(input_->text().size());
    const bool focused = input_->hasFocus();
    painter.setFont(DisplayPrefs::font(24, QFont::Bold));
    for (int i = 0; i < length_; ++i) {
        // Cells fill from the right, as Persian is read.
        const int slot = layoutDirection() == Qt::RightToLeft ? length_ - 1 - i : i;
        const QRectF cell(left + slot * (cellSize + cellGap) + 0.5, 0.5, cellSize - 1, cellSize - 1);
        // Once the field is full the mark stays on the last cell instead of running past the end.
        const bool active = focused && i == qMin(filled, length_ - 1);
        painter.setPen(QPen(active ? MyColors::color_primary() : MyColors::hint(), active ? 2 : 1));
        painter.setBrush(MyColors::bg_white());
        painter.drawRoundedRect(cell, cellRadius, cellRadius);
        if (i >= filled)
            continue;
        // Set after the box is drawn, so only the character fades, and put back to 1.0 for the
        // next box.
        painter.setOpacity(i == fadingCell_ ? fadeLevel_ : 1.0);
        painter.setPen(MyColors::text_black());
        painter.drawText(cell, Qt::AlignCenter, shownCell(i));
        painter.setOpacity(1.0);
    }
}

void MyPinField::mousePressEvent(QMouseEvent* event)
{
    input_->setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(event);
}

void MyPinField::focusInEvent(QFocusEvent* event)
{
    input_->setFocus(event->reason());
    update();
}
