/*
 * A table cell around a content widget with two animated states, an orange tint and a faded look.
 * The tint is a strength from 0 to 1 that the cell paints itself, while the fade is a graphics
 * effect over the cell and its content together. Both setters ignore an unchanged state and
 * otherwise animate from the value reached so far, so a change midway does not jump.
 */
#include "kit/table/DraggableCell.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPropertyAnimation>
#include <QVBoxLayout>

namespace {
constexpr qreal kTintAlpha = 0.15;
constexpr qreal kFadedOpacity = 0.4;
const QColor kOrange(0xFF, 0x98, 0x00);
} // namespace

DraggableCell::DraggableCell(QWidget* content, int row, QWidget* parent)
    : QWidget(parent), content_(content), row_(row)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (content_ != nullptr)
        layout->addWidget(content_, 0, Qt::AlignVCenter);

    tintAnimation_.setDuration(fadeMs);
    connect(&tintAnimation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        tint_ = value.toReal();
        update();
    });
    opacity_ = new QGraphicsOpacityEffect(this);
    opacity_->setOpacity(1);
    // Off while opaque: an effect renders the cell through a pixmap.
    opacity_->setEnabled(false);
    setGraphicsEffect(opacity_);
    fade_ = new QPropertyAnimation(opacity_, "opacity", this);
    fade_->setDuration(fadeMs);
    // Runs after a fade in either direction: a faded cell keeps the effect, an opaque one drops
    // it.
    connect(fade_, &QPropertyAnimation::finished, this, [this] { opacity_->setEnabled(faded_); });
}

void DraggableCell::setGround(const QColor& ground)
{
    ground_ = ground;
    update();
}

void DraggableCell::setTargeted(bool targeted)
{
    if (targeted == targeted_)
        return;
    targeted_ = targeted;
    tintAnimation_.stop();
    tintAnimation_.setStartValue(tint_);
    tintAnimation_.setEndValue(targeted ? 1.0 : 0.0);
    tintAnimation_.start();
}

void DraggableCell::setFaded(bool faded)
{
    if (faded == faded_)
        return;
    faded_ = faded;
    // Needed before fading back too, as the opacity shows only while the effect is on.
    opacity_->setEnabled(true);
    fade_->stop();
    fade_->setStartValue(opacity_->opacity());
    fade_->setEndValue(faded ? kFadedOpacity : 1.0);
    fade_->start();
}

void DraggableCell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (ground_.isValid())
        painter.fillRect(rect(), ground_);
    if (tint_ > 0) {
        QColor tint = kOrange;
        // At half strength the alpha is 0.075, at full strength 0.15, so the ground shows through.
        tint.setAlphaF(kTintAlpha * tint_);
        painter.fillRect(rect(), tint);
    }
}
