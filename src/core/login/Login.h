#pragma once

#include <QList>
#include <QString>

#include <functional>

#include "core/login/Account.h"

class QWidget;

// The account logged in on this device and the accounts saved on it, all kept in
// enciphered device preferences.
class Login {
public:
    static QString getLoginUserName();
    // A preference name of the logged-in user: the user name followed by `suffix`.
    static QString userKey(const QString& suffix);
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

    // Logging out, profile picture and account status: their bodies open the database,
    // ask the server and change pages, so they live in kit (LoginKit.cpp).
    // Ends this account's login on the device and falls back on the newest saved account
    // (its database opened, the main page shown) or on the start page; `done` runs at the end.
    static void logOut(QWidget* page, std::function<void()> done = {});
    // Drops the open database connection and the account's cached currency and fiscal
    // year, so that the next use takes those of the account then logged in.
    static void forgetOpenAccount();
    // Fetches the profile picture into G::PROFILE; a failed fetch keeps the old one.
    static void save_img(std::function<void()> done = {});
    // Asks the server for the account's state: a staff account's rights, or the end of a
    // login the server no longer accepts. A call made while one runs waits for that one.
    static void refreshAccountStatus(std::function<void()> done = {});
};
