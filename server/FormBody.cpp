/*
 * Splits a form body at each "&" and each pair at its first "=", then undoes plus signs and
 * percent escapes in both halves. One bad half fails the whole parse, so no partly read form comes
 * out. The fields stay in a list, duplicates included, and the lookups scan it from the front.
 */
#include "FormBody.h"

#include <algorithm>

#include "Utf8.h"

namespace refserver {

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<std::string> decode(std::string_view text)
{
    // Written through a pointer: an upload's data field is most of the body, a byte at a time.
    std::string out(text.size(), '\0');
    char* next = out.data();
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            *next++ = ' ';
        } else if (c == '%') {
            // An escape needs two characters after the sign: for "%4", i + 2 is 2, equal to the
            // size, so it is refused before text[i + 2] is read.
            if (i + 2 >= text.size())
                return std::nullopt;
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            if (high < 0 || low < 0)
                return std::nullopt;
            *next++ = char(high * 16 + low);
            i += 2;
        } else {
            *next++ = c;
        }
    }
    out.resize(size_t(next - out.data()));
    // Checked after decoding, since one UTF-8 character may be spread over several escapes and a
    // NUL may arrive as "%00".
    if (!Utf8::isValid(out) || out.find('\0') != std::string::npos)
        return std::nullopt;
    return out;
}

} // namespace

std::optional<FormBody> FormBody::parse(std::string_view body)
{
    FormBody form;
    size_t start = 0;
    // A body that ends in "&" gets one more round with start at its size; the pair is then empty
    // and skipped, as for an empty body.
    while (start <= body.size()) {
        const size_t end = std::min(body.find('&', start), body.size());
        const std::string_view pair = body.substr(start, end - start);
        start = end + 1;
        if (pair.empty())
            continue;
        // "a=b=c" gives the key "a" and the value "b=c"; "a" alone gives an empty value.
        const size_t eq = pair.find('=');
        std::optional<std::string> key = decode(pair.substr(0, eq));
        std::optional<std::string> value =
            eq == std::string_view::npos ? std::optional<std::string>("") : decode(pair.substr(eq + 1));
        if (!key || !value)
            return std::nullopt;
        form.fields_.emplace_back(std::move(*key), std::move(*value));
    }
    return form;
}

std::string FormBody::value(std::string_view key) const
{
    return std::string(view(key));
}

std::string_view FormBody::view(std::string_view key) const
{
    // The view points into the stored field, so it must not outlive this form.
    for (const auto& [name, value] : fields_)
        if (name == key)
            return value;
    return {};
}

bool FormBody::contains(std::string_view key) const
{
    return std::any_of(fields_.begin(), fields_.end(), [&](const Field& field) { return field.first == key; });
}

} // namespace refserver
