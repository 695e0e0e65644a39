/*
 * Writes single rows keyed by a column named after the table, "product" giving "product_id". Only
 * save() opens a transaction; the others leave that to the caller, who can group several writes
 * into one.
 */
#include "data/product/Records.h"

#include "data/DBTransaction.h"

namespace {

QString idColumn(const QString& table)
{
    return table + QStringLiteral("_id");
}

} // namespace

qint64 Records::insert(const QString& table, const KeyValues& pairs)
{
    const qint64 id = DB::generateRandomNumber(table);
    if (id == 0 || DB::insert(table, KeyValues{{idColumn(table), id}} + pairs, true) == 0)
        return 0;
    return id;
}

bool Records::update(const QString& table, qint64 id, const KeyValues& pairs)
{
    return DB::update(table, pairs, {{idColumn(table), id}}, true);
}

qint64 Records::write(const QString& table, qint64 id, const KeyValues& pairs)
{
    if (id == 0)
        return insert(table, pairs);
    return update(table, id, pairs) ? id : 0;
}

SaveResult Records::save(const QString& table, qint64 id, const KeyValues& pairs)
{
    DBTransaction transaction;
    // Negative identifiers become 0 here, since write() would take -1 for an existing row to
    // update.
    const qint64 written = write(table, id > 0 ? id : 0, pairs);
    if (written == 0 || !transaction.commit())
        return SaveResult::failed();
    return SaveResult::saved(written);
}
