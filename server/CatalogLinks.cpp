/*
 * Gives a shop's synced catalogue a public link and serves the page behind it. addCatalogOnline()
 * answers with an address ending in the id that the catalog_link table pairs with shop and
 * catalogue, and page() goes from that id back to the pair. Both look the catalogue up anew, so
 * holding a link is not enough to see it.
 */
#include "CatalogLinks.h"

#include <optional>

#include "HtmlText.h"
#include "LinkIds.h"
#include "SyncedRow.h"
#include "WholeNumber.h"

namespace refserver {

namespace {

const char* const kNotFound = "کاتالوگ یافت نشد. ابتدا اطلاعات را با سرور همگام سازی کنید.";

} // namespace

CatalogLinks::CatalogLinks(ServerContext& context)
    : context_(context)
{
    LinkIds::createTable(context_.db, "catalog_link", "catalog_id");
}

void CatalogLinks::addTo(ActionRouter& router)
{
    router.account(path, "add_catalog_online", "username", [this](ActionCall& call) { return addCatalogOnline(call); });
}

ActionReply CatalogLinks::addCatalogOnline(const ActionCall& call)
{
    const Caller& caller = call.account();
    if (!caller.mayUse("catalog"))
        return ActionReply::error(403);
    const std::optional<std::int64_t> id = WholeNumber::parse(call.field("catalog_id"));
    // The parsed number is written out again as the lookup key, and the caller's own shop id keeps
    // the search within that shop.
    if (!id || !SyncedRow::live(context_.sync, caller.shop.id, "catalog", std::to_string(*id)))
        return ActionReply::json({{"result", "not_found"}, {"message", kNotFound}});
    return ActionReply::text(call.serverBase + pagePrefix
                             + LinkIds::idFor(context_.db, "catalog_link", "catalog_id", caller.shop.id, *id));
}

ActionReply CatalogLinks::page(const std::string& linkId)
{
    const std::optional<LinkIds::Link> link = LinkIds::find(context_.db, "catalog_link", "catalog_id", linkId);
    const std::optional<Json> catalog =
        link ? SyncedRow::live(context_.sync, link->shopId, "catalog", std::to_string(link->key)) : std::nullopt;
    // One 404 covers an unknown link, a catalogue no longer live and one that is not online.
    if (!catalog || SyncedRow::text(*catalog, "is_online") != "1")
        return ActionReply::error(404);

    std::string items;
    for (const std::string& name : SyncedRow::itemNames(context_.sync, link->shopId, SyncedRow::text(*catalog, "content")))
        items += "<li>" + HtmlText::escape(name) + "</li>\n";
    return ActionReply::html(HtmlText::page(SyncedRow::text(*catalog, "title"), "<ul>\n" + items + "</ul>\n"));
}

} // namespace refserver
