#include "kit/NotchedBottomBar.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/S.h"
#include "kit/DisplayPrefs.h"
#include "kit/MyColors.h"
#include "kit/MyIconButtonSmall.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyText.h"

namespace {

constexpr int kMoreSide = 40;
constexpr int kCaptionedWidth = 64;

// A white glyph, with its caption under it when one is given.
QToolButton* barButton(std::function<void()> onTap, const QIcon& icon, const QString& caption)
{
    auto* button = new MyIconButtonSmall(std::move(onTap), icon);
    if (caption.isEmpty()) {
        button->setFixedSize(kMoreSide, kMoreSide);
        return button;
    }
    button->setText(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setFont(DisplayPrefs::font(11 * DisplayPrefs::fontFactor(), QFont::Normal));
    button->setStyleSheet(QStringLiteral("QToolButton{color:%1;}").arg(MyColors::text_always_white().name()));
    button->setFixedSize(kCaptionedWidth, NotchedBottomBar::kHeight - 8);
    return button;
}

} // namespace

NotchedBottomBar::NotchedBottomBar(const NotchedBottomBarOptions& options, QWidget* parent)
    : QWidget(parent)
{
    setLayoutDirection(Qt::RightToLeft);
    setFixedHeight(kHeight);
    MyNavi::keepSnacksAbove(this);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 8, 4);
    row->setSpacing(0);

    more_ = barButton(options.onMore, MyIcons::more(MyColors::text_always_white(), 20), options.moreCaption);
    more_->setObjectName(QStringLiteral("bottomBarMore"));
    row->addWidget(more_, 0, Qt::AlignVCenter);

    auto* center = new QVBoxLayout;
    center->setContentsMargins(0, 0, 0, 0);
    center->setSpacing(0);
    center->addStretch(1);
    if (options.centerWidget != nullptr)
        center->addWidget(options.centerWidget, 0, Qt::AlignHCenter);
    auto* text = new MyText(options.centerString, {.align = Qt::AlignCenter, .color = MyColors::text_always_white(), .height = 0.0, .size = 13});
    text->setObjectName(QStringLiteral("bottomBarText"));
    // One line at the bottom: a wrapped first line would sit under the docked button.
    text->setWordWrap(false);
    // Without a text the widget takes the bottom line, clear of the docked button.
    if (options.centerString.isEmpty())
        text->hide();
    center->addWidget(text, 0, Qt::AlignHCenter);
    row->addStretch(1);
    row->addLayout(center);
    row->addStretch(1);
    if (options.onHelp) {
        help_ = barButton(options.onHelp, MyIcons::help(MyColors::text_always_white(), 20), S::help());
        help_->setObjectName(QStringLiteral("bottomBarHelp"));
        row->addWidget(help_, 0, Qt::AlignVCenter);
        // The ends are as wide as each other, so that the middle is the bar's middle.
        more_->setFixedWidth(std::max(more_->width(), help_->width()));
        help_->setFixedWidth(more_->width());
        return;
    }
    // As wide as the more button, so that the middle is the bar's middle.
    row->addSpacing(more_->width());
}

void NotchedBottomBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath bar;
    bar.addRect(rect());
    QPainterPath notch;
    notch.addEllipse(QPointF(width() / 2.0, 0), kNotchRadius, kNotchRadius);
    painter.fillPath(bar.subtracted(notch), MyColors::color_primary_dark());
}
