#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/person/Person.h"

class LedgerQuery;

// The stored texts of one read of the persons list, its rows' cells one after another in one
// block of UTF-8 bytes; a row's texts are made from them when it is drawn, and those a search
// or the order by name reads are made at their first use and kept.
class PersonTexts {
public:
    // A row's texts as a search reads them.
    struct Searched {
        QString name;
        QString phone;
        QString info;
    };

    // Room for `rows` rows of `bytes` bytes of texts in all.
    void reserve(qsizetype rows, size_t bytes);
    size_t size() const { return bytes_.size(); }
    // The name, phone, info and person_group cells of the read's row, in that order; gives
    // the row's place. A cell that is not text is kept as the generic read gives it.
    qint32 add(const LedgerQuery& read, std::initializer_list<int> columns);

    QString name(qint32 row) const { return cell(row, 0); }
    QString group(qint32 row) const { return cell(row, 3); }
    const Searched& searched(qint32 row) const;

private:
    QString cell(qint32 row, int column) const;

    static constexpr size_t kCells = 4;
    // Where a row's cells start in `bytes_`, and where each ends, from that start.
    struct Row {
        size_t at;
        std::array<quint32, kCells> ends;
    };

    std::string bytes_;  // grows by doubling, unlike a QByteArray appended to
    std::vector<Row> rows_;
    mutable std::vector<std::optional<Searched>> searched_;
};

// One person of the persons list, compact: the list holds thousands and orders them at
// each read. Its stored texts sit in the read's PersonTexts; the texts drawn besides the
// name (the balance line, the newest document's line, the group chips) are made when the
// row is drawn.
struct PersonListRow {
    qint64 ID{};
    double BALANCE{};
    qint64 LAST_DOC_DATE{};  // the newest document's key (yyyyMMddhhmmss) under the last-activity sorts; 0: none
    int SCORE{};             // the last search's score
    qint32 CELLS = -1;       // the row's place in TEXTS
    std::shared_ptr<const PersonTexts> TEXTS{};
    QString DATE_TIME{};     // the newest document's date as stored, under the last-activity sorts

    QString name() const { return TEXTS ? TEXTS->name(CELLS) : QString(); }
    // The stored group identifiers, `#` after each (PersonListQuery::groupIds reads them).
    QString group() const { return TEXTS ? TEXTS->group(CELLS) : QString(); }
    // Name, phone and description, made at the first search and kept.
    const PersonTexts::Searched& searched() const;
};
Q_DECLARE_TYPEINFO(PersonListRow, Q_RELOCATABLE_TYPE);

// The reads of the persons list: the persons with their balances, and the newest
// documents of its side panel.
class PersonListQuery {
public:
    // A document between the business and a party.
    struct Document {
        qint64 id = 0;
        qint64 party = 0;
        double amount = 0;
        qint64 insertTime = 0;  // insert_time_milli
    };

    // The persons the staff right `view_person` lets the user see, with their balances, in
    // the stored order of the list's sort (7: oldest first, 8: newest first, 10: last edited
    // first; else as the table holds them). For the last-activity sorts 2 to 5, each with the
    // newest document of the sort's kind in the selected year. One read of `person`, one of
    // the year's cheques and, for sorts 2 to 5, one of the year's documents.
    static QList<PersonListRow> persons(int sort);
    // The group identifiers of a stored group text ("3#12#"), in its order; pieces that name
    // no group (empty, 0, negative, not a number) are left out.
    static QList<qint64> groupIds(const QString& text);
    // The cheque term (Cheque::getPassedChequeSum) of every person on a live cheque of the
    // year, all from one read; a person on either side of a cheque between two persons too,
    // so the list's balance is the person page's.
    static QHash<qint64, double> chequeTerms();
    // The `count` newest live documents of `table` over all years whose `businessSide` is
    // the business, newest first, with the party on `partySide`.
    static QList<Document> newestWithBusiness(const QString& table, const QString& businessSide,
                                              const QString& partySide, int count);
};
