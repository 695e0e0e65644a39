/*
 * Checks the per-account state that G answers for: folder paths, the selected year, the currency
 * and the number of decimal places. Year and currency are cached for the whole process, above a
 * stored preference and a database setting, so the tests change the stored value and then watch
 * when the cached one gives way. The fixture drops these caches and closes the database around
 * each test. Tests that need tables first call DBHelper::createFoldersAndDB().
 */
#include <gtest/gtest.h>

#include "data/G.h"
#include "core/login/Login.h"
#include "core/prefs/MyPreferences.h"
#include "data/DB.h"
#include "data/DBHelper.h"
#include "data/Settings.h"
#include "support/TestAccount.h"
#include "data/Formater.h"

namespace {

class GTest : public TestAccount {
protected:
    void SetUp() override
    {
        TestAccount::SetUp();
        // The connection and both caches outlive a test, so they are dropped here in case an
        // earlier test left another account's values behind.
        DB::dispose();
        G::yearCacheClear();
        G::currencyDispose();
    }
    void TearDown() override
    {
        // Closes the database before the base class takes the account down.
        DB::dispose();
        G::yearCacheClear();
        G::currencyDispose();
        TestAccount::TearDown();
    }
    QString root() const { return home() + "/Fendrel/app/"; }
};

TEST_F(GTest, FoldersOfTheAccount)
{
    EXPECT_EQ(G::dir(), root());
    EXPECT_EQ(G::userDir(), root() + "user/testuser/");
    EXPECT_EQ(G::dbDir(), root() + "user/testuser/db/");
    EXPECT_EQ(G::imgDir(), root() + "user/testuser/image/");
    EXPECT_EQ(G::docsDir(), root() + "user/testuser/docs/");
    EXPECT_EQ(G::PROFILE(), root() + "user/testuser/profile.jpg");
    EXPECT_EQ(G::imgDir({.current_username = "other_1"}), root() + "user/other_1/image/");
    EXPECT_EQ(G::dbDir({.current_username = "other_1"}), root() + "user/other_1/db/");
    // Nothing is created by asking.
    EXPECT_FALSE(QDir(G::userDir()).exists());
}

TEST_F(GTest, UnusableUserNameGivesNoFolder)
{
    // A name with a separator, dots, a space or non-Latin letters gives an empty path, so a name
    // such as "../x" never becomes part of a folder outside the user's own.
    for (const QString& name : {QStringLiteral(".."), QStringLiteral("../x"), QStringLiteral("a/b"),
                                QStringLiteral("a\\b"), QStringLiteral("علی"), QStringLiteral("a b")}) {
        EXPECT_EQ(G::userDir({.current_username = name}), "") << name.toStdString();
        EXPECT_EQ(G::imgDir({.current_username = name}), "") << name.toStdString();
    }
    // Without a login, the calls that take the current user give an empty path too, not the shared
    // parent folder.
    Login::setLoginUserName("");
    EXPECT_EQ(G::dbDir(), "");
    EXPECT_EQ(G::docsDir(), "");
    EXPECT_EQ(G::PROFILE(), "");
}

TEST_F(GTest, SelectedYearFallsBackOnNewest)
{
    ASSERT_TRUE(DBHelper::createFoldersAndDB());
    for (int y : {1, 2})
        DB::insert("year", {{"year_id", y}, {"name", QString::number(1400 + y)}}, false);
    EXPECT_EQ(G::year(), 2);

    // Zero is a real selection and differs from having none: it is stored as "0" and does not fall
    // back on the newest year.
    G::setYear(0);
    EXPECT_EQ(G::year(), 0);
    EXPECT_EQ(MyPreferences::getString("selected_year_testuser"), "0");
    G::yearCacheClear();
    EXPECT_EQ(G::year(), 0); // the preference holds

    // The cache answers until it is dropped.
    DB::insert("year", {{"year_id", 5}, {"name", "x"}}, false);
    G::setYear(1);
    EXPECT_EQ(G::year(), 1);
    // Unlike yearCacheClear(), this forgets the stored preference along with the cache, so the
    // newest year, now 5, is chosen.
    G::year_dispose();
    EXPECT_EQ(MyPreferences::getString("selected_year_testuser"), "");
    EXPECT_EQ(G::year(), 5);
}

TEST_F(GTest, OpeningAnAccountKeepsOnlyASelectedYearItsDataHolds)
{
    ASSERT_TRUE(DBHelper::createFoldersAndDB());
    for (int y : {1, 2, 3})
        DB::insert("year", {{"year_id", y}, {"name", QString::number(1400 + y)}, {"remove", y == 3 ? 1 : 0}}, false);
    // An empty kept value means the selection was forgotten. With "3" stored, year 3 is marked
    // removed, so the preference is cleared and the newest year left, 2, is used.
    const struct {
        const char* stored;
        int year;
        const char* kept;
    } cases[] = {
        {"1", 1, "1"}, {"0", 0, "0"}, {"", 2, ""},
        {"3", 2, ""},  // removed
        {"7", 2, ""},  // not in this database
        {"-4", 2, ""},
    };
    for (const auto& c : cases) {
        // A year read before the database changed under it.
        G::setYear(1);
        // Written past G::setYear(), so the cache still holds 1; the expected year appears only if
        // opening the account drops it.
        MyPreferences::setString("selected_year_testuser", c.stored);
        // A forgotten selection leaves totals of another year: they must be made again.
        bool totalsStale = false;
        ASSERT_TRUE(DBHelper::createFoldersAndDB({.totalsStale = &totalsStale}));
        EXPECT_EQ(G::year(), c.year) << c.stored;
        EXPECT_EQ(MyPreferences::getString("selected_year_testuser"), c.kept) << c.stored;
        // Totals are stale exactly when the stored selection was changed. An empty one that stays
        // empty also yields year 2, but reports nothing.
        EXPECT_EQ(totalsStale, QString::fromLatin1(c.kept) != QString::fromLatin1(c.stored)) << c.stored;
    }
}

TEST_F(GTest, YearQueryBindsTheYear)
{
    ASSERT_TRUE(DBHelper::createFoldersAndDB());
    G::setYear(3);
    EXPECT_EQ(G::yearQuery(), " AND year = ?");
    // No year is given, so the insert fills in the selected one, 3; the second row names year 4
    // itself.
    DB::insert("cost", {{"name", "in 3"}}, false);
    DB::insert("cost", {{"name", "in 4"}, {"year", 4}}, false);
    // yearQuery() adds only a placeholder, so the caller must pass G::year() at the matching
    // position.
    const auto rows = DB::queryLists("SELECT name FROM cost WHERE remove = 0" + G::yearQuery(), {G::year()});
    EXPECT_EQ(rows, (QList<QVariantList>{{"in 3"}}));
}

TEST_F(GTest, CurrencyAndDecimals)
{
    ASSERT_TRUE(DBHelper::createFoldersAndDB());
    EXPECT_EQ(G::currency(), QStringLiteral("تومان"));
    EXPECT_EQ(G::currencyParantez(), QStringLiteral(" (تومان) "));
    Settings::setString("currency", QStringLiteral("ریال"));
    EXPECT_EQ(G::currency(), QStringLiteral("تومان")); // cached
    // Writing the setting does not refresh the cached name; only this call makes the next read go
    // to the database.
    G::currencyDispose();
    EXPECT_EQ(G::currency(), QStringLiteral("ریال"));

    EXPECT_EQ(G::minDecimal(), 2);
    MyPreferences::getPrefrences().setInt("testuserminDecimal", 0);
    EXPECT_EQ(G::minDecimal(), 0);

    // A damaged preference stays within what the one-digit settings field can hold,
    // so formatting an amount cannot ask for billions of places.
    const QList<std::pair<qint64, int>> stored = {{9, 9}, {10, 9}, {2147483647, 9}, {4294967298, 9}, {-5, 0}};
    // Values are held between 0 and 9. The clamp must come before narrowing to int: 4294967298 is
    // 2^32 + 2 and would turn into 2 if it were cut to 32 bits first.
    for (const auto& [value, places] : stored) {
        MyPreferences::getPrefrences().setInt("testuserminDecimal", value);
        EXPECT_EQ(G::minDecimal(), places) << value;
    }
    MyPreferences::getPrefrences().setInt("testuserminDecimal", 2147483647);
    EXPECT_EQ(Formater::formater(1.5), "1.5");

    // Each user has places of their own: another login reads its own at once.
    MyPreferences::getPrefrences().setInt("otherminDecimal", 4);
    Login::setLoginUserName("other");
    EXPECT_EQ(G::minDecimal(), 4);
    Login::setLoginUserName("testuser");
    // The oversized value is still stored for this user, so it reads as 9 again; the other login's
    // 4 did not stick.
    EXPECT_EQ(G::minDecimal(), 9);
}

} // namespace
