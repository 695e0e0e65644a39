/*
 * Builds the label-and-value texts of report rows and joins them into strings on request. The
 * factories put one alternative into value_, and text() finds out which one is held and formats
 * it, so a change of currency between the two shows in the result. Date-times take the number form
 * only when it can reproduce the stored text exactly.
 */
#include "data/report/ReportText.h"

#include <mutex>
#include <set>
#include <string_view>

#include "core/StoredDateTime.h"
#include "data/Formater.h"
#include "data/G.h"

namespace {

// The least number of fourteen digits: a four-digit year.
constexpr qint64 kLeastDateTime = 10'000'000'000'000;

} // namespace

ReportText ReportText::money(const char16_t* label, double amount)
{
    ReportText text;
    text.label_ = label;
    text.value_ = amount;
    return text;
}

ReportText ReportText::dateTime(const char16_t* label, QString stored, qint64 digits)
{
    // Only fourteen-digit numbers pass: 14030110100000 does, while a bare date such as 14030110 is
    // too small and stays a string. The comparison below then makes sure that text() will give
    // back the very characters stored.
    if (digits >= kLeastDateTime && digits < kLeastDateTime * 10) {
        const StoredDateTime::Chars usual = StoredDateTime::textOf(digits);
        if (stored == QLatin1StringView(usual.data(), qsizetype(usual.size()))) {
            ReportText text;
            text.label_ = label;
            text.value_ = DateTime{digits};
            return text;
        }
    }
    return {label, std::move(stored)};
}

ReportText ReportText::dateTime(const char16_t* label, QString stored)
{
    // The digits are taken before `stored` is moved from. Text that cannot be read gives 0, which
    // fails the range test of the other overload and so is kept as it is.
    const qint64 digits =
        StoredDateTime::digitsOf(std::u16string_view(QStringView(stored).utf16(), size_t(stored.size()))).value_or(0);
    return dateTime(label, std::move(stored), digits);
}

// Only the address in `unit` is kept and text() dereferences it, so it must not be null and must
// outlive the row.
ReportText ReportText::priceAndCount(double price, double count, const QString* unit)
{
    ReportText text;
    text.label_ = u"قیمت: ";
    text.value_ = PriceAndCount{.price = price, .count = count, .unit = unit};
    return text;
}

const QString* ReportText::lasting(const QString& text)
{
    // A set's elements stay where they were put; a list pass may run on a worker.
    static std::mutex guard;
    static std::set<QString> texts;
    const std::lock_guard lock(guard);
    // For a text already in the set, insert() returns the existing element, so equal texts share
    // one address.
    return &*texts.insert(text).first;
}

QString ReportText::text() const
{
    const QString label = label_ ? QStringView(label_).toString() : QString();
    if (const auto* amount = std::get_if<double>(&value_))
        return label + Formater::formater(*amount) + u' ' + G::currency();
    if (const auto* when = std::get_if<DateTime>(&value_)) {
        const StoredDateTime::Chars chars = StoredDateTime::textOf(when->digits);
        return label + QLatin1StringView(chars.data(), qsizetype(chars.size()));
    }
    if (const auto* line = std::get_if<PriceAndCount>(&value_))
        return label + Formater::formater(line->price) + u' ' + G::currency() + QStringLiteral("  |  تعداد: ")
            + Formater::formater(line->count) + u' ' + *line->unit;
    // The other three alternatives have returned by now, so this get cannot throw.
    return label + std::get<QString>(value_);
}

bool ReportText::isEmpty() const
{
    // An amount, date-time or price line counts as content even when its number is 0; only the
    // string form can be empty.
    const auto* value = std::get_if<QString>(&value_);
    return (!label_ || *label_ == u'\0') && value && value->isEmpty();
}
