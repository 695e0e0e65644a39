#include "pages/money/MoneyPages.h"

#include "data/money/Cost.h"
#include "data/money/FundAcc.h"
#include "kit/NaviPages.h"
#include "pages/money/ActivityAddOrEditAcc.h"
#include "pages/money/ActivityAddOrEditCheque.h"
#include "pages/money/ActivityAddOrEditCostGroup.h"
#include "pages/money/ActivityFinancial.h"
#include "pages/money/ActivityViewAcc.h"
#include "pages/money/ActivityViewCheque.h"
#include "pages/money/ActivityViewCost.h"
#include "pages/money/ActivityViewDeposit.h"
#include "pages/money/ActivityViewFund.h"
#include "pages/money/ActivityViewWithdrawal.h"

void MoneyPages::install(NaviPages& pages)
{
    if (!pages.addOrEditAcc)
        pages.addOrEditAcc = [](qint64 fundAccId) { return new ActivityAddOrEditAcc(fundAccId); };
    if (!pages.tabs[NaviPages::Financial])
        pages.tabs[NaviPages::Financial] = [](const MainTabContext& context) { return new ActivityFinancial(context); };
    if (!pages.addOrEditCostGroup)
        pages.addOrEditCostGroup = [](qint64 costGroupId) { return new ActivityAddOrEditCostGroup(costGroupId); };
    if (!pages.recordViews.contains(Cost::TABLE))
        pages.recordViews.insert(Cost::TABLE, [](qint64 id) { return new ActivityViewCost(id); });
    if (!pages.recordViews.contains(QStringLiteral("fund_acc")))
        pages.recordViews.insert(QStringLiteral("fund_acc"), [](qint64 id) -> QWidget* {
            if (FundAcc::getType(id) == FundAcc::TYPE_FUND)
                return new ActivityViewFund(id);
            return new ActivityViewAcc(id);
        });
    if (!pages.recordViews.contains(QStringLiteral("deposit")))
        pages.recordViews.insert(QStringLiteral("deposit"), [](qint64 id) { return new ActivityViewDeposit(id); });
    if (!pages.recordViews.contains(QStringLiteral("withdrawal")))
        pages.recordViews.insert(QStringLiteral("withdrawal"), [](qint64 id) { return new ActivityViewWithdrawal(id); });
    if (!pages.addOrEditCheque)
        pages.addOrEditCheque = [](const ChequePageArgs& args) { return new ActivityAddOrEditCheque(args); };
    if (!pages.recordViews.contains(QStringLiteral("cheque")))
        pages.recordViews.insert(QStringLiteral("cheque"), [](qint64 id) { return new ActivityViewCheque(id); });
}
