/*
 * Finds live rows in either movement table, with the table and column names taken from a
 * FundMoveSide; when several rows match, the one with the lowest `id` is used.
 */
#include "data/money/FundMove.h"

#include "data/DB.h"
#include "core/Test.h"

namespace {

QString quoted(const QString& name)
{
    return u'"' + name + u'"';
}

} // namespace

qint64 FundMove::firstLiveIdBy(const FundMoveSide& side, const QString& linkColumn, qint64 value)
{
    // A column not known for the table gives 0, just as a link that no row holds.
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
