/*
 * Lays out a ranking entry's picture and text with a layout and paints the share bar itself in the
 * strip the layout leaves free below them. barTrack() and barFill() compute the bar from the
 * current size at each call, so it follows a resize with nothing stored but the share.
 */
#include "pages/report/TopRow.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "data/Formater.h"
#include "data/report/StructTop.h"
#include "kit/MyColors.h"
#include "kit/MyImageView.h"
#include "kit/MyText.h"

namespace {

constexpr int kPicture = 50;
constexpr int kMargin = 12;
constexpr int kBar = 6;
constexpr int kUnderBar = 10;

} // namespace

TopRow::TopRow(const StructTop& entry, const QString& picture, const QIcon& icon, double share,
               std::function<void()> onTap, QWidget* parent)
    : ListRow(std::move(onTap), {}, parent)
    , picture_(new MyImageView(picture, {.icon = icon, .size = kPicture}))
    , line_(new MyText(entry.name + QStringLiteral("  (") + entry.amount + QStringLiteral(" )") + QStringLiteral("  (")
                           + Formater::formaterBold(entry.count) + QStringLiteral(" بار") + u')',
                       {.height = 0}))
    , share_(share)
{
    setLayoutDirection(Qt::RightToLeft);
    // Taps go to the row, not to the picture and the text over it.
    picture_->setAttribute(Qt::WA_TransparentForMouseEvents);
    line_->setAttribute(Qt::WA_TransparentForMouseEvents);
    line_->setWordWrap(true);
    auto* row = new QHBoxLayout(this);
    // Room under the texts for the bar, which the row paints.
    row->setContentsMargins(kMargin, 8, kMargin, 8 + kBar + kUnderBar);
    row->setSpacing(kMargin);
    row->addWidget(picture_, 0, Qt::AlignVCenter);
    row->addWidget(line_, 1, Qt::AlignVCenter);
}

QRect TopRow::barTrack() const
{
    return {kMargin, height() - kUnderBar - kBar, width() - 2 * kMargin, kBar};
}

QRect TopRow::barFill() const
{
    if (share_ <= 0)
        return {};
    const QRect track = barTrack();
    // Shares above 1 are cut to the full track. In a row 400 wide the track is 376, from 12 to
    // 387; a share of 0.25 fills 94, from 294 to 387. The + 1 below is there because
    // QRect::right() is the last pixel inside.
    const int filled = int(std::lround(track.width() * std::min(share_, 1.0)));
    // Filled from the start side, the right edge of a right-to-left page.
    return {track.right() + 1 - filled, track.top(), filled, track.height()};
}

void TopRow::paintEvent(QPaintEvent* event)
{
    ListRow::paintEvent(event);
    // Only a negative share hides the bar; a share of 0 still shows the empty track.
    if (share_ < 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(MyColors::bg_gray());
    painter.drawRoundedRect(barTrack(), kBar / 2.0, kBar / 2.0);
    const QRect fill = barFill();
    // Also met by a share so small that it rounds to no pixels.
    if (fill.isEmpty())
        return;
    painter.setBrush(MyColors::color_primary());
    painter.drawRoundedRect(fill, kBar / 2.0, kBar / 2.0);
}
