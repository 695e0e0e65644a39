/*
 * Independent static helpers that each carry out one conditional step around a login; they share
 * no state, so the caller picks the steps and their order.
 */
#include "pages/account/LoginSteps.h"

#include <QDebug>
#include <QString>

#include "core/login/Login.h"
#include "data/AccountData.h"
#include "data/DBHelper.h"
#include "data/Settings.h"
#include "kit/MyNavi.h"
#include "pages/account/AccountUi.h"

void LoginSteps::endGuestLogin(std::function<void()> next)
{
    // For a guest, `next` is moved into logOut, so the early return keeps it from being called
    // here as well.
    if (Login::isLogAsQuest()) {
        Login::logOut(MyNavi::navi(), std::move(next));
        return;
    }
    next();
}

void LoginSteps::openAccount()
{
    if (!DBHelper::createFoldersAndDB())
        qWarning() << "Login: the account's database could not be prepared:" << AccountData::failure();
}

void LoginSteps::keepUserName(const QString& userName)
{
    const QString key = QStringLiteral("user_name");
    if (Settings::getString(key, QString()).isEmpty())
        Settings::setString(key, userName);
}

void LoginSteps::showMassage(const QString& massageToShow)
{
    if (!massageToShow.isEmpty())
        AccountUi::attention(massageToShow);
}
