#pragma once

#include <QChartView>
#include <QLineSeries>
#include <QList>
#include <QPointer>

#include <functional>

#include "pages/dashboard/SalesData.h"

class QBarCategoryAxis;
class QCategoryAxis;


// The weekly sales chart: the days of this week ("هفته جاری", the attention colour)
// over the same weekdays of the previous week ("هفته قبلی", the text colour), on a
// category axis of weekday names that runs right to left, with the amounts on the right
// in compact labels. The series show the lists they are given, which outlive the chart; a
// new reading makes a new chart. A tap on a point hands its list and index to onTap.
class SalesChart : public QChartView {
    Q_OBJECT
public:
    static constexpr int kAnimationMs = 1500;
    using OnTap = std::function<void(QList<SalesData>& days, int index)>;

    SalesChart(QList<SalesData>& thisWeek, QList<SalesData>& previousWeek, OnTap onTap, QWidget* parent = nullptr);

    QLineSeries* thisWeekSeries() const { return thisWeekSeries_; }
    QLineSeries* previousWeekSeries() const { return previousWeekSeries_; }

    // Thousands as K and millions as M: 1500 gives "1.5K".
    static QString compact(double value);

private:
    qsizetype days() const;
    QList<QPointF> pointsOf(const QList<SalesData>& days) const;
    QLineSeries* addSeries(const QString& name, const QColor& color, QList<SalesData>& days);
    void fitAxes();

    QList<SalesData>& thisWeek_;
    QList<SalesData>& previousWeek_;
    OnTap onTap_;
    QBarCategoryAxis* days_;
    QCategoryAxis* amounts_;
    QPointer<QLineSeries> thisWeekSeries_;
    QPointer<QLineSeries> previousWeekSeries_;
};
