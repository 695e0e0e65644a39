/*
 * Stores settings as text under a key and converts them on the way in and out. The getters and
 * has() rest on firstValue(), which tells a missing row from an empty value; the typed setters
 * rest on setString(), which updates an existing key or inserts a new one.
 */
#include "data/Settings.h"

#include "core/Test.h"
#include "data/ColumnList.h"
#include "data/DB.h"

namespace {

// The first row's value for the key; an invalid QVariant when the key has no row.
QVariant firstValue(const QString& key)
{
    // With several rows for one key the lowest id wins, so repeated reads agree. Without a row,
    // value(0) gives an empty list.
    const QVariantList rows = DB::queryLists(QStringLiteral("SELECT setting_value FROM setting WHERE setting_key = ? "
                                                            "ORDER BY id LIMIT 1"),
                                             {key})
                                  .value(0);
    if (rows.isEmpty())
        return {};
    // A null value is a row all the same.
    return rows.first().isNull() ? QVariant(QString()) : rows.first();
}

} // namespace

const ColumnList<Setting_i>& Settings::columns()
{
    using L = ColumnList<Setting_i>;
    static const L list(TABLE, L::head(TABLE, &Setting_i::ID) + QList<L::Column>{
        L::bind(SETTING_KEY, TEXT_TYPE, &Setting_i::KEY),
        L::bind(SETTING_VALUE, TEXT_TYPE, &Setting_i::VALUE),
    } + L::tail({.info = false, .insertBeforeUpdate = true}));
    return list;
}

QList<Colume> Settings::first_columes() const
{
    return columns().columes();
}

QString Settings::getString(const QString& key, const QString& def)
{
    const QString value = firstValue(key).toString();
    return value.isEmpty() ? def : value;
}

qint64 Settings::getInt(const QString& key, qint64 def)
{
    const QVariant value = firstValue(key);
    return value.isValid() ? Test::tInt(value.toString()) : def;
}

bool Settings::getBoolean(const QString& key, bool def)
{
    const QVariant value = firstValue(key);
    // The default stands in for a missing row only: a stored "1" or "True" reads as false even
    // when def is true.
    return value.isValid() ? value.toString() == u"true" : def;
}

bool Settings::has(const QString& key)
{
    return firstValue(key).isValid();
}

bool Settings::setString(const QString& key, const QString& value, const SettingWriteOptions& options)
{
    const KeyValues pairs = columns().values({.KEY = key, .VALUE = value}, {SETTING_KEY, SETTING_VALUE});
    // A row holding a null value counts as present, so it is updated and no second row is added
    // for the key.
    if (has(key))
        return DB::update(TABLE, pairs, {{SETTING_KEY, key}}, options.sendServer);
    return DB::insert(TABLE, pairs, options.sendServer) != 0;
}

bool Settings::setInt(const QString& key, qint64 value)
{
    return setString(key, QString::number(value));
}

bool Settings::setBoolean(const QString& key, bool value)
{
    return setString(key, value ? QStringLiteral("true") : QStringLiteral("false"));
}

void Settings::repairIdIssue()
{
    // The rows are read in full before the first update is made.
    const QList<QVariantList> rows = DB::queryLists(QStringLiteral("SELECT id, setting_id FROM setting"));
    for (const QVariantList& row : rows) {
        if (Test::tInt(row.value(1).toString()) != 0)
            continue;
        const qint64 id = DB::generateRandomNumber(TABLE);
        // Without a new identifier the whole run ends; rows already repaired keep theirs, and a
        // later call finds the rest still at 0.
        if (id == 0)
            return;
        // Straight on the connection: the row's change time and sync state stay.
        DB::exec(QStringLiteral("UPDATE setting SET setting_id = ? WHERE id = ?"), {id, row.value(0)});
    }
}
