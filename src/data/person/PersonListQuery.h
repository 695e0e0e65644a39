#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include "data/person/Person.h"

// One person of the persons list, compact: the list holds thousands and orders them at
// each read. The texts drawn besides the name (the balance line, the newest document's
// line, the group chips) are made from these when the row is drawn.
struct PersonListRow {
    qint64 ID{};
    double BALANCE{};
    qint64 LAST_DOC_DATE{};  // the newest document's key (yyyyMMddhhmmss) under the last-activity sorts; 0: none
    int SCORE{};             // the last search's score
    QString NAME{};
    QString PHONE{};
    QString INFO{};
    QString PERSON_GROUP{};  // the stored group identifiers, `#` after each (groupIds reads them)
    QString DATE_TIME{};     // the newest document's date as stored, under the last-activity sorts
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
