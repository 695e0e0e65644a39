/*
 * Turns a link as typed into a full http(s) link, or refuses it. normalize() screens length and
 * characters, then decides whether the part before the first colon is a scheme or a host, and
 * finally checks the host of the finished link, so typed and added schemes meet the same test.
 */
#include "WebLink.h"

#include <algorithm>
#include <cctype>

namespace refserver {

namespace {

bool isHostCharacter(char c)
{
    // Bytes from 0x80 up let non-ASCII host names through. "@" is absent, so a link with a user
    // name before its host is refused.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':' || c == '[' || c == ']'
        || static_cast<unsigned char>(c) >= 0x80;
}

std::string lower(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

} // namespace

std::optional<std::string> WebLink::normalize(std::string_view text)
{
    if (text.empty())
        return std::string();
    if (text.size() > maxLength)
        return std::nullopt;
    if (std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F; }))
        return std::nullopt;
    const size_t colon = text.find(':');
    const size_t slash = std::min(text.find('/'), text.size());
    // "host:8080" is a bare host with its port; anything else before a ":" is a scheme.
    const std::string_view afterColon = colon < slash ? text.substr(colon + 1, slash - colon - 1) : std::string_view();
    const bool isPort = !afterColon.empty() && afterColon.find_first_not_of("0123456789") == std::string_view::npos;
    std::string link;
    if (colon < slash && !isPort) {
        const std::string scheme = lower(text.substr(0, colon));
        if ((scheme != "http" && scheme != "https") || text.substr(colon + 1, 2) != "//")
            return std::nullopt;
        link = std::string(text);
    } else {
        link = "https://" + std::string(text);
    }
    const size_t hostStart = link.find("//") + 2;
    const size_t hostEnd = std::min(link.find_first_of("/?#", hostStart), link.size());
    const std::string_view host = std::string_view(link).substr(hostStart, hostEnd - hostStart);
    if (host.empty() || host.front() == ':' || !std::all_of(host.begin(), host.end(), isHostCharacter))
        return std::nullopt;
    return link;
}

} // namespace refserver
