#include "data/money/FundAcc.h"

#include <algorithm>

#include "core/Test.h"
#include "data/DB.h"
#include "data/money/Deposit.h"
#include "data/money/Withdrawal.h"
#include "kit/MyPopup.h"

namespace {

// Whether a live movement on the fund carries one of these links.
bool hasLinkedMove(const QString& table, const QStringList& links, qint64 fund)
{
    const QList<QVariantList> rows = DB::queryLists(
        QStringLiteral("SELECT %1 FROM \"%2\" WHERE fund_acc_id = ? AND remove = 0").arg(links.join(u','), table), {fund});
    return std::any_of(rows.begin(), rows.end(), [](const QVariantList& row) {
        return std::any_of(row.begin(), row.end(), [](const QVariant& v) { return Test::tInt(v.toString()) > 0; });
    });
}

} // namespace

bool FundAcc::checkFundAccIsRemovable(qint64 id)
{
    const bool linked = hasLinkedMove(Deposit::TABLE, {Deposit::PAY_RECIVE_ID, Deposit::CHEQUE_ID}, id)
        || hasLinkedMove(Withdrawal::TABLE, {Withdrawal::PAY_RECIVE_ID, Withdrawal::COST_ID, Withdrawal::CHEQUE_ID}, id);
    if (!linked)
        return false;
    MyPopup::message(QStringLiteral("غیر قابل حذف"),
                     {.desc = QStringLiteral("با توجه به اینکه مبالغ واریزی و برداشتی به این صندوق یا حساب وجود دارد. "
                                             "بنابراین امکان حذف آن وجود ندارد.\n توجه:در صورتی که مایل هستید صندوق یا حساب "
                                             "انتخاب شده را حذف نمایید ابتدا مبالغ واریزی و برداشتی آن را حذف نمایید.")});
    return true;
}
