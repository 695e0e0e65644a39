/*
 * Keeps one current value and shows it as a row of buttons built from a list of segments. The
 * constructor and choose() both call draw(), which replaces the buttons; a tap returns through
 * choose(), which ignores the value already lit.
 */
#include "kit/SegmentSwitch.h"

#include <QHBoxLayout>

#include "kit/MyBtn.h"

SegmentSwitch::SegmentSwitch(QList<Segment> segments, int value, std::function<void(int)> onChanged, QWidget* parent)
    : QWidget(parent)
    , segments_(std::move(segments))
    , value_(value)
    , onChanged_(std::move(onChanged))
    , row_(new QHBoxLayout(this))
{
    setLayoutDirection(Qt::RightToLeft);
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(6);
    draw();
}

MyBtn* SegmentSwitch::segment(int value) const
{
    // draw() appends buttons in segment order, so one index serves both lists; of duplicate values
    // the first wins.
    for (qsizetype i = 0; i < segments_.size(); ++i) {
        if (segments_.at(i).value == value)
            return buttons_.value(i);
    }
    return nullptr;
}

void SegmentSwitch::draw()
{
    // A button's look is fixed when it is made: the segments are made anew.
    for (MyBtn* button : std::as_const(buttons_)) {
        // The tapped button may still be running its handler, so its deletion waits for the event
        // loop.
        button->hide();
        button->deleteLater();
    }
    buttons_.clear();
    for (const Segment& segment : std::as_const(segments_)) {
        const int value = segment.value;
        auto* button = new MyBtn([this, value] { choose(value); }, segment.caption,
                                 {.key = QStringLiteral("segment_%1").arg(value), .type = value == value_ ? 3 : 4});
        row_->addWidget(button, 1);
        buttons_.append(button);
    }
    // Every caption stays whole: the row is never squeezed below its segments.
    setMinimumWidth(row_->sizeHint().width());
}

void SegmentSwitch::choose(int value)
{
    if (value == value_)
        return;
    // Stored before draw(), which lights the segment equal to value_.
    value_ = value;
    draw();
    if (onChanged_)
        onChanged_(value);
}
