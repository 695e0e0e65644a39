#include "pages/money/ActivityViewDeposit.h"

#include "data/money/Withdrawal.h"
#include "pages/money/ActivityAddOrEditDeposit.h"

namespace {

const FundMoveKind& kind()
{
    static const FundMoveKind deposits{.saver = FundMoveSave::deposits(),
                                       .own = Deposit::side(),
                                       .other = Withdrawal::side(),
                                       .reason = &Deposit::getResion,
                                       .editor = [](qint64 id) { return new ActivityAddOrEditDeposit(id, 0); },
                                       .title = QStringLiteral("اطلاعات واریزی"),
                                       .fundLabel = QStringLiteral("واریز به"),
                                       .priceLabel = QStringLiteral("مبلغ واریزی"),
                                       .dateLabel = QStringLiteral("تاریخ واریز"),
                                       .reasonLabel = QStringLiteral("علت واریزی"),
                                       .boldInfo = false,
                                       .what = QStringLiteral("واریزی")};
    return deposits;
}

} // namespace

ActivityViewDeposit::ActivityViewDeposit(qint64 id, QWidget* parent)
    : FundMoveView(id, kind(), parent)
{
}

void ActivityViewDeposit::openBottomSheet(QWidget*, const Deposit_i& deposit, std::function<void()> onChange,
                                          std::function<void()> onRemoved)
{
    showMenu(kind(), deposit, std::move(onChange), std::move(onRemoved));
}
