#include "pages/money/ActivityViewFund.h"

#include "pages/money/FundAccMenu.h"

ActivityViewFund::ActivityViewFund(qint64 id, QWidget* parent)
    : FundAccView(id, FundAcc::TYPE_FUND, parent)
{
}

void ActivityViewFund::openBottomSheet(QWidget*, const FundAcc_i& fund, std::function<void()> onChange,
                                       std::function<void()> onRemoved)
{
    FundAccMenu::show(false, fund, std::move(onChange), std::move(onRemoved));
}
