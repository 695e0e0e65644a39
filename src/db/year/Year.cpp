/*
 * Describes the fiscal year table, reads years and makes sure that a first one exists.
 * getLastYearId() calls addFirstYear() when it finds no live year and then asks again.
 */
#include "db/year/Year.h"

#include "G.h"
#include "db/DB.h"
#include "tools/MyDate.h"
#include "tools/Test.h"

namespace {

const QString kSystem = QStringLiteral("SYSTEM");

} // namespace

QList<Colume> Year::first_columes() const
{
    return head(TABLE)
        + QList<Colume>{
            {NAME, TEXT_TYPE},
        }
        + tail({.date = DateColume::AfterInfo, .mustUpdate = false});
}

QStringList Year::tabelsByYear()
{
    return DB::tablesByYear();
}

Year_i Year::getInstance(qint64 id)
{
    const QList<QVariantMap> rows =
        DB::query(QStringLiteral("SELECT year_id, name, info, date_time FROM year WHERE year_id = ? LIMIT 1"), {id});
    if (rows.isEmpty())
        return {};
    const QVariantMap& row = rows.first();
    return {
        .ID = Test::tInt(row.value(ID).toString()),
        .NAME = row.value(NAME).toString(),
        .INFO = row.value(INFO).toString(),
        .DATE_TIME = row.value(DATE_TIME).toString(),
    };
}

QString Year::getName(qint64 id)
{
    return getStringValue(TABLE, NAME, id);
}

QString Year::getCurrentYearName()
{
    const QVariant name = DB::value(QStringLiteral("SELECT name FROM year WHERE year_id = ? AND remove = 0 LIMIT 1"),
                                    {qint64(G::year())});
    // The fallback name covers a selected year that has no live row.
    return name.isValid() ? name.toString() : QStringLiteral("دوره مالی اول");
}

qint64 Year::getLastYearId()
{
    const QString sql = QStringLiteral("SELECT MAX(year_id) FROM year WHERE remove = 0");
    QVariant last = DB::value(sql);
    // MAX over no rows still returns one row, holding NULL, so the test is isNull(); isValid()
    // alone would not show that the table has no live year.
    if (last.isNull()) {
        addFirstYear();
        last = DB::value(sql);
    }
    return Test::tInt(last.toString());
}

void Year::addFirstYear()
{
    // Newest first, so index 0 is the row that stays: of the local ids 9, 6 and 2, the loop below
    // removes 6 and 2. It deletes by local id because the duplicates share year_id 0, which would
    // match the kept row too.
    const QList<QVariantList> live =
        DB::queryLists(QStringLiteral("SELECT id FROM year WHERE year_id = 0 AND remove = 0 ORDER BY id DESC"));
    if (live.size() == 1)
        return;
    if (live.isEmpty()) {
        // The first year has record id 0, so 0 is a real id here, unlike in Tables::mustUpdate().
        DB::insert(TABLE,
                   {{ID, 0},
                    {NAME, MyDate::currentYear()},
                    {DATE_TIME, MyDate::currentDateTime()},
                    {UPDATE_BY_USER, kSystem},
                    {INSERT_BY_USER, kSystem}},
                   false);
    } else {
        // Duplicates: the newest stays, the others are only marked removed so
        // nothing the user may have written on them is lost.
        for (qsizetype i = 1; i < live.size(); ++i)
            DB::delete_(TABLE, {{LOCAL_ID, live[i].value(0)}}, false);
    }
    // Reached only after an insert or a removal, as a single live row returns early.
    G::year_dispose();
}
