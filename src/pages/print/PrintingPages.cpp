#include "pages/print/PrintingPages.h"

#include "kit/NaviPages.h"
#include "pages/print/ActivityChapResid.h"

void PrintingPages::install(NaviPages& pages)
{
    if (!pages.receiptPrint)
        pages.receiptPrint = [](qint64 payReciveId, qint64 personId, qint64 chequeId) {
            return new ActivityChapResid(payReciveId, personId, chequeId);
        };
}
