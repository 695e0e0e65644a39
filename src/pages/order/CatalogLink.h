#pragma once

#include <QString>

class QWidget;
struct HttpReply;

// The online link of one catalogue (its row menu's first entry): asked of the
// maker's server under the wait overlay, then offered to open, copy or share, with its
// QR code.
class CatalogLink {
public:
    static void request(QWidget* context, qint64 catalogId);
    // What a reply leads to: the link dialog, the server's message or the connection error.
    static void answer(const HttpReply& reply);
    static void showLink(const QString& link);
};
