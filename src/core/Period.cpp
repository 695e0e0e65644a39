/*
 * Turns a period choice into inclusive day bounds, counted back from today for the presets or
 * parsed from the typed dates for option 4.
 */
#include "core/Period.h"

#include "core/MyDate.h"

const QStringList& Period::labels()
{
    static const QStringList labels{QStringLiteral("همه"), QStringLiteral("امروز"), QStringLiteral("هفته پیش"),
                                    QStringLiteral("ماه پیش"), QStringLiteral("بازه زمانی")};
    return labels;
}

Period Period::of(int option)
{
    Period period{.option = option};
    if (option < 1 || option > 3)
        return period;
    // Indexed by option, slot 0 being filler; option 2 steps back 6 days, so with today it spans
    // 7.
    static constexpr int kDaysBack[] = {0, 0, 6, 29};
    period.toText = MyDate::currentDate();
    period.fromText = MyDate::dateAddDay(period.toText, -kDaysBack[option]);
    period.to = MyDate::currentDateLong();
    period.from = MyDate::convertDateToLongDate(period.fromText);
    return period;
}

std::optional<Period> Period::between(const QString& fromText, const QString& toText)
{
    const qint64 from = MyDate::convertDateToLongDate(fromText);
    const qint64 to = MyDate::convertDateToLongDate(toText);
    // Equal days pass, as a one-day period.
    if (to < from)
        return std::nullopt;
    return Period{.option = 4, .from = from, .to = to};
}
