/*
 * Saves cheques and unsaved cheque lines, and moves stored cheques between their states. Insert
 * and update share one path: firstRefusal stops a bad request, named fills in the derived fields,
 * and columnsOf picks the table description to write through. Passing, removing and setting a
 * state take an identifier and check the edit right themselves. Passing also writes the deposit or
 * withdrawal, in the same transaction as the state, and the change is announced only once the
 * write has succeeded.
 */
#include "data/money/ChequeSave.h"

#include <optional>

#include "core/MyDate.h"
#include "core/login/Login.h"
#include "data/Access.h"
#include "data/DB.h"
#include "data/DBTransaction.h"
#include "data/DataEvents.h"
#include "data/WholeSave.h"
#include "data/draft/Cheque_Draft.h"
#include "data/invoice/Buy_Sell.h"
#include "data/money/Deposit.h"
#include "data/money/FundAcc.h"
#include "data/money/Withdrawal.h"
#include "data/person/Person.h"
#include "data/person/RowRight.h"

namespace {

const QString kEditRight = QStringLiteral("edit_cheque");

// The rights first, as the page shows its denied state before any field is typed.
std::optional<SaveResult> firstRefusal(const Cheque_i& cheque, const ChequeSaveOptions& options, qint64 id)
{
    if (ChequeSave::denied(id, options))
        return SaveResult::refused();
    // The parties come before the amount, so a cheque with both faults reports only the party
    // text.
    for (const QString& text : {ChequeSave::partyRefusal(cheque), ChequeSave::amountRefusal(cheque)})
        if (!text.isEmpty())
            return SaveResult::invalid(text);
    return std::nullopt;
}

// Both descriptions fill the same record, so the callers need no draft branch of their own to
// build values.
const ColumnList<Cheque_i>& columnsOf(const ChequeSaveOptions& options)
{
    return options.draft ? Cheque_Draft::columns() : Cheque::columns();
}

// The person side's name, kept on the row for the lists.
Cheque_i named(const Cheque_i& cheque)
{
    Cheque_i written = ChequeSave::normalized(cheque);
    // The business's side holds -1, so the larger identifier is the person: payer -1 and receiver
    // 57 give 57. This relies on partyRefusal having made sure that one side is above 0.
    written.NAME = Person::getName(std::max(written.PAYER_ID, written.RECEIVER_ID));
    return written;
}

// The columns an edit may change. Insert writes them too, so a column added here reaches both;
// parties, invoice and state are left out so that an edit cannot alter them.
const QStringList kEdited{Cheque::NAME, Cheque::CHEQUE_NUMBER, Cheque::ACCOUNT_ID, Cheque::TRANSFER_TO_ID,
                          Cheque::TRANSFER_DATE_TIME, Cheque::AMOUNT, Cheque::BANK_NAME, Cheque::DUE_DATE,
                          Tables::DATE_TIME, Tables::INFO};

// The key column differs between the two tables, while its value is cheque.ID in both. A new row
// carries the same user as inserter and last updater.
KeyValues newRow(const Cheque_i& cheque, const ChequeSaveOptions& options)
{
    const QString user = Login::getLoginUserName();
    return columnsOf(options).values(cheque, QStringList{options.draft ? Cheque_Draft::ID : Cheque::ID, Cheque::PAYER_ID,
                                                         Cheque::RECEIVER_ID, Cheque::BUY_SELL_ID, Cheque::IS_PASSED}
                                                 + kEdited)
        << KeyValue{Tables::INSERT_BY_USER, user} << KeyValue{Tables::UPDATE_BY_USER, user};
}

bool isPaid(const Cheque_i& cheque)
{
    return cheque.PAYER_ID == -1;
}

// A paid cheque never counts as passed on, whatever TRANSFER_TO_ID holds; for a received one, 0
// means it stayed with the business.
bool isPassedOn(const Cheque_i& cheque)
{
    return !isPaid(cheque) && cheque.TRANSFER_TO_ID >= 1;
}

// The money a passed cheque moves: out of the business's account for a paid one, into a
// fund for a received one, under the cheque's own identifier.
bool writeMove(const Cheque_i& cheque, qint64 fund)
{
    const bool paid = isPaid(cheque);
    // Nothing here looks for an earlier movement, so passMovesMoney has to be asked first. The
    // person is the side that is not the business.
    const FundMove_i move{.ID = cheque.ID,
                          .FUND_ACC_ID = fund,
                          .PRICE = cheque.AMOUNT,
                          .PERSON_ID = paid ? cheque.RECEIVER_ID : cheque.PAYER_ID,
                          .DATE_TIME = MyDate::currentDateTime()};
    const QString table = paid ? Withdrawal::TABLE : Deposit::TABLE;
    const KeyValues values = paid
        ? Withdrawal::columns().values(move, {Withdrawal::ID, Withdrawal::FUND_ACC_ID, Withdrawal::PRICE,
                                              Withdrawal::PERSON_ID, Tables::DATE_TIME})
            << KeyValue{Withdrawal::CHEQUE_ID, cheque.ID}
        : Deposit::columns().values(move, {Deposit::ID, Deposit::FUND_ACC_ID, Deposit::PRICE, Deposit::PERSON_ID,
                                           Tables::DATE_TIME})
            << KeyValue{Deposit::CHEQUE_ID, cheque.ID};
    if (DB::insert(table, values, true) == 0)
        return false;
    // The fund is brought up to date after the insert, so that its totals can take in the new row.
    FundAcc::update(fund);
    return true;
}

// The state is written by a plain statement, which tells no one by itself.
SaveResult stateWritten(qint64 id)
{
    DataChanges changes;
    changes.add(Cheque::TABLE, id);
    DataEvents::committed(changes);
    return SaveResult::saved(id);
}

} // namespace

