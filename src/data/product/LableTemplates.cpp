/*
 * Stores label templates as settings rows and recognises them by keyPrefix inside the key. Both
 * store functions write through Settings by key, while text and removeAll query the settings table
 * directly. Each lookup by row identifier also tests the prefix, so another setting's identifier
 * is not read or overwritten as a template.
 */
#include "data/product/LableTemplates.h"

#include "data/DB.h"
#include "data/DBTransaction.h"
#include "data/Settings.h"

QString LableTemplates::storeNew(const QString& text)
{
    const QString key = keyPrefix + QString::number(DB::generateRandomNumber(Settings::TABLE));
    return Settings::setString(key, text) ? key : QString();
}

// An identifier of 0 or less skips the query and leads to a new row, as does one whose key lacks
// the prefix. The query does not test the removed mark, so a removed template's key is found too.
QString LableTemplates::store(qint64 settingId, const QString& text)
{
    // instr, not LIKE: the prefix's underscores would match any character.
    const QString key = settingId > 0 ? DB::value(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND instr(%1, ?) > 0")
                                                      .arg(Settings::SETTING_KEY, Settings::TABLE, Settings::ID),
                                                  {settingId, keyPrefix})
                                            .toString()
                                      : QString();
    if (key.isEmpty())
        return storeNew(text);
    return Settings::setString(key, text) ? key : QString();
}

std::optional<QString> LableTemplates::text(qint64 settingId, bool removed)
{
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND instr(%4, ?) > 0")
                      .arg(Settings::SETTING_VALUE, Settings::TABLE, Settings::ID, Settings::SETTING_KEY);
    if (!removed)
        sql += QStringLiteral(" AND %1 = 0").arg(Tables::REMOVE);
    const QVariant value = DB::value(sql, {settingId, keyPrefix});
    // An invalid value means no row matched, which is kept apart from a template whose text is
    // empty.
    if (!value.isValid())
        return std::nullopt;
    return value.toString();
}

bool LableTemplates::removeAll()
{
    // Covers all the rows: a failed delete returns before the commit, so the rows marked until
    // then are not committed on their own.
    DBTransaction transaction;
    // instr gives the position counted from 1, and 0 when the prefix is absent.
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE instr(%3, ?) > 0 AND remove = 0")
                            .arg(Settings::ID, Settings::TABLE, Settings::SETTING_KEY);
    for (const QVariantList& row : DB::queryLists(sql, {keyPrefix})) {
        if (!DB::delete_(Settings::TABLE, {{Settings::ID, row.value(0)}}, true))
            return false;
    }
    return transaction.commit();
}
