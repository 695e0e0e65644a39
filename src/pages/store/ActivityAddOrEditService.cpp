/*
 * Builds the form that adds or edits a service, under a separate right for each mode. The
 * constructor registers the fields and fills them from an existing row, frame lays them out from
 * the shared key list, and save checks the required ones and passes a whole record to ServiceSave.
 */
#include "pages/store/ActivityAddOrEditService.h"

#include "data/Access.h"
#include "data/Tables.h"
#include "data/product/ServiceSave.h"
#include "kit/MyEditText.h"

namespace {

// Same keys and order as the add calls in the constructor; keep the two in step when a field is
// added or removed.
const QStringList kFields{Service::NAME,    Service::UNIT,         Service::FIX_PRICE, Service::PRICE,
                          Tables::INFO,     Service::INVOICE_INFO, Service::TAX};

} // namespace

ActivityAddOrEditService::ActivityAddOrEditService(qint64 serviceId, QWidget* parent)
    : RecordEditor(Service::TABLE, Service::preImageName, serviceId, parent)
{
    form().add(Service::NAME, QStringLiteral("عنوان خدمت"), {});
    form().add(Service::UNIT, QStringLiteral("واحد شمارش"), {.autoFocus = false});
    form().add(Service::FIX_PRICE, QStringLiteral("هزینه تمام شده"), {.autoFocus = false, .isPrice = true});
    form().add(Service::PRICE, QStringLiteral("قیمت"), {.autoFocus = false, .isPrice = true});
    form().add(Tables::INFO, QStringLiteral("اطلاعات بیشتر"), {.autoFocus = false, .max_lenght = 1000});
    form().add(Service::INVOICE_INFO, QStringLiteral("شرح در فاکتور"), {.autoFocus = false});
    // The tax is a percentage but shares the numeric handling of the prices: 9 means nine percent,
    // and this class does not scale it.
    form().add(Service::TAX, QStringLiteral("درصد مالیات بر ارزش افزوده"), {.autoFocus = false, .isPrice = true});
    if (isEdit()) {
        const Service_i service = Service::getInstance(id());
        form().fill({{Service::NAME, service.NAME}, {Tables::INFO, service.INFO}, {Service::UNIT, service.UNIT},
                     {Service::INVOICE_INFO, service.INVOICE_INFO}});
        form().fillNumbers({{Service::PRICE, service.PRICE}, {Service::FIX_PRICE, service.FIX_PRICE}, {Service::TAX, service.TAX}});
    }
    // Runs last, once the fields exist and are filled, and when virtual calls already reach this
    // class's denied and frame.
    refresh();
}

bool ActivityAddOrEditService::denied() const
{
    // The mode picks the right: id 0 asks for add_service, while id 12 asks for edit_service on
    // row 12.
    return Access::isDeny(isEdit() ? QStringLiteral("edit_service") : QStringLiteral("add_service"), id());
}

QWidget* ActivityAddOrEditService::frame()
{
    return editorFrame(isEdit() ? QStringLiteral("ویرایش خدمت") : QStringLiteral("افزودن خدمت"), kFields);
}

void ActivityAddOrEditService::save()
{
    // Only the name and the price are required; an empty cost price or tax does not stop the save.
    if (refusesEmpty({{Service::NAME, QStringLiteral("عنوان خدمت وارد نشده است.")},
                      {Service::PRICE, QStringLiteral("قیمت خدمت وارد نشده است.")}}))
        return;
    finish(ServiceSave::save({.ID = id(),
                              .NAME = form().text(Service::NAME),
                              .FIX_PRICE = form().value(Service::FIX_PRICE),
                              .PRICE = form().value(Service::PRICE),
                              .TAX = form().value(Service::TAX),
                              .UNIT = form().text(Service::UNIT),
                              .INVOICE_INFO = form().text(Service::INVOICE_INFO),
                              .INFO = form().text(Tables::INFO)}));
}
