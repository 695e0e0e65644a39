#include "pages/money/MoneyPages.h"

#include "data/money/Cost.h"
#include "kit/NaviPages.h"
#include "pages/money/ActivityAddOrEditAcc.h"
#include "pages/money/ActivityAddOrEditCostGroup.h"
#include "pages/money/ActivityViewCost.h"

void MoneyPages::install(NaviPages& pages)
{
    if (!pages.addOrEditAcc)
        pages.addOrEditAcc = [](qint64 fundAccId) { return new ActivityAddOrEditAcc(fundAccId); };
    if (!pages.addOrEditCostGroup)
        pages.addOrEditCostGroup = [](qint64 costGroupId) { return new ActivityAddOrEditCostGroup(costGroupId); };
    if (!pages.recordViews.contains(Cost::TABLE))
        pages.recordViews.insert(Cost::TABLE, [](qint64 id) { return new ActivityViewCost(id); });
}
