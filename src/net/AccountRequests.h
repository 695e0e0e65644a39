#pragma once

#include <QString>
#include <QVariantMap>

#include "net/CustomHttpClient.h"

// The account actions of the maker's server. Each posts the common fields, then `action`
// and its own fields in the order the server reads them, with the ordinary time-out;
// `done` gets the reply (408 for a time-out, 600 for a failure) and is skipped when
// `context` is destroyed first.
class AccountRequests {
public:
    static inline const QString path = QStringLiteral("/app/velmora/login/action.php");

    // The login page's way in, with the user name and password as typed there.
    static void signIn(const QString& userName, const QString& password, QObject* context, CustomHttpClient::Done done);
    static void removeAllSessions(const QString& userName, const QString& password, QObject* context,
                                  CustomHttpClient::Done done);
    // The mobile way in; the credentials of the account logged in on the device (empty
    // when none) go along.
    static void sendVerifyCodeToMobile(const QString& mobile, QObject* context, CustomHttpClient::Done done);
    static void sendCodeToServerForCheck(const QString& mobile, const QString& code, QObject* context,
                                         CustomHttpClient::Done done);

    // A JSON object reply as a row for Test::tString/tInt; empty for anything else.
    static QVariantMap json(const HttpReply& reply);

private:
    static void post(const FormFields& fields, QObject* context, CustomHttpClient::Done done);
    // The common fields, `action`, then the logged-in account's token, shop code, user name and password.
    static FormFields withLoggedInAccount(const QString& action);
};
