/*
 * Stands between the invoice cost form and the table: save writes a fixed set of columns, and
 * remove checks the user's right before it touches the row.
 */
#include "data/product/InvoiceCostSave.h"

#include "data/Access.h"
#include "data/product/Records.h"

SaveResult InvoiceCostSave::save(const InvoiceCost_i& cost)
{
    return Records::save(InvoiceCost::TABLE, cost.ID,
                         InvoiceCost::columns().values(cost, {InvoiceCost::NAME, InvoiceCost::UNIT, InvoiceCost::PRICE,
                                                              InvoiceCost::INVOICE_INFO, Tables::INFO}));
}

bool InvoiceCostSave::removalDenied()
{
    return !Access::isAdmin();
}

SaveResult InvoiceCostSave::remove(qint64 id)
{
    // Checked here as well as offered to callers, so a removal is refused even when the caller did
    // not ask first.
    if (removalDenied())
        return SaveResult::refused();
    return InvoiceCost::remove(id) ? SaveResult::saved(id) : SaveResult::failed();
}
