#pragma once

#include <string>

#include "ActionCall.h"
#include "ActionReply.h"
#include "ActionRouter.h"
#include "RecordLinks.h"
#include "ServerContext.h"

namespace refserver {

// invoice.php "add_invoice_online": the public link of a synced invoice of the caller's
// shop, invoice/<random id> (the same link each time), or "error"; and the page behind it,
// the invoice's date, amount and lines.
class InvoiceLinks {
public:
    static inline const std::string path = "/app/velmora/invoice.php";
    static inline const std::string pagePrefix = "/app/velmora/invoice/";

    explicit InvoiceLinks(ServerContext& context);
    void addTo(ActionRouter& router);

    // The link of a shop's invoice, as "add_invoice_online" gives it, for the texts sent about it.
    std::string linkTo(const std::string& serverBase, std::int64_t shopId, std::int64_t invoiceId);
    // The page behind a link id, or 404.
    ActionReply page(const std::string& linkId);

private:
    // The invoice's live lines, as list items.
    std::string lines(std::int64_t shopId, const std::string& invoiceId, bool bought);

    ServerContext& context_;
    RecordLinks links_;
};

} // namespace refserver
