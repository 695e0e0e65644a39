/*
 * Checks the login state, which Login keeps as texts in the MyPreferences store, and the list of
 * saved accounts, which Account turns into JSON and back. Most tests start from a fresh home,
 * change the state through Login's setters and read it back through its getters. Some go to the
 * store directly, to plant a text the setters would not write or to pin the exact stored form. The
 * account list is read and written as a whole, with the newest account first.
 */
#include <gtest/gtest.h>

#include "core/login/Login.h"
#include "core/prefs/MyPreferences.h"
#include "support/TestAccount.h"

namespace {

class LoginTest : public TempHome {
protected:
    // The home must be set up before the load, so that the preferences are read from the test's
    // own folder.
    void SetUp() override
    {
        TempHome::SetUp();
        MyPreferences::loadPref();
    }
};

Account account(const QString& userName, bool isMarketer = false)
{
    // Each field derives from the user name, so mixed-up accounts or fields show. The quote in the
    // token forces the JSON encoder to escape.
    return {.userName = userName,
            .storeName = QStringLiteral("فروشگاه ") + userName,
            .pass = QStringLiteral("p-") + userName,
            .shop_code = QStringLiteral("7"),
            .token = QStringLiteral("t\"") + userName,
            .isMarketer = isMarketer};
}

} // namespace

TEST_F(LoginTest, NobodyLoggedInOnAFreshDevice)
{
    EXPECT_EQ(Login::getLoginUserName(), QString());
    EXPECT_FALSE(Login::isLogIn());
    EXPECT_FALSE(Login::isLogAsMarketer());
    EXPECT_FALSE(Login::isLogAsQuest());
    EXPECT_TRUE(Login::getAccountsArray().isEmpty());
    EXPECT_EQ(Login::howManyLogin(), 0);
}

TEST_F(TestAccount, LogsInTheTestAccountThroughTheLoginState)
{
    // Nothing in this body logs in: the account comes from the TestAccount fixture, which this
    // test uses in place of LoginTest.
    EXPECT_EQ(Login::getLoginUserName(), QStringLiteral("testuser"));
    EXPECT_EQ(Login::getLoginPassword(), QStringLiteral("testpass"));
    EXPECT_EQ(Login::getLoginShopCode(), QStringLiteral("1001"));
    EXPECT_EQ(Login::getToken(), QStringLiteral("test-token"));
    EXPECT_EQ(Login::getLoginStoreName(), QStringLiteral("فروشگاه آزمایشی"));
    EXPECT_TRUE(Login::isLogIn());
    EXPECT_FALSE(Login::isLogAsMarketer());
    EXPECT_TRUE(Login::isLogedBy(QStringLiteral("testuser")));
    EXPECT_EQ(Login::howManyLogin(), 1);
    // Stored enciphered, under the names the rest of the program reads.
    EXPECT_EQ(MyPreferences::getString(QStringLiteral("LogedUserName")), QStringLiteral("testuser"));
}

TEST_F(LoginTest, LoggedInNeedsBothUserNameAndPassword)
{
    // Being logged in is worked out from the two stored texts. Clearing the user name is enough to
    // end it, though the password is still stored.
    Login::setLoginUserName(QStringLiteral("ali"));
    EXPECT_FALSE(Login::isLogIn());
    Login::setLoginPassword(QStringLiteral("secret"));
    EXPECT_TRUE(Login::isLogIn());
    Login::setLoginUserName(QString());
    EXPECT_FALSE(Login::isLogIn());
}

TEST_F(LoginTest, StaffFlagIsYesOnlyForOne)
{
    const struct {
        QString stored;
        bool marketer;
    } cases[] = {{"1", true}, {"0", false}, {"", false}, {"true", false}, {" 1", false}};
    for (const auto& c : cases) {
        // Written straight to the store, since the setter writes only "1" or "0". The text is
        // compared exactly: " 1" is not trimmed and "true" does not count.
        MyPreferences::setString(QStringLiteral("log_as_marketer"), c.stored);
        EXPECT_EQ(Login::isLogAsMarketer(), c.marketer) << c.stored.toStdString();
    }
    Login::setLogAsMarketer(true);
    EXPECT_EQ(MyPreferences::getString(QStringLiteral("log_as_marketer")), QStringLiteral("1"));
    Login::setLogAsMarketer(false);
    EXPECT_EQ(MyPreferences::getString(QStringLiteral("log_as_marketer")), QStringLiteral("0"));
}

TEST_F(LoginTest, GuestIsExactlyQuest)
{
    // The guest is recognised by the user name alone, and the case of its first letter matters.
    Login::setLoginUserName(QStringLiteral("Quest"));
    EXPECT_TRUE(Login::isLogAsQuest());
    Login::setLoginUserName(QStringLiteral("quest"));
    EXPECT_FALSE(Login::isLogAsQuest());
}

