#include "pages/money/MoneyPages.h"

#include "kit/NaviPages.h"
#include "pages/money/ActivityAddOrEditAcc.h"
#include "pages/money/ActivityAddOrEditCheque.h"
#include "pages/money/ActivityViewCheque.h"

void MoneyPages::install(NaviPages& pages)
{
    if (!pages.addOrEditAcc)
        pages.addOrEditAcc = [](qint64 fundAccId) { return new ActivityAddOrEditAcc(fundAccId); };
    if (!pages.addOrEditCheque)
        pages.addOrEditCheque = [](const ChequePageArgs& args) { return new ActivityAddOrEditCheque(args); };
    if (!pages.recordViews.contains(QStringLiteral("cheque")))
        pages.recordViews.insert(QStringLiteral("cheque"), [](qint64 id) { return new ActivityViewCheque(id); });
}
