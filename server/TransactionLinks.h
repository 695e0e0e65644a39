#pragma once

#include <string>

#include "ActionCall.h"
#include "ActionReply.h"
#include "ActionRouter.h"
#include "RecordLinks.h"
#include "ServerContext.h"

namespace refserver {

// extra/transactions/actions.php "get_transaction_link": the public link of a synced
// person of the caller's shop, extra/transactions/<random id> (the same link each time),
// or "error"; and the page behind it, the person's name with the person's synced live
// invoices and payments.
class TransactionLinks {
public:
    static inline const std::string path = "/app/velmora/extra/transactions/actions.php";
    static inline const std::string pagePrefix = "/app/velmora/extra/transactions/";

    explicit TransactionLinks(ServerContext& context);
    void addTo(ActionRouter& router);

    // The page behind a link id, or 404.
    ActionReply page(const std::string& linkId);

private:
    // A table of documents the page lists, with the two columns that name their parties.
    struct Documents {
        const char* table;
        const char* first;
        const char* second;
    };
    static constexpr Documents invoices{"buy_sell", "buyer_id", "seller_id"};
    static constexpr Documents payments{"pay_recive", "payer_id", "receiver_id"};

    // The person's documents of one table, as list items.
    std::string documents(std::int64_t shopId, const Documents& kind, const std::string& personId);

    ServerContext& context_;
    RecordLinks links_;
};

} // namespace refserver
