#include "TransactionLinks.h"

#include <optional>

#include "HtmlText.h"
#include "LinkIds.h"
#include "StaffRights.h"
#include "SyncTables.h"
#include "SyncedRow.h"
#include "WholeNumber.h"

namespace refserver {

namespace {

constexpr int kPage = 500;

} // namespace

TransactionLinks::TransactionLinks(ServerContext& context)
    : context_(context)
{
    LinkIds::createTable(context_.db, "transaction_link", "person_id");
}

void TransactionLinks::addTo(ActionRouter& router)
{
    router.account(path, "get_transaction_link", "username", [this](ActionCall& call) { return getTransactionLink(call); });
}

ActionReply TransactionLinks::getTransactionLink(const ActionCall& call)
{
    const Caller& caller = call.account();
    const std::optional<std::int64_t> id = WholeNumber::parse(call.field("person_id"));
    const std::optional<Json> person =
        id ? SyncedRow::live(context_.sync, caller.shop.id, "person", std::to_string(*id)) : std::nullopt;
    if (!person)
        return ActionReply::text("error");
    if (!caller.isManager()) {
        const int level = StaffRights::level(caller.user.permitions, "view_person");
        if (level < 1 || (level == 1 && SyncedRow::text(*person, "insert_by_user") != caller.user.userName))
            return ActionReply::error(403);
    }
    return ActionReply::text(call.serverBase + pagePrefix
                             + LinkIds::idFor(context_.db, "transaction_link", "person_id", caller.shop.id, *id));
}

std::string TransactionLinks::documents(std::int64_t shopId, const char* table, const char* first, const char* second,
                                        const std::string& personId)
{
    std::string items;
    const int index = *SyncTables::index(table);
    std::int64_t after = 0;
    for (;;) {
        const std::vector<SyncStore::PageRow> rows = context_.sync.rows(shopId, index, after, kPage);
        for (const SyncStore::PageRow& stored : rows) {
            after = stored.seq;
            const Json row = Json::parse(stored.data, nullptr, false);
            if (row.is_discarded() || SyncedRow::text(row, "remove") == "1")
                continue;
            if (SyncedRow::text(row, first) != personId && SyncedRow::text(row, second) != personId)
                continue;
            items += "<li>" + HtmlText::escape(SyncedRow::text(row, "date_time")) + " — " + HtmlText::escape(SyncedRow::text(row, "amount"))
                + "</li>\n";
        }
        if (rows.size() < size_t(kPage))
            return items;
    }
}

ActionReply TransactionLinks::page(const std::string& linkId)
{
    Statement link = context_.db.query("SELECT shop_id, person_id FROM transaction_link WHERE link_id = ?", linkId);
    if (!link.step())
        return ActionReply::error(404);
    const std::int64_t shopId = link.integer(0);
    const std::string personId = std::to_string(link.integer(1));
    const std::optional<Json> person = SyncedRow::live(context_.sync, shopId, "person", personId);
    if (!person)
        return ActionReply::error(404);
    const std::string name = HtmlText::escape(SyncedRow::text(*person, "name"));
    return ActionReply::html("<!DOCTYPE html>\n<html lang=\"fa\" dir=\"rtl\">\n<head><meta charset=\"utf-8\"><title>" + name
                             + "</title></head>\n<body>\n<h1>" + name + "</h1>\n<h2>فاکتورها</h2>\n<ul>\n"
                             + documents(shopId, "buy_sell", "buyer_id", "seller_id", personId)
                             + "</ul>\n<h2>پرداخت و دریافت</h2>\n<ul>\n"
                             + documents(shopId, "pay_recive", "payer_id", "receiver_id", personId)
                             + "</ul>\n</body>\n</html>\n");
}

} // namespace refserver
