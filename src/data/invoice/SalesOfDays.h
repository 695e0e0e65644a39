#pragma once

#include <QList>
#include <QString>

#include "data/invoice/Buy_Sell.h"

// The live sales of the selected year dated in a span of days, with only their amount and
// date read: by the date index, so a chart of a few days costs the same on a year of sales.
class SalesOfDays {
public:
    // Dated from `from` up to before `before` (texts of the stored date form).
    static QList<Buy_Sell_i> between(const QString& from, const QString& before);
};
