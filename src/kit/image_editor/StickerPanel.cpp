/*
 * Shows one button per sticker name in a scrolling, wrapping grid and hands the chosen picture to
 * the callback given at construction. The constructor walks names() and draws each icon through
 * picture(); a click goes to choose(), which loads the picture again by its name and passes it on.
 */
#include "kit/image_editor/StickerPanel.h"

#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "kit/MyWrap.h"

namespace {
constexpr int kCell = 64;
}

StickerPanel::StickerPanel(std::function<void(const QImage&)> onChosen, QWidget* parent)
    : QWidget(parent)
    , onChosen_(std::move(onChosen))
{
    setLayoutDirection(Qt::RightToLeft);
    QList<QWidget*> cells;
    for (const QString& name : names()) {
        auto* button = new QToolButton;
        button->setObjectName(QStringLiteral("sticker_") + name);
        button->setAccessibleName(name);
        button->setIcon(QIcon(QPixmap::fromImage(picture(name))));
        // The icon is 64 - 12 = 52 pixels wide, which leaves 6 pixels of the cell free on each
        // side.
        button->setIconSize(QSize(kCell - 12, kCell - 12));
        button->setFixedSize(kCell, kCell);
        button->setAutoRaise(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(QStringLiteral("QToolButton{background:#424242;border:none;border-radius:8px;}"));
        connect(button, &QToolButton::clicked, this, [this, name] { choose(name); });
        cells.append(button);
    }
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // With no sideways scrolling and a resizable widget, the row of cells is held to the
    // viewport's width and has to wrap.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("background:transparent;"));
    scroll->setWidget(MyWrap::row(cells, {.spacing = 6, .centered = true}));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(scroll);
}

const QStringList& StickerPanel::names()
{
    // Each string goes unchanged into the resource path, so a changed spelling here looks for
    // another file.
    static const QStringList names{QStringLiteral("start"),   QStringLiteral("store"),   QStringLiteral("sell"),
                                   QStringLiteral("buy"),     QStringLiteral("order"),   QStringLiteral("invoice"),
                                   QStringLiteral("catalog"), QStringLiteral("print"),   QStringLiteral("pay"),
                                   QStringLiteral("recive"),  QStringLiteral("sms"),     QStringLiteral("marketers")};
    return names;
}

QImage StickerPanel::picture(const QString& name)
{
    return QImage(QStringLiteral(":/images/%1.png").arg(name)).convertToFormat(QImage::Format_ARGB32);
}

void StickerPanel::choose(const QString& name)
{
    const QImage image = picture(name);
    // An image that cannot be loaded is null and stays null through convertToFormat(), so an
    // unknown name ends here without a call.
    if (!image.isNull() && onChosen_)
        onChosen_(image);
}
