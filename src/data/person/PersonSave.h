#pragma once

#include "data/SaveResult.h"
#include "data/person/Person.h"

// The opening balance a new person may start with: what they owed the business, or what
// the business owed them (a creditor), as a payment or receipt against party -1.
struct PersonOpening {
    double amount = 0; // nothing is written for 0 or less
    bool creditor = false;
};

// What saving the person form writes. The user's right to add or edit persons is checked
// here, so every opener of the form gets it.
class PersonSave {
public:
    // The form's own columns, in the order they are written.
    static const QStringList& formColumns();

    // A new person (a fresh record identifier) and its opening balance: both or neither.
    static SaveResult insert(const Person_i& person, const PersonOpening& opening = {});
    // The form's columns of an existing person; the totals stay as they are.
    static SaveResult update(const Person_i& person);
};
