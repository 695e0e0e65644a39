#pragma once

#include "data/ColumnList.h"
#include "data/SaveResult.h"
#include "data/money/FundMove.h"

// What saving the deposit or the withdrawal form writes. A record that names a second
// fund is one half of a transfer: the other half, on the other table and in that fund,
// carries the same amount and date, and each half names the other. Every fund touched
// is recomputed in the same transaction. The add and edit rights ("add_deposit",
// "edit_withdrawal" …) are checked here, so every opener of the forms gets them.
class FundMoveSave {
public:
    static FundMoveSave deposits();
    static FundMoveSave withdrawals();

    // The stored record, removed or not; the empty record when there is none.
    FundMove_i stored(qint64 id) const;
    // Whether the user may not write record `id` (0: a new one).
    bool denied(qint64 id) const;
    // Why the record cannot be written (an amount of 0 or less); empty when it can.
    QString refusal(const FundMove_i& move) const;
    // The fund of the record's other half; 0 when it has none.
    qint64 pairFund(const FundMove_i& move) const;

    // A new record in move.FUND_ACC_ID, with its other half in pairFund when above 0.
    SaveResult insert(const FundMove_i& move, qint64 pairFund) const;
    // The amount, date and description of an existing record (its fund stays); its other
    // half follows pairFund: rewritten when both are there, added to a plain record,
    // removed with pairFund 0.
    SaveResult update(const FundMove_i& move, qint64 pairFund) const;
    // Whether the user may not remove record `id` (its edit right).
    bool removalDenied(qint64 id) const;
    // Soft removal of the record with its transfer half; the funds and the person are
    // recomputed. Whatever wrote the record, it goes alone: its document stays.
    SaveResult remove(qint64 id) const;

private:
    FundMoveSave(const FundMoveSide& own, const FundMoveSide& other, const ColumnList<FundMove_i>& columns,
                 QString zeroText);

    bool insertOtherHalf(qint64 id, const FundMove_i& move, qint64 pairFund) const;
    // Both halves of a transfer carry the withdrawal's identifier in `withdrawal_id`.
    KeyValues otherHalf(const FundMove_i& move, qint64 link) const;

    FundMoveSide own_;
    FundMoveSide other_;
    const ColumnList<FundMove_i>* columns_;
    QString zeroText_;
};
