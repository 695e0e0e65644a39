#pragma once

#include <QList>
#include <QString>

#include "Login/Account.h"

// The account logged in on this device and the accounts saved on it, all kept in
// enciphered device preferences.
class Login {
public:
    static QString getLoginUserName();
    static void setLoginUserName(const QString& userName);
    static QString getLoginPassword();
    static void setLoginPassword(const QString& password);
    static QString getLoginShopCode();
    static void setShopCode(const QString& shopCode);
    static QString getToken();
    static void setToken(const QString& token);
    static QString getLoginStoreName();
    static void setStoreName(const QString& storeName);
    // Yes only for "1" (a staff account); the setter writes "1" or "0".
    static bool isLogAsMarketer();
    static void setLogAsMarketer(bool isMarketer);

    // User name and password both set.
    static bool isLogIn();
    // The guest account "Quest".
    static bool isLogAsQuest();

    // Saved accounts, newest first.
    static QList<Account> getAccountsArray();
    static void setAccountsArray(const QList<Account>& accounts);
    // Puts the account first; neither drops an older entry of the same user name nor
    // enforces the limit (the login page checks isLogedBy and howManyLogin first).
    static void addAccountToArray(const QString& userName, const QString& storeName, const QString& pass,
                                  const QString& shop_code, const QString& token, bool isMarketer);
    static int howManyLogin();
    // Exact, case-sensitive match of a saved user name.
    static bool isLogedBy(const QString& userName);

    // The most accounts a device keeps.
    static constexpr int maxAccounts = 10;
};
