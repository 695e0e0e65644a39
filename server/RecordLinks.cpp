/*
 * Gives records of one synced table a public address and leads such an address back to its record.
 * link checks the record and the caller's right, then has url build the address from an id kept in
 * the link table; find goes the other way, from id to shop and row.
 */
#include "RecordLinks.h"

#include "LinkIds.h"
#include "SyncedRow.h"
#include "WholeNumber.h"

namespace refserver {

RecordLinks::RecordLinks(ServerContext& context, const char* table, std::string linkTable, std::string keyColumn,
                         std::string pagePrefix)
    : context_(context)
    , table_(table)
    , linkTable_(std::move(linkTable))
    , keyColumn_(std::move(keyColumn))
    , pagePrefix_(std::move(pagePrefix))
{
    // Made here so that url and find can count on the table.
    LinkIds::createTable(context_.db, linkTable_, keyColumn_);
}

ActionReply RecordLinks::link(const ActionCall& call, const char* idField, const Right& right)
{
    const Caller& caller = call.account();
    const std::optional<std::int64_t> id = WholeNumber::parse(call.field(idField));
    const std::optional<Json> row = id ? SyncedRow::live(context_.sync, caller.shop.id, table_, std::to_string(*id)) : std::nullopt;
    // A malformed identifier and a record that is not live get the same answer.
    if (!row)
        return ActionReply::text("error");
    if (!caller.mayView(right(*row), SyncedRow::text(*row, "insert_by_user")))
        return ActionReply::error(403);
    return ActionReply::text(url(call.serverBase, caller.shop.id, *id));
}

std::string RecordLinks::url(const std::string& serverBase, std::int64_t shopId, std::int64_t id)
{
    // Nothing is checked at this point: a caller that needs the record to exist or the right to be
    // held checks first, as link does.
    return serverBase + pagePrefix_ + LinkIds::idFor(context_.db, linkTable_, keyColumn_, shopId, id);
}

std::optional<RecordLinks::Linked> RecordLinks::find(const std::string& linkId)
{
    const std::optional<LinkIds::Link> link = LinkIds::find(context_.db, linkTable_, keyColumn_, linkId);
    if (!link)
        return std::nullopt;
    const std::string id = std::to_string(link->key);
    // Looked up at each visit, so a link whose record is no longer live finds nothing.
    std::optional<Json> row = SyncedRow::live(context_.sync, link->shopId, table_, id);
    if (!row)
        return std::nullopt;
    return Linked{link->shopId, id, std::move(*row)};
}

} // namespace refserver
