#pragma once

#include "data/SaveResult.h"
#include "data/person/Person.h"

// The opening balance a new person may start with: what they owed the business, or what
// the business owed them (a creditor), as a payment or receipt against party -1.
struct PersonOpening {
    double amount = 0; // nothing is written for 0 or less
    bool creditor = false;
};

// What saving the person form and the person menu's removals write. The user's rights
// are checked here, so every opener of the form and the menu gets them.
class PersonSave {
public:
    // The form's own columns, in the order they are written.
    static const QStringList& formColumns();

    // A new person (a fresh record identifier) and its opening balance: both or neither.
    static SaveResult insert(const Person_i& person, const PersonOpening& opening = {});
    // The form's columns of an existing person; the totals stay as they are.
    static SaveResult update(const Person_i& person);

    // Soft removal under "edit_person"; the person's documents stay.
    static SaveResult remove(qint64 id);
    // The person's documents of the selected year go, the person and the stock figures
    // stay; administrators only.
    static SaveResult clearHistory(qint64 id);
    // The person with the year's documents and stock movements, all or nothing;
    // administrators only.
    static SaveResult removeWithHistory(qint64 id);
};
