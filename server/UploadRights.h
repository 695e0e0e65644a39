#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "ActionReply.h"
#include "Caller.h"
#include "PendingRows.h"

namespace refserver {

// The staff rights an upload honours, as the app checks them before it writes a row: a new row
// needs its kind's add_ right, a change or removal of a stored one its edit_ right (at level 1
// only on rows the staff member added). A line of an invoice or a return goes with its
// document: its author may add lines while allowed to add such documents. Settings and
// pre-invoices need no right, years the admin right, catalogues the catalog right. Used under
// the writer, for staff members who are not administrators.
class UploadRights {
public:
    // `rows`: the batch's, seen before the stored ones.
    UploadRights(const Caller& caller, const PendingRows& rows);

    // Whether `row` of `table` may take the place of `stored`, the row as the server holds it.
    bool allows(const std::string& table, const Json& row, const std::optional<Json>& stored) const;

private:
    struct Right {
        std::string add;
        std::string edit;
    };
    // The right that writes `row` of `table`; nothing for a table that needs none.
    static std::optional<Right> rightOf(const std::string& table, const Json& row);
    // The invoice or return a line belongs to: its table and identifier.
    static std::optional<std::pair<std::string, std::int64_t>> documentOf(const Json& line);
    bool allowsLine(const Json& line) const;
    bool mayAdd(const Right& right) const;
    bool mayEdit(const Right& right, const Json& stored) const;
    bool isOwn(const Json& row) const;

    const Caller& caller_;
    const PendingRows& rows_;
    std::map<std::string, int> levels_;
};

} // namespace refserver