bool ChequeSave::denied(qint64 id, const ChequeSaveOptions& options)
{
    const QString right = id > 0 ? kEditRight : QStringLiteral("add_cheque");
    // A new line has no row of its own to be judged on, so it falls through to the general add
    // right.
    if (options.draft && id > 0)
        return RowRight::denied(right, Cheque_Draft::TABLE, id);
    return Access::isDeny(right, id);
}

Cheque_i ChequeSave::normalized(const Cheque_i& cheque)
{
    Cheque_i written = cheque;
    // Person and date are cleared together: payer -1 with TRANSFER_TO_ID 12 is written with 0 and
    // no transfer date.
    if (isPaid(written)) {
        written.TRANSFER_TO_ID = 0;
        written.TRANSFER_DATE_TIME.clear();
    }
    return written;
}

QString ChequeSave::partyRefusal(const Cheque_i& cheque)
{
    const Cheque_i written = normalized(cheque);
    // Both 0 and -1 count as nobody: payer -1 with receiver 0 is refused, payer -1 with receiver
    // 57 is accepted.
    if (written.PAYER_ID <= 0 && written.RECEIVER_ID <= 0)
        return QStringLiteral("شخص انتخاب نشده است.");
    const qint64 endorsee = written.TRANSFER_TO_ID;
    // 0 is exempt because it means not passed on, and would otherwise match a side that is itself
    // 0.
    if (endorsee != 0 && (endorsee == written.PAYER_ID || endorsee == written.RECEIVER_ID))
        return QStringLiteral("شخص واگذار شده نمیتواند خود شخص باشد.");
    return {};
}

QString ChequeSave::amountRefusal(const Cheque_i& cheque)
{
    // Judged as a whole number, so below 1 is missing; a negative cheque would move money the
    // wrong way once passed.
    return cheque.AMOUNT >= 1 ? QString() : QStringLiteral("مبلغ چک وارد نشده است.");
}

