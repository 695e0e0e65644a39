#pragma once

#include <QList>
#include <QString>

#include "data/person/PersonListQuery.h"
#include "kit/list/RowsModel.h"

// What the persons tab shows, read (PersonListQuery) and ordered in memory: every live
// person with the balance and, for the last-activity sorts, the newest document of the
// sort's kind in the selected year; then the list model's group filter and search over those records.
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

    // The persons the user may see (PersonListQuery::persons) in the order of the sort.
    static QList<PersonListRow> load(int sort);
    // The list model's parts: a person in one of `groups` (none: everyone; read at each
    // filtering, so it outlives the model), searched over name, phone and description, best first.
    static RowsModel<PersonListRow>::Parts parts(const QList<qint64>& groups);
    // The exact sum of the balances.
    static double total(const QList<PersonListRow>& persons);
    // The line of the person's newest document under a last-activity sort ("آخرین فروش: "
    // and its date as stored); empty without one.
    static QString lastActivityText(const PersonListRow& person, int sort);

private:
    static void order(QList<PersonListRow>& persons, int sort);
};
