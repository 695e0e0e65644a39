/*
 * Builds column lists, brings tables up to them, and reads or flags rows by record identifier.
 * Lookups and flagging form the name `<table>_id`, check it against the columns registered with
 * DB, then quote it into SQL with the identifier bound as a parameter. They therefore need the
 * table registered first; an unknown name ends in a fallback result instead of a query. The
 * recomputing passes and the restore step are function pointers taken from TableRegistry.
 */
#include "data/Tables.h"

#include <QDebug>
#include <QSet>

#include <algorithm>
#include <iterator>

#include "core/Test.h"
#include "data/DB.h"
#include "data/DBWorker.h"
#include "data/FlagWatch.h"
#include "data/G.h"
#include "data/IdList.h"
#include "data/TableRegistry.h"

QList<Colume> Tables::head(const QString& table)
{
    return {{LOCAL_ID, KEY_TYPE}, {table + QStringLiteral("_id"), INT_TYPE}};
}

// The order of the appends is the column order of a newly created table. With date AfterInfo,
// mustUpdate false and the rest at their defaults, the list runs info, date_time, send_to_server,
// update_time_milli, insert_time_milli, update_by_user, insert_by_user, remove.
QList<Colume> Tables::tail(const TailOptions& options)
{
    QList<Colume> columns;
    if (options.date == DateColume::BeforeInfo)
        columns.append({DATE_TIME, TEXT_TYPE});
    if (options.info)
        columns.append({INFO, TEXT_TYPE});
    if (options.date == DateColume::AfterInfo)
        columns.append({DATE_TIME, TEXT_TYPE});
    columns.append({SEND_TO_SERVER, INT_ZERO_TYPE});
    if (options.insertBeforeUpdate)
        columns.append({{INSERT_TIME_MILLI, TEXT_TYPE}, {UPDATE_TIME_MILLI, TEXT_TYPE}});
    else
        columns.append({{UPDATE_TIME_MILLI, TEXT_TYPE}, {INSERT_TIME_MILLI, TEXT_TYPE}});
    columns.append({{UPDATE_BY_USER, TEXT_TYPE}, {INSERT_BY_USER, TEXT_TYPE}, {REMOVE, INT_ZERO_TYPE}});
    if (options.mustUpdate)
        columns.append({MUST_UPDATE, INT_ZERO_TYPE});
    if (options.year)
        columns.append({YEAR, INT_ZERO_TYPE});
    return columns;
}

namespace {

// Adds the quotes only; a quote inside the name is not escaped, so names must come from the
// schema, not from free input.
QString quoted(const QString& name)
{
    return u'"' + name + u'"';
}

// A table and column known to the schema, so both may be put into SQL text.
bool isKnown(const QString& table, const QString& column)
{
    if (DB::isColumnKnown(table, column))
        return true;
    qWarning() << "unknown column" << table << column;
    return false;
}

QVariant valueById(const QString& table, const QString& column, qint64 id)
{
    const QString idColumn = table + QStringLiteral("_id");
    // Both names go into the SQL text, so both must be known; otherwise the invalid value returned
    // reads as empty text in the getters.
    if (!isKnown(table, column) || !isKnown(table, idColumn))
        return {};
    return DB::value(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? LIMIT 1")
                         .arg(quoted(column), quoted(table), quoted(idColumn)),
                     {id});
}

QFuture<bool> runPass(void (*steps)())
{
    return DBWorker::run(
        [steps] {
            // Checked inside the job, so the caller still gets a future, one that ends in false,
            // when no pass is registered.
            if (!steps) {
                qWarning() << "no recomputation pass: the data layer is not installed";
                return false;
            }
            steps();
            return true;
        },
        false);
}

} // namespace

QFuture<bool> Tables::mustUpdateAll()
{
    return runPass(TableRegistry::passes().flagged);
}

QFuture<bool> Tables::updateAll()
{
    return runPass(TableRegistry::passes().everything);
}

bool Tables::createOrUpdate(const QString& table, const QList<Colume>& columes)
{
    // A table that exists has at least one column.
    QSet<QString> existing;
    for (const QVariantMap& row : DB::query(QStringLiteral("PRAGMA table_info(%1)").arg(quoted(table))))
        existing.insert(row.value(QStringLiteral("name")).toString());
    if (existing.isEmpty()) {
        QStringList definitions;
        for (const Colume& c : columes)
            definitions << quoted(c.name) + u' ' + c.type;
        return DB::exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)")
                            .arg(quoted(table), definitions.join(QStringLiteral(", "))));
    }
    // Only missing columns are added: an ALTER for an existing one would just fail.
    for (const Colume& c : columes) {
        if (existing.contains(c.name))
            continue;
        // SQLite puts an added column at the end, so an upgraded table may order its columns
        // differently from the list; read them by name, not by position.
        DB::exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(quoted(table), quoted(c.name), c.type));
    }
    return true;
}

