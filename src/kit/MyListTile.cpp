/*
 * Builds a right-to-left list row as a button whose looks come from child labels, while the button
 * itself handles clicks, focus and shading. The constructor lays out icon, title and subtitle
 * once, and paintEvent adds a background behind them when the row is pressed, hovered or focused.
 */
#include "kit/MyListTile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "kit/MyColors.h"
#include "kit/MyText.h"
#include "kit/TintedIcon.h"

MyListTile::MyListTile(const QIcon& icon, const QString& title, std::function<void()> onTap,
                       const MyListTileOptions& options, QWidget* parent)
    : QAbstractButton(parent)
{
    setLayoutDirection(Qt::RightToLeft);
    setCursor(Qt::PointingHandCursor);
    // Repaints the row as the pointer enters and leaves, which the shading in paintEvent depends
    // on.
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const QColor color = options.color.value_or(MyColors::text_black());

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 16, 8);
    row->setSpacing(16);
    if (!icon.isNull()) {
        auto* glyph = new QLabel;
        glyph->setPixmap(TintedIcon::pixmap(icon, color, options.iconSize));
        row->addWidget(glyph, 0, Qt::AlignVCenter);
    }
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    title_ = new MyText(title, {.bold = true, .color = color, .height = 0.0, .size = options.titleSize});
    texts->addWidget(title_);
    if (!options.subtitle.isEmpty()) {
        QColor faded = color;
        faded.setAlphaF(0.7);
        subtitle_ = new MyText(options.subtitle, {.color = faded, .height = 0.0, .size = 12});
        subtitle_->setWordWrap(true);
        texts->addWidget(subtitle_);
    }
    row->addLayout(texts, 1);
    // Clicks must reach the button and not stop at a label. This runs after addLayout, which makes
    // the texts children of the row.
    for (QWidget* child : findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);

    // Not drawn (the title is): it names the row for the keyboard, readers and tests.
    setText(title_->shownText());
    connect(this, &QAbstractButton::clicked, this, [action = std::move(onTap)] {
        if (action)
            action();
    });
}

QSize MyListTile::sizeHint() const
{
    // Rows are at least 48 high: a 20 high text with its margins gives 36 and is raised to 48.
    return layout()->sizeHint().expandedTo(QSize(0, 48));
}

QSize MyListTile::minimumSizeHint() const
{
    return layout()->minimumSize().expandedTo(QSize(0, 48));
}

void MyListTile::paintEvent(QPaintEvent*)
{
    if (!isDown() && !underMouse() && !hasFocus())
        return;
    QPainter painter(this);
    QColor shade = MyColors::hint();
    // A press shades more strongly than hover or focus.
    shade.setAlpha(isDown() ? 70 : 40);
    painter.fillRect(rect(), shade);
}
