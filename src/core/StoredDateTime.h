#pragma once

#include <QtGlobal>

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

// The form every document's date-time is stored in, "yyyy/MM/dd - HH:mm:ss", and its fourteen
// digits as one number (yyyyMMddHHmmss): the key lists and statements order by, from which
// the text is made again when shown.
struct StoredDateTime {
    // '0' stands for a digit.
    static constexpr std::string_view kForm = "0000/00/00 - 00:00:00";
    using Chars = std::array<char, kForm.size()>;

    // The digits of a text in the form, UTF-8 or UTF-16; nothing for any other text.
    template <typename Char>
    static constexpr std::optional<qint64> digitsOf(std::basic_string_view<Char> text)
    {
        if (text.size() != kForm.size())
            return std::nullopt;
        qint64 digits = 0;
        for (size_t i = 0; i < kForm.size(); ++i) {
            const Char c = text[i];
            if (kForm[i] != '0') {
                if (c != Char(kForm[i]))
                    return std::nullopt;
            } else if (c < '0' || c > '9') {
                return std::nullopt;
            } else {
                digits = digits * 10 + (c - '0');
            }
        }
        return digits;
    }

    // The text in the form of `digits`, from the last digit backwards.
    static constexpr Chars textOf(qint64 digits)
    {
        Chars chars{};
        for (size_t at = chars.size(); at-- > 0;) {
            chars[at] = kForm[at];
            if (kForm[at] == '0') {
                chars[at] = char('0' + digits % 10);
                digits /= 10;
            }
        }
        return chars;
    }
};
