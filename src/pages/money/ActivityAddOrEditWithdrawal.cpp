/*
 * Sets up the shared FundMoveEditor for withdrawals: the withdrawal rules of FundMoveSave, the
 * table and picture prefix of Withdrawal, and labels that make the page's own fund the paying side
 * and the paired one the receiver.
 */
#include "pages/money/ActivityAddOrEditWithdrawal.h"

#include "data/money/Withdrawal.h"

ActivityAddOrEditWithdrawal::ActivityAddOrEditWithdrawal(qint64 id, qint64 fund, QWidget* parent)
    : FundMoveEditor(id, fund, FundMoveSave::withdrawals(),
                     {.table = Withdrawal::TABLE,
                      .imagePrefix = Withdrawal::preImageName,
                      .addTitle = QStringLiteral("افزودن برداشت"),
                      .editTitle = QStringLiteral("ویرایش برداشت"),
                      .ownLabel = QStringLiteral("برداشت از"),
                      .priceLabel = QStringLiteral("مبلغ برداشت"),
                      .pairLabel = QStringLiteral("واریز به"),
                      .dateLabel = QStringLiteral("تاریخ واریز")},
                     parent)
{
}
