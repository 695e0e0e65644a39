/*
 * Hands out the public link of a synced person and renders the page behind it. addTo() registers
 * the action that makes the link through links_; page() resolves a link id through the same links_
 * and passes the shop and person it finds to documents(), once for each table. The columns indexed
 * on construction are the ones documents() searches by.
 */
#include "TransactionLinks.h"

#include "HtmlText.h"
#include "SyncedRow.h"

namespace refserver {

TransactionLinks::TransactionLinks(ServerContext& context)
    : context_(context)
    , links_(context, "person", "transaction_link", "person_id", pagePrefix)
{
    for (const Documents& kind : {invoices, payments}) {
        context_.sync.indexColumn(kind.table, kind.first);
        context_.sync.indexColumn(kind.table, kind.second);
    }
}

void TransactionLinks::addTo(ActionRouter& router)
{
    router.account(path, "get_transaction_link", "username",
                   [this](ActionCall& call) { return links_.link(call, "person_id", [](const Json&) { return "view_person"; }); });
}

std::string TransactionLinks::documents(std::int64_t shopId, const Documents& kind, const std::string& personId)
{
    // Stays empty when the person has no such rows, which leaves an empty list under the heading.
    std::string items;
    SyncedRow::eachLiveWhere(context_.sync, shopId, kind.table, {kind.first, kind.second}, personId, [&](const Json& row) {
        // page() puts the returned items into its markup as they are, so the row's texts have to
        // be escaped here.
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
                                                + documents(person->shopId, invoices, person->id)
                                                + "</ul>\n<h2>پرداخت و دریافت</h2>\n<ul>\n"
                                                + documents(person->shopId, payments, person->id)
                                                + "</ul>\n"));
}

} // namespace refserver
