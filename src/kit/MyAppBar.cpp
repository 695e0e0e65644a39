#include "kit/MyAppBar.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QPainter>
#include <QPalette>
#include <QToolButton>

#include "kit/MyNavi.h"
#include "kit/MyColors.h"

namespace {

constexpr int kBarHeight = 56;
constexpr int kSlotWidth = 44;
constexpr int kIconSide = 24;

// The back arrow points the way the page came from: to the right, since pages run right to left.
QIcon backArrow(const QColor& color)
{
    constexpr int side = 48;
    QPixmap picture(side, side);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(side / 24.0, side / 24.0);
    painter.setPen(QPen(color, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(QPointF(5, 12), QPointF(19, 12));
    painter.drawPolyline(QPolygonF({{13, 6}, {19, 12}, {13, 18}}));
    return QIcon(picture);
}

} // namespace

MyAppBar::MyAppBar(const MyAppBarOptions& options, QWidget* parent)
    : QWidget(parent)
    , options_(options)
{
    setLayoutDirection(Qt::RightToLeft);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, MyColors::color_primary());
    setPalette(palette);
    setFixedHeight(kBarHeight);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 0, 8, 0);
    row->setSpacing(4);

    back_ = new QToolButton;
    back_->setObjectName(QStringLiteral("appBarBack"));
    back_->setIcon(backArrow(MyColors::text_always_white()));
    back_->setIconSize(QSize(kIconSide, kIconSide));
    back_->setToolTip(QStringLiteral("بستن"));
    back_->setAutoRaise(true);
    back_->setCursor(Qt::PointingHandCursor);
    back_->setFixedSize(kSlotWidth + 4, kSlotWidth + 4);
    connect(back_, &QToolButton::clicked, this, &MyAppBar::onBack);
    row->addWidget(back_);

    const MyTextOptions style = options_.descStyle.value_or(
        MyTextOptions{.bold = true, .color = MyColors::text_always_white(), .height = 0.0, .size = 17});
    title_ = new MyText(options_.type == 1 ? options_.desc : options_.title, style);
    title_->setWordWrap(false);
    row->addWidget(title_, 1, Qt::AlignVCenter);

    for (QAbstractButton* button : options_.btns) {
        if (button == nullptr)
            continue;
        button->setFixedWidth(kSlotWidth);
        row->addWidget(button);
    }
}

QWidget* MyAppBar::pageOf(QWidget* widget)
{
    const MyNavi* navi = MyNavi::navi();
    if (navi == nullptr)
        return nullptr;
    const QList<QWidget*> pages = navi->pages();
    for (QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (pages.contains(w))
            return w;
    }
    return nullptr;
}

void MyAppBar::closePageOf(QWidget* widget)
{
    QWidget* page = pageOf(widget);
    if (page == nullptr) {
        qWarning() << "MyAppBar: the widget is on no page of the stack";
        return;
    }
    MyNavi::navi()->closePage(page);
}

void MyAppBar::onBack()
{
    if (options_.onClose) {
        options_.onClose();
        return;
    }
    closePageOf(this);
}
