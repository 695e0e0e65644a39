#pragma once

#include <QString>

#include <optional>
#include <vector>

// One value of a JSON text as the strict reader gives it. A number keeps the text it was
// written with, so a reader can tell 1 from 1.0 or 1e0; objects keep their members in
// written order.
struct JsonNode {
    enum class Kind { Null, Bool, Number, String, Array, Object };

    Kind kind = Kind::Null;
    bool boolean = false;
    QString text;                 // a number's written form, a string's characters
    std::vector<QString> keys;    // an object's member names, beside their values
    std::vector<JsonNode> items;  // an array's elements, or an object's member values

    // A number written without fraction or exponent.
    bool isInteger() const;
    // The object's member of that name (the last of equal names), or nullptr.
    const JsonNode* member(const QString& key) const;
};

// JSON texts where the program fixes every character: strings written as the stored
// forms write them, and a strict reader of standard JSON.
class JsonText {
public:
    // A JSON string: quotation mark and backslash escaped, control characters and lone
    // surrogates written as escapes, everything else (Persian, "/") as it is.
    static QString string(const QString& value);

    // Standard JSON only: a raw control character inside a string, a leading zero, a
    // trailing comma or anything after the value fails. Arrays and objects nest at most
    // kMaxDepth deep, so no text can exhaust the stack. On failure `error` gets the reason.
    static constexpr int kMaxDepth = 64;
    static std::optional<JsonNode> parse(const QString& text, QString* error = nullptr);
};
