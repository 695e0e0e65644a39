/*
 * Turns plain text into HTML: escape() replaces the five characters that have a meaning in markup,
 * and page() sets a title and a body in a right-to-left Persian document.
 */
#include "HtmlText.h"

namespace refserver {

std::string HtmlText::escape(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string HtmlText::page(const std::string& title, const std::string& body)
{
    // Only the title is escaped here; the body goes in as it stands, so its maker must escape any
    // text within it.
    const std::string heading = escape(title);
    return "<!DOCTYPE html>\n<html lang=\"fa\" dir=\"rtl\">\n<head><meta charset=\"utf-8\"><title>" + heading
        + "</title></head>\n<body>\n<h1>" + heading + "</h1>\n" + body + "</body>\n</html>\n";
}

} // namespace refserver
