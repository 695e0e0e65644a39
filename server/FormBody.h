#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace refserver {

// The fields of a form-encoded (UTF-8) request body, in the order sent.
class FormBody {
public:
    using Field = std::pair<std::string, std::string>;

    // Nothing for a broken percent escape, or a key or value that is not UTF-8 or holds a NUL
    // (which no text of the app holds, and no database column takes).
    static std::optional<FormBody> parse(std::string_view body);

    // The first value of `key`; empty when it was not sent.
    std::string value(std::string_view key) const;
    // The same, without a copy: for a field that may be as large as the body.
    std::string_view view(std::string_view key) const;
    bool contains(std::string_view key) const;
    const std::vector<Field>& fields() const { return fields_; }

private:
    std::vector<Field> fields_;
};

} // namespace refserver
