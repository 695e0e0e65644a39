/*
 * Tests how Year keeps a usable first year, numbered 0, and how it answers for the last, the
 * selected, a removed or a missing year. Years are added beside the first year the account already
 * has, and most results are read back with plain counts, since id 0 can't signal failure. Removed
 * rows stay in the table, which is why live years and all rows are counted separately.
 */
#include <gtest/gtest.h>

#include "data/G.h"
#include "core/prefs/MyPreferences.h"
#include "data/DB.h"
#include "data/Year.h"
#include "support/AccountFixture.h"
#include "core/MyDate.h"

namespace {

class YearTest : public AccountFixture {
protected:
    static void addYear(qint64 id, const QString& name, int remove = 0)
    {
        // Year 0 is a valid identifier, so success is read from the row count.
        const qint64 before = DB::value("SELECT COUNT(*) FROM year").toLongLong();
        DB::insert("year", {{"year_id", id}, {"name", name}, {"remove", remove}}, true);
        ASSERT_EQ(DB::value("SELECT COUNT(*) FROM year").toLongLong(), before + 1);
    }
    static qint64 liveFirstYears()
    {
        return DB::value("SELECT COUNT(*) FROM year WHERE year_id = 0 AND remove = 0").toLongLong();
    }
};

TEST_F(YearTest, EmptyTableSeedsYearZero)
{
    ASSERT_TRUE(DB::exec("DELETE FROM year"));
    // Asking for the last year is enough to create year 0 when the table is empty.
    EXPECT_EQ(Year::getLastYearId(), 0);
    EXPECT_EQ(DB::queryLists("SELECT year_id, name, insert_by_user, update_by_user, send_to_server FROM year"),
              (QList<QVariantList>{{0LL, MyDate::currentYear(), "SYSTEM", "SYSTEM", 1LL}}));
}

TEST_F(YearTest, DuplicatedFirstYearKeepsNewestAndForgetsSelection)
{
    addYear(0, "تکراری");
    // Year 0 is selected while two live rows claim it; the repair has to empty this stored
    // selection as well.
    G::setYear(0);
    Year::addFirstYear();
    EXPECT_EQ(liveFirstYears(), 1);
    EXPECT_EQ(DB::value("SELECT name FROM year WHERE year_id = 0 AND remove = 0").toString(), "تکراری");
    // The older row is marked as removed, not deleted, so both are still there.
    EXPECT_EQ(DB::value("SELECT COUNT(*) FROM year WHERE year_id = 0").toLongLong(), 2);
    EXPECT_TRUE(MyPreferences::getString("selected_year_" + userName()).isEmpty());
}

TEST_F(YearTest, RemovedFirstYearGetsALiveOneBeside)
{
    ASSERT_TRUE(DB::delete_("year", {{"year_id", 0}}, true));
    addYear(5, "حذف شده", 1);
    Year::addFirstYear();
    EXPECT_EQ(liveFirstYears(), 1);
    // The removed year 0, the removed year 5 and the new live year 0.
    EXPECT_EQ(DB::value("SELECT COUNT(*) FROM year").toLongLong(), 3);
    // Year 5 is higher but removed, so it does not count.
    EXPECT_EQ(Year::getLastYearId(), 0);
}

TEST_F(YearTest, LastYearIsTheHighestLiveWhateverIsSelected)
{
    addYear(1, "۱۴۰۳");
    addYear(2, "۱۴۰۴");
    for (const int selected : {0, 1, 2}) {
        G::setYear(selected);
        EXPECT_EQ(Year::getLastYearId(), 2);
    }
    // The loop ended with year 2 selected, so this is that year's name.
    EXPECT_EQ(Year::getCurrentYearName(), "۱۴۰۴");
}

TEST_F(YearTest, NamesAndInstances)
{
    addYear(3, "سال حذف شده", 1);
    G::setYear(3);
    // A removed year that is still selected gives a fixed text as the current name, although
    // getName still finds its own name.
    EXPECT_EQ(Year::getCurrentYearName(), "دوره مالی اول");
    EXPECT_EQ(Year::getName(3), "سال حذف شده");
    EXPECT_EQ(Year::getName(9), "");

    const Year_i missing = Year::getInstance(9);
    // The id of a missing year equals that of the real first year, so only the empty fields tell
    // them apart.
    EXPECT_EQ(missing.ID, 0);
    EXPECT_TRUE(missing.NAME.isEmpty() && missing.INFO.isEmpty() && missing.DATE_TIME.isEmpty());
    const Year_i first = Year::getInstance(0);
    EXPECT_EQ(first.NAME, MyDate::currentYear());
    EXPECT_FALSE(first.DATE_TIME.isEmpty());
    EXPECT_EQ(Year::tabelsByYear(), (QStringList{"in_out", "buy_sell", "pay_recive", "cheque", "back_buy_sell", "cost",
                                                 "deposit", "withdrawal"}));
}

TEST_F(YearTest, LiveYearsInTheOrderTheyWereAdded)
{
    addYear(2, "۱۴۰۵");
    addYear(3, "حذف شده", 1);
    addYear(1, "۱۴۰۴");
    QList<qint64> ids;
    QStringList names;
    for (const Year_i& year : Year::liveYears()) {
        ids << year.ID;
        names << year.NAME;
    }
    // Year 2 was added before year 1, so it comes first; sorting by id would give 0, 1, 2. The
    // removed year 3 is left out.
    EXPECT_EQ(ids, (QList<qint64>{0, 2, 1}));
    EXPECT_EQ(names, (QStringList{MyDate::currentYear(), "۱۴۰۵", "۱۴۰۴"}));
}

} // namespace
