/*
 * Builds the form for an account action and posts it to the one server path. The forms grow in
 * layers: withAction() starts from the common fields, a helper adds credentials either typed by
 * the user or held by Login, and the action's own fields join them. The result goes through
 * post(), and the reply comes back through `done`, where json() can turn its body into a map. The
 * server reads the fields in order, so moving a set() call changes the request.
 */
#include "net/AccountRequests.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "core/Common.h"
#include "core/login/Login.h"

namespace {

// The credentials come from the caller, not from Login, because the user may be typing an account
// other than the stored one. The `shop_code` and `token` that Common::params() adds are still
// those Login holds.
FormFields withTyped(const QString& action, const QString& userName, const QString& password)
{
    FormFields fields = AccountRequests::withAction(action);
    fields.set(QStringLiteral("userName"), userName);
    fields.set(QStringLiteral("password"), password);
    return fields;
}

} // namespace

FormFields AccountRequests::withAction(const QString& action)
{
    FormFields fields = Common::params();
    fields.set(QStringLiteral("action"), action);
    return fields;
}

void AccountRequests::post(const FormFields& fields, QObject* context, CustomHttpClient::Done done)
{
    // The client deletes itself once its request has ended, so the pointer is neither kept nor
    // freed here. With a null `context` there is no object whose destruction could suppress
    // `done`.
    CustomHttpClient::createCustomClient()->post(path, fields, std::move(done),
                                                 {.timeoutMs = HttpPostOptions::normalTimeout, .context = context});
}

FormFields AccountRequests::withLoggedInAccount(const QString& action)
{
    FormFields fields = withAction(action);
    // Already among the common fields: set again, they keep their place.
    fields.set(QStringLiteral("token"), Login::getToken());
    fields.set(QStringLiteral("shop_code"), Login::getLoginShopCode());
    // Unlike the two above, these are not among the common fields, so they land after `action`.
    fields.set(QStringLiteral("userName"), Login::getLoginUserName());
    fields.set(QStringLiteral("password"), Login::getLoginPassword());
    return fields;
}

FormFields AccountRequests::withCode(const QString& action, const QString& mobile, const QString& code)
{
    FormFields fields = withLoggedInAccount(action);
    fields.set(QStringLiteral("mobile"), mobile);
    fields.set(QStringLiteral("code"), code);
    return fields;
}

// The shop code goes out twice under different keys: `shop_code` from the common fields and
// `shopCode` here. Only std::nullopt leaves `tokenForRemove` out; an empty string counts as given
// and is still set.
FormFields AccountRequests::withSessionOwner(const QString& action, const std::optional<QString>& tokenForRemove)
{
    FormFields fields = withAction(action);
    if (tokenForRemove)
        fields.set(QStringLiteral("tokenForRemove"), *tokenForRemove);
    fields.set(QStringLiteral("shopCode"), Login::getLoginShopCode());
    fields.set(QStringLiteral("userName"), Login::getLoginUserName());
    fields.set(QStringLiteral("password"), Login::getLoginPassword());
    return fields;
}

void AccountRequests::signIn(const QString& userName, const QString& password, QObject* context,
                             CustomHttpClient::Done done)
{
    post(withTyped(QStringLiteral("signIn"), userName, password), context, std::move(done));
}

void AccountRequests::removeAllSessions(const QString& userName, const QString& password, QObject* context,
                                        CustomHttpClient::Done done)
{
    post(withTyped(QStringLiteral("removeAllSessions"), userName, password), context, std::move(done));
}

void AccountRequests::sendVerifyCodeToMobile(const QString& mobile, QObject* context, CustomHttpClient::Done done)
{
    FormFields fields = withLoggedInAccount(QStringLiteral("sendVerifyCodeToMobile"));
    fields.set(QStringLiteral("mobile"), mobile);
    post(fields, context, std::move(done));
}

void AccountRequests::sendCodeToServerForCheck(const QString& mobile, const QString& code, QObject* context,
                                               CustomHttpClient::Done done)
{
    post(withCode(QStringLiteral("sendCodeToServerForCheck"), mobile, code), context, std::move(done));
}

void AccountRequests::readMyAccount(QObject* context, CustomHttpClient::Done done)
{
    post(withLoggedInAccount(QStringLiteral("readMyAccount")), context, std::move(done));
}

void AccountRequests::readSessions(QObject* context, CustomHttpClient::Done done)
{
    post(withSessionOwner(QStringLiteral("readSessions"), std::nullopt), context, std::move(done));
}

void AccountRequests::removeSession(const QString& tokenForRemove, QObject* context, CustomHttpClient::Done done)
{
    post(withSessionOwner(QStringLiteral("removeSession"), tokenForRemove), context, std::move(done));
}

void AccountRequests::getMobileNumAddCode(QObject* context, CustomHttpClient::Done done)
{
    post(withLoggedInAccount(QStringLiteral("getMobileNumAddCode")), context, std::move(done));
}

void AccountRequests::checkCode(const QString& mobile, const QString& code, QObject* context,
                                CustomHttpClient::Done done)
{
    post(withCode(QStringLiteral("checkCode"), mobile, code), context, std::move(done));
}

// A body that is not JSON, or whose top level is an array, yields an empty object and so an empty
// map. The "Error" body of a time-out (408) or failure (600) ends the same way, so a caller needs
// `statusCode` to tell these from an empty JSON object.
QVariantMap AccountRequests::json(const HttpReply& reply)
{
    return QJsonDocument::fromJson(reply.body).object().toVariantMap();
}
