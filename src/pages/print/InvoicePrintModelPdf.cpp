// The model's PDF, apart from the model: the layouts that draw it read the model's state.
#include "pages/print/InvoicePrintModel.h"

#include "data/DBWorker.h"
#include "kit/print/PrintJob.h"
#include "pages/print/InvoiceLargeLayout.h"
#include "pages/print/InvoiceRollLayout.h"

QFuture<QByteArray> InvoicePrintModel::getLargeInvoice() const
{
    const bool roll = options.paper.paper_type == QStringLiteral("8cm") || options.paper.paper_type == QStringLiteral("5cm");
    const InvoiceLargeLayout sheets(options, document, selection_);
    const InvoiceRollLayout strip(options, document, selection_);
    return DBWorker::run([roll, sheets, strip] { return PrintJob::make(roll ? strip.getMiniSize() : sheets.getLargeInvoice()).pdf; },
                         QByteArray());
}
