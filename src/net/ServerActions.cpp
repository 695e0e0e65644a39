/*
 * Turns each request to the server into a form and hands it to post(), where all of them meet.
 * post() sets the action, the user name and the password on the form it is given, then the fields
 * of options.after, and sends the result through CustomHttpClient. A request's own fields
 * therefore have two ways in: set beforehand, directly or by leading(), they come ahead of the
 * credentials; put in `after`, they come behind them. The reply goes to `done`; nothing here reads
 * it or keeps state between calls.
 */
#include "net/ServerActions.h"

#include "core/login/Login.h"
#include "core/Common.h"

// Takes `fields` by value, so the additions below do not reach the caller's copy.
void ServerActions::post(const QString& path, FormFields fields, const QString& action, QObject* context,
                         CustomHttpClient::Done done, const ActionPostOptions& options)
{
    // A form from leading() already holds this key; its callers give the same text to both, so the
    // value does not change here.
    fields.set(QStringLiteral("action"), action);
    // The key differs by request: "username" by default, "userName" for readMyMarketer() and
    // staffAction().
    fields.set(options.userNameKey, Login::getLoginUserName());
    fields.set(QStringLiteral("password"), Login::getLoginPassword());
    // Set after the password, in the order items() gives them; an empty `after` adds nothing.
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
    // Set before post() adds `action`, so it goes ahead of it; the other requests with fields of
    // their own set them after the action.
    fields.set(QStringLiteral("key"), key);
    post(actionsPath, fields, QStringLiteral("getContactUs"), context, std::move(done));
}

void ServerActions::faq(QObject* context, CustomHttpClient::Done done)
{
    post(actionsPath, Common::params(), QStringLiteral("faq"), context, std::move(done));
}

void ServerActions::checkMessages(QObject* context, CustomHttpClient::Done done)
{
    post(actionsPath, Common::params(), QStringLiteral("checkMessages"), context, std::move(done));
}

void ServerActions::readMessages(QObject* context, CustomHttpClient::Done done)
{
    post(actionsPath, Common::params(), QStringLiteral("readMessages"), context, std::move(done));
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
    // Posts as soon as it is called, as remove_all_history() does, so any question to the user
    // belongs before the call.
    post(addToServerPath, Common::params(), QStringLiteral("remove_all_data"), context, std::move(done));
}

void ServerActions::remove_all_history(QObject* context, CustomHttpClient::Done done)
{
    post(addToServerPath, Common::params(), QStringLiteral("remove_all_history"), context, std::move(done));
}

// Sets the action earlier than post() would, because the request's own field has to stand between
// it and the credentials. For a person with id 12 the form gains action=get_transaction_link, then
// person_id=12.
FormFields ServerActions::leading(const QString& action, const QString& key, const QString& value)
{
    FormFields fields = Common::params();
    fields.set(QStringLiteral("action"), action);
    fields.set(key, value);
    return fields;
}

void ServerActions::get_transaction_link(qint64 personId, QObject* context, CustomHttpClient::Done done)
{
    // Used twice below, and both uses must match, since post() sets `action` once more on the form
    // that leading() made.
    const QString action = QStringLiteral("get_transaction_link");
    post(transactionsPath, leading(action, QStringLiteral("person_id"), QString::number(personId)), action, context,
         std::move(done));
}

void ServerActions::add_catalog_online(qint64 catalogId, QObject* context, CustomHttpClient::Done done)
{
    const QString action = QStringLiteral("add_catalog_online");
    post(catalogPath, leading(action, QStringLiteral("catalog_id"), QString::number(catalogId)), action, context,
         std::move(done));
}

void ServerActions::getMarketerName(const QString& marketerUserName, QObject* context, CustomHttpClient::Done done)
{
    FormFields after;
    after.set(QStringLiteral("marketerUserName"), marketerUserName);
    // Designated initialisers have to follow the order of the members in ActionPostOptions, so
    // `after` stands before `timeoutMs`.
    post(actionsPath, Common::params(), QStringLiteral("getMarketerName"), context, std::move(done),
         {.after = after, .timeoutMs = HttpPostOptions::shortTimeout});
}

void ServerActions::get_settings(QObject* context, CustomHttpClient::Done done)
{
    post(onlineShopPath, Common::params(), QStringLiteral("get_settings"), context, std::move(done));
}

void ServerActions::update_settings(const FormFields& settings, QObject* context, CustomHttpClient::Done done)
{
    // The caller's fields are passed on as they are, so their names and order are decided by the
    // caller.
    post(onlineShopPath, Common::params(), QStringLiteral("update_settings"), context, std::move(done), {.after = settings});
}

void ServerActions::readMyMarketer(QObject* context, CustomHttpClient::Done done)
{
    // Has no id to send, so it calls post() directly and has to ask for the "userName" key itself.
    post(actionsPath, Common::params(), QStringLiteral("readMyMarketer"), context, std::move(done),
         {.userNameKey = QStringLiteral("userName")});
}