std::optional<QVariantMap> Tables::rowById(const QString& table, qint64 id, const RowByIdOptions& options)
{
    const QString idColumn = table + QStringLiteral("_id");
    const QStringList columns = DB::columnsOf(table);
    if (columns.isEmpty() || !isKnown(table, idColumn))
        return std::nullopt;
    QStringList quotedColumns;
    for (const QString& column : columns)
        quotedColumns << quoted(column);
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                      .arg(quotedColumns.join(QStringLiteral(", ")), quoted(table), quoted(idColumn));
    QVariantList params{id};
    if (options.selectedYear) {
        // The year is bound after the identifier, so the text from yearQuery has to continue the
        // WHERE clause and bring exactly one placeholder.
        sql += G::yearQuery();
        params << G::year();
    }
    // The draft tables have no local `id`: their record identifier is their key.
    if (DB::isColumnKnown(table, LOCAL_ID))
        sql += QStringLiteral(" ORDER BY id");
    return DB::queryRow(sql + QStringLiteral(" LIMIT 1"), params);
}

void Tables::unRemove(const QString& table, qint64 id)
{
    // With no restore pass registered the pointer is null and nothing happens.
    if (const auto restore = TableRegistry::passes().restore)
        restore(table, id);
}

qint64 Tables::getIntValue(const QString& table, const QString& column, qint64 id)
{
    // The value goes through text: a null or a missing row becomes an empty string before it is
    // parsed.
    return Test::tInt(valueById(table, column, id).toString());
}

QString Tables::getStringValue(const QString& table, const QString& column, qint64 id)
{
    return valueById(table, column, id).toString();
}

double Tables::getDoubleValue(const QString& table, const QString& column, qint64 id)
{
    return Test::tDouble(valueById(table, column, id).toString());
}

namespace {

bool isPriceColumn(const QString& table, const QStringList& priceColumns, const QString& column)
{
    if (priceColumns.contains(column))
        return true;
    qWarning() << "not a price column of" << table << ":" << column;
    return false;
}

} // namespace

double Tables::getPriceValue(const QString& table, const QStringList& priceColumns, const QString& column, qint64 id)
{
    return isPriceColumn(table, priceColumns, column) ? getDoubleValue(table, column, id) : 0;
}

bool Tables::updatePriceValue(const QString& table, const QStringList& priceColumns, const QString& column, qint64 id,
                              double value)
{
    if (!isPriceColumn(table, priceColumns, column))
        return false;
    return DB::update(table, {{column, value}}, {{table + QStringLiteral("_id"), id}}, true);
}

bool Tables::isLive(const QString& table, qint64 id)
{
    const QString idColumn = table + QStringLiteral("_id");
    if (!isKnown(table, idColumn) || !isKnown(table, REMOVE))
        return false;
    // A found row yields a valid 1, no row an invalid value. A null in remove does not equal 0, so
    // such a row is not live.
    return DB::value(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? AND %3 = 0 LIMIT 1")
                         .arg(quoted(table), quoted(idColumn), quoted(REMOVE)),
                     {id})
        .isValid();
}

qint64 Tables::getLastRowId(const QString& table)
{
    const QString idColumn = table + QStringLiteral("_id");
    if (!isKnown(table, idColumn))
        return 1;
    // Newest by local key, not the highest identifier, and removed rows count: if local row 1
    // holds record 50 and local row 2 record 7, the result is 7.
    const QVariant last = DB::value(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3 DESC LIMIT 1")
                                        .arg(quoted(idColumn), quoted(table), quoted(LOCAL_ID)));
    return last.isValid() ? Test::tInt(last.toString()) : 1;
}

bool Tables::mustUpdate(const QString& table, qint64 id)
{
    const QString idColumn = table + QStringLiteral("_id");
    // Zero counts as success before the table is even checked. A negative identifier is not caught
    // here, unlike in the list version, and still runs the statement.
    if (id == 0)
        return true;
    if (!isKnown(table, MUST_UPDATE) || !isKnown(table, idColumn))
        return false;
    FlagWatch::note(table, id);
    return DB::exec(QStringLiteral("UPDATE %1 SET %2 = 1 WHERE %3 = ?").arg(quoted(table), quoted(MUST_UPDATE), quoted(idColumn)),
             {id});
}

bool Tables::mustUpdate(const QString& table, const QList<qint64>& ids)
{
    QList<qint64> records;
    // Identifiers 5, 0, -1 and 8 leave 5 and 8; an empty remainder has nothing to flag and counts
    // as success.
    std::copy_if(ids.cbegin(), ids.cend(), std::back_inserter(records), [](qint64 id) { return id >= 1; });
    if (records.isEmpty())
        return true;
    const QString idColumn = table + QStringLiteral("_id");
    if (!isKnown(table, MUST_UPDATE) || !isKnown(table, idColumn))
        return false;
    FlagWatch::note(table, records);
    // The identifiers travel as one JSON array in a single bound parameter, which json_each
    // unpacks into rows. The statement text is thus the same for any number of them and stays
    // clear of SQLite's parameter limit; a repeated identifier does no harm inside IN.
    return DB::exec(QStringLiteral("UPDATE %1 SET %2 = 1 WHERE %3 IN (SELECT value FROM json_each(?))")
                        .arg(quoted(table), quoted(MUST_UPDATE), quoted(idColumn)),
                    {IdList::json(records)});
}
