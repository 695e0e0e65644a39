#include "pages/dashboard/SalesChart.h"

#include <QBarCategoryAxis>
#include <QCategoryAxis>
#include <QChart>
#include <QGraphicsLayout>
#include <QLineSeries>
#include <QPainter>
#include <QRegularExpression>

#include <cmath>

#include "kit/DisplayPrefs.h"
#include "kit/MyColors.h"

namespace {

constexpr int kMarkerSide = 10;
constexpr int kTicks = 4;

// A ring in the line's colour on the page's ground, drawn at twice the marker's size.
QImage marker(const QColor& edge)
{
    constexpr int side = 2 * kMarkerSide;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(edge, 4));
    painter.setBrush(MyColors::bg_white());
    painter.drawEllipse(QRectF(2, 2, side - 4, side - 4));
    return image;
}

// 1, 2, 2.5 or 5 times a power of ten: at least a quarter of the top value.
double tickStep(double top)
{
    const double raw = top / kTicks;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double factor : {1.0, 2.0, 2.5, 5.0}) {
        if (factor * power >= raw)
            return factor * power;
    }
    return 10 * power;
}

QFont axisFont()
{
    return DisplayPrefs::font(9 * DisplayPrefs::fontFactor(), QFont::Light);
}

} // namespace

SalesChart::SalesChart(QList<SalesData>& thisWeek, QList<SalesData>& previousWeek, OnTap onTap, QWidget* parent)
    : QChartView(parent)
    , thisWeek_(thisWeek)
    , previousWeek_(previousWeek)
    , onTap_(std::move(onTap))
    , days_(new QBarCategoryAxis)
    , amounts_(new QCategoryAxis)
{
    // The chart draws its right-to-left order itself; a mirrored view would turn it back.
    setLayoutDirection(Qt::LeftToRight);
    setRenderHint(QPainter::Antialiasing);
    setFrameShape(QFrame::NoFrame);
    setStyleSheet(QStringLiteral("background: transparent"));
    QChart* chart = new QChart;
    chart->setBackgroundVisible(false);
    chart->setMargins(QMargins(0, 0, 0, 0));
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setAnimationOptions(QChart::SeriesAnimations);
    chart->setAnimationDuration(kAnimationMs);
    chart->legend()->setAlignment(Qt::AlignTop);
    chart->legend()->setFont(axisFont());
    chart->legend()->setLabelColor(MyColors::text_gray());
    setChart(chart);

    amounts_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // A weekday's name is a little wider than its slot in a narrow box; whole, it still
    // clears its neighbours, cut it reads as another word.
    days_->setTruncateLabels(false);
    for (QAbstractAxis* axis : {static_cast<QAbstractAxis*>(days_), static_cast<QAbstractAxis*>(amounts_)}) {
        axis->setLabelsFont(axisFont());
        axis->setLabelsColor(MyColors::text_gray());
        axis->setGridLineColor(MyColors::bg_gray());
        axis->setLinePenColor(MyColors::bg_gray());
    }
    chart->addAxis(days_, Qt::AlignBottom);
    chart->addAxis(amounts_, Qt::AlignRight);

    fitAxes();
    // Added last, this week's line is drawn over the previous one's, and its name stands
    // rightmost in the legend.
    previousWeekSeries_ = addSeries(QStringLiteral("هفته قبلی"), MyColors::text_black(), previousWeek_);
    thisWeekSeries_ = addSeries(QStringLiteral("هفته جاری"), MyColors::color_attention(), thisWeek_);
}

qsizetype SalesChart::days() const
{
    return std::max(thisWeek_.size(), previousWeek_.size());
}

// Right to left: the first day stands rightmost, so day i sits at days() - 1 - i.
QList<QPointF> SalesChart::pointsOf(const QList<SalesData>& days) const
{
    QList<QPointF> points;
    for (qsizetype i = 0; i < days.size(); ++i)
        points << QPointF(qreal(this->days() - 1 - i), days.at(i).amount);
    return points;
}

QLineSeries* SalesChart::addSeries(const QString& name, const QColor& color, QList<SalesData>& days)
{
    auto* series = new QLineSeries;
    series->setName(name);
    series->setPen(QPen(color, 2));
    series->setColor(color);
    series->setPointsVisible(true);
    series->setMarkerSize(kMarkerSide);
    series->setLightMarker(marker(color));
    series->replace(pointsOf(days));
    chart()->addSeries(series);
    series->attachAxis(days_);
    series->attachAxis(amounts_);
    connect(series, &QXYSeries::clicked, this, [this, &days](const QPointF& point) {
        const int index = int(this->days()) - 1 - qRound(point.x());
        if (onTap_ && index >= 0 && index < days.size())
            onTap_(days, index);
    });
    return series;
}

void SalesChart::fitAxes()
{
    // The current week's names come first, so a day it renamed shows under its point.
    QStringList names;
    for (qsizetype i = 0; i < days(); ++i)
        names.prepend(i < thisWeek_.size() ? thisWeek_.at(i).day_name : previousWeek_.at(i).day_name);
    days_->setCategories(names);

    double top = 0;
    for (const QList<SalesData>* days : {&thisWeek_, &previousWeek_})
        for (const SalesData& day : *days)
            top = std::max(top, day.amount);
    // A week without sales still gets a scale.
    const double shown = top > 0 ? top : 1000;
    const double step = tickStep(shown);
    const int ticks = std::max(1, int(std::ceil(shown / step)));
    for (const QString& label : amounts_->categoriesLabels())
        amounts_->remove(label);
    amounts_->setStartValue(0);
    for (int i = 1; i <= ticks; ++i)
        amounts_->append(compact(step * i), step * i);
    amounts_->setRange(0, step * ticks);
}

QString SalesChart::compact(double value)
{
    const auto scaled = [](double number, const char* unit) {
        return QString::number(std::round(number * 100) / 100, 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$")))
            + QLatin1String(unit);
    };
    const double size = std::fabs(value);
    if (size >= 1e6)
        return scaled(value / 1e6, "M");
    if (size >= 1e3)
        return scaled(value / 1e3, "K");
    return scaled(value, "");
}
