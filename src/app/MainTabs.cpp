#include "app/MainTabs.h"

#include <QPainter>
#include <QPainterPath>

#include <array>

#include "app/EmptyPage.h"
#include "kit/MyNavi.h"

namespace {

std::array<MainTabs::Factory, MainTabs::count>& factories()
{
    return MyNavi::knownPages().tabs;
}

bool valid(int index)
{
    return index >= 0 && index < MainTabs::count;
}

constexpr int kSide = 48;

// Draws on a 24-unit grid; `solid` fills the shapes instead of outlining them.
QIcon drawn(const QColor& color, bool solid, const std::function<void(QPainter&)>& draw)
{
    QPixmap picture(kSide, kSide);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(kSide / 24.0, kSide / 24.0);
    painter.setPen(QPen(color, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(solid ? QBrush(color) : QBrush(Qt::NoBrush));
    draw(painter);
    return QIcon(picture);
}

void dashboard(QPainter& p)
{
    p.drawRoundedRect(QRectF(3, 3, 8, 10), 1.5, 1.5);
    p.drawRoundedRect(QRectF(13, 3, 8, 6), 1.5, 1.5);
    p.drawRoundedRect(QRectF(3, 15, 8, 6), 1.5, 1.5);
    p.drawRoundedRect(QRectF(13, 11, 8, 10), 1.5, 1.5);
}

void people(QPainter& p)
{
    p.drawEllipse(QPointF(9, 8), 3.2, 3.2);
    p.drawEllipse(QPointF(17, 9), 2.5, 2.5);
    QPainterPath body;
    body.moveTo(3, 20);
    body.cubicTo(3, 13, 15, 13, 15, 20);
    body.closeSubpath();
    p.drawPath(body);
    QPainterPath side;
    side.moveTo(16.5, 14);
    side.cubicTo(19.5, 14, 21.5, 16, 21.5, 20);
    side.lineTo(17, 20);
    p.drawPath(side);
}

void store(QPainter& p)
{
    p.drawPolygon(QPolygonF({{3, 9}, {5, 4}, {19, 4}, {21, 9}}));
    p.drawRect(QRectF(4.5, 9, 15, 11));
    // The door shows through a filled front.
    if (p.brush().style() != Qt::NoBrush)
        p.setBrush(Qt::white);
    p.drawRect(QRectF(10, 14, 4, 6));
}

void finance(QPainter& p)
{
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(3, 6, 18, 13), 2, 2);
    p.drawLine(QPointF(3, 10), QPointF(21, 10));
    p.drawEllipse(QPointF(16.5, 14.5), 1.5, 1.5);
}

void reports(QPainter& p)
{
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(4, 20), QPointF(20, 20));
    p.drawLine(QPointF(7, 17), QPointF(7, 12));
    p.drawLine(QPointF(12, 17), QPointF(12, 6));
    p.drawLine(QPointF(17, 17), QPointF(17, 9));
}

} // namespace

void MainTabs::setPage(int index, Factory factory)
{
    if (valid(index))
        factories()[size_t(index)] = std::move(factory);
}

bool MainTabs::hasPage(int index)
{
    return valid(index) && bool(factories()[size_t(index)]);
}

QWidget* MainTabs::createPage(int index, const MainTabContext& context)
{
    if (!valid(index))
        return nullptr;
    if (const Factory& make = factories()[size_t(index)]) {
        if (QWidget* page = make(context))
            return page;
    }
    return new EmptyPage(label(index));
}

QString MainTabs::label(int index)
{
    switch (index) {
    case Counter:
        return QStringLiteral("پیشخوان");
    case Persons:
        return QStringLiteral("اشخاص");
    case Products:
        return QStringLiteral("انبار");
    case Financial:
        return QStringLiteral("امور مالی");
    case Reports:
        return QStringLiteral("گزارشات");
    default:
        return {};
    }
}

QIcon MainTabs::icon(int index, bool selected, const QColor& color)
{
    switch (index) {
    case Counter:
        return drawn(color, selected, dashboard);
    case Persons:
        return drawn(color, selected, people);
    case Products:
        return drawn(color, selected, store);
    case Financial:
        return drawn(color, false, finance);
    case Reports:
        return drawn(color, false, reports);
    default:
        return {};
    }
}
