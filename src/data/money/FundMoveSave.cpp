/*
 * Writes deposits and withdrawals with one body of code: deposits() and withdrawals() differ only
 * in which table is the own one, which is the other, and the text for a bad amount. insert and
 * update check the amount and the right, write the own row, then bring the transfer half in line.
 * Funds are recomputed after their rows change, because the totals are summed from the tables. A
 * failed write leads to a return before the commit, so one half does not land without the other.
 */
#include "data/money/FundMoveSave.h"

#include "data/Access.h"
#include "data/DB.h"
#include "data/DBTransaction.h"
#include "data/money/Deposit.h"
#include "data/money/FundAcc.h"
#include "data/money/Withdrawal.h"

// The twin tables name their columns alike: the deposit's names serve both.

FundMoveSave::FundMoveSave(const FundMoveSide& own, const FundMoveSide& other, const ColumnList<FundMove_i>& columns,
                           QString zeroText)
    : own_(own)
    , other_(other)
    , columns_(&columns)
    , zeroText_(std::move(zeroText))
{
}

FundMoveSave FundMoveSave::deposits()
{
    return {Deposit::side(), Withdrawal::side(), Deposit::columns(), QStringLiteral("مبلغ واریزی نمیتواند صفر باشد.")};
}

FundMoveSave FundMoveSave::withdrawals()
{
    return {Withdrawal::side(), Deposit::side(), Withdrawal::columns(), QStringLiteral("مبلغ برداشت نمیتواند صفر باشد.")};
}

FundMove_i FundMoveSave::stored(qint64 id) const
{
    return Tables::recordById(*columns_, id);
}

bool FundMoveSave::denied(qint64 id) const
{
    // The table name doubles as the end of the right's name.
    return Access::isDeny((id > 0 ? QStringLiteral("edit_") : QStringLiteral("add_")) + own_.table, id);
}

QString FundMoveSave::refusal(const FundMove_i& move) const
{
    // A negative amount would drain the fund it is meant to fill.
    return move.PRICE > 0 ? QString() : zeroText_;
}

qint64 FundMoveSave::pairFund(const FundMove_i& move) const
{
    // PAIR_ID is the other half's own identifier, so the fund is read from the other table.
    return move.PAIR_ID > 0 ? Tables::getIntValue(other_.table, Deposit::FUND_ACC_ID, move.PAIR_ID) : 0;
}

SaveResult FundMoveSave::insert(const FundMove_i& move, qint64 pairFund) const
{
    if (const QString text = refusal(move); !text.isEmpty())
        return SaveResult::invalid(text);
    if (denied(0))
        return SaveResult::refused();
    FundMove_i written = move;
    written.ID = DB::generateRandomNumber(own_.table);
    // Both identifiers are drawn before either row is written, because each row names the other:
    // with deposit 40 and withdrawal 71, the deposit stores 71 and the withdrawal stores 40. A
    // plain record stores 0.
    written.PAIR_ID = pairFund > 0 ? DB::generateRandomNumber(other_.table) : 0;
    if (written.ID == 0 || (pairFund > 0 && written.PAIR_ID == 0))
        return SaveResult::failed();
    // The person is not in this list, so a PERSON_ID set in the record is not written.
    const KeyValues values = columns_->values(
        written, {own_.idColumn, Deposit::FUND_ACC_ID, Deposit::PRICE, own_.pairColumn, Tables::DATE_TIME, Tables::INFO});
    // Both halves and both funds' totals land together, or nothing does.
    DBTransaction transaction;
    bool ok = DB::insert(own_.table, values, true) != 0;
    if (ok) {
        FundAcc::update(written.FUND_ACC_ID);
        if (pairFund > 0)
            ok = insertOtherHalf(written.PAIR_ID, written, pairFund);
    }
    if (!ok || !transaction.commit())
        return SaveResult::failed();
    return SaveResult::saved(written.ID);
}

