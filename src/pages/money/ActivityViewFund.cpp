/*
 * Fixes the shared fund and account page to cash funds.
 */
#include "pages/money/ActivityViewFund.h"

ActivityViewFund::ActivityViewFund(qint64 id, QWidget* parent)
    : FundAccView(id, FundAcc::TYPE_FUND, parent)
{
}
