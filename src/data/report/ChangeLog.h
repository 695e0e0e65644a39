#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One kind of record in the change log: its table and the prefixes of its three statuses.
struct ChangeKind {
    QString table;
    QString removed;
    QString added;
    QString edited;
};

// One line of the change log: a record in its latest state. Its text is put together when
// it is shown or searched, so that a log of millions of rows holds only their subjects.
struct ChangeRow {
    qint64 id{};                  // the record's own identifier (person_id, buy_sell_id …)
    qint64 timeMilli{};           // the last change, 0 when unknown
    QString subject;              // what follows the prefix: a name or an amount
    const ChangeKind* kind{};
    int status{};                 // 1 new, 2 edited, 3 removed
    // A stock movement without a name of its own goes by its item's: the name's place among
    // the read's item names (ChangeTexts::items), its subject empty; -1 on any other row.
    qint32 item = -1;

    const QString& table() const;
    const QString& prefix() const;
};
// Its members all move by their bytes: a list of them grows without moving each one.
Q_DECLARE_TYPEINFO(ChangeRow, Q_RELOCATABLE_TYPE);

// What the texts of one read's rows are made of: the names of the items its movements without
// a name of their own go by, each made once, so that a year's opening stock of every item
// holds no text a row.
struct ChangeTexts {
    QStringList items;

    // What follows the row's prefix: its own subject or its item's name.
    const QString& subject(const ChangeRow& row) const;
    // The kind of change and of record, then the subject.
    QString text(const ChangeRow& row) const;
    // Whether the row's text, its prefix and then its subject, holds `search` as typed.
    bool matches(const ChangeRow& row, const QString& search) const;
};

// One read of the log: its rows, with what their texts are made of.
struct ChangeLoad {
    QList<ChangeRow> rows;
    ChangeTexts texts;
};

// What was added, edited and removed in the account, derived from the bookkeeping columns
// every synced row carries: no table of changes exists. Read without widgets on the
// calling thread's connection (the page reads on a worker).
class ChangeLog {
public:
    static constexpr int kAdded = 1;
    static constexpr int kEdited = 2;
    static constexpr int kRemoved = 3;

    // Which parts of the account are read.
    struct Sections {
        bool persons = true;     // persons, invoices, payments and receipts, returns
        bool products = true;    // products, SKUs, stock movements
        bool financial = true;   // costs, cheques, funds and bank accounts, deposits, withdrawals
    };
    // Which kinds of change are shown.
    struct Kinds {
        bool added = true;
        bool edited = true;
        bool removed = true;
        bool all() const { return added && edited && removed; }
        bool passes(int status) const;
        // With every kind on, a row of any status too.
        bool keeps(int status) const { return all() || passes(status); }
    };

    // Every record of the switched-on sections, removed ones too, newest change first:
    // documents of the selected fiscal year only, other records of any age. With a
    // `userName`, only the records that user inserted or was the last to change.
    static ChangeLoad read(const QString& userName, const Sections& sections, const QString& currency);
};
