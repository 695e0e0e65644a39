#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace refserver {

// A staff member's rights as the app sends and reads them: a JSON object text of the
// 65 right keys in their fixed order, each a level (yes/no rights 0–1, the others 0–2).
class StaffRights {
public:
    static const std::vector<std::string>& keys();
    static int highestLevel(std::string_view key);

    // The canonical text of a received rights object: every key in order, a missing key
    // at 0, other keys dropped. Nothing when it is not an object or a level is out of range.
    static std::optional<std::string> normalize(std::string_view json);
    // Every right at 0.
    static std::string none();
    static bool isAdmin(std::string_view text);
    static int level(std::string_view text, std::string_view key);
};

} // namespace refserver
