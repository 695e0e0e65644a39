/*
 * Gathers rows in state 0 or -1 (send_to_server) into an upload batch and later writes the
 * server's answers back to them. Each row taken is noted in the temp table sync_sent with its
 * change time and state, so later batches of the run pass over it until one of the two changes.
 * The same object must collect a batch and apply its reply, because sentTimes_ tells which rows
 * went up and in which version. beginRun() empties sync_sent and so comes before the first
 * collect() of a run.
 */
#include "data/sync/SyncBatch.h"

#include <QFile>
#include <QJsonObject>

#include <optional>

#include "core/Test.h"
#include "data/DB.h"
#include "data/DBHelper.h"
#include "data/DBSlot.h"
#include "data/DBTransaction.h"
#include "data/G.h"
#include "data/Tables.h"
#include "data/sync/SyncHelper.h"

namespace {

// Columns that stay on the device.
const QStringList kLocalColumns{Tables::MUST_UPDATE, Tables::SEND_TO_SERVER, Tables::LOCAL_ID, QStringLiteral("view")};

QString quoted(const QString& name)
{
    return u'"' + name + u'"';
}

QString keyColumn(const QString& table)
{
    return table + QStringLiteral("_id");
}

// The line break keeps the parts apart: without it, table a1 with identifier 2 and table a with
// identifier 12 would share a key.
QString sentKey(const QString& table, const QString& id)
{
    return table + u'\n' + id;
}

// The rows of a read, or nullopt when its statement failed (a failed read gives no rows).
std::optional<QList<QVariantList>> read(const QString& sql, const QVariantList& params)
{
    // Cleared first, since an error left by an earlier statement would make a good read look
    // failed.
    DBSlot::current().lastError.clear();
    QList<QVariantList> rows = DB::queryLists(sql, params);
    if (!DBSlot::current().lastError.isEmpty())
        return std::nullopt;
    return rows;
}

// The rows sent in this run, each in the form it was sent in: its identifier, its change
// time and its sync state. Kept with the connection, which the run outlives only when the
// account is switched, and then everything may be sent again.
bool ensureSentTable()
{
    return DB::exec(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS sync_sent "
                                   "(tbl TEXT, id, time TEXT, state INTEGER, PRIMARY KEY (tbl, id, time, state))"));
}

// A column's text as the upload sends it: null and "null" are empty, blanks trimmed.
QString sentText(const QVariant& value)
{
    const QString text = DB::valueText(value).trimmed();
    return text == u"null" ? QString() : text;
}

} // namespace

bool SyncBatch::beginRun()
{
    // A new connection has no temp table yet, and the DELETE would fail without the CREATE before
    // it.
    return ensureSentTable() && DB::exec(QStringLiteral("DELETE FROM temp.sync_sent"));
}

int SyncBatch::unsentCount()
{
    // sync_sent is not consulted, so a row sent in this run but not confirmed is still counted.
    qint64 total = 0;
    for (const QString& table : DBHelper::tabels())
        total += DB::value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE send_to_server IN (0, -1)").arg(quoted(table)))
                     .toLongLong();
    return int(total);
}

bool SyncBatch::collect()
{
    if (!ensureSentTable())
        return false;
    int images = 0;
    for (const QString& table : DBHelper::tabels()) {
        if (!collectTable(table, images))
            return false;
        if (rows_.size() + imageWeight * images >= maxWeight)
            break;
    }
    return true;
}

bool SyncBatch::collectTable(const QString& table, int& images)
{
    const QStringList columns = DB::columnsOf(table);
    QStringList selected;
    for (const QString& column : columns)
        selected << QStringLiteral("t.") + quoted(column);
    // IS also matches null with null, and a null change time is compared as the empty text. The
    // LIMIT suffices because 200 rows without images already fill a batch.
    const QString sql = QStringLiteral("SELECT %1 FROM %2 t WHERE t.send_to_server IN (0, -1) AND NOT EXISTS "
                                       "(SELECT 1 FROM temp.sync_sent s WHERE s.tbl = ? AND s.id IS t.%3 "
                                       "AND s.time IS IFNULL(t.update_time_milli, '') AND s.state = t.send_to_server) "
                                       "LIMIT ?")
                            .arg(selected.join(QStringLiteral(", ")), quoted(table), quoted(keyColumn(table)));
    const std::optional<QList<QVariantList>> found = read(sql, {table, rowLimit});
    if (!found)
        return false;
    for (const QVariantList& values : *found) {
        if (!append(table, columns, values, images))
            return false;
        // Tested after the row is added, so a batch can pass the limit: 199 rows and then one with
        // an image weigh 200 + 20 = 220.
        if (rows_.size() + imageWeight * images >= maxWeight)
            break;
    }
    return true;
}

