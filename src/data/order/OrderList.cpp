/*
 * Reads the orders that are not removed and narrows them in memory by inserting user and by day,
 * adding the buyer's name to each. A loaded row holds all that matches looks at, so a search needs
 * no further query.
 */
#include "data/order/OrderList.h"

#include <QHash>

#include "core/MyDate.h"
#include "core/Test.h"
#include "data/DB.h"
#include "data/Tables.h"
#include "data/order/Order.h"
#include "data/person/Person.h"

QList<OrderRow> OrderList::load(int viewLevel, const QString& user, const Period& period)
{
    const QList<QVariantMap> stored = DB::query(
        QStringLiteral("SELECT %1, %2, %3, %4, %5, %6 FROM %7 WHERE remove = 0 ORDER BY id DESC")
            .arg(Order::ID, Order::PERSON_ID, Order::TITLE, Tables::DATE_TIME, Tables::INSERT_TIME_MILLI,
                 Tables::INSERT_BY_USER, Order::TABLE));
    const QHash<qint64, QString> names = Person::names();
    // Buyer -1 takes its name from here and not from the map; another buyer missing in the map
    // gets an empty name.
    const QString own = Person::getName(-1);
    QList<OrderRow> rows;
    for (const QVariantMap& row : stored) {
        // Only level 1 narrows the list to the user's own orders; other levels pass this test with
        // every row.
        if (viewLevel == 1 && Test::tString(row, Tables::INSERT_BY_USER) != user)
            continue;
        const QString dateTime = Test::tString(row, Tables::DATE_TIME);
        if (!period.contains(MyDate::convertOnlyDateToLongDate(dateTime)))
            continue;
        const qint64 person = Test::tInt(row, Order::PERSON_ID);
        rows.append({.id = Test::tInt(row, Order::ID),
                     .personId = person,
                     .personName = person == -1 ? own : names.value(person),
                     .title = Test::tString(row, Order::TITLE),
                     .dateTime = dateTime,
                     .insertTimeMilli = Test::tInt(row, Tables::INSERT_TIME_MILLI)});
    }
    return rows;
}

// `lowerText` has to be in lower case already, as only the row's texts are lowered here; an empty
// text matches every row.
bool OrderList::matches(const OrderRow& row, const QString& lowerText)
{
    return row.personName.toLower().contains(lowerText) || row.dateTime.toLower().contains(lowerText)
           || row.title.toLower().contains(lowerText);
}
