#include <gtest/gtest.h>

#include "core/Period.h"

// The range the lists, reports and pickers narrow by: both days inclusive, refused only
// when its end comes before its start.
TEST(PeriodTest, BetweenTwoTypedDays)
{
    struct Case {
        const char* from;
        const char* to;
        bool refused;
        qint64 expectedFrom;
        qint64 expectedTo;
    };
    const QList<Case> cases = {
        {"1402/05/01", "1402/05/09", false, 14020501, 14020509},
        {"1402/05/09", "1402/05/09", false, 14020509, 14020509},
        {"1402/05/10", "1402/05/09", true, 0, 0},
        {"1401/12/29", "1402/01/01", false, 14011229, 14020101},
        {"۱۴۰۲/۰۵/۰۱", "۱۴۰۲/۰۵/۰۹", false, 14020501, 14020509},
        {"", "", false, 0, 0},
        {"", "1402/05/09", false, 0, 14020509},
        // An end not typed yet is 0, before any start.
        {"1402/05/01", "", true, 0, 0},
    };
    for (const Case& c : cases) {
        const std::optional<Period> period = Period::between(QString::fromUtf8(c.from), QString::fromUtf8(c.to));
        ASSERT_EQ(!period.has_value(), c.refused) << c.from << " " << c.to;
        if (!period)
            continue;
        EXPECT_EQ(period->option, 4) << c.from;
        EXPECT_EQ(period->from, c.expectedFrom) << c.from;
        EXPECT_EQ(period->to, c.expectedTo) << c.to;
    }
}
