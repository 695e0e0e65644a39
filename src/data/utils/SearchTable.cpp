/*
 * Keeps a history of searched keywords per page with a use counter, and ranks records by their
 * view counter. addKeyWord() maintains the count that getKeyWords() sorts by, and columns() is the
 * one list that first_columes() is derived from.
 */
#include "data/utils/SearchTable.h"

#include "core/Test.h"
#include "data/ColumnList.h"
#include "data/DB.h"

const ColumnList<SearchKeyword_i>& SearchTable::columns()
{
    using L = ColumnList<SearchKeyword_i>;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. LOCAL_ID is plain because SearchKeyword_i has no member for it.
    static const L list(TABLE, {
        L::plain(LOCAL_ID, KEY_TYPE),
        L::bind(KEYWORD, TEXT_TYPE, &SearchKeyword_i::KEYWORD),
        L::bind(CLASS_NAME, TEXT_TYPE, &SearchKeyword_i::CLASS_NAME),
        L::bind(COUNT, INT_ZERO_TYPE, &SearchKeyword_i::COUNT),
    });
    return list;
}

QList<Colume> SearchTable::first_columes() const
{
    return columns().columes();
}

void SearchTable::addKeyWord(const QString& page, const QString& keyword)
{
    if (keyword.trimmed().isEmpty())
        return;
    // The first use inserts the pair with count 0 and each later one adds 1, so a keyword used
    // three times has count 2.
    const QVariant id =
        DB::value(QStringLiteral("SELECT id FROM search WHERE class_name = ? AND keyword = ? LIMIT 1"), {page, keyword});
    if (id.isValid())
        DB::exec(QStringLiteral("UPDATE search SET count = count + 1 WHERE id = ?"), {id});
    else
        DB::exec(QStringLiteral("INSERT INTO search (keyword, class_name, count) VALUES (?, ?, 0)"), {keyword, page});
}

QStringList SearchTable::getKeyWords(const QString& page)
{
    QStringList keywords;
    const auto rows = DB::queryLists(
        QStringLiteral("SELECT keyword FROM search WHERE class_name = ? ORDER BY count DESC, id DESC LIMIT 10"), {page});
    for (const QVariantList& row : rows)
        keywords << row.value(0).toString();
    return keywords;
}

void SearchTable::deleteKeyWord(const QString& page, const QString& keyword)
{
    if (keyword.isEmpty())
        return;
    DB::exec(QStringLiteral("DELETE FROM search WHERE class_name = ? AND keyword = ?"), {page, keyword});
}

QList<qint64> SearchTable::mostViewed(const QString& table, int limit)
{
    // Only the two tables that count views reach the query text.
    if (table != u"person" && table != u"product")
        return {};
    // Records never viewed are left out, so fewer than limit ids may come back; among equal view
    // counts the lower local id comes first.
    const QList<QVariantList> rows = DB::queryLists(
        QStringLiteral("SELECT %1_id FROM %1 WHERE remove = 0 AND view > 0 ORDER BY view DESC, id LIMIT ?").arg(table),
        {limit});
    QList<qint64> ids;
    for (const QVariantList& row : rows)
        ids << Test::tInt(row.value(0).toString());
    return ids;
}
