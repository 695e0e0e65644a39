#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

class QWidget;
struct HttpReply;

// The three texts the maker's server sends for the shop from its SMS panel: a sale's and a
// receipt's confirmation and a person's balance. The server composes each from the shop's
// approved template; the program names only the kind, the person, the number, the document
// and the two amounts as shown. No caller waits: each reply brings its own dialog. Without
// the `sms` right nothing is sent and nothing shown.
class SmsPanel {
public:
    // No page: the page stack stands in for it.
    static void sendSellSms(QWidget* context, qint64 buySellId);
    static void sendReciveSms(QWidget* context, qint64 payReciveId);
    static void sendDebtSms(QWidget* context, qint64 personId);
    // Shows the dialog of a refusal code and gives false; true for any other reply.
    static bool isResultValid(const QString& reply);

private:
    struct Send {
        QString key;
        qint64 personId = 0;
        std::optional<qint64> docId{};
        std::optional<double> price{};  // none: sent empty
    };
    static bool start(QWidget* context);
    static void send(const Send& send);
    static void showReply(const HttpReply& reply);
};
