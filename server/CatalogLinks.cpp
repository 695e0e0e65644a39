#include "CatalogLinks.h"

#include <algorithm>
#include <optional>

#include "Secrets.h"
#include "StaffRights.h"
#include "SyncTables.h"
#include "WholeNumber.h"

namespace refserver {

namespace {

const char* const kNotFound = "کاتالوگ یافت نشد. ابتدا اطلاعات را با سرور همگام سازی کنید.";

std::string escapeHtml(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string textOf(const Json& row, const char* key)
{
    const auto found = row.find(key);
    return found != row.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// A synced row of the shop, when it is there and not removed.
std::optional<Json> liveRow(SyncStore& sync, std::int64_t shopId, const char* table, const std::string& id)
{
    const std::optional<SyncStore::Stored> stored = sync.find(shopId, *SyncTables::index(table), id);
    if (!stored || stored->remove == "1")
        return std::nullopt;
    return Json::parse(stored->data, nullptr, false);
}

} // namespace

CatalogLinks::CatalogLinks(ServerContext& context)
    : context_(context)
{
    context_.db.exec("CREATE TABLE IF NOT EXISTS catalog_link("
                     "shop_id INTEGER NOT NULL, catalog_id INTEGER NOT NULL, link_id TEXT NOT NULL UNIQUE, "
                     "PRIMARY KEY(shop_id, catalog_id))");
}

void CatalogLinks::addTo(ActionRouter& router)
{
    router.account(path, "add_catalog_online", "username", [this](ActionCall& call) { return addCatalogOnline(call); });
}

ActionReply CatalogLinks::addCatalogOnline(const ActionCall& call)
{
    const Caller& caller = call.account();
    if (!caller.isManager() && StaffRights::level(caller.user.permitions, "catalog") < 1)
        return ActionReply::error(403);
    const std::optional<std::int64_t> id = WholeNumber::parse(call.field("catalog_id"));
    if (!id || !liveRow(context_.sync, caller.shop.id, "catalog", std::to_string(*id)))
        return ActionReply::json({{"result", "not_found"}, {"message", kNotFound}});
    Statement existing =
        context_.db.query("SELECT link_id FROM catalog_link WHERE shop_id = ? AND catalog_id = ?", caller.shop.id, *id);
    std::string linkId = existing.step() ? existing.text(0) : std::string();
    if (linkId.empty()) {
        linkId = Secrets::randomHex(16);
        context_.db.run("INSERT INTO catalog_link(shop_id, catalog_id, link_id) VALUES(?, ?, ?)", caller.shop.id, *id, linkId);
    }
    return ActionReply::text(call.serverBase + pagePrefix + linkId);
}

ActionReply CatalogLinks::page(const std::string& linkId)
{
    Statement link = context_.db.query("SELECT shop_id, catalog_id FROM catalog_link WHERE link_id = ?", linkId);
    if (!link.step())
        return ActionReply::error(404);
    const std::int64_t shopId = link.integer(0);
    const std::optional<Json> catalog = liveRow(context_.sync, shopId, "catalog", std::to_string(link.integer(1)));
    if (!catalog || textOf(*catalog, "is_online") != "1")
        return ActionReply::error(404);

    const std::string title = escapeHtml(textOf(*catalog, "title"));
    std::string items;
    const std::string content = textOf(*catalog, "content");
    size_t start = 0;
    while (start < content.size()) {
        const size_t end = std::min(content.find('#', start), content.size());
        const std::string key = content.substr(start, end - start);
        start = end + 1;
        const bool isSku = key.starts_with("sku");
        const std::optional<std::int64_t> id = WholeNumber::parse(key.substr(isSku ? 3 : 7));
        if (!id || (!isSku && !key.starts_with("product")))
            continue;
        if (const std::optional<Json> item = liveRow(context_.sync, shopId, isSku ? "sku" : "product", std::to_string(*id)))
            items += "<li>" + escapeHtml(textOf(*item, "name")) + "</li>\n";
    }
    return ActionReply::html("<!DOCTYPE html>\n<html lang=\"fa\" dir=\"rtl\">\n<head><meta charset=\"utf-8\"><title>" + title
                             + "</title></head>\n<body>\n<h1>" + title + "</h1>\n<ul>\n" + items + "</ul>\n</body>\n</html>\n");
}

} // namespace refserver
