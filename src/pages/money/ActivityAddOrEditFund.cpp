/*
 * Runs the shared FundAccEditor with the type fixed to funds.
 */
#include "pages/money/ActivityAddOrEditFund.h"

ActivityAddOrEditFund::ActivityAddOrEditFund(qint64 id, QWidget* parent)
    : FundAccEditor(id, FundAcc::TYPE_FUND, parent)
{
}
