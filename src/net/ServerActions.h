#pragma once

#include <QString>

#include <utility>

#include "net/CustomHttpClient.h"

struct ActionPostOptions {
    FormFields after;  // sent after the credentials
    int timeoutMs = HttpPostOptions::normalTimeout;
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
    static inline const QString catalogPath = QStringLiteral("/app/velmora/extra/catalog.php");

    static void check_version(QObject* context, CustomHttpClient::Done done);
    // `key` names the contact value asked for; it goes before `action`.
    static void getContactUs(const QString& key, QObject* context, CustomHttpClient::Done done);
    static void faq(QObject* context, CustomHttpClient::Done done);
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

private:
    static void post(const QString& path, FormFields fields, const QString& action, QObject* context,
                     CustomHttpClient::Done done, const ActionPostOptions& options = {});
    // An action about one record: its identifier field follows `action`, before the credentials.
    static void postAbout(const QString& path, const QString& action, const std::pair<QString, qint64>& record,
                          QObject* context, CustomHttpClient::Done done);
};
