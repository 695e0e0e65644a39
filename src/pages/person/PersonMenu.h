#pragma once

#include <functional>

#include "data/person/Person.h"

class QWidget;
struct RecordMenuArgs;

// The row menu of a person: new documents for the person, the statement, pre-invoices,
// the online link, balance messages, returns, the form, and the three ways of removal;
// args.onRemoved once the person is gone. An entry whose page is not built yet is not shown.
class PersonMenu {
public:
    static void open(qint64 id, const RecordMenuArgs& args);

    // The three removal choices, each under its right.
    static void removalChoices(const Person_i& person, std::function<void()> removed);
    static void removePerson(const Person_i& person, std::function<void()> removed);
    static void clearHistory(const Person_i& person);
    static void removeWithHistory(const Person_i& person, std::function<void()> removed);

private:
    // A removal of history, allowed to administrators only: `redTitle` in red, then the name.
    static void askAdmin(const QString& redTitle, const QString& name, const QString& question, std::function<void()> onYes);
    static void preInvoice(qint64 personId);
    static void debtSms(QWidget* context, qint64 personId);
    static void productBack(qint64 personId);
};
