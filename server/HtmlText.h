#pragma once

#include <string>

namespace refserver {

// Text put into the public pages' HTML.
class HtmlText {
public:
    // The five characters that could open markup or end an attribute, as entities.
    static std::string escape(const std::string& text);
    // A right-to-left page headed by `title` (escaped here) over `body` (markup already).
    static std::string page(const std::string& title, const std::string& body);
};

} // namespace refserver
