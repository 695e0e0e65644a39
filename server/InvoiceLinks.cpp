/*
 * Gives synced invoices a public link and renders the page behind it. The account action and
 * linkTo() both get the link from links_, and page() goes the other way, from link id to the
 * invoice's row, then has lines() collect its items. Text from the rows is escaped before it joins
 * the markup.
 */
#include "InvoiceLinks.h"

#include <optional>

#include "HtmlText.h"
#include "SyncedRow.h"
#include "WholeNumber.h"

namespace refserver {

namespace {

// A purchase has no buyer but the shop.
bool isBuy(const Json& invoice)
{
    return SyncedRow::text(invoice, "buyer_id") == "-1";
}

} // namespace

InvoiceLinks::InvoiceLinks(ServerContext& context)
    : context_(context)
    , links_(context, "buy_sell", "invoice_link", "buy_sell_id", pagePrefix)
{
    // lines() looks its rows up by this column.
    context_.sync.indexColumn("in_out", "buy_sell_id");
}

void InvoiceLinks::addTo(ActionRouter& router)
{
    router.account(path, "add_invoice_online", "username", [this](ActionCall& call) {
        // The view asked for depends on the invoice's own row, so it is chosen in a callback once
        // the row is known.
        return links_.link(call, "buy_sell_id", [](const Json& invoice) { return isBuy(invoice) ? "view_buy" : "view_sell"; });
    });
}

std::string InvoiceLinks::linkTo(const std::string& serverBase, std::int64_t shopId, std::int64_t invoiceId)
{
    return links_.url(serverBase, shopId, invoiceId);
}

std::string InvoiceLinks::lines(std::int64_t shopId, const std::string& invoiceId, bool bought)
{
    std::string items;
    SyncedRow::eachLiveWhere(context_.sync, shopId, "in_out", {"buy_sell_id"}, invoiceId, [&](const Json& row) {
        // A production's components belong to their header line.
        const std::optional<std::int64_t> header = WholeNumber::parse(SyncedRow::text(row, "production_inout_id"));
        // A component names its header line by a positive id; a missing, unreadable or zero one
        // marks a line to show.
        if (header && *header > 0)
            return;
        // Goods bought are counted in `input`, goods sold in `output`.
        items += "<li>" + HtmlText::escape(SyncedRow::text(row, "name")) + " — "
            + HtmlText::escape(SyncedRow::text(row, bought ? "input" : "output")) + " × "
            + HtmlText::escape(SyncedRow::text(row, "fee")) + "</li>\n";
    });
    return items;
}

ActionReply InvoiceLinks::page(const std::string& linkId)
{
    const std::optional<RecordLinks::Linked> invoice = links_.find(linkId);
    if (!invoice)
        return ActionReply::error(404);
    return ActionReply::html(HtmlText::page("فاکتور",
                                            "<p>تاریخ: " + HtmlText::escape(SyncedRow::text(invoice->row, "date_time"))
                                                + "</p>\n<p>مبلغ: " + HtmlText::escape(SyncedRow::text(invoice->row, "amount"))
                                                + "</p>\n<ul>\n" + lines(invoice->shopId, invoice->id, isBuy(invoice->row))
                                                + "</ul>\n"));
}

} // namespace refserver
