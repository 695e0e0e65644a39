/*
 * Lays out one document as a row of picture, texts and more button, and paints the send-status
 * strip over it. The constructor builds everything once from the options, and only the strip's
 * colour is kept for painting. The tap and menu actions go to the base row, and the more button
 * runs the same menu action.
 */
#include "pages/lists/DocumentListRow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "core/Common.h"
#include "core/MyDate.h"
#include "core/Test.h"
#include "kit/MyColors.h"
#include "kit/MyIconButtonSmall.h"
#include "kit/MyImageView.h"
#include "kit/MyText.h"

namespace {

constexpr int kPicture = 44;
constexpr int kStrip = 5;

} // namespace

DocumentListRow::DocumentListRow(const DocumentListRowOptions& options, QWidget* parent)
    : ListRow(options.onTap, options.onMenu, parent)
    , strip_(options.strip)
{
    auto* title = new MyText(options.title, {.bold = true});
    title->setWordWrap(true);
    const QString since = QStringLiteral("(") + Common::timeDifferent(MyDate::convertDateTimeToMilli(options.dateTime)) + u')';
    // The leading U+200E mark keeps the date and time reading left to right inside a right-to-left
    // page.
    auto* date = new MyText(u'\u200E' + options.dateTime + u' ' + Test::small(since), {.color = MyColors::hint(), .size = 13});
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(title);
    texts->addWidget(date);
    // Without a settlement text settlement_ stays null, so users of settlementText() must check
    // it.
    if (!options.settlement.isEmpty()) {
        auto* line = new QHBoxLayout;
        line->setSpacing(4);
        auto* icon = new QLabel;
        icon->setPixmap(options.settlementIcon.pixmap(16, 16));
        settlement_ = new MyText(options.settlement, {.bold = true, .size = 13});
        settlement_->setObjectName(QStringLiteral("settlement"));
        line->addWidget(icon);
        line->addWidget(settlement_, 1);
        texts->addLayout(line);
    }
    auto* more = new MyIconButtonSmall(options.onMenu);
    more->setObjectName(QStringLiteral("documentMore"));
    auto* row = new QHBoxLayout(this);
    // Both sides widen together, from 12 to 17 with a strip, which keeps the content centred and
    // clear of the coloured edge.
    const int side = 12 + (strip_ ? kStrip : 0);
    row->setContentsMargins(side, 8, side, 8);
    row->setSpacing(10);
    row->addWidget(new MyImageView(options.picture, {.icon = options.icon, .size = kPicture}), 0, Qt::AlignVCenter);
    row->addLayout(texts, 1);
    row->addWidget(more, 0, Qt::AlignVCenter);
}

void DocumentListRow::paintEvent(QPaintEvent* event)
{
    // The base paints first, or its background could cover the strip.
    ListRow::paintEvent(event);
    // The row's start is its right edge: the pages lay out right to left.
    if (strip_)
        QPainter(this).fillRect(QRect(width() - kStrip, 0, kStrip, height()), *strip_);
}
