#pragma once

#include <QList>
#include <QString>

#include "core/Period.h"

// One listed order.
struct OrderRow {
    qint64 id{};
    qint64 personId{};
    QString personName;  // not shown, but searched
    QString title;
    QString dateTime;
    qint64 insertTimeMilli{};
};

// The live orders as the order list shows them, read without widgets.
class OrderList {
public:
    // Newest local row first: with `viewLevel` 1 only those `user` inserted, and only days
    // inside `period`. Buyer names are read once per load.
    static QList<OrderRow> load(int viewLevel, const QString& user, const Period& period);

    // The buyer's name, the date or the title holds `lowerText`, case aside.
    static bool matches(const OrderRow& row, const QString& lowerText);
};
