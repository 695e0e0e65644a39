/*
 * Draws a clickable right-to-left tile and runs the caller's callback when it is clicked. The
 * constructor copies the options, lays out picture and texts, and adds a badge if a shortcut is
 * given. The layout does not manage the badge, so resizeEvent places it by hand. paintEvent draws
 * the ground beneath these child widgets and reads the edge colour from the stored options.
 */
#include "kit/MyGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyText.h"
#include "kit/TintedIcon.h"

namespace {
constexpr int kOuter = 4;
constexpr int kInner = 6;
constexpr int kEdge = 3;
constexpr int kImageWidth = 24;
constexpr qreal kRadius = 5;

QColor withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(alpha);
    return color;
}
} // namespace

MyGrid::MyGrid(const MyGridOptions& options, QWidget* parent) : QAbstractButton(parent), options_(options)
{
    setLayoutDirection(Qt::RightToLeft);
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    // The margins are physical, not mirrored: the right one is 4 + 3 + 6 = 13 against 10
    // elsewhere, which keeps the content clear of the bar that paintEvent draws there.
    row->setContentsMargins(kOuter + kInner, kOuter + kInner, kOuter + kEdge + kInner, kOuter + kInner);
    row->setSpacing(4);

    image_ = new QLabel(this);
    // The fixed width holds even without a picture, so the texts start at the same place on every
    // tile.
    image_->setFixedWidth(kImageWidth);
    const QPixmap picture(QStringLiteral(":/images/%1.png").arg(options_.icon));
    if (!picture.isNull())
        image_->setPixmap(picture.scaledToWidth(kImageWidth, Qt::SmoothTransformation));
    row->addWidget(image_, 0, Qt::AlignVCenter);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    title_ = new MyText(options_.title, {.bold = true, .size = 16}, this);
    // Works on a copy, since replace() changes the string in place: "a-b" shows as two lines while
    // options_.subtitle keeps its dash.
    subtitle_ = new MyText(QString(options_.subtitle).replace(u'-', u'\n'), {.size = 11}, this);
    texts->addWidget(title_);
    texts->addWidget(subtitle_);
    row->addLayout(texts, 1);

    if (!options_.shortcut.isEmpty()) {
        badge_ = buildBadge(options_.shortcut);
        // The badge holds the top left corner, on the title's line: a narrowed tile's title
        // keeps clear of it.
        title_->setContentsMargins(badge_->width(), 0, 0, 0);
    }
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (options_.onTap)
            options_.onTap();
    });
}

QWidget* MyGrid::buildBadge(const QString& shortcut)
{
    auto* badge = new QWidget(this);
    badge->setObjectName(QStringLiteral("shortcutBadge"));
    badge->setAttribute(Qt::WA_StyledBackground);
    // A press on the badge must reach the tile beneath it, or that corner would not click.
    badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    const QColor gray = withAlpha(MyColors::bg_gray(), 0.3);
    // The object name in the selector keeps the border off the labels inside; HexArgb carries the
    // alpha into the style sheet.
    badge->setStyleSheet(QStringLiteral("#shortcutBadge { background: %1; border: 1px solid %1; border-radius: 5px; }")
                             .arg(gray.name(QColor::HexArgb)));
    auto* column = new QVBoxLayout(badge);
    column->setContentsMargins(3, 1, 3, 1);
    column->setSpacing(0);
    column->addWidget(new MyText(shortcut, {.align = Qt::AlignCenter, .showOnlyEng = true, .size = 10}, badge));
    auto* keyboard = new QLabel(badge);
    keyboard->setPixmap(TintedIcon::pixmap(MyIcons::keyboard(MyColors::text_black()), MyColors::text_black(), 10));
    column->addWidget(keyboard, 0, Qt::AlignHCenter);
    // The badge needs its real size now, as the constructor reads its width right after this call.
    badge->adjustSize();
    return badge;
}

void MyGrid::resizeEvent(QResizeEvent* event)
{
    QAbstractButton::resizeEvent(event);
    // The badge keeps to the top left corner whatever the direction of the page.
    if (badge_ != nullptr)
        badge_->move(kOuter + 1, kOuter + 1);
}

void MyGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A 100 by 60 widget gives a 92 by 52 tile at (4, 4), with the bar from x = 93 to 96.
    const QRectF tile = QRectF(rect()).adjusted(kOuter, kOuter, -kOuter, -kOuter);
    QPainterPath shape;
    shape.addRoundedRect(tile, kRadius, kRadius);
    // The clip rounds the corners of all the fills below, which are plain rectangles; the pressed
    // veil comes last so that it darkens the bar too.
    painter.setClipPath(shape);
    painter.fillRect(tile, MyColors::bg_white());
    painter.fillRect(QRectF(tile.right() - kEdge, tile.top(), kEdge, tile.height()), options_.edgeColor);
    if (isDown())
        painter.fillRect(tile, withAlpha(MyColors::text_black(), 0.08));
}
