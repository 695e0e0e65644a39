/*
 * Reads the time in whole seconds and turns such seconds into local text and back. The offset
 * enters only in now(); the two static conversions take seconds as given and follow the process's
 * time zone.
 */
#include "ServerClock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace refserver {

std::int64_t ServerClock::now() const
{
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(since).count() + offset_;
}

std::string ServerClock::localText(std::int64_t seconds)
{
    const std::time_t time = seconds;
    std::tm parts{};
    localtime_r(&time, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

std::optional<std::int64_t> ServerClock::parseLocal(const std::string& text)
{
    if (text.size() != 19)
        return std::nullopt;
    // With digits and separators checked by place, the std::stoi calls below cannot throw.
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool ok = (i == 4 || i == 7) ? (c == '-' || c == '/')
                      : i == 10            ? c == ' '
                      : (i == 13 || i == 16) ? c == ':'
                                             : (c >= '0' && c <= '9');
        if (!ok)
            return std::nullopt;
    }
    std::tm parts{};
    parts.tm_year = std::stoi(text.substr(0, 4)) - 1900;
    parts.tm_mon = std::stoi(text.substr(5, 2)) - 1;
    parts.tm_mday = std::stoi(text.substr(8, 2));
    parts.tm_hour = std::stoi(text.substr(11, 2));
    parts.tm_min = std::stoi(text.substr(14, 2));
    parts.tm_sec = std::stoi(text.substr(17, 2));
    // -1 lets mktime work out whether daylight saving time applies.
    parts.tm_isdst = -1;
    // Kept beforehand because mktime rewrites `parts`: for 2024-02-31 tm_mon goes from 1 to 2, for
    // month 13 from 12 to 0.
    const int month = parts.tm_mon;
    const std::time_t time = std::mktime(&parts);
    // mktime folds 2024-02-31 into March: such a text is not a date.
    if (time == -1 || parts.tm_mon != month)
        return std::nullopt;
    return std::int64_t{time};
}

} // namespace refserver
