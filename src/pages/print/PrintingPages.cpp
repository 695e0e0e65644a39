/*
 * Plugs the print pages into a table of page factories. Each role gets a lambda that makes a new
 * page from the arguments it is called with, so no page is built until its role is called. A role
 * already filled is left alone, so running install again changes nothing.
 */
#include "pages/print/PrintingPages.h"

#include "kit/NaviPages.h"
#include "pages/print/ActivityChapLable.h"
#include "pages/print/ActivityChapkhane.h"
#include "pages/print/ActivityChapResid.h"
#include "pages/print/ActivityInvoiceA4.h"
#include "pages/print/ActivityInvoiceSettings.h"
#include "pages/print/ActivityLableSetting.h"
#include "pages/print/ActivityShippingLable.h"

void PrintingPages::install(NaviPages& pages)
{
    // The lambdas pass no parent to the page they make, so its owner is settled by whoever calls
    // the role.
    if (!pages.receiptPrint)
        pages.receiptPrint = [](qint64 payReciveId, qint64 personId, qint64 chequeId) {
            return new ActivityChapResid(payReciveId, personId, chequeId);
        };
    if (!pages.invoicePrint)
        pages.invoicePrint = [](const InvoicePrintArgs& args) { return new ActivityInvoiceA4(args); };
    if (!pages.invoiceSettings)
        pages.invoiceSettings = [] { return new ActivityInvoiceSettings; };
    if (!pages.lableSetting)
        pages.lableSetting = [](qint64 settingId) { return new ActivityLableSetting(settingId); };
    if (!pages.chapLable)
        pages.chapLable = [](const QStringList& keys) { return new ActivityChapLable(keys); };
    if (!pages.chapkhane)
        pages.chapkhane = [] { return new ActivityChapkhane; };
    if (!pages.shippingLable)
        pages.shippingLable = [](const QList<qint64>& buySellIds) { return new ActivityShippingLable(buySellIds); };
}
