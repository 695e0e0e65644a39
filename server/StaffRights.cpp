/*
 * Converts staff rights between the JSON text that is received or stored and single levels.
 * `normalize` checks a received object against the fixed key list and writes it out again through
 * `write`, as `none` does for a text without rights, so both yield the same keys in the same
 * order. `level` and `isAdmin` read one right back from such a text and grant nothing when it
 * can't be read.
 */
#include "StaffRights.h"

#include "BoundedJson.h"

namespace refserver {

namespace {

// The order of the app's rights text.
const std::vector<std::string> kKeys = {
    "admin",           "add_person",      "add_sell",        "add_buy",          "add_pay",
    "add_recive",      "add_product",     "add_input",       "add_output",       "add_store",
    "add_service",     "add_fund",        "add_acc",         "add_deposit",      "add_withdrawal",
    "add_cheque",      "add_cost",        "add_back_buy",    "add_back_sell",    "add_order",
    "view_person",     "view_sell",       "view_buy",        "view_pay",         "view_recive",
    "view_product",    "view_buy_price",  "view_inventory",  "view_input",       "view_output",
    "view_store",      "view_service",    "view_fund",       "view_acc",         "view_deposit",
    "view_withdrawal", "view_cheque",     "view_cost",       "view_back_buy",    "view_back_sell",
    "view_report_part", "view_order",     "edit_person",     "edit_sell",        "edit_buy",
    "edit_pay",        "edit_recive",     "edit_product",    "edit_input",       "edit_output",
    "edit_store",      "edit_service",    "edit_fund",       "edit_acc",         "edit_deposit",
    "edit_withdrawal", "edit_cheque",     "edit_cost",       "edit_back_buy",    "edit_back_sell",
    "edit_order",      "sms",             "online_shop",     "api",              "catalog",
};

// `levels` runs parallel to `kKeys` and must be as long. The text has no spaces and starts like
// `{"admin":1,"add_person":0`; the keys need no escaping.
std::string write(const std::vector<int>& levels)
{
    std::string text = "{";
    for (size_t i = 0; i < kKeys.size(); ++i)
        text += (i ? ",\"" : "\"") + kKeys[i] + "\":" + std::to_string(levels[i]);
    return text + "}";
}

} // namespace

const std::vector<std::string>& StaffRights::keys()
{
    return kKeys;
}

int StaffRights::highestLevel(std::string_view key)
{
    // "edit_sell" and "view_sell" go up to 2, "add_sell" and "sms" to 1; "view_report_part" is a
    // yes/no right despite its prefix.
    const bool graded = (key.starts_with("view_") && key != "view_report_part") || key.starts_with("edit_");
    return graded ? 2 : 1;
}

std::optional<std::string> StaffRights::normalize(std::string_view json)
{
    // One flat object of levels: anything much larger is refused before it is built.
    Json object;
    if (BoundedJson::parse(json, {.depth = 2, .values = 1000}, object) != BoundedJson::Outcome::Read || !object.is_object())
        return std::nullopt;
    std::vector<int> levels(kKeys.size(), 0);
    // Goes by the known keys, not by the object's, so an unknown key is dropped without its value
    // being looked at.
    for (size_t i = 0; i < kKeys.size(); ++i) {
        const auto found = object.find(kKeys[i]);
        if (found == object.end() || found->is_null())
            continue;
        // `true`, `"1"` and `1.0` are not integers in JSON terms and refuse the whole text.
        if (!found->is_number_integer())
            return std::nullopt;
        // Compared while still wide: cut to a 32-bit int first, 4294967297 would pass as 1.
        const auto level = found->get<long long>();
        if (level < 0 || level > highestLevel(kKeys[i]))
            return std::nullopt;
        levels[i] = int(level);
    }
    return write(levels);
}

std::string StaffRights::none()
{
    return write(std::vector<int>(kKeys.size(), 0));
}

bool StaffRights::isAdmin(std::string_view text)
{
    return level(text, "admin") == 1;
}

int StaffRights::level(std::string_view text, std::string_view key)
{
    // The `false` turns parse exceptions off: broken text gives a discarded value, which is no
    // object and so ends as level 0.
    const Json object = Json::parse(text, nullptr, false);
    if (!object.is_object())
        return 0;
    const auto found = object.find(std::string(key));
    return found != object.end() && found->is_number_integer() ? found->get<int>() : 0;
}

} // namespace refserver
