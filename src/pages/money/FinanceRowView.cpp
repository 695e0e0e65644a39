/*
 * Lays out one row of the finance list: a picture, a column of text lines and the more button. The
 * constructor builds all of it from the options, and only the coloured bar is painted by hand.
 * texts_ takes the title lines first and the subtitle lines after them, which is the order lines()
 * returns.
 */
#include "pages/money/FinanceRowView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "kit/MyColors.h"
#include "kit/MyIconButtonSmall.h"
#include "kit/MyImageView.h"
#include "kit/MyText.h"

FinanceRowView::FinanceRowView(const FinanceRowViewOptions& options, QWidget* parent)
    : ListRow(options.onTap, options.onMenu, parent)
    , more_(new MyIconButtonSmall(options.onMenu))
    , edge_(options.edge)
{
    more_->setObjectName(QStringLiteral("financeMore"));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    for (qsizetype i = 0; i < options.title.size(); ++i) {
        auto* text = new MyText(options.title[i], {.size = 14});
        texts_ << text;
        // Only the first title line can share its place with the state icon; the others go
        // straight into the column. With an empty title no icon is made, and state_ stays null
        // even if one was given.
        if (i > 0 || options.stateIcon.isNull()) {
            text->setWordWrap(true);
            texts->addWidget(text);
            continue;
        }
        state_ = new QLabel;
        state_->setPixmap(options.stateIcon.pixmap(16, 16));
        state_->setToolTip(options.stateTip);
        // As wide as the line lets it, up to its whole text on one line, the icon right after
        // it: a wrapped text alone would be given only the width Qt guesses for it.
        text->setWordWrap(false);
        // With wrapping off, the size hint is the width of the whole text on one line. It becomes
        // the upper limit before wrapping is switched on again.
        text->setMaximumWidth(text->sizeHint().width());
        text->setWordWrap(true);
        auto* first = new QHBoxLayout;
        first->setSpacing(6);
        first->addWidget(text, 1);
        first->addWidget(state_);
        first->addStretch(1);
        texts->addLayout(first);
    }
    for (const QString& line : options.subtitle) {
        auto* text = new MyText(line, {.color = MyColors::hint(), .size = 13});
        text->setWordWrap(true);
        texts_ << text;
        texts->addWidget(text);
    }
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16 + (edge_ ? kEdgeWidth : 0), 10, 8, 10);
    row->setSpacing(12);
    row->addWidget(new MyImageView(options.image, {.icon = options.fallback}), 0, Qt::AlignVCenter);
    // The texts and the state icon were made without a parent. Joining their column to the row's
    // layout gives them one, so they are freed with the row.
    row->addLayout(texts, 1);
    row->addWidget(more_, 0, Qt::AlignVCenter);
}

QStringList FinanceRowView::lines() const
{
    QStringList lines;
    for (const MyText* text : texts_)
        lines << text->text();
    return lines;
}

void FinanceRowView::paintEvent(QPaintEvent* event)
{
    // The base paints first, so that nothing it draws can cover the bar. In a row 300 wide the bar
    // then fills x 296 to 299, whatever the layout direction.
    ListRow::paintEvent(event);
    if (!edge_)
        return;
    QPainter painter(this);
    painter.fillRect(QRect(width() - kEdgeWidth, 0, kEdgeWidth, height()), *edge_);
}
