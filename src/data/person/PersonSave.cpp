/*
 * Writes a person record from the form, with an optional opening payment, and carries out the
 * person menu's removals. Each entry point checks the user's right first and returns refused()
 * before any write. Insert puts the person and the payment in one transaction, while the removals
 * hand their work to WholeSave::run. Insert and update take their fields from the same column
 * list, so a column added there reaches both.
 */
#include "data/person/PersonSave.h"

#include "core/MyDate.h"
#include "data/Access.h"
#include "data/ColumnList.h"
#include "data/DB.h"
#include "data/DBTransaction.h"
#include "data/WholeSave.h"
#include "data/person/Pay_Recive.h"

namespace {

// The sign of the balance lies in which side the person takes, not in the amount. A creditor with
// 250 becomes the payer of 250 to receiver -1; a debtor with 250 becomes the receiver, with -1 as
// payer.
KeyValues openingPayment(qint64 person, const PersonOpening& opening)
{
    KeyValues pairs{{Pay_Recive::AMOUNT, opening.amount}, {Tables::DATE_TIME, MyDate::currentDateTime()}};
    if (opening.creditor)
        return pairs << KeyValue{Pay_Recive::PAYER_ID, person} << KeyValue{Pay_Recive::RECEIVER_ID, QStringLiteral("-1")}
                     << KeyValue{Tables::INFO, QStringLiteral("طلب قبلی شخص")};
    return pairs << KeyValue{Pay_Recive::RECEIVER_ID, person} << KeyValue{Pay_Recive::PAYER_ID, QStringLiteral("-1")}
                 << KeyValue{Tables::INFO, QStringLiteral("بدهی قبلی شخص")};
}

} // namespace

const QStringList& PersonSave::formColumns()
{
    static const QStringList columns{Person::NAME,          Person::PHONE,          Person::ADDRESS,
                                     Person::PERSON_GROUP,  Person::BIRTHDAY,       Person::CODE_EGHTESADI,
                                     Person::CODE_SHENASE_MELI, Person::POSTAL_CODE, Person::LOCATION,
                                     Person::LINK,          Tables::INFO};
    return columns;
}

SaveResult PersonSave::insert(const Person_i& person, const PersonOpening& opening)
{
    // The right is asked for row 0 because the new person has no identifier yet.
    if (Access::isDeny(QStringLiteral("add_person"), 0))
        return SaveResult::refused();
    DBTransaction transaction;
    const qint64 id = DB::generateRandomNumber(Person::TABLE);
    // An identifier of 0 counts as failure, and the short circuit then skips the insert.
    bool written = id != 0
        && DB::insert(Person::TABLE, KeyValues{{Person::ID, id}} + Person::columns().values(person, formColumns()), true)
            != 0;
    // The payment needs the person's identifier, so it comes second; mustUpdate runs only once the
    // payment is in.
    if (written && opening.amount > 0)
        written = DB::insert(Pay_Recive::TABLE, openingPayment(id, opening), true) != 0
            && Tables::mustUpdate(Person::TABLE, id);
    // After a failed write, commit is not even tried.
    if (!written || !transaction.commit())
        return SaveResult::failed();
    return SaveResult::saved(id);
}

SaveResult PersonSave::update(const Person_i& person)
{
    if (Access::isDeny(QStringLiteral("edit_person"), person.ID))
        return SaveResult::refused();
    if (!DB::update(Person::TABLE, Person::columns().values(person, formColumns()), {{Person::ID, person.ID}}, true))
        return SaveResult::failed();
    return SaveResult::saved(person.ID);
}

SaveResult PersonSave::remove(qint64 id)
{
    if (Access::isDeny(QStringLiteral("edit_person"), id))
        return SaveResult::refused();
    return WholeSave::run(id, [id] { Person::remove(id); });
}

SaveResult PersonSave::clearHistory(qint64 id)
{
    if (!Access::isAdmin())
        return SaveResult::refused();
    return WholeSave::run(id, [id] { Person::setPersonClearHistory(id); });
}

SaveResult PersonSave::removeWithHistory(qint64 id)
{
    if (!Access::isAdmin())
        return SaveResult::refused();
    return WholeSave::run(id, [id] { Person::removeWithHistory(id); });
}
