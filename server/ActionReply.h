#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace refserver {

using Json = nlohmann::ordered_json;

// What a route answers: status, body and its content type (UTF-8 texts say so).
struct ActionReply {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain; charset=utf-8";

    static ActionReply text(std::string body, int status = 200);
    static ActionReply json(const Json& value);
    // A JSON text already written.
    static ActionReply jsonText(std::string text);
    static ActionReply jpeg(std::string bytes);
    static ActionReply html(std::string text, int status = 200);
    // A refusal: the status with the body "error".
    static ActionReply error(int status);
};

// Replies carry only valid UTF-8: a stray byte becomes U+FFFD rather than an exception.
std::string dumpJson(const Json& value);

} // namespace refserver