SaveResult ChequeSave::insert(const Cheque_i& cheque, const ChequeSaveOptions& options)
{
    if (const std::optional<SaveResult> refusedBy = firstRefusal(cheque, options, 0))
        return *refusedBy;
    Cheque_i written = named(cheque);
    written.ID = DB::generateRandomNumber(Cheque::TABLE);
    // Set whatever the caller's record says, so a new cheque cannot start out passed without its
    // money movement.
    written.IS_PASSED = Cheque::WAITING;
    if (written.ID == 0)
        return SaveResult::failed();
    // A line is local: never sent, so it starts no sync.
    const QString table = options.draft ? Cheque_Draft::TABLE : Cheque::TABLE;
    if (DB::insert(table, newRow(written, options), !options.draft) == 0)
        return SaveResult::failed();
    return SaveResult::saved(written.ID);
}

SaveResult ChequeSave::update(const Cheque_i& cheque, const ChequeSaveOptions& options)
{
    if (const std::optional<SaveResult> refusedBy = firstRefusal(cheque, options, cheque.ID))
        return *refusedBy;
    const KeyValues values = columnsOf(options).values(named(cheque), kEdited);
    // A line is one local statement with no invoice to refresh, so it needs no transaction.
    if (options.draft) {
        if (!DB::update(Cheque_Draft::TABLE, values, {{Cheque_Draft::ID, cheque.ID}}, false))
            return SaveResult::failed();
        return SaveResult::saved(cheque.ID);
    }
    // The cheque and its invoice change together; a failed update or commit reports failure for
    // both.
    DBTransaction transaction;
    const bool updated = DB::update(Cheque::TABLE, values, {{Cheque::ID, cheque.ID}}, true);
    // The invoice is read from the stored row, because the edit does not write that link and the
    // form's copy may differ from it.
    if (updated)
        Buy_Sell::update(Cheque::getInstance(cheque.ID).BUY_SELL_ID);
    if (!updated || !transaction.commit())
        return SaveResult::failed();
    return SaveResult::saved(cheque.ID);
}

// A received cheque of 500 kept by the business with no deposit yet gives true; the same cheque
// with TRANSFER_TO_ID 12 gives false. The empty record of an unknown identifier has amount 0, so
// it moves nothing.
bool ChequeSave::passMovesMoney(const Cheque_i& cheque)
{
    if (cheque.AMOUNT <= 0 || isPassedOn(cheque))
        return false;
    return isPaid(cheque) ? Withdrawal::getWithdrawalIdByChequeId(cheque.ID) < 1
                          : Deposit::getDepositIdByChequeId(cheque.ID) < 1;
}

SaveResult ChequeSave::pass(qint64 id, qint64 fund)
{
    if (Access::isDeny(kEditRight, id))
        return SaveResult::refused();
    // The amount and the movements as stored now, not as the page last read them.
    const Cheque_i cheque = Cheque::getInstance(id);
    DBTransaction transaction;
    // Having nothing to move counts as success, so passing a cheque again writes its state without
    // a second movement. The state is written only after the money step succeeded.
    bool ok = !passMovesMoney(cheque) || writeMove(cheque, fund);
    ok = ok && Cheque::setPass(id, Cheque::PASSED);
    if (!ok || !transaction.commit())
        return SaveResult::failed();
    return stateWritten(id);
}

SaveResult ChequeSave::remove(qint64 id)
{
    if (Access::isDeny(kEditRight, id))
        return SaveResult::refused();
    return WholeSave::run(id, [id] { Cheque::remove(id); });
}

// Writes the given state without any deposit or withdrawal, so a cheque that is to be passed has
// to go through pass instead.
SaveResult ChequeSave::setState(qint64 id, qint64 state)
{
    if (Access::isDeny(kEditRight, id))
        return SaveResult::refused();
    if (!Cheque::setPass(id, state))
        return SaveResult::failed();
    return stateWritten(id);
}
