#pragma once

#include <QtGlobal>

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

// A plain decimal of at most 15 digits, the usual stored amount: an optional leading minus,
// digits, and a point only with digits after it. Its digits as one whole number and the power
// of ten of its places are both exact doubles, so their one division rounds as reading the
// text does.
struct ShortDecimal {
    static constexpr size_t kMostDigits = 15;
    // 10^0 … 10^18, every power of ten a qint64 holds.
    static constexpr std::array<qint64, 19> kPowers = [] {
        std::array<qint64, 19> powers{};
        powers[0] = 1;
        for (size_t i = 1; i < powers.size(); ++i)
            powers[i] = powers[i - 1] * 10;
        return powers;
    }();

    std::uint64_t digits = 0;
    int places = 0;
    bool negative = false;

    // `text` as a short decimal; nothing for any other text, the empty one included.
    static constexpr std::optional<ShortDecimal> read(std::string_view text) { return readUpTo(text, kMostDigits); }
    // Whether `text` has a short decimal's form, whatever the number of its digits.
    static constexpr bool hasForm(std::string_view text)
    {
        return readUpTo(text, std::numeric_limits<size_t>::max()).has_value();
    }

    // The digits with their sign, as a whole number of 10^-places.
    qint64 count() const { return negative ? -qint64(digits) : qint64(digits); }
    // The nearest double; "-0" is -0.0.
    double value() const
    {
        const double magnitude = double(digits) / double(kPowers[size_t(places)]);
        return negative ? -magnitude : magnitude;
    }

private:
    // Past kMostDigits the digits wrap: only the form is then told.
    static constexpr std::optional<ShortDecimal> readUpTo(std::string_view text, size_t mostDigits)
    {
        const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
        ShortDecimal read{.negative = !text.empty() && text.front() == '-'};
        size_t i = read.negative ? 1 : 0;
        size_t whole = 0;
        for (; i < text.size() && isDigit(text[i]); ++i, ++whole)
            read.digits = read.digits * 10 + unsigned(text[i] - '0');
        if (i < text.size() && text[i] == '.') {
            for (++i; i < text.size() && isDigit(text[i]); ++i, ++read.places)
                read.digits = read.digits * 10 + unsigned(text[i] - '0');
            if (read.places == 0)
                return std::nullopt;
        }
        if (whole == 0 || i != text.size() || whole + size_t(read.places) > mostDigits)
            return std::nullopt;
        return read;
    }
};
