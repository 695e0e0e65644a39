#pragma once

#include "kit/print/PrintDocument.h"
#include "pages/print/InvoicePrintModel.h"

// The printed invoice on a receipt printer's roll ("8cm", "5cm"): one page as tall as its
// content. Plain data in and out, built on any thread; it changes nothing in the model.
class InvoiceRollLayout {
public:
    InvoiceRollLayout(const InvoicePrintOptions& options, const InvoicePrintDocument& document,
                      const InvoicePrintSelection& selection);

    PrintDocument getMiniSize() const;

private:
    PrintNode text(const QString& text, int size = 9, Qt::Alignment align = Qt::AlignRight) const;
    PrintNode header() const;
    PrintNode parties() const;
    PrintNode goods() const;
    PrintNode totals() const;
    PrintNode box(const QList<PrintNode>& lines) const;
    // The payment details for the roll's width: a table of several columns would break its
    // dates and amounts, so each of its rows is set as a table of its own, every heading
    // beside its value.
    static PrintNode narrowed(const PrintNode& node);

    InvoicePrintOptions options_;
    InvoicePrintDocument document_;
    InvoicePrintSelection selection_;
};
