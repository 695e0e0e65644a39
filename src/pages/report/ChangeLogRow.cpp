/*
 * Arranges a change log row as a picture beside two lines of text and paints the coloured strip by
 * hand. The strip is no widget, so the layout has to keep its place free.
 */
#include "pages/report/ChangeLogRow.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "core/Common.h"
#include "core/Test.h"
#include "data/utils/Img.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyImageView.h"
#include "kit/MyText.h"

namespace {

constexpr int kPicture = 44;
constexpr int kStrip = 3;

} // namespace

ChangeLogRow::ChangeLogRow(const ChangeRow& row, const QString& text, const QColor& strip, std::function<void()> onTap, QWidget* parent)
    : ListRow(std::move(onTap), {}, parent)
    , strip_(strip)
{
    auto* title = new MyText(text, {.bold = true});
    title->setObjectName(QStringLiteral("changeText"));
    title->setWordWrap(true);
    auto* age = new MyText(Test::small(QStringLiteral("  (") + Common::timeDifferent(row.timeMilli) + u')'), {.color = MyColors::hint()});
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(title);
    texts->addWidget(age);
    auto* line = new QHBoxLayout(this);
    // The right margin is 12 + 3 = 15, which keeps the content 12 clear of the strip. A change to
    // kStrip moves both together.
    line->setContentsMargins(12, 8, 12 + kStrip, 8);
    line->setSpacing(10);
    const QIcon history = MyIcons::update(MyColors::text_gray());
    // The table name is part of the picture's prefix, so records of two tables with the same
    // identifier ask for different pictures.
    line->addWidget(new MyImageView(Img::imagePath(row.table() + u'_', row.id), {.icon = history, .size = kPicture}), 0,
                    Qt::AlignVCenter);
    line->addLayout(texts, 1);
}

void ChangeLogRow::paintEvent(QPaintEvent* event)
{
    // The base row paints first; in the other order its painting could cover the strip.
    ListRow::paintEvent(event);
    // The row's start is its right edge: the pages lay out right to left.
    QPainter(this).fillRect(QRect(width() - kStrip, 0, kStrip, height()), strip_);
}
