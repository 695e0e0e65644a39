#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace refserver {

// The 25 tables the app keeps in step with the server, in the order a download applies
// them: every table a stock movement flags comes before `in_out`. A table is stored under
// its place in this order, so a download page reads the tables in turn by that number.
class SyncTables {
public:
    static constexpr std::string_view settings = "setting";

    static const std::vector<std::string>& downloadOrder();
    static std::optional<int> index(std::string_view table);
    // The record identifier's column: the table's name and "_id".
    static std::string keyColumn(std::string_view table) { return std::string(table) + "_id"; }
};

} // namespace refserver