void ServerActions::readMarketer(qint64 marketerId, QObject* context, CustomHttpClient::Done done)
{
    // The empty field set makes the loop in staffAction() add nothing, so `marketer_id` is the
    // only field of the request's own.
    staffAction(QStringLiteral("readMarketer"), marketerId, {}, context, std::move(done));
}

void ServerActions::updateMarketer(qint64 marketerId, const FormFields& staff, QObject* context,
                                   CustomHttpClient::Done done)
{
    // An id of 0 is sent as marketer_id=0, not left out; that value is what asks for a new staff
    // member.
    staffAction(QStringLiteral("updateMarketer"), marketerId, staff, context, std::move(done));
}

void ServerActions::removeMarketer(qint64 marketerId, QObject* context, CustomHttpClient::Done done)
{
    staffAction(QStringLiteral("removeMarketer"), marketerId, {}, context, std::move(done));
}

// Differs from the shop and SMS saves: the staff fields are set on the form itself, not in
// `after`, so they precede the credentials. After the common fields, updateMarketer(7, staff) sets
// action, marketer_id=7, the fields of `staff`, userName and password, in that order.
void ServerActions::staffAction(const QString& action, qint64 marketerId, const FormFields& staff, QObject* context,
                                CustomHttpClient::Done done)
{
    FormFields fields = leading(action, QStringLiteral("marketer_id"), QString::number(marketerId));
    for (const auto& [key, value] : staff.items())
        fields.set(key, value);
    post(actionsPath, fields, action, context, std::move(done), {.userNameKey = QStringLiteral("userName")});
}

void ServerActions::get_off_code(QObject* context, CustomHttpClient::Done done)
{
    post(onlineShopPath, Common::params(), QStringLiteral("get_off_code"), context, std::move(done));
}

void ServerActions::update_off_code(const QString& offCodes, QObject* context, CustomHttpClient::Done done)
{
    FormFields after;
    // Sent as the text received, so the caller builds the JSON first; update_slider() works the
    // same way.
    after.set(QStringLiteral("off_code"), offCodes);
    post(onlineShopPath, Common::params(), QStringLiteral("update_off_code"), context, std::move(done), {.after = after});
}

void ServerActions::get_slider(QObject* context, CustomHttpClient::Done done)
{
    post(onlineShopPath, Common::params(), QStringLiteral("get_slider"), context, std::move(done));
}

void ServerActions::update_slider(const QString& slides, QObject* context, CustomHttpClient::Done done)
{
    FormFields after;
    after.set(QStringLiteral("slider"), slides);
    post(onlineShopPath, Common::params(), QStringLiteral("update_slider"), context, std::move(done), {.after = after});
}

void ServerActions::get_all_comments(QObject* context, CustomHttpClient::Done done)
{
    post(onlineShopPath, Common::params(), QStringLiteral("get_all_comments"), context, std::move(done));
}

void ServerActions::update_comment_status(qint64 commentId, int status, QObject* context, CustomHttpClient::Done done)
{
    FormFields after;
    after.set(QStringLiteral("comment_id"), QString::number(commentId));
    after.set(QStringLiteral("status"), QString::number(status));
    post(onlineShopPath, Common::params(), QStringLiteral("update_comment_status"), context, std::move(done),
         {.after = after});
}

void ServerActions::pay_list(QObject* context, CustomHttpClient::Done done)
{
    post(onlineShopPath, Common::params(), QStringLiteral("pay_list"), context, std::move(done));
}

void ServerActions::send_sms(const FormFields& fields, QObject* context, CustomHttpClient::Done done)
{
    // Unlike sms_list() and check_sms(), sending and saving the templates put their fields in
    // `after`, behind the password.
    post(smsPath, Common::params(), QStringLiteral("send_sms"), context, std::move(done), {.after = fields});
}

void ServerActions::get_sms_panel_draft(QObject* context, CustomHttpClient::Done done)
{
    post(smsPath, Common::params(), QStringLiteral("get_sms_panel_draft"), context, std::move(done));
}

void ServerActions::set_sms_panel_draft(const FormFields& fields, QObject* context, CustomHttpClient::Done done)
{
    post(smsPath, Common::params(), QStringLiteral("set_sms_panel_draft"), context, std::move(done), {.after = fields});
}

void ServerActions::sms_list(int part, QObject* context, CustomHttpClient::Done done)
{
    const QString action = QStringLiteral("sms_list");
    // Part 3 is set as part=3 right after the action, ahead of the credentials.
    post(smsPath, leading(action, QStringLiteral("part"), QString::number(part)), action, context, std::move(done));
}

void ServerActions::check_sms(qint64 messageId, QObject* context, CustomHttpClient::Done done)
{
    const QString action = QStringLiteral("check_sms");
    post(smsPath, leading(action, QStringLiteral("messageId"), QString::number(messageId)), action, context,
         std::move(done));
}
