/*
 * Describes the year table once and reads its records through that column list. The last year is
 * found by maximum, and when no live row exists year 0 is seeded through SystemRow before asking
 * again. Seeding that changes rows also calls G::year_dispose.
 */
#include "data/Year.h"

#include "data/ColumnList.h"

#include "data/G.h"
#include "data/DB.h"
#include "data/SystemRow.h"
#include "core/MyDate.h"
#include "core/Test.h"

const ColumnList<Year_i>& Year::columns()
{
    using L = ColumnList<Year_i>;
    static const L list(TABLE, L::head(TABLE, &Year_i::ID) + QList<L::Column>{
        L::bind(NAME, TEXT_TYPE, &Year_i::NAME),
    } + L::tail({.date = DateColume::AfterInfo, .mustUpdate = false}));
    return list;
}

QList<Colume> Year::first_columes() const
{
    return columns().columes();
}

QStringList Year::tabelsByYear()
{
    return DB::tablesByYear();
}

Year_i Year::getInstance(qint64 id)
{
    return recordById(columns(), id);
}

QList<Year_i> Year::liveYears()
{
    QList<Year_i> years;
    for (const QVariantMap& row : DB::query(QStringLiteral("SELECT * FROM year WHERE remove = 0 ORDER BY id")))
        years << columns().read(row);
    return years;
}

QString Year::getCurrentYearName()
{
    const QVariant name = DB::value(QStringLiteral("SELECT name FROM year WHERE year_id = ? AND remove = 0 LIMIT 1"),
                                    {qint64(G::year())});
    return name.isValid() ? name.toString() : QStringLiteral("دوره مالی اول");
}

qint64 Year::getLastYearId()
{
    const QString sql = QStringLiteral("SELECT MAX(year_id) FROM year WHERE remove = 0");
    QVariant last = DB::value(sql);
    // MAX over no rows still returns one row holding NULL, so the test is isNull, not isValid.
    // Live years 0, 1 and 3 give 3; an empty table is seeded first and then gives 0.
    if (last.isNull()) {
        addFirstYear();
        last = DB::value(sql);
    }
    return Test::tInt(last.toString());
}

void Year::addFirstYear()
{
    const SystemRow::Outcome outcome = SystemRow::keepOne(
        TABLE, {{ID, 0}}, {{ID, 0}, {NAME, MyDate::currentYear()}, {DATE_TIME, MyDate::currentDateTime()}});
    // Kept means no row was written, so G is left alone; an insert or a removed duplicate goes on
    // to year_dispose.
    if (outcome == SystemRow::Outcome::Kept)
        return;
    G::year_dispose();
}
