#pragma once

#include "data/SaveResult.h"
#include "data/invoice/ListStruct.h"
#include "data/invoice/PreInvoice.h"

// The lines of a pre-invoice as its page hands them over.
struct PreInvoiceLines {
    ListRows rows;
    // The stored lines could not be read and none were entered: the stored text stays.
    bool keepStored = false;
};

// What saving the pre-invoice form and removing a pre-invoice write: one `pre_invoice` row whose `content` is the
// row-list text of its lines.
class PreInvoiceSave {
public:
    // A new pre-invoice under a fresh record identifier.
    static SaveResult insert(const PreInvoice_i& preInvoice, const PreInvoiceLines& lines);
    // The form's columns of a saved one.
    static SaveResult update(const PreInvoice_i& preInvoice, const PreInvoiceLines& lines);
    // Soft removal. No right guards pre-invoices.
    static SaveResult remove(qint64 id);
};
