/*
 * Keeps the login session and the list of saved accounts as texts in MyPreferences, which
 * enciphers both names and values. The getters and setters of the current login each pass one
 * fixed preference name through, so nothing is cached here and each call sees the latest stored
 * state. The saved accounts share a single preference as one encoded list, separate from the
 * current login: adding an account does not log it in.
 */
#include "core/login/Login.h"

#include <algorithm>

#include "core/prefs/MyPreferences.h"

namespace {

const QString userNameKey = QStringLiteral("LogedUserName");
const QString passwordKey = QStringLiteral("LogedPassword");
const QString shopCodeKey = QStringLiteral("LogedShopCode");
const QString tokenKey = QStringLiteral("LogedToken");
const QString storeNameKey = QStringLiteral("LogedStoreName");
const QString accountsKey = QStringLiteral("LogedAccounts");
const QString marketerKey = QStringLiteral("log_as_marketer");

} // namespace

QString Login::getLoginUserName()
{
    return MyPreferences::getString(userNameKey);
}

QString Login::userKey(const QString& suffix)
{
    // With user "ali" and suffix "_x" the name is "ali_x"; with nobody logged in it is the suffix
    // alone.
    return getLoginUserName() + suffix;
}

void Login::setLoginUserName(const QString& userName)
{
    MyPreferences::setString(userNameKey, userName);
}

QString Login::getLoginPassword()
{
    return MyPreferences::getString(passwordKey);
}

void Login::setLoginPassword(const QString& password)
{
    MyPreferences::setString(passwordKey, password);
}

QString Login::getLoginShopCode()
{
    return MyPreferences::getString(shopCodeKey);
}

void Login::setShopCode(const QString& shopCode)
{
    MyPreferences::setString(shopCodeKey, shopCode);
}

QString Login::getToken()
{
    return MyPreferences::getString(tokenKey);
}

void Login::setToken(const QString& token)
{
    MyPreferences::setString(tokenKey, token);
}

QString Login::getLoginStoreName()
{
    return MyPreferences::getString(storeNameKey);
}

void Login::setStoreName(const QString& storeName)
{
    MyPreferences::setString(storeNameKey, storeName);
}

bool Login::isLogAsMarketer()
{
    // A flag that was never set reads as "", which counts as no.
    return MyPreferences::getString(marketerKey) == u"1";
}

void Login::setLogAsMarketer(bool isMarketer)
{
    MyPreferences::setString(marketerKey, isMarketer ? QStringLiteral("1") : QStringLiteral("0"));
}

bool Login::isLogIn()
{
    // A missing or undecipherable preference reads as "", so either one alone means not logged in.
    return !getLoginUserName().isEmpty() && !getLoginPassword().isEmpty();
}

bool Login::isLogAsQuest()
{
    return getLoginUserName() == u"Quest";
}

QList<Account> Login::getAccountsArray()
{
    return Account::decode(MyPreferences::getString(accountsKey));
}

void Login::setAccountsArray(const QList<Account>& accounts)
{
    MyPreferences::setString(accountsKey, Account::encode(accounts));
}

void Login::addAccountToArray(const QString& userName, const QString& storeName, const QString& pass,
                              const QString& shop_code, const QString& token, bool isMarketer)
{
    // The list is one stored text, so adding an entry means decoding it all and writing it all
    // back. A missing list decodes as empty, and the first account then makes a list of one.
    QList<Account> accounts = getAccountsArray();
    accounts.prepend({
        .userName = userName,
        .storeName = storeName,
        .pass = pass,
        .shop_code = shop_code,
        .token = token,
        .isMarketer = isMarketer,
    });
    setAccountsArray(accounts);
}

int Login::howManyLogin()
{
    return int(getAccountsArray().size());
}

bool Login::isLogedBy(const QString& userName)
{
    const QList<Account> accounts = getAccountsArray();
    return std::any_of(accounts.cbegin(), accounts.cend(),
                       [&](const Account& account) { return account.userName == userName; });
}
