#pragma once

#include <QString>

class QWidget;
struct HttpReply;

// The online link to one person's transactions (ActivityViewPerson::getTransactionLink):
// asked of the maker's server under the wait overlay, then offered to open, copy, share
// or scan as a QR code.
class TransactionLink {
public:
    static void request(QWidget* context, qint64 personId);
    // What a reply leads to: the link dialog, the retry message or the connection error.
    static void answer(const HttpReply& reply);
    static void showLink(const QString& link);
};
