#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include "data/person/Person.h"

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
    static QList<Person_i> persons(int sort);
    // The cheque term (Cheque::getPassedChequeSum) of every person on a live cheque of the
    // year, all from one read; a person on either side of a cheque between two persons too,
    // so the list's balance is the person page's.
    static QHash<qint64, double> chequeTerms();
    // The `count` newest live documents of `table` over all years whose `businessSide` is
    // the business, newest first, with the party on `partySide`.
    static QList<Document> newestWithBusiness(const QString& table, const QString& businessSide,
                                              const QString& partySide, int count);
};
