/*
 * Writes an account's login values one by one, then adds the same account to the saved list.
 */
#include "support/TestAccount.h"

#include "core/login/Login.h"
#include "core/prefs/MyPreferences.h"

void TestAccount::logIn(const Options& options)
{
    Login::setLoginUserName(options.userName);
    Login::setLoginPassword(options.password);
    Login::setShopCode(options.shopCode);
    Login::setToken(options.token);
    Login::setStoreName(options.storeName);
    Login::setLogAsMarketer(options.isMarketer);
    Login::addAccountToArray(options.userName, options.storeName, options.password, options.shopCode,
                             options.token, options.isMarketer);
}

void TestAccount::SetUp()
{
    // The base fixture goes first: FENDREL_HOME must name the temporary folder before preferences
    // are loaded.
    TempHome::SetUp();
    MyPreferences::loadPref();
    logIn();
}
