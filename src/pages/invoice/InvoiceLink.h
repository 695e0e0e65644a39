#pragma once

#include <QString>
#include <QUrl>

class QWidget;

// The public online link of a sale: asked of the server under the wait overlay and shown
// with its actions (open, copy, share).
class InvoiceLink {
public:
    static inline const QString PATH = QStringLiteral("/app/velmora/invoice.php");

    static void getInvoiceLink(QWidget* page, qint64 buySellId);
    // The reply's link: an absolute web address with a host and no blanks or control
    // characters; an empty URL for anything else.
    static QUrl linkOf(const QString& body);
};
