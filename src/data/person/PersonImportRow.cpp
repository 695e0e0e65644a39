/*
 * Turns the cells of a sheet into person records and writes a whole sheet as new persons. For each
 * row saveAll inserts the person first, because the opening debt's payment needs the new
 * identifier as its receiver. The first insert that fails ends the run before the commit.
 */
#include "data/person/PersonImportRow.h"

#include "core/Clock.h"
#include "core/MyDate.h"
#include "core/Test.h"
#include "core/login/Login.h"
#include "data/DB.h"
#include "data/DBTransaction.h"
#include "data/person/Pay_Recive.h"
#include "data/person/Person.h"

namespace {

// value() gives an empty text past the end of the list, so a row with fewer than nine cells is
// read without a range check.
QString cell(const QStringList& cells, int position)
{
    return cells.value(position);
}

// Gives the new person's identifier, or 0 on failure. MUST_UPDATE is set because the row is stored
// without totals, so Person::mustUpdate has to work them out, opening debt included.
qint64 insertPerson(const PersonImportRow& row, const QString& user, const QString& now)
{
    // Written as the program's own row: unsent, yet it starts no sync run of its own.
    return DB::insert(Person::TABLE,
                      {{Person::NAME, row.name},
                       {Person::PHONE, row.phone},
                       {Person::ADDRESS, row.address},
                       {Person::POSTAL_CODE, row.postal_code},
                       {Tables::INFO, row.info},
                       {Person::BIRTHDAY, row.birthday},
                       {Person::CODE_EGHTESADI, row.code_eghtesadi},
                       {Person::CODE_SHENASE_MELI, row.melli_code},
                       {Tables::MUST_UPDATE, 1},
                       {Tables::REMOVE, 0},
                       {Tables::SEND_TO_SERVER, 0},
                       {Tables::INSERT_TIME_MILLI, now},
                       {Tables::UPDATE_TIME_MILLI, now},
                       {Tables::INSERT_BY_USER, user},
                       {Tables::UPDATE_BY_USER, user}},
                      false);
}

// The business (-1) pays and the person receives, which is what makes the amount a debt of the
// person.
bool insertOpeningDebt(qint64 person, double amount, const QString& now)
{
    return DB::insert(Pay_Recive::TABLE,
                      {{Pay_Recive::RECEIVER_ID, person},
                       {Pay_Recive::PAYER_ID, QStringLiteral("-1")},
                       {Pay_Recive::AMOUNT, amount},
                       {Tables::DATE_TIME, MyDate::convertTimeMilliToDateTime(now)},
                       {Tables::SEND_TO_SERVER, QStringLiteral("0")},
                       {Tables::INFO, QStringLiteral("بدهی قبلی شخص")}},
                      true)
        != 0;
}

} // namespace

PersonImportRow PersonImportRow::fromCells(const QStringList& cells)
{
    return {.name = cell(cells, 0),
            .last_debt = Test::tDouble(cell(cells, 1)),
            .phone = cell(cells, 2),
            .address = cell(cells, 3),
            .postal_code = cell(cells, 4),
            .info = cell(cells, 5),
            .birthday = cell(cells, 6),
            .melli_code = cell(cells, 7),
            .code_eghtesadi = cell(cells, 8)};
}

bool PersonImportRow::saveAll(const QList<PersonImportRow>& rows)
{
    const QString user = Login::getLoginUserName();
    DBTransaction transaction;
    for (const PersonImportRow& row : rows) {
        // One moment serves the person's two time stamps and the date of the opening debt.
        const QString now = QString::number(Clock::nowMilli());
        const qint64 person = insertPerson(row, user, now);
        if (person == 0)
            return false;
        // A debt of 0 or below is no failure: a row with -200 is saved as a person without a
        // payment.
        if (row.last_debt > 0 && !insertOpeningDebt(person, row.last_debt, now))
            return false;
    }
    return transaction.commit();
}
