/*
 * Turns a period choice into millisecond and date-number bounds, with a label for some choices.
 * Chosen days are checked by Period::between first, and only that path can return nothing.
 */
#include "data/report/ReportTime.h"

#include "core/MyDate.h"
#include "core/Period.h"

namespace {

constexpr qint64 kDayMilli = 86'400'000;

} // namespace

std::optional<ReportTime> ReportTime::of(int option, const QString& fromText, const QString& toText)
{
    if (option == 4) {
        const std::optional<Period> days = Period::between(fromText, toText);
        if (!days)
            return std::nullopt;
        // The added day makes the last day count: with equal from and to dates the bounds lie
        // 86,400,000 ms apart, not zero.
        return ReportTime{.period = {.fromMilli = MyDate::convertDateToMilli(fromText),
                                     .toMilli = MyDate::convertDateToMilli(toText) + kDayMilli,
                                     .fromDate = days->from,
                                     .toDate = days->to}};
    }
    const Period days = Period::of(option);
    // No end date means no bounds, so the default ReportTime is returned rather than nullopt.
    if (days.toText.isEmpty())
        return ReportTime{};
    ReportTime time{.period = {.fromMilli = MyDate::convertDateToMilli(days.fromText),
                               .toMilli = MyDate::convertDateToMilli(days.toText) + kDayMilli,
                               .fromDate = days.from,
                               .toDate = days.to}};
    if (option != 1)
        time.label = days.fromText + QStringLiteral(" تا ") + days.toText;
    return time;
}
