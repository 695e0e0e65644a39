/*
 * Builds the form that adds or edits an invoice cost. The constructor registers the fields and,
 * for an existing row, fills them; frame lays them out by the same keys, and save checks the
 * required ones before passing a whole record on.
 */
#include "pages/store/ActivityAddOrEditInvoiceCost.h"

#include "data/Tables.h"
#include "data/product/InvoiceCostSave.h"
#include "kit/MyEditText.h"

ActivityAddOrEditInvoiceCost::ActivityAddOrEditInvoiceCost(qint64 invoiceCostId, QWidget* parent)
    : RecordEditor(InvoiceCost::TABLE, InvoiceCost::preImageName, invoiceCostId, parent)
{
    form().add(InvoiceCost::NAME, QStringLiteral("عنوان هزینه"), {});
    form().add(InvoiceCost::UNIT, QStringLiteral("واحد شمارش"), {.autoFocus = false});
    form().add(InvoiceCost::PRICE, QStringLiteral("قیمت"), {.autoFocus = false, .isPrice = true});
    form().add(Tables::INFO, QStringLiteral("اطلاعات بیشتر"), {.autoFocus = false, .max_lenght = 1000});
    form().add(InvoiceCost::INVOICE_INFO, QStringLiteral("شرح در فاکتور"), {.autoFocus = false});
    // Filling comes after the add calls because it addresses the fields by their column keys.
    if (isEdit()) {
        const InvoiceCost_i cost = InvoiceCost::getInstance(id());
        form().fill({{InvoiceCost::NAME, cost.NAME}, {InvoiceCost::UNIT, cost.UNIT},
                     {InvoiceCost::INVOICE_INFO, cost.INVOICE_INFO}, {Tables::INFO, cost.INFO}});
        // The price goes in as a number, apart from the texts, and save reads it back with value()
        // rather than text().
        form().fillNumbers({{InvoiceCost::PRICE, cost.PRICE}});
    }
    // Called here because a virtual call made during base construction would not reach this
    // class's frame.
    refresh();
}

QWidget* ActivityAddOrEditInvoiceCost::frame()
{
    return editorFrame(isEdit() ? QStringLiteral("ویرایش هزینه") : QStringLiteral("افزودن هزینه"),
                       {InvoiceCost::NAME, InvoiceCost::UNIT, InvoiceCost::PRICE, Tables::INFO, InvoiceCost::INVOICE_INFO});
}

void ActivityAddOrEditInvoiceCost::save()
{
    // With the name or the price empty, the save stops here and nothing is written.
    if (refusesEmpty({{InvoiceCost::NAME, QStringLiteral("عنوان هزینه وارد نشده است.")},
                      {InvoiceCost::PRICE, QStringLiteral("قیمت هزینه وارد نشده است.")}}))
        return;
    finish(InvoiceCostSave::save({.ID = id(),
                                  .NAME = form().text(InvoiceCost::NAME),
                                  .PRICE = form().value(InvoiceCost::PRICE),
                                  .UNIT = form().text(InvoiceCost::UNIT),
                                  .INVOICE_INFO = form().text(InvoiceCost::INVOICE_INFO),
                                  .INFO = form().text(Tables::INFO)}));
}
