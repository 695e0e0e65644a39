/*
 * Checks a submitted form of shop settings against one table and builds the settings object from
 * it. Each row of the table gives a key, the kind of value it takes and a limit or the choices;
 * read() walks the rows in order and passes each form value through accepted(). Keys outside the
 * table are never looked up, and one refused value refuses the whole form.
 */
#include "ShopSettings.h"

#include "DecimalNumber.h"
#include "Utf8.h"
#include "WebLink.h"

namespace refserver {

namespace {

enum class Kind { Text, Link, Choice, Amount };

// The limit is not consulted for a Choice; the 0 in those rows only fills the place before the
// choices.
struct Setting {
    const char* key;
    Kind kind;
    size_t limit = 200;            // characters of a text or a link
    std::string_view choices = {}; // the digits a choice takes
};

// In the order the app sends them.
const Setting kSettings[] = {
    {"name", Kind::Text},
    {"shop_id", Kind::Text, 100},
    {"address", Kind::Text, 2000},
    {"phone", Kind::Text, 50},
    {"mobile", Kind::Text, 50},
    {"info", Kind::Text, 5000},
    {"site", Kind::Link, 100},
    {"instagram", Kind::Text},
    {"telegram", Kind::Text},
    {"whatsapp", Kind::Text},
    {"apk_link", Kind::Link, WebLink::maxLength},
    {"location", Kind::Text},
    {"have_tax", Kind::Choice, 0, "01"},
    {"merchant_id", Kind::Text},
    {"currency", Kind::Choice, 0, "12"},
    {"e_nemad", Kind::Link},
    {"min_price", Kind::Amount},
    {"price_id", Kind::Choice, 0, "01"},
    {"no_payment_online", Kind::Choice, 0, "01"},
    // Product and variant keys, each followed by "#".
    {"shegeft_angiz", Kind::Text, 20000},
    {"shipping_type", Kind::Choice, 0, "01234"},
    {"shipping_static_price", Kind::Amount},
    {"shipping_weight_price", Kind::Amount},
    {"send_verify_sms", Kind::Choice, 0, "01"},
};

std::optional<std::string> accepted(const Setting& setting, const std::string& value)
{
    switch (setting.kind) {
    case Kind::Text:
        return Utf8::length(value) <= setting.limit ? std::optional(value) : std::nullopt;
    case Kind::Link: {
        // The limit is applied to the normalized link, which is also what is kept, not to the text
        // as sent.
        const std::optional<std::string> link = WebLink::normalize(value);
        return link && Utf8::length(*link) <= setting.limit ? link : std::nullopt;
    }
    case Kind::Choice:
        // Exactly one character: with choices "12" the value "1" passes, while "3", "12" and an
        // empty value are refused.
        return value.size() == 1 && setting.choices.find(value[0]) != std::string_view::npos ? std::optional(value)
                                                                                             : std::nullopt;
    case Kind::Amount:
        // Parsing is only a test: the amount is kept as the text that was sent, and an empty one
        // passes.
        return value.empty() || DecimalNumber::parse(value) ? std::optional(value) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace

std::optional<Json> ShopSettings::read(const FormBody& form)
{
    Json settings = Json::object();
    for (const Setting& setting : kSettings) {
        const std::optional<std::string> value = accepted(setting, form.value(setting.key));
        if (!value)
            return std::nullopt;
        settings[setting.key] = *value;
    }
    return settings;
}

} // namespace refserver
