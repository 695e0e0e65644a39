/*
 * Ends a login, fetches the account's profile picture and asks the server whether the login still
 * holds. Logging out moves on to the next stored account, or to the login page when none is left.
 * Status checks share one request: callers queue up while it runs, and a reply that rejects the
 * login leads through the logout before the queue is released.
 */
#include "core/login/Login.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <utility>

#include "core/Common.h"
#include "data/Access.h"
#include "data/DBHelper.h"
#include "data/G.h"
#include "data/utils/Img.h"
#include "data/sync/Sync.h"
#include "kit/MyNavi.h"
#include "net/CustomHttpClient.h"

namespace {

const QString accountStatusPath = QStringLiteral("/app/velmora/login/action.php");
const QString profilePathPrefix = QStringLiteral("/app/velmora/login/userImages/");
// Callers waiting for the account-status request that is under way; empty when none runs.
bool statusRunning = false;
QList<std::function<void()>> statusWaiters;

void endStatusRequest()
{
    // The list is emptied and the flag lowered before any waiter runs, so a waiter that asks for
    // the status again starts a new request instead of changing the list being walked.
    const QList<std::function<void()>> waiters = std::exchange(statusWaiters, {});
    statusRunning = false;
    for (const auto& done : waiters)
        if (done)
            done();
}

// Applies a staff account's rights; true when the server no longer accepts the login.
bool applyAccountStatus(const QByteArray& body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    // A body that is not a JSON object counts as no answer: the rights stay as they are and the
    // user stays logged in.
    if (!document.isObject())
        return false;
    const QJsonObject reply = document.object();
    if (reply.value(QStringLiteral("sku")).toString() == u"Marketer") {
        Login::setLogAsMarketer(true);
        Access::prosesOnPermitionsJson(reply.value(QStringLiteral("permitions")).toString());
    }
    const QString result = reply.value(QStringLiteral("result")).toString();
    return result == u"user_not_found" || result == u"session_expired";
}

} // namespace

void Login::logOut(QWidget* page, std::function<void()> done)
{
    // Read first, because the name is cleared below and is still needed for the sync dates and for
    // finding the account in the list.
    const QString userName = getLoginUserName();
    Sync::resetSyncDates(userName);

    QList<Account> accounts = getAccountsArray();
    accounts.removeIf([&](const Account& account) { return account.userName == userName; });
    setAccountsArray(accounts);

    // Everything of the old account is cleared before the next one is filled in, so none of its
    // values remain when no account follows.
    setStoreName({});
    setLoginUserName({});
    setLoginPassword({});
    setShopCode({});
    setToken({});
    setLogAsMarketer(false);
    Access::setAllPermitonsDeny();
    forgetOpenAccount();

    if (accounts.isEmpty()) {
        Common::closeAllOpenMustLogin(page);
    } else {
        const Account& next = accounts.first();
        setLoginUserName(next.userName);
        setLoginPassword(next.pass);
        setToken(next.token);
        setStoreName(next.storeName);
        setShopCode(next.shop_code);
        if (next.isMarketer) {
            Access::setAllPermitonsDeny();
            setLogAsMarketer(true);
        }
        // Comes after the next account's fields are set, so that the database prepared is that
        // account's. A failure is logged and the main page opens all the same.
        if (!DBHelper::createFoldersAndDB())
            qWarning() << "Login: the next account's database could not be prepared";
        Common::closeAllOpenMainPage(page);
    }
    // Runs on both paths, after the pages were told to close.
    if (done)
        done();
}

void Login::save_img(std::function<void()> done)
{
    // The path is fixed now, so a reply that arrives after an account switch still lands
    // in the folder of the account it belongs to.
    const QString target = G::PROFILE();
    if (target.isEmpty()) {
        if (done)
            done();
        return;
    }
    // The user name is percent-encoded to stay a single path segment. The encoded form is pure
    // ASCII, so the Latin-1 conversion loses nothing.
    const QString path = profilePathPrefix + QString::fromLatin1(QUrl::toPercentEncoding(getLoginUserName())) + QStringLiteral(".jpg");
    CustomHttpClient::createCustomClient()->post(
        path, FormFields{},
        [target, done = std::move(done)](const HttpReply& reply) {
            // A body of minPictureBytes or less is not taken for a picture, and the existing file
            // stays untouched. The callback runs whatever the reply was.
            if (reply.statusCode == 200 && reply.body.size() > Img::minPictureBytes)
                Img::writePicture(target, reply.body);
            if (done)
                done();
        },
        {.timeoutMs = HttpPostOptions::shortTimeout});
}

void Login::refreshAccountStatus(std::function<void()> done)
{
    // Queued before the check, so a caller who arrives during a request is also called when it
    // ends.
    statusWaiters.append(std::move(done));
    if (statusRunning)
        return;
    statusRunning = true;

    const QString userName = getLoginUserName();
    FormFields fields = Common::params();
    fields.set(QStringLiteral("action"), QStringLiteral("checkAccountStatus"));
    fields.set(QStringLiteral("token"), getToken());
    fields.set(QStringLiteral("shop_code"), getLoginShopCode());
    fields.set(QStringLiteral("userName"), userName);
    fields.set(QStringLiteral("password"), getLoginPassword());
    // The start password stays on the device: the server has no use for it.
    fields.set(QStringLiteral("intoPass"), QString());
    CustomHttpClient::createCustomClient()->post(accountStatusPath, fields, [userName](const HttpReply& reply) {
        // A reply about an account that is no longer the logged-in one changes nothing.
        if (reply.statusCode == 200 && getLoginUserName() == userName && applyAccountStatus(reply.body)) {
            forgetOpenAccount();
            // The waiters are released by the logout's own callback, so they already see the next
            // account or the logged-out state, and no second request starts meanwhile.
            logOut(MyNavi::navi(), endStatusRequest);
            return;
        }
        endStatusRequest();
    });
}
