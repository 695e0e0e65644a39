/*
 * Lays out one button per segment in a right-to-left row and keeps a single current value among
 * them. A click goes to choose, which drops a repeat of the current value, stores and repaints
 * through setValue, then tells the owner. segments_ and buttons_ are filled in the same order, so
 * an index found in one is used in the other.
 */
#include "kit/MySegmented.h"

#include <QHBoxLayout>
#include <QToolButton>

#include "core/Period.h"
#include "kit/DisplayPrefs.h"
#include "kit/MyColors.h"

namespace {
constexpr int kHeight = 32;
constexpr int kRadius = 8;
}

MySegmented::MySegmented(const QList<MySegment>& segments, int value, std::function<void(int)> onChanged,
                         QWidget* parent)
    : QWidget(parent)
    , segments_(segments)
    , value_(value)
    , onChanged_(std::move(onChanged))
{
    setLayoutDirection(Qt::RightToLeft);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (const MySegment& segment : segments_) {
        auto* button = new QToolButton(this);
        button->setText(segment.text);
        button->setCursor(Qt::PointingHandCursor);
        button->setFixedHeight(kHeight);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // A narrow window squeezes the segments rather than the row around them.
        button->setMinimumWidth(1);
        button->setFont(DisplayPrefs::font(12 * DisplayPrefs::fontFactor(), QFont::Medium));
        connect(button, &QToolButton::clicked, this, [this, v = segment.value] { choose(v); });
        row->addWidget(button);
        buttons_.append(button);
    }
    paintSegments();
}

MySegmented* MySegmented::periods(int value, std::function<void(int)> onChanged)
{
    // A choice's value is its position in Period::labels(): the first label reports 0, the third
    // 2.
    QList<MySegment> segments;
    for (int option = 0; option < Period::labels().size(); ++option)
        segments.append({Period::labels().at(option), option});
    return new MySegmented(segments, value, std::move(onChanged));
}

void MySegmented::setValue(int value)
{
    value_ = value;
    paintSegments();
}

QToolButton* MySegmented::segment(int value) const
{
    // If two segments share a value, the first one is returned.
    for (qsizetype i = 0; i < segments_.size(); ++i) {
        if (segments_[i].value == value)
            return buttons_[i];
    }
    return nullptr;
}

void MySegmented::choose(int value)
{
    if (value == value_)
        return;
    // Stored before the callback runs, so an owner that reads value() inside onChanged_ already
    // gets the new choice.
    setValue(value);
    if (onChanged_)
        onChanged_(value);
}

void MySegmented::paintSegments()
{
    const QString primary = MyColors::color_primary().name();
    for (qsizetype i = 0; i < buttons_.size(); ++i) {
        // A value that no segment carries leaves the whole row unlit.
        const bool lit = segments_[i].value == value_;
        // Right to left: the first segment is the rightmost and takes the right corners.
        const bool first = i == 0;
        const bool last = i == buttons_.size() - 1;
        // Each segment but the last drops its left border, so the next one's right border is the
        // single line between them. Of three segments the first rounds its right corners by 8, the
        // middle none, the last its left ones; a lone segment is both first and last and rounds
        // all four.
        buttons_[i]->setStyleSheet(
            QStringLiteral("QToolButton { border: 1px solid %1; %2 background: %3; color: %4; padding: 0 6px;"
                           " border-top-right-radius: %5px; border-bottom-right-radius: %5px;"
                           " border-top-left-radius: %6px; border-bottom-left-radius: %6px; }")
                .arg(primary, last ? QString() : QStringLiteral("border-left: none;"),
                     lit ? primary : MyColors::bg_white().name(),
                     lit ? MyColors::text_always_white().name() : MyColors::text_black().name())
                .arg(first ? kRadius : 0)
                .arg(last ? kRadius : 0));
    }
}
