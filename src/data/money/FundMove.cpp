#include "data/money/FundMove.h"

#include "data/DB.h"
#include "data/DBTransaction.h"
#include "data/money/FundAcc.h"
#include "data/person/Person.h"
#include "core/Test.h"

namespace {

QString quoted(const QString& name)
{
    return u'"' + name + u'"';
}

} // namespace

qint64 FundMove::firstLiveIdBy(const FundMoveSide& side, const QString& linkColumn, qint64 value)
{
    if (!DB::isColumnKnown(side.table, linkColumn))
        return 0;
    const QVariant id = DB::value(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND remove = 0 ORDER BY id LIMIT 1")
                                      .arg(quoted(side.idColumn), quoted(side.table), quoted(linkColumn)),
                                  {value});
    return Test::tInt(id.toString());
}

QVariantMap FundMove::liveRow(const FundMoveSide& side, qint64 id)
{
    return DB::queryRow(
               QStringLiteral("SELECT * FROM %1 WHERE %2 = ? AND remove = 0 ORDER BY id LIMIT 1").arg(quoted(side.table), quoted(side.idColumn)),
               {id})
        .value_or(QVariantMap());
}

void FundMove::remove(const FundMoveSide& side, const FundMoveSide& other, qint64 id)
{
    const QVariantMap row = liveRow(side, id);
    // Rows already removed keep their change time and sync state: stamping them again
    // would upload them once more for nothing.
    if (row.isEmpty())
        return;
    const qint64 fund = Test::tInt(row, FundAcc::ID);
    const qint64 pair = Test::tInt(row.value(side.pairColumn).toString());
    const qint64 person = Test::tInt(row.value(QStringLiteral("person_id")).toString());

    DBTransaction transaction;
    DB::delete_(side.table, {{side.idColumn, id}, {Tables::REMOVE, 0}}, true);
    if (pair > 0)
        remove(other, side, pair);
    FundAcc::update(fund);
    if (person > 0)
        Person::update(person, {.deep_update = true});
    transaction.commit();
}
