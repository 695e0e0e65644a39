/*
 * Holds the fixed list of synced table names and turns a name into its position there, the number
 * that stored rows carry.
 */
#include "SyncTables.h"

#include <algorithm>

namespace refserver {

const std::vector<std::string>& SyncTables::downloadOrder()
{
    // Moving or inserting a name would make rows already stored read as another table's.
    static const std::vector<std::string> tables = {
        "person",  "person_group", "product",    "service",          "invoice_cost", "cost",          "cost_group",
        "cheque",  "deposit",      "withdrawal", "sku",              "sku_attribute", "sku_value",    "store",
        "pay_recive", "buy_sell",  "product_category", "pre_invoice", "back_buy_sell", "fund_acc",    "setting",
        "orderr",  "year",         "catalog",    "in_out",
    };
    return tables;
}

std::optional<int> SyncTables::index(std::string_view table)
{
    const std::vector<std::string>& tables = downloadOrder();
    const auto found = std::find(tables.begin(), tables.end(), table);
    // An exact match: "person" gives 0, "in_out" 24, an unknown name nothing, and an upload then
    // refuses the row.
    return found == tables.end() ? std::nullopt : std::optional<int>(int(found - tables.begin()));
}

} // namespace refserver