bool SyncBatch::append(const QString& table, const QStringList& columns, const QVariantList& values, int& images)
{
    const auto valueOf = [&](const QString& column) { return values.value(columns.indexOf(column)); };
    const QVariant id = valueOf(keyColumn(table));
    const QVariant state = valueOf(Tables::SEND_TO_SERVER);
    const QString time = DB::valueText(valueOf(Tables::UPDATE_TIME_MILLI));
    const QString idText = DB::valueText(id);

    KeyValues row{{QStringLiteral("table"), table}};
    // State -1 sends only the identifier, the remove mark and the change time. If the server
    // answers 0, applyReply() sets state 0, which differs from the state noted in sync_sent, and a
    // later batch of the same run carries the row whole.
    if (Test::tInt(DB::valueText(state)) == -1) {
        row << KeyValue(keyColumn(table), idText) << KeyValue(Tables::REMOVE, DB::valueText(valueOf(Tables::REMOVE)))
            << KeyValue(Tables::UPDATE_TIME_MILLI, time);
    } else {
        for (qsizetype i = 0; i < columns.size(); ++i) {
            if (!kLocalColumns.contains(columns[i]))
                row << KeyValue(columns[i], sentText(values.value(i)));
        }
        QFile image(G::imgDir() + table + u'_' + idText + QStringLiteral(".jpg"));
        // A removed row goes up without its image. An image that cannot be opened fails the batch
        // before the row is noted as sent.
        if (Test::tInt(DB::valueText(valueOf(Tables::REMOVE))) == 0 && image.exists()) {
            if (!image.open(QIODevice::ReadOnly))
                return false;
            row << KeyValue(QStringLiteral("img"), QString::fromLatin1(image.readAll().toBase64()));
            ++images;
        }
    }
    rows_ << row;
    sentTimes_.insert(sentKey(table, idText), time);
    return DB::exec(QStringLiteral("INSERT OR IGNORE INTO temp.sync_sent (tbl, id, time, state) VALUES (?, ?, ?, ?)"),
                    {table, id, time, state});
}

int SyncBatch::applyReply(const QJsonArray& reply) const
{
    const QStringList tables = DBHelper::tabels();
    int confirmed = 0;
    bool written = true;
    DBTransaction transaction;
    for (const QJsonValue& value : reply) {
        const QJsonObject answer = value.toObject();
        const QJsonValue table = answer.value(QStringLiteral("table"));
        const QJsonValue localId = answer.value(QStringLiteral("local_id"));
        // setState() puts the table name into the SQL text, so it has to be one of the
        // synchronised tables.
        if (!table.isString() || !localId.isString() || !tables.contains(table.toString()))
            continue;
        // Only rows of this batch: an answer for a row not sent confirms nothing.
        const auto sent = sentTimes_.constFind(sentKey(table.toString(), localId.toString()));
        if (sent == sentTimes_.constEnd())
            continue;
        const auto setState = [&](int state) {
            return QStringLiteral("UPDATE %1 SET send_to_server = %2 WHERE %3 = ?")
                .arg(quoted(table.toString()), QString::number(state), quoted(keyColumn(table.toString())));
        };
        const qint64 result = Test::tInt(SyncHelper::textForm(answer.value(QStringLiteral("result"))));
        // RETURNING gives one result row per row updated, so the size of the result is the number
        // put in step, 0 when the change time has moved on.
        if (result == 1) {
            // A row edited while its batch was away keeps the later change unsent.
            const std::optional<QList<QVariantList>> marked =
                read(setState(1) + QStringLiteral(" AND IFNULL(update_time_milli, '') = ? RETURNING 1"),
                     {localId.toString(), *sent});
            written = written && marked;
            confirmed += marked ? int(marked->size()) : 0;
        } else if (result == 0) {
            // The change time is not tested here: a row edited meanwhile has to go up again
            // anyway.
            written = written && DB::exec(setState(0), {localId.toString()});
        }
    }
    // One failed write withholds the commit, and -1 sets that apart from 0, a reply that confirmed
    // nothing.
    return written && transaction.commit() ? confirmed : -1;
}
