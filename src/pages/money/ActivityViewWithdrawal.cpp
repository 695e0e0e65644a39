/*
 * Describes withdrawals to the shared fund move page. Against the deposit description, own and
 * other change places and boldInfo is on.
 */
#include "pages/money/ActivityViewWithdrawal.h"

#include "data/money/Deposit.h"
#include "data/money/Withdrawal.h"

// A local static, so the two side() calls run at first use and not at program start, where the
// order between source files is not fixed.
const FundMoveKind& ActivityViewWithdrawal::kind()
{
    static const FundMoveKind withdrawals{.saver = FundMoveSave::withdrawals(),
                                          .own = Withdrawal::side(),
                                          .other = Deposit::side(),
                                          .reason = &Withdrawal::getResion,
                                          .form = &NaviPages::addOrEditWithdrawal,
                                          .title = QStringLiteral("اطلاعات برداشت"),
                                          .fundLabel = QStringLiteral("برداشت از"),
                                          .priceLabel = QStringLiteral("مبلغ برداشت"),
                                          .dateLabel = QStringLiteral("تاریخ برداشت"),
                                          .reasonLabel = QStringLiteral("علت برداشت"),
                                          .boldInfo = true,
                                          .what = QStringLiteral("برداشت")};
    return withdrawals;
}

// The description is a static object and outlives the page, however the base class keeps it.
ActivityViewWithdrawal::ActivityViewWithdrawal(qint64 id, QWidget* parent)
    : FundMoveView(id, kind(), parent)
{
}