TEST_F(LoginTest, SavedAccountsKeepOrderAndStoredForm)
{
    const QList<Account> accounts{account(QStringLiteral("zahra"), true), account(QStringLiteral("ali"))};
    Login::setAccountsArray(accounts);
    EXPECT_EQ(Login::getAccountsArray(), accounts);
    // The whole text is pinned, including the order of the members, the lack of spaces and the
    // escaped quote in the token. Renaming or reordering a member breaks this comparison.
    EXPECT_EQ(MyPreferences::getString(QStringLiteral("LogedAccounts")),
              QStringLiteral("[{\"userName\":\"zahra\",\"storeName\":\"فروشگاه zahra\",\"pass\":\"p-zahra\","
                             "\"shop_code\":\"7\",\"token\":\"t\\\"zahra\",\"isMarketer\":true},"
                             "{\"userName\":\"ali\",\"storeName\":\"فروشگاه ali\",\"pass\":\"p-ali\","
                             "\"shop_code\":\"7\",\"token\":\"t\\\"ali\",\"isMarketer\":false}]"));
}

TEST_F(LoginTest, AddedAccountGoesFirstAndDuplicatesAreTheCallersCheck)
{
    Login::addAccountToArray("ali", "s1", "p1", "c1", "t1", false);
    Login::addAccountToArray("Reza", "s2", "p2", "c2", "t2", true);
    // The second "ali" does not replace the first. It goes to the front and the older one stays
    // last, so a caller that wants no duplicates has to ask isLogedBy first.
    Login::addAccountToArray("ali", "s3", "p3", "c3", "t3", false);

    const QList<Account> saved = Login::getAccountsArray();
    ASSERT_EQ(saved.size(), 3);
    EXPECT_EQ(saved[0], (Account{"ali", "s3", "p3", "c3", "t3", false}));
    EXPECT_EQ(saved[1], (Account{"Reza", "s2", "p2", "c2", "t2", true}));
    EXPECT_EQ(saved[2].storeName, QStringLiteral("s1"));
    EXPECT_EQ(Login::howManyLogin(), 3);

    // User names match exactly, with neither case folding nor trimming.
    EXPECT_TRUE(Login::isLogedBy(QStringLiteral("Reza")));
    EXPECT_FALSE(Login::isLogedBy(QStringLiteral("reza")));
    EXPECT_FALSE(Login::isLogedBy(QStringLiteral("ali ")));
}

TEST_F(LoginTest, RemovingFromTheListIsWritingItBack)
{
    for (const char* name : {"a", "b", "c"})
        Login::addAccountToArray(name, {}, {}, {}, {}, false);
    QList<Account> saved = Login::getAccountsArray();
    // Adding at the front has stored c, b, a. The list returned is a copy, so the removal takes
    // effect only once setAccountsArray writes it back, leaving c, a.
    saved.removeIf([](const Account& a) { return a.userName == u"b"; });
    Login::setAccountsArray(saved);
    EXPECT_FALSE(Login::isLogedBy(QStringLiteral("b")));
    EXPECT_EQ(Login::howManyLogin(), 2);
    EXPECT_EQ(Login::getAccountsArray().front().userName, QStringLiteral("c"));
}

TEST(AccountDecode, ToleratesMissingMembersAndDamagedText)
{
    // The 5 and the "s" are not objects and are skipped. A null or missing member takes its
    // default, so {} still yields an account, an empty one.
    const QList<Account> partial =
        Account::decode(QStringLiteral("[{\"userName\":\"x\",\"pass\":null,\"isMarketer\":null}, 5, \"s\", {}]"));
    ASSERT_EQ(partial.size(), 2);
    EXPECT_EQ(partial[0], (Account{.userName = "x"}));
    EXPECT_EQ(partial[1], Account{});

    // The outermost value has to be an array. A lone object, cut-off JSON, stray characters and
    // null each give an empty list, not an error.
    for (const QString& bad : {QString(), QStringLiteral("{\"userName\":\"x\"}"), QStringLiteral("[{"),
                               QStringLiteral("\xff\xfe"), QStringLiteral("null")})
        EXPECT_TRUE(Account::decode(bad).isEmpty()) << bad.toStdString();
}

TEST(AccountDecode, MapAndJsonAreInverse)
{
    // The Persian name, the quote in the token and a flag that differs from its default would each
    // reveal a loss on the way through the map or the JSON text.
    const Account a = account(QStringLiteral("مریم"), true);
    EXPECT_EQ(Account::fromJson(a.toMap()), a);
    EXPECT_EQ(Account::decode(Account::encode({a})), QList<Account>{a});
}
