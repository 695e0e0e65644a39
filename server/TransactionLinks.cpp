#include "TransactionLinks.h"

#include "HtmlText.h"
#include "SyncedRow.h"

namespace refserver {

TransactionLinks::TransactionLinks(ServerContext& context)
    : context_(context)
    , links_(context, "person", "transaction_link", "person_id", pagePrefix)
{
}

void TransactionLinks::addTo(ActionRouter& router)
{
    router.account(path, "get_transaction_link", "username",
                   [this](ActionCall& call) { return links_.link(call, "person_id", [](const Json&) { return "view_person"; }); });
}

std::string TransactionLinks::documents(std::int64_t shopId, const char* table, const char* first, const char* second,
                                        const std::string& personId)
{
    std::string items;
    SyncedRow::eachLive(context_.sync, shopId, table, [&](const Json& row) {
        if (SyncedRow::text(row, first) == personId || SyncedRow::text(row, second) == personId)
            items += "<li>" + HtmlText::escape(SyncedRow::text(row, "date_time")) + " — "
                + HtmlText::escape(SyncedRow::text(row, "amount")) + "</li>\n";
    });
    return items;
}

ActionReply TransactionLinks::page(const std::string& linkId)
{
    const std::optional<RecordLinks::Linked> person = links_.find(linkId);
    if (!person)
        return ActionReply::error(404);
    return ActionReply::html(HtmlText::page(SyncedRow::text(person->row, "name"),
                                            "<h2>فاکتورها</h2>\n<ul>\n"
                                                + documents(person->shopId, "buy_sell", "buyer_id", "seller_id", person->id)
                                                + "</ul>\n<h2>پرداخت و دریافت</h2>\n<ul>\n"
                                                + documents(person->shopId, "pay_recive", "payer_id", "receiver_id", person->id)
                                                + "</ul>\n"));
}

} // namespace refserver
