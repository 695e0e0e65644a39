/*
 * Sets up the shared FundMoveEditor for deposits: the deposit rules of FundMoveSave, the table and
 * picture prefix of Deposit, and labels that make the page's own fund the receiving side and the
 * paired one the source.
 */
#include "pages/money/ActivityAddOrEditDeposit.h"

#include "data/money/Deposit.h"

ActivityAddOrEditDeposit::ActivityAddOrEditDeposit(qint64 id, qint64 fund, QWidget* parent)
    : FundMoveEditor(id, fund, FundMoveSave::deposits(),
                     {.table = Deposit::TABLE,
                      .imagePrefix = Deposit::preImageName,
                      .addTitle = QStringLiteral("افزودن واریزی"),
                      .editTitle = QStringLiteral("ویرایش واریزی"),
                      .ownLabel = QStringLiteral("واریز به"),
                      .priceLabel = QStringLiteral("مبلغ واریزی"),
                      .pairLabel = QStringLiteral("برداشت از"),
                      .dateLabel = QStringLiteral("تاریخ برداشت")},
                     parent)
{
}
