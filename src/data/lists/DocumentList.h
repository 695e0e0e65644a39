#pragma once

#include <QHash>
#include <QList>
#include <QSharedData>
#include <QString>

#include <optional>

#include "core/Period.h"
#include "core/SearchEngin.h"
#include "data/Formater.h"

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

// The texts of a listed document that are not made again from its numbers: its information,
// and what is stored otherwise than usual. Shared by the copies of the row.
struct DocumentRowTexts : QSharedData {
    QString info;         // as stored
    QString dateTime;     // as stored, when not usual
    // Made at the read only when the amount or the number is not stored as usual.
    QString title;        // the party, "  |  ", the bold amount and the currency; a sale's invoice number below
    QString details;      // what the search also looks in: the information, a sale's number, the stored amount
};

// One listed document: numbers and identifiers as read, so that a long list is read without
// a text a row; its texts are made when it is drawn or searched (DocumentTexts).
struct DocumentRow {
    qint64 id{};
    qint64 sortKey{};     // the digits of the date-time (yyyyMMddHHmmss), 0 when empty
    qint64 partyId{};     // the document's party; -1 the account's own
    qint64 number{};      // a sale's invoice number
    double amount{};
    double remain{};      // sales and buys: amount - pay - the cheques that have not bounced
    int sendStatus{};     // sales: 0 not sent, 3 being prepared, 7 sent
    qint8 places{};       // the decimals of the stored amount, whose text is made again from them
    bool usualDate{};     // the stored date-time is "yyyy/MM/dd - HH:mm:ss", made again from sortKey
    // None while the row has no information and its texts are made again from its numbers.
    QExplicitlySharedDataPointer<DocumentRowTexts> texts;
};
// Its members all move by their bytes: a list of them grows without moving each one.
Q_DECLARE_TYPEINFO(DocumentRow, Q_RELOCATABLE_TYPE);

// What the texts of one read's rows are made of: the party names, the account's own name,
// the currency and the number style at the read.
struct DocumentTexts {
    QHash<qint64, QString> names;
    QString own;
    QString currency;
    FormaterStyle style;
    bool sale = false;

    // The row's texts, as kept or made now.
    QString title(const DocumentRow& row) const;
    // A title with the sale's number as `number` writes it.
    QString title(const DocumentRow& row, const QString& number) const;
    QString details(const DocumentRow& row) const;
    static QString dateTime(const DocumentRow& row);
    // The row's score for the search: its title, identifier and details, made for each search.
    int score(const SearchEngin::Query& query, const DocumentRow& row) const;
};

// One read of a kind's rows, with what their texts are made of.
struct DocumentLoad {
    QList<DocumentRow> rows;
    DocumentTexts texts;
};

// The documents of one kind in the selected fiscal year, read without widgets on the
// calling thread's connection (the list page reads on a worker).
class DocumentList {
public:
    static const QList<DocumentKind>& kinds();
    static std::optional<DocumentKind> kind(const QString& kind);

    // The kind's rows, newest first: with `access` 1 only those `user` entered, and only
    // days inside `period`. Party names and cheque sums are read once per load.
    static DocumentLoad load(const DocumentKind& kind, int access, const QString& user, const Period& period,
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
};
