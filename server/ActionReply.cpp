/*
 * Builds each kind of reply with its content type; json passes through dumpJson to jsonText, and
 * error is a plain text. Fields left out of an initializer keep their defaults, such as status
 * 200.
 */
#include "ActionReply.h"

namespace refserver {

ActionReply ActionReply::text(std::string body, int status)
{
    return {.status = status, .body = std::move(body)};
}

ActionReply ActionReply::json(const Json& value)
{
    return jsonText(dumpJson(value));
}

ActionReply ActionReply::jsonText(std::string text)
{
    return {.body = std::move(text), .contentType = "application/json; charset=utf-8"};
}

ActionReply ActionReply::jpeg(std::string bytes)
{
    return {.body = std::move(bytes), .contentType = "image/jpeg"};
}

ActionReply ActionReply::html(std::string text, int status)
{
    return {.status = status, .body = std::move(text), .contentType = "text/html; charset=utf-8"};
}

ActionReply ActionReply::error(int status)
{
    return text("error", status);
}

std::string dumpJson(const Json& value)
{
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace refserver
