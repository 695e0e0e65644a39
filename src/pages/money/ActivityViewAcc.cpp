#include "pages/money/ActivityViewAcc.h"

#include "pages/money/FundAccMenu.h"

ActivityViewAcc::ActivityViewAcc(qint64 id, QWidget* parent)
    : FundAccView(id, FundAcc::TYPE_ACC, parent)
{
}

void ActivityViewAcc::openBottomSheet(const FundAcc_i& account, QWidget*, std::function<void()> onChange,
                                      std::function<void()> onRemoved)
{
    FundAccMenu::show(true, account, std::move(onChange), std::move(onRemoved));
}
