/*
 * Fixes the shared fund and account page to bank accounts.
 */
#include "pages/money/ActivityViewAcc.h"

ActivityViewAcc::ActivityViewAcc(qint64 id, QWidget* parent)
    : FundAccView(id, FundAcc::TYPE_ACC, parent)
{
}