SaveResult FundMoveSave::update(const FundMove_i& move, qint64 pairFund) const
{
    if (const QString text = refusal(move); !text.isEmpty())
        return SaveResult::invalid(text);
    if (denied(move.ID))
        return SaveResult::refused();
    // The link comes from the stored row, not from move.PAIR_ID, so the choice below rests on what
    // the table holds.
    const qint64 link = Tables::getIntValue(own_.table, own_.pairColumn, move.ID);
    // Drawn only when a plain record becomes a transfer, and before the own row is updated, since
    // that update already writes it as the link.
    const qint64 fresh = pairFund > 0 && link == 0 ? DB::generateRandomNumber(other_.table) : 0;
    if (pairFund > 0 && link == 0 && fresh == 0)
        return SaveResult::failed();
    KeyValues values{{Deposit::PRICE, move.PRICE}};
    // With pairFund 0 the link is cleared, even if it was 0 already. When a link and a pairFund
    // are both there, neither branch runs and the stored link stays.
    if (pairFund == 0)
        values << KeyValue{own_.pairColumn, QStringLiteral("0")};
    else if (link == 0)
        values << KeyValue{own_.pairColumn, fresh};
    values << KeyValue{Tables::DATE_TIME, move.DATE_TIME} << KeyValue{Tables::INFO, move.INFO};

    DBTransaction transaction;
    bool ok = DB::update(own_.table, values, {{own_.idColumn, move.ID}}, true);
    // The fund is not among the values written, so move.FUND_ACC_ID must be the stored one, or
    // another fund would be recomputed.
    if (ok)
        FundAcc::update(move.FUND_ACC_ID);
    if (ok && pairFund > 0 && link > 0) {
        // Read before the update overwrites it. If the half moves from fund 3 to fund 5, both need
        // new totals: 3 loses the amount and 5 gains it.
        const qint64 before = Tables::getIntValue(other_.table, Deposit::FUND_ACC_ID, link);
        // The description is not passed on: the other half keeps its own.
        ok = DB::update(other_.table,
                        {{Deposit::PRICE, move.PRICE}, {Deposit::FUND_ACC_ID, pairFund}, {Tables::DATE_TIME, move.DATE_TIME}},
                        otherHalf(move, link), true);
        FundAcc::update(before);
        FundAcc::update(pairFund);
    } else if (ok && pairFund > 0) {
        ok = insertOtherHalf(fresh, move, pairFund);
    } else if (ok && link > 0) {
        // Only a live half is removed; the own row has already dropped its link above.
        ok = DB::delete_(other_.table, {{other_.idColumn, link}, {Tables::REMOVE, 0}}, true);
        // The removed half may have lain in any fund.
        FundAcc::updateAll();
    }
    if (!ok || !transaction.commit())
        return SaveResult::failed();
    return SaveResult::saved(move.ID);
}

bool FundMoveSave::removalDenied(qint64 id) const
{
    // Without the first test, denied would take 0 for a new record and ask for the add right.
    return id <= 0 || denied(id);
}

SaveResult FundMoveSave::remove(qint64 id) const
{
    if (removalDenied(id))
        return SaveResult::refused();
    DBTransaction transaction;
    // FundMove::remove returns nothing, so failure shows only at the commit below. A record that
    // is no longer live is left as it is, and the answer is still saved.
    FundMove::remove(own_, other_, id);
    if (!transaction.commit())
        return SaveResult::failed();
    return SaveResult::saved(id);
}

bool FundMoveSave::insertOtherHalf(qint64 id, const FundMove_i& move, qint64 pairFund) const
{
    // Carries the link back to move.ID, so the record must already have its identifier. Person and
    // description are not copied to this half.
    const bool ok = DB::insert(other_.table,
                               {{other_.idColumn, id},
                                {other_.pairColumn, move.ID},
                                {Deposit::PRICE, move.PRICE},
                                {Deposit::FUND_ACC_ID, pairFund},
                                {Tables::DATE_TIME, move.DATE_TIME}},
                               true)
        != 0;
    if (ok)
        FundAcc::update(pairFund);
    return ok;
}

KeyValues FundMoveSave::otherHalf(const FundMove_i& move, qint64 link) const
{
    // With deposit 40 and withdrawal 71, both halves are found by withdrawal_id 71. Saved from the
    // withdrawal, 71 is move.ID and matches the deposit row that names it; saved from the deposit,
    // 71 is the link and matches the withdrawal row itself.
    const qint64 withdrawal = own_.table == Withdrawal::TABLE ? move.ID : link;
    return {{Withdrawal::ID, withdrawal}, {Tables::REMOVE, 0}};
}
