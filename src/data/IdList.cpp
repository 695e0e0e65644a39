/*
 * Runs a query and turns each row's first cell into a number through its text.
 */
#include "data/IdList.h"

#include "core/Test.h"
#include "data/DB.h"

QList<qint64> IdList::read(const QString& sql, const QVariantList& params)
{
    QList<qint64> ids;
    for (const QVariantList& row : DB::queryLists(sql, params))
        ids << Test::tInt(row.value(0).toString());
    return ids;
}
