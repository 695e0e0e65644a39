#include "net/ServerActions.h"

#include "core/login/Login.h"
#include "core/Common.h"

void ServerActions::post(const QString& path, FormFields fields, const QString& action, QObject* context,
                         CustomHttpClient::Done done, const ActionPostOptions& options)
{
    fields.set(QStringLiteral("action"), action);
    fields.set(QStringLiteral("username"), Login::getLoginUserName());
    fields.set(QStringLiteral("password"), Login::getLoginPassword());
    for (const auto& [key, value] : options.after.items())
        fields.set(key, value);
    CustomHttpClient::createCustomClient()->post(path, fields, std::move(done),
                                                 {.timeoutMs = options.timeoutMs, .context = context});
}

void ServerActions::check_version(QObject* context, CustomHttpClient::Done done)
{
    post(actionsPath, Common::params(), QStringLiteral("check_version"), context, std::move(done));
}

void ServerActions::getContactUs(const QString& key, QObject* context, CustomHttpClient::Done done)
{
    FormFields fields = Common::params();
    fields.set(QStringLiteral("key"), key);
    post(actionsPath, fields, QStringLiteral("getContactUs"), context, std::move(done));
}

void ServerActions::faq(QObject* context, CustomHttpClient::Done done)
{
    post(actionsPath, Common::params(), QStringLiteral("faq"), context, std::move(done));
}

void ServerActions::getEducationVideos(QObject* context, CustomHttpClient::Done done)
{
    post(actionsPath, Common::params(), QStringLiteral("getEducationVideos"), context, std::move(done));
}

void ServerActions::get_api_info(QObject* context, CustomHttpClient::Done done)
{
    post(apiPath, Common::params(), QStringLiteral("get_api_info"), context, std::move(done));
}

void ServerActions::reset_api_key(QObject* context, CustomHttpClient::Done done)
{
    post(apiPath, Common::params(), QStringLiteral("reset_api_key"), context, std::move(done));
}

void ServerActions::remove_all_data(QObject* context, CustomHttpClient::Done done)
{
    post(addToServerPath, Common::params(), QStringLiteral("remove_all_data"), context, std::move(done));
}

void ServerActions::remove_all_history(QObject* context, CustomHttpClient::Done done)
{
    post(addToServerPath, Common::params(), QStringLiteral("remove_all_history"), context, std::move(done));
}

void ServerActions::get_transaction_link(qint64 personId, QObject* context, CustomHttpClient::Done done)
{
    postAbout(transactionsPath, QStringLiteral("get_transaction_link"), {QStringLiteral("person_id"), personId}, context,
              std::move(done));
}

void ServerActions::add_catalog_online(qint64 catalogId, QObject* context, CustomHttpClient::Done done)
{
    postAbout(catalogPath, QStringLiteral("add_catalog_online"), {QStringLiteral("catalog_id"), catalogId}, context,
              std::move(done));
}

void ServerActions::postAbout(const QString& path, const QString& action, const std::pair<QString, qint64>& record,
                              QObject* context, CustomHttpClient::Done done)
{
    FormFields fields = Common::params();
    fields.set(QStringLiteral("action"), action);
    fields.set(record.first, QString::number(record.second));
    post(path, fields, action, context, std::move(done));
}

void ServerActions::getMarketerName(const QString& marketerUserName, QObject* context, CustomHttpClient::Done done)
{
    FormFields after;
    after.set(QStringLiteral("marketerUserName"), marketerUserName);
    post(actionsPath, Common::params(), QStringLiteral("getMarketerName"), context, std::move(done),
         {.after = after, .timeoutMs = HttpPostOptions::shortTimeout});
}
