#include "pages/stock/StockPages.h"

#include "kit/NaviPages.h"
#include "pages/stock/ActivityAddOrEditInputOutput.h"
#include "pages/stock/ActivityViewInOut.h"

void StockPages::install(NaviPages& pages)
{
    if (!pages.addOrEditInputOutput)
        pages.addOrEditInputOutput = [](qint64 inOutId, qint64 productId, qint64 skuId, bool input) {
            return new ActivityAddOrEditInputOutput(inOutId, productId, skuId, input);
        };
    if (!pages.recordViews.contains(QStringLiteral("in_out")))
        pages.recordViews.insert(QStringLiteral("in_out"), [](qint64 id) { return new ActivityViewInOut(id); });
}
