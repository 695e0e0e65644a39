/*
 * Decides whether a staff member may write an uploaded row. The constructor looks up the caller's
 * level for each staff key once; allows() then has rightOf() name the add and edit keys for the
 * row and compares their levels. Movements that name an invoice or a return go through
 * allowsLine(), which judges them by that document, looked up in rows_. The caller and the pending
 * rows are held by reference, so both must outlive this object.
 */
#include "UploadRights.h"

#include <cstdlib>

#include "StaffRights.h"
#include "SyncTables.h"
#include "SyncedRow.h"
#include "WholeNumber.h"

namespace refserver {

namespace {

bool holds(const Json& row, const char* key, const char* value)
{
    return SyncedRow::text(row, key) == value;
}

bool isInput(const Json& line)
{
    // strtod gives 0 for empty or non-numeric text, so such a line counts as an output.
    return std::strtod(SyncedRow::text(line, "input").c_str(), nullptr) > 0;
}

std::optional<std::int64_t> reference(const Json& row, const char* key)
{
    const std::optional<std::int64_t> id = WholeNumber::parse(SyncedRow::text(row, key));
    // Zero means no reference, and so does text that is not plain digits: "48" gives 48, while
    // "0", "-1" and "" give nothing.
    return id && *id > 0 ? id : std::nullopt;
}

} // namespace

UploadRights::UploadRights(const Caller& caller, const PendingRows& rows)
    : caller_(caller)
    , rows_(rows)
{
    // mayAdd() and mayEdit() read this map with at(), which throws for a key it lacks, so each key
    // name that rightOf() can build must be among StaffRights::keys().
    for (const std::string& key : StaffRights::keys())
        levels_[key] = StaffRights::level(caller.user.permitions, key);
}

std::optional<UploadRights::Right> UploadRights::rightOf(const std::string& table, const Json& row)
{
    static const std::map<std::string, std::string> kinds = {
        {"person", "person"},         {"person_group", "person"}, {"product", "product"},
        {"sku", "product"},           {"sku_attribute", "product"}, {"sku_value", "product"},
        {"product_category", "product"}, {"service", "service"},  {"invoice_cost", "service"},
        {"store", "store"},           {"deposit", "deposit"},     {"withdrawal", "withdrawal"},
        {"cheque", "cheque"},         {"cost", "cost"},           {"cost_group", "cost"},
        {"orderr", "order"},
    };
    // Builds both key names from one kind: table "sku" maps to "product", giving "add_product" and
    // "edit_product".
    const auto of = [](const std::string& kind) { return Right{.add = "add_" + kind, .edit = "edit_" + kind}; };
    if (const auto found = kinds.find(table); found != kinds.end())
        return of(found->second);
    // The party "-1" decides the direction: as buyer_id it makes the row a purchase, and any other
    // value makes it a sale.
    if (table == "buy_sell")
        return of(holds(row, "buyer_id", "-1") ? "buy" : "sell");
    if (table == "back_buy_sell")
        return of(holds(row, "seller_id", "-1") ? "back_sell" : "back_buy");
    if (table == "pay_recive")
        return of(holds(row, "receiver_id", "-1") ? "recive" : "pay");
    // A type that does not parse is an empty optional, which never equals 1, so the row falls
    // under "acc".
    if (table == "fund_acc")
        return of(WholeNumber::parse(SyncedRow::text(row, "type")) == 1 ? "fund" : "acc");
    if (table == "in_out")
        return of(isInput(row) ? "input" : "output");
    if (table == "year")
        return Right{.add = "admin", .edit = "admin"};
    if (table == "catalog")
        return Right{.add = "catalog", .edit = "catalog"};
    return std::nullopt;
}

std::optional<std::pair<std::string, std::int64_t>> UploadRights::documentOf(const Json& line)
{
    // The invoice wins when a line carries both references.
    if (const std::optional<std::int64_t> invoice = reference(line, "buy_sell_id"))
        return std::pair<std::string, std::int64_t>("buy_sell", *invoice);
    if (const std::optional<std::int64_t> back = reference(line, "back_buy_sell_id"))
        return std::pair<std::string, std::int64_t>("back_buy_sell", *back);
    return std::nullopt;
}

bool UploadRights::allows(const std::string& table, const Json& row, const std::optional<Json>& stored) const
{
    // Both versions of the line are judged, so moving it from one document to another needs the
    // right for each. A movement that names no document before or after falls through to the input
    // and output rights.
    if (table == "in_out" && (documentOf(row) || (stored && documentOf(*stored))))
        return allowsLine(row) && (!stored || allowsLine(*stored));
    const std::optional<Right> right = rightOf(table, row);
    if (!right)
        return true;
    // Both edit checks below test ownership on the stored row, so a changed insert_by_user in the
    // upload has no effect on them.
    if (!stored)
        return mayAdd(*right);
    // Both what the row was and what it becomes: a sale turned into a purchase needs both rights.
    return mayEdit(*right, *stored) && mayEdit(*rightOf(table, *stored), *stored);
}

bool UploadRights::allowsLine(const Json& line) const
{
    const std::optional<std::pair<std::string, std::int64_t>> document = documentOf(line);
    // Reached when only the other version of the line names a document; this one is judged as a
    // free-standing movement, by the add right alone.
    if (!document)
        return mayAdd(*rightOf("in_out", line));
    const auto& [table, id] = *document;
    const std::optional<SyncStore::Stored> held = rows_.find(*SyncTables::index(table), std::to_string(id));
    // Exceptions are off, so unreadable data becomes a discarded value, which is no object and is
    // treated like a document not yet held.
    const Json stored = held ? Json::parse(held->data, nullptr, false) : Json();
    if (!stored.is_object()) {
        // The document comes later (returns are sent after their lines): its kind by the line's
        // direction, goods coming in on a purchase or on a sale's return.
        const bool in = isInput(line);
        // A made-up row with one field steers rightOf(): for buy_sell an input line gives "buy"
        // and an output "sell"; for back_buy_sell an input gives "back_sell" and an output
        // "back_buy".
        return mayAdd(*rightOf(table, table == "buy_sell" ? Json{{"buyer_id", in ? "-1" : ""}}
                                                          : Json{{"seller_id", in ? "-1" : ""}}));
    }
    const Right right = *rightOf(table, stored);
    // With add_sell at 1 and edit_sell at 0, a staff member can still write lines of a sale of
    // their own, but not of a colleague's.
    return mayEdit(right, stored) || (mayAdd(right) && isOwn(stored));
}

bool UploadRights::mayAdd(const Right& right) const
{
    return levels_.at(right.add) >= 1;
}

bool UploadRights::mayEdit(const Right& right, const Json& stored) const
{
    const int level = levels_.at(right.edit);
    // Level 2 edits anyone's rows. Level 1 is limited to own rows only where the key has a higher
    // level; where 1 is the highest, it already covers all rows.
    return level >= 2 || (level == 1 && (StaffRights::highestLevel(right.edit) == 1 || isOwn(stored)));
}

bool UploadRights::isOwn(const Json& row) const
{
    return SyncedRow::text(row, "insert_by_user") == caller_.user.userName;
}

} // namespace refserver
