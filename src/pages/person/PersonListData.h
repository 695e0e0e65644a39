#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include "data/person/Person.h"

// What the persons tab shows, read and ordered in memory: every live person with the
// balance and, for the last-activity sorts, the newest document of the sort's kind in the
// selected year; then the group filter and the search over those records.
class PersonListData {
public:
    // One entry of the sort sheet: its number and its caption.
    struct Sort {
        int number;
        QString title;
    };
    static constexpr int kDefaultSort = 8;

    // The ten sorts in the order of the sheet.
    static const QList<Sort>& sorts();
    // The stored sort of the logged-in user (a plain number, 8 when absent), and storing it.
    static int lastSort();
    static void setLastSort(int sort);

    // The persons the staff right `view_person` lets the user see, with their balances,
    // in the order of the sort. One read of `person`, one of the year's cheques and, for
    // sorts 2 to 5, one of the year's documents.
    static QList<Person_i> load(int sort);
    // The cheque term (Cheque::getPassedChequeSum) of every person on a live cheque of the
    // year, all from one read; a person on either side of a cheque between two persons too,
    // so the list's balance is the person page's.
    static QHash<qint64, double> chequeTerms();
    // The group filter, then the search text over name, phone and description, best first.
    static QList<Person_i> filter(const QList<Person_i>& all, const QString& search, const QList<qint64>& groups);
    // The exact sum of the balances.
    static double total(const QList<Person_i>& persons);

private:
    static void addLastActivity(QList<Person_i>& persons, int sort);
    static void order(QList<Person_i>& persons, int sort);
};
