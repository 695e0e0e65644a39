#include "pages/money/ActivityViewWithdrawal.h"

#include "data/money/Deposit.h"
#include "pages/money/ActivityAddOrEditWithdrawal.h"

namespace {

const FundMoveKind& kind()
{
    static const FundMoveKind withdrawals{.saver = FundMoveSave::withdrawals(),
                                          .own = Withdrawal::side(),
                                          .other = Deposit::side(),
                                          .reason = &Withdrawal::getResion,
                                          .editor = [](qint64 id) { return new ActivityAddOrEditWithdrawal(id, 0); },
                                          .title = QStringLiteral("اطلاعات برداشت"),
                                          .fundLabel = QStringLiteral("برداشت از"),
                                          .priceLabel = QStringLiteral("مبلغ برداشت"),
                                          .dateLabel = QStringLiteral("تاریخ برداشت"),
                                          .reasonLabel = QStringLiteral("علت برداشت"),
                                          .boldInfo = true,
                                          .what = QStringLiteral("برداشت")};
    return withdrawals;
}

} // namespace

ActivityViewWithdrawal::ActivityViewWithdrawal(qint64 id, QWidget* parent)
    : FundMoveView(id, kind(), parent)
{
}

void ActivityViewWithdrawal::openBottomSheet(QWidget*, std::function<void()> onChange, std::function<void()> onRemoved,
                                             const Withdrawal_i& withdrawal)
{
    showMenu(kind(), withdrawal, std::move(onChange), std::move(onRemoved));
}
