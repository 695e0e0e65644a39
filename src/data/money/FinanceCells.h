#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <initializer_list>
#include <string_view>
#include <vector>

#include "data/money/FinanceRow.h"

class LedgerQuery;

// The stored texts of one read of a finance segment, which its rows make their texts from
// when drawn or searched: each row's cells as their bytes one after another in one block, a
// cheque's parties named from one table of names. A row's texts equal a read of its cells.
class FinanceCells {
public:
    FinanceCells() = default;
    // A cheque's party -1 is `business`, any other is named from `persons`.
    FinanceCells(FinanceSegment segment, QHash<qint64, QString> persons = {}, QString business = {});

    // Room for `rows` rows, their texts sized as the first rows' are.
    void reserve(qsizetype rows);
    // The cells of the next row, in the order its segment keeps them (see the .cpp); gives the
    // row's place, its `cells`. A text made only of digits and separators (a date, a number)
    // is kept as its shape and their value, and made again from them; a cost's or a cheque's
    // second cell is the date `dateKey` was read from, whose value is the key.
    int add(const LedgerQuery& read, std::initializer_list<int> columns, qint64 dateKey = 0);

    // What a row shows and what a search reads besides its name: the amount, then its stored
    // texts, each after a blank (a cash fund's: nothing).
    QString name(const FinanceRow& row) const;
    QString search(const FinanceRow& row) const;
    QString dueDate(const FinanceRow& row) const;
    QString payerName(const FinanceRow& row) const { return party(row.payer); }
    QString receiverName(const FinanceRow& row) const { return party(row.receiver); }
    QString transferName(const FinanceRow& row) const { return party(row.transferTo); }

    // The name or the search text holds `text`, case aside. A row's texts are made at its
    // first search and kept for the next keystrokes.
    bool matches(const FinanceRow& row, const QString& text) const;

private:
    struct Searched {
        qsizetype at = -1;
        qsizetype name = 0;
        qsizetype search = 0;
    };

    static constexpr size_t kDatedCell = 1;

    QString party(qint64 id) const;
    QString cell(const FinanceRow& row, int column) const;
    bool dated() const;
    // The place of the shape of a text of digits among the shapes kept, added when new; -1
    // when there is no room.
    qsizetype shapeOf(std::string_view text);
    int nameCells() const;
    // Appends the row's search text (see search()) to `text`.
    void appendSearch(QString& text, const FinanceRow& row) const;

    FinanceSegment segment_ = FinanceSegment::Costs;
    QHash<qint64, QString> persons_;
    QString business_;
    int columns_ = 0;
    // Each row's cells one after another, each a tag then what it says, numbers 7 bits a byte
    // (the last byte's high bit clear): the size times 2, then the bytes; or the place of its
    // shape times 4, plus 1 when its value is the key, plus 3 and then the value.
    QByteArray bytes_;
    QList<QByteArray> shapes_;      // number texts with 'd' for each digit
    std::vector<qsizetype> rows_;   // where each row starts in `bytes_`
    qsizetype expected_ = 0;
    mutable QString searched_;      // the texts of the rows searched so far, name then search text
    mutable std::vector<Searched> searchedAt_;
};
