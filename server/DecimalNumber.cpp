/*
 * Checks the shape of the text first and converts it second, because from_chars alone would also
 * take a minus sign, an exponent or "inf".
 */
#include "DecimalNumber.h"

#include <charconv>

namespace refserver {

std::optional<double> DecimalNumber::parse(std::string_view text)
{
    const size_t point = text.find('.');
    const auto digits = [](std::string_view part) {
        return !part.empty() && part.find_first_not_of("0123456789") == std::string_view::npos;
    };
    // Without a point the first part is the whole text; "5." and ".5" both fail on their empty
    // half.
    if (!digits(text.substr(0, point)) || (point != std::string_view::npos && !digits(text.substr(point + 1))))
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace refserver
