#pragma once

#include <QString>

#include <utility>

#include "net/CustomHttpClient.h"

struct ActionPostOptions {
    FormFields after;  // sent after the credentials
    int timeoutMs = HttpPostOptions::normalTimeout;
    QString userNameKey = QStringLiteral("username");  // the staff actions read "userName"
};

// The exchanges of the shell with the maker's server, in one place. Each posts the common
// fields, then `action` and the logged-in account's user name and password, with the
// ordinary time-out; `done` gets the reply (408 for a time-out, 600 for a failure) and is
// skipped when `context` is destroyed first.
class ServerActions {
public:
    static inline const QString actionsPath = QStringLiteral("/app/velmora/actions.php");
    static inline const QString apiPath = QStringLiteral("/app/velmora/extra/api/actions.php");
    static inline const QString addToServerPath = QStringLiteral("/app/velmora/add_to_server.php");
    static inline const QString transactionsPath = QStringLiteral("/app/velmora/extra/transactions/actions.php");
    static inline const QString onlineShopPath = QStringLiteral("/app/velmora/online_shop/action.php");
    static inline const QString smsPath = QStringLiteral("/app/velmora/sms.php");
    static inline const QString catalogPath = QStringLiteral("/app/velmora/extra/catalog.php");

    static void check_version(QObject* context, CustomHttpClient::Done done);
    // `key` names the contact value asked for; it goes before `action`.
    static void getContactUs(const QString& key, QObject* context, CustomHttpClient::Done done);
    static void faq(QObject* context, CustomHttpClient::Done done);
    // The maker's messages to the account: their ids (check) or the whole messages (read).
    static void checkMessages(QObject* context, CustomHttpClient::Done done);
    static void readMessages(QObject* context, CustomHttpClient::Done done);
    static void getEducationVideos(QObject* context, CustomHttpClient::Done done);
    static void get_api_info(QObject* context, CustomHttpClient::Done done);
    static void reset_api_key(QObject* context, CustomHttpClient::Done done);
    static void remove_all_data(QObject* context, CustomHttpClient::Done done);
    static void remove_all_history(QObject* context, CustomHttpClient::Done done);
    // The online link to one person's transactions; `person_id` follows `action`.
    static void get_transaction_link(qint64 personId, QObject* context, CustomHttpClient::Done done);
    // The online link of one catalogue; `catalog_id` follows `action`.
    static void add_catalog_online(qint64 catalogId, QObject* context, CustomHttpClient::Done done);
    // The name and phone of the staff member who entered a document, for its print; the
    // staff member's user name follows the password, and the wait is the short one.
    static void getMarketerName(const QString& marketerUserName, QObject* context, CustomHttpClient::Done done);
    // The account's staff: listed, read, saved (id 0 adds one) and removed. `marketer_id`
    // follows `action`, then a save's own fields in the order given, then the credentials.
    static void readMyMarketer(QObject* context, CustomHttpClient::Done done);
    static void readMarketer(qint64 marketerId, QObject* context, CustomHttpClient::Done done);
    static void updateMarketer(qint64 marketerId, const FormFields& staff, QObject* context, CustomHttpClient::Done done);
    static void removeMarketer(qint64 marketerId, QObject* context, CustomHttpClient::Done done);

    // The online shop's settings; the 24 settings fields follow the password.
    static void get_settings(QObject* context, CustomHttpClient::Done done);
    static void update_settings(const FormFields& settings, QObject* context, CustomHttpClient::Done done);
    // The online shop's discount codes, slides, comments and sales. The lists go as JSON
    // texts: `off_code` and `slider` follow the password, as do `comment_id` and `status`.
    static void get_off_code(QObject* context, CustomHttpClient::Done done);
    static void update_off_code(const QString& offCodes, QObject* context, CustomHttpClient::Done done);
    static void get_slider(QObject* context, CustomHttpClient::Done done);
    static void update_slider(const QString& slides, QObject* context, CustomHttpClient::Done done);
    static void get_all_comments(QObject* context, CustomHttpClient::Done done);
    static void update_comment_status(qint64 commentId, int status, QObject* context, CustomHttpClient::Done done);
    static void pay_list(QObject* context, CustomHttpClient::Done done);

    // The SMS panel. A send's own fields (key, person_id, mobile, doc_id, debt, price) follow
    // the password; the templates' six texts and three flags likewise.
    static void send_sms(const FormFields& fields, QObject* context, CustomHttpClient::Done done);
    static void get_sms_panel_draft(QObject* context, CustomHttpClient::Done done);
    static void set_sms_panel_draft(const FormFields& fields, QObject* context, CustomHttpClient::Done done);
    // The part number and the message id go before the user name.
    static void sms_list(int part, QObject* context, CustomHttpClient::Done done);
    static void check_sms(qint64 messageId, QObject* context, CustomHttpClient::Done done);

private:
    // Common::params() with `action` and one field of the request's own after it.
    static FormFields leading(const QString& action, const QString& key, const QString& value);
    // A staff action: `marketer_id`, then `staff`'s fields, then the credentials as "userName".
    static void staffAction(const QString& action, qint64 marketerId, const FormFields& staff, QObject* context,
                            CustomHttpClient::Done done);
    static void post(const QString& path, FormFields fields, const QString& action, QObject* context,
                     CustomHttpClient::Done done, const ActionPostOptions& options = {});
};
