#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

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

    // The logged-in account as the server knows it.
    static void readMyAccount(QObject* context, CustomHttpClient::Done done);
    // Sign-up ("add_user") and editing ("edit"): the page adds the form's fields after
    // `action`, the picture last, and posts them.
    static FormFields withAction(const QString& action);
    static void post(const FormFields& fields, QObject* context, CustomHttpClient::Done done);
    // The logged-in account's sessions, and the end of one of them (by its token or id).
    static void readSessions(QObject* context, CustomHttpClient::Done done);
    static void removeSession(const QString& tokenForRemove, QObject* context, CustomHttpClient::Done done);
    // Verifying the logged-in owner's mobile number.
    static void getMobileNumAddCode(QObject* context, CustomHttpClient::Done done);
    static void checkCode(const QString& mobile, const QString& code, QObject* context, CustomHttpClient::Done done);

    // A JSON object reply as a row for Test::tString/tInt; empty for anything else.
    static QVariantMap json(const HttpReply& reply);

private:
    // The common fields, `action`, then the logged-in account's token, shop code, user name and password.
    static FormFields withLoggedInAccount(const QString& action);
    // Those and then the mobile number and the code typed for it.
    static FormFields withCode(const QString& action, const QString& mobile, const QString& code);
    // The common fields, `action`, then `tokenForRemove` when given, `shopCode`, `userName`, `password`.
    static FormFields withSessionOwner(const QString& action, const std::optional<QString>& tokenForRemove);
};
