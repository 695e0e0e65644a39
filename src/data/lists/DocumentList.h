#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

#include "core/Period.h"
#include "core/SearchEngin.h"

// One kind of the document lists: which documents, whose party, under which right.
struct DocumentKind {
    QString kind;         // "sells", "buyes", "back_buy", "back_sell", "payes", "recives"
    QString table;        // also the prefix of the documents' pictures
    QString ownSide;      // the column that is -1 (sales, buys, returns) …
    QString partyColumn;  // … and the party's column; payments and receipts take rows whose party is above 0
    QString accessKey;
    QString title;
    QString hint;

    bool isInvoice() const;   // sales and buys: a remaining amount
    bool isSale() const { return kind == QStringLiteral("sells"); }
    bool isPayment() const;   // payments and receipts: the row names its party
};

// One listed document.
struct DocumentRow {
    qint64 id{};
    QString title;        // the party, "  |  ", the bold amount and the currency; a sale's invoice number below
    QString dateTime;
    qint64 sortKey{};     // the digits of dateTime (yyyyMMddHHmmss), 0 when empty
    QString details;      // what the search also looks in
    double remain{};      // sales and buys: amount - pay - the cheques that have not bounced
    qint64 partyId{};     // payments and receipts
    int sendStatus{};     // sales: 0 not sent, 3 being prepared, 7 sent
    int score{};
};
// Its members all move by their bytes: a list of them grows without moving each one.
Q_DECLARE_TYPEINFO(DocumentRow, Q_RELOCATABLE_TYPE);

// The documents of one kind in the selected fiscal year, read without widgets on the
// calling thread's connection (the list page reads on a worker).
class DocumentList {
public:
    static const QList<DocumentKind>& kinds();
    static std::optional<DocumentKind> kind(const QString& kind);

    // The kind's rows, newest first: with `access` 1 only those `user` entered, and only
    // days inside `period`. Party names and cheque sums are read once per load.
    static QList<DocumentRow> load(const DocumentKind& kind, int access, const QString& user, const Period& period,
                                   const QString& currency);

    // The send statuses a sales list shows: not sent, being prepared, sent.
    struct StatusFilter {
        bool notSent = true;
        bool preparing = true;
        bool sent = true;
        bool all() const { return notSent && preparing && sent; }
        bool passes(int status) const;
        // With every box on, a row of any status too.
        bool keeps(int status) const { return all() || passes(status); }
    };
    // The row's score for the search: its title, identifier and details.
    static int score(const SearchEngin::Query& query, const DocumentRow& row);
    // The rows to show: every row without a search, else those the search scores above 0,
    // best first; with a box of `status` off, only the statuses still on.
    static QList<DocumentRow> filter(const QList<DocumentRow>& rows, const QString& search, const StatusFilter& status);
};
