/*
 * Writes a cost together with the withdrawal that pays it, so that the two and the fund's totals
 * stay in step. Insert and update check the right, then write the cost, its withdrawal and the
 * fund inside one transaction that is committed last. Neither calls refusal or fundShort, so the
 * caller has to ask those before saving.
 */
#include "data/money/CostSave.h"

#include "core/MyDate.h"
#include "data/Access.h"
#include "data/ColumnList.h"
#include "data/DB.h"
#include "data/DBTransaction.h"
#include "data/WholeSave.h"
#include "data/money/FundAcc.h"
#include "data/money/Withdrawal.h"

namespace {

KeyValues formValues(const Cost_i& cost)
{
    return Cost::columns().values(cost, {Cost::NAME, Cost::PRICE, Cost::GROUP_ID, Cost::FROM_DATE, Cost::TO_DATE,
                                         Tables::DATE_TIME, Cost::PAY_FROM_ID, Tables::INFO});
}

// The withdrawal's own columns of the cost: the fund it pays from, the amount and the date.
KeyValues withdrawalValues(const Cost_i& cost)
{
    // The fields not named here keep their defaults, and only the three listed columns are taken,
    // so the defaults never reach an existing withdrawal.
    const Withdrawal_i withdrawal{.FUND_ACC_ID = cost.PAY_FROM_ID, .PRICE = cost.PRICE, .DATE_TIME = cost.DATE_TIME};
    return Withdrawal::columns().values(withdrawal, {Withdrawal::FUND_ACC_ID, Withdrawal::PRICE, Tables::DATE_TIME});
}

// COST_ID ties the new row to its cost, which is how a later update or removal finds it. The fund
// is refreshed only once the row is in.
bool insertWithdrawal(const Cost_i& cost)
{
    const qint64 id = DB::generateRandomNumber(Withdrawal::TABLE);
    const bool ok = id != 0
        && DB::insert(Withdrawal::TABLE,
                      KeyValues{{Withdrawal::ID, id}, {Withdrawal::COST_ID, cost.ID}} + withdrawalValues(cost), true)
            != 0;
    if (ok)
        FundAcc::update(cost.PAY_FROM_ID);
    return ok;
}

} // namespace

QString CostSave::refusal(const Cost_i& cost, bool priceTyped)
{
    if (cost.NAME.isEmpty())
        return QStringLiteral("عنوان هزینه وارد نشده است.");
    if (!priceTyped)
        return QStringLiteral("مبلغ هزینه وارد نشده است.");
    // True when exactly one of the two dates is filled; both empty means a cost without a period.
    if (cost.FROM_DATE.isEmpty() != cost.TO_DATE.isEmpty())
        return QStringLiteral("تاریخ وارد نشده است.");
    // Both dates are filled at this point. The comparison is strict, so a period that starts and
    // ends on the same day passes.
    if (!cost.FROM_DATE.isEmpty()
        && MyDate::convertDateToLongDate(cost.TO_DATE) < MyDate::convertDateToLongDate(cost.FROM_DATE))
        return QStringLiteral("تاریخ شروع نمیتواند از تاریخ پایان برزگتر باشد.");
    return {};
}

bool CostSave::denied(qint64 id)
{
    return Access::isDeny(id > 0 ? QStringLiteral("edit_cost") : QStringLiteral("add_cost"), id);
}

bool CostSave::fundShort(const Cost_i& cost)
{
    // A balance of 500 covers a cost of 500, and a cost without a fund is never short.
    return cost.PAY_FROM_ID > 0 && FundAcc::getCurrentBalance(cost.PAY_FROM_ID) < cost.PRICE;
}

SaveResult CostSave::insert(const Cost_i& cost)
{
    if (denied(0))
        return SaveResult::refused();
    Cost_i written = cost;
    written.ID = DB::generateRandomNumber(Cost::TABLE);
    if (written.ID == 0)
        return SaveResult::failed();
    // The cost, its withdrawal and the fund's totals land together, or nothing does.
    DBTransaction transaction;
    bool ok = DB::insert(Cost::TABLE, KeyValues{{Cost::ID, written.ID}} + formValues(written), true) != 0;
    if (ok && written.PAY_FROM_ID > 0 && written.PRICE > 0)
        ok = insertWithdrawal(written);
    if (!ok || !transaction.commit())
        return SaveResult::failed();
    return SaveResult::saved(written.ID);
}

SaveResult CostSave::update(const Cost_i& cost)
{
    if (denied(cost.ID))
        return SaveResult::refused();
    DBTransaction transaction;
    bool ok = DB::update(Cost::TABLE, formValues(cost), {{Cost::ID, cost.ID}}, true);
    const qint64 withdrawal = Withdrawal::getWithdrawalIdByCostId(cost.ID);
    // With a withdrawal present, a price of 300 rewrites it and a price of 0 removes it. With none
    // present, a price of 300 adds one if a fund is chosen; otherwise the cost is written alone.
    if (ok && cost.PRICE > 0 && withdrawal > 0) {
        // Read before the rewrite replaces it, or the old fund would be lost: moving a cost from
        // fund 3 to fund 5 has to refresh both.
        const qint64 before = Withdrawal::getFundAccId(withdrawal);
        ok = DB::update(Withdrawal::TABLE, withdrawalValues(cost), {{Withdrawal::ID, withdrawal}, {Tables::REMOVE, 0}},
                        true);
        FundAcc::update(cost.PAY_FROM_ID);
        if (before != cost.PAY_FROM_ID)
            FundAcc::update(before);
    } else if (ok && cost.PRICE > 0 && cost.PAY_FROM_ID > 0) {
        ok = insertWithdrawal(cost);
    } else if (ok && cost.PRICE <= 0 && withdrawal > 0) {
        Withdrawal::remove(withdrawal);
    }
    if (!ok || !transaction.commit())
        return SaveResult::failed();
    return SaveResult::saved(cost.ID);
}

SaveResult CostSave::remove(qint64 id)
{
    if (denied(id))
        return SaveResult::refused();
    return WholeSave::run(id, [id] { Cost::removeWithWithdrawal(id); });
}
