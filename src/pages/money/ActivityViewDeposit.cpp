/*
 * Describes deposits to the shared fund move page: the saver, the two sides, the form and the
 * captions.
 */
#include "pages/money/ActivityViewDeposit.h"

#include "data/money/Deposit.h"
#include "data/money/Withdrawal.h"

// Built on the first call and kept until the program ends, so the reference stays valid for each
// page or menu that holds it.
const FundMoveKind& ActivityViewDeposit::kind()
{
    static const FundMoveKind deposits{.saver = FundMoveSave::deposits(),
                                       .own = Deposit::side(),
                                       .other = Withdrawal::side(),
                                       .reason = &Deposit::getResion,
                                       .form = &NaviPages::addOrEditDeposit,
                                       .title = QStringLiteral("اطلاعات واریزی"),
                                       .fundLabel = QStringLiteral("واریز به"),
                                       .priceLabel = QStringLiteral("مبلغ واریزی"),
                                       .dateLabel = QStringLiteral("تاریخ واریز"),
                                       .reasonLabel = QStringLiteral("علت واریزی"),
                                       .boldInfo = false,
                                       .what = QStringLiteral("واریزی")};
    return deposits;
}

// kind() is static, so it may be called here, before the base class has been built.
ActivityViewDeposit::ActivityViewDeposit(qint64 id, QWidget* parent)
    : FundMoveView(id, kind(), parent)
{
}
