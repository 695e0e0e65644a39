/*
 * Parses unsigned decimal text strictly, giving nothing instead of a partial result.
 */
#include "WholeNumber.h"

#include <charconv>

namespace refserver {

std::optional<std::int64_t> WholeNumber::parse(std::string_view text)
{
    std::int64_t value = 0;
    // from_chars would accept a leading minus sign.
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at "a" in "12a" without an error; only the end position shows it.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace refserver
