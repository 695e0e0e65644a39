#include "pages/money/MoneyPages.h"

#include "kit/NaviPages.h"
#include "pages/money/ActivityAddOrEditAcc.h"

void MoneyPages::install(NaviPages& pages)
{
    if (!pages.addOrEditAcc)
        pages.addOrEditAcc = [](qint64 fundAccId) { return new ActivityAddOrEditAcc(fundAccId); };
}
