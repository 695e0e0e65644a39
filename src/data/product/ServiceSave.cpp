/*
 * Checks the user's right first, then hands the write to `Records` or `Service`. A refusal leaves
 * before anything is written, and is reported apart from a write that failed.
 */
#include "data/product/ServiceSave.h"

#include "data/Access.h"
#include "data/product/Records.h"

SaveResult ServiceSave::save(const Service_i& service)
{
    const bool edit = service.ID > 0;
    if (Access::isDeny(edit ? QStringLiteral("edit_service") : QStringLiteral("add_service"), service.ID))
        return SaveResult::refused();
    // Only the columns named here are written; the identifier travels separately and tells a new
    // row from a stored one.
    return Records::save(Service::TABLE, service.ID,
                         Service::columns().values(service, {Service::NAME, Service::UNIT, Service::PRICE, Service::FIX_PRICE,
                                                             Service::INVOICE_INFO, Service::TAX, Tables::INFO}));
}

bool ServiceSave::removalDenied(qint64 id)
{
    return Access::isDeny(QStringLiteral("edit_service"), id);
}

SaveResult ServiceSave::remove(qint64 id)
{
    if (removalDenied(id))
        return SaveResult::refused();
    return Service::remove(id) ? SaveResult::saved(id) : SaveResult::failed();
}
