/*
 * Checks the search history that is kept for each page in the search table. Keywords go in through
 * addKeyWord, and the tests look at the result either through getKeyWords, which lists them by
 * use, or by querying the rows directly. The page name is part of what identifies a keyword, so
 * the same word on two pages must stay two separate entries.
 */
#include <gtest/gtest.h>

#include "data/DB.h"
#include "data/utils/SearchTable.h"
#include "support/AccountFixture.h"

namespace {

using SearchTableTest = AccountFixture;

const QString kProducts = QStringLiteral("ActivityListProduct");
const QString kPersons = QStringLiteral("ActivityListPerson");

TEST_F(SearchTableTest, BlankKeywordsAreNotRecordedRepeatsCount)
{
    // A null string, spaces only, and tab with newline must all leave the table empty.
    for (const QString& blank : {QString(), QStringLiteral("   "), QStringLiteral("\t\n")})
        SearchTable::addKeyWord(kProducts, blank);
    EXPECT_EQ(DB::value("SELECT count(*) FROM search").toInt(), 0);

    SearchTable::addKeyWord(kProducts, QStringLiteral("چای"));
    // The count starts at 0 and a repeat adds 1, so two calls with the same word leave one row
    // with count 1.
    SearchTable::addKeyWord(kProducts, QStringLiteral("چای"));
    // Stored as typed: blanks make another keyword.
    SearchTable::addKeyWord(kProducts, QStringLiteral(" چای "));
    const auto rows = DB::queryLists("SELECT keyword, count FROM search ORDER BY id");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][0].toString(), "چای");
    EXPECT_EQ(rows[0][1].toInt(), 1);
    EXPECT_EQ(rows[1][0].toString(), " چای ");
    EXPECT_EQ(rows[1][1].toInt(), 0);
}

TEST_F(SearchTableTest, KeywordsStayOnTheirPage)
{
    SearchTable::addKeyWord(kProducts, QStringLiteral("قند"));
    EXPECT_EQ(SearchTable::getKeyWords(kProducts), QStringList{"قند"});
    EXPECT_TRUE(SearchTable::getKeyWords(kPersons).isEmpty());
    // The same word is now on both pages. Deleting it from one must leave the other page's entry
    // in place.
    SearchTable::addKeyWord(kPersons, QStringLiteral("قند"));
    SearchTable::deleteKeyWord(kPersons, QStringLiteral("قند"));
    EXPECT_EQ(SearchTable::getKeyWords(kProducts), QStringList{"قند"});
    EXPECT_TRUE(SearchTable::getKeyWords(kPersons).isEmpty());
}

TEST_F(SearchTableTest, TopTenByCount)
{
    // Keyword k<i> is used i + 1 times; the five least used drop out.
    for (int i = 0; i < 15; ++i)
        for (int n = 0; n <= i; ++n)
            SearchTable::addKeyWord(kProducts, QStringLiteral("k%1").arg(i));
    // The most used comes first: k14 with 15 uses, down to k5 with 6. No two keywords share a
    // count, so the order has no ties.
    QStringList expected;
    for (int i = 14; i >= 5; --i)
        expected << QStringLiteral("k%1").arg(i);
    EXPECT_EQ(SearchTable::getKeyWords(kProducts), expected);
}

TEST_F(SearchTableTest, DeleteErasesTheRowEmptyDeletesNothing)
{
    SearchTable::addKeyWord(kProducts, QStringLiteral("a'b"));
    SearchTable::addKeyWord(kProducts, QStringLiteral("c"));
    // A null keyword must not act as a wildcard: both rows are still there afterwards.
    SearchTable::deleteKeyWord(kProducts, QString());
    EXPECT_EQ(DB::value("SELECT count(*) FROM search").toInt(), 2);
    SearchTable::deleteKeyWord(kProducts, QStringLiteral("a'b"));
    EXPECT_EQ(SearchTable::getKeyWords(kProducts), QStringList{"c"});
    EXPECT_EQ(DB::value("SELECT count(*) FROM search").toInt(), 1);
}

} // namespace
