/*
 * Pins the order that comparePersianSmart gives to text, first pair by pair through the sign of
 * its result, then as the predicate of a sort. The pairs cover folded letters, ignored spaces and
 * digits that rank after letters.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>

#include "core/FarsiUtils.h"

TEST(FarsiUtils, ComparesByPersianAlphabet)
{
    const std::tuple<const char*, const char*, int> cases[] = {
        {"گل", "لب", -1},
        {"لب", "گل", 1},
        {"چای", "حلوا", -1},
        {"پسته", "تخمه", -1},
        {"ژاله", "سارا", -1},
        {"علی", "علي", 0},       // Arabic yeh folded
        {"كتاب", "کتاب", 0},     // Arabic kaf folded
        {"علی رضا", "علیرضا", 0}, // white space ignored
        {"آب", "اب", 0},
        {"علی", "علیرضا", -1},
        {"10", "9", -1},          // digit by digit
        {"zebra", "الف", 1},      // Latin after the alphabet
        {"1", "ی", 1},
        {"Abc", "abc", 0},
        {"", "", 0},
        {"", "ا", -1},
    };
    for (const auto& [a, b, sign] : cases) {
        const int r = FarsiUtils::comparePersianSmart(QString::fromUtf8(a), QString::fromUtf8(b));
        // (r > 0) - (r < 0) reduces a result of whatever size to its sign: 7 gives 1 - 0 = 1, and
        // -3 gives 0 - 1 = -1.
        EXPECT_EQ((r > 0) - (r < 0), sign) << a << " vs " << b;
    }
}

TEST(FarsiUtils, SortsAListAsAPersianReaderExpects)
{
    QStringList names{QStringLiteral("حلوا"), QStringLiteral("apple"), QStringLiteral("چای"), QStringLiteral("۹"),
                      QStringLiteral("ببر"), QStringLiteral("آرش")};
    // The six names begin with different characters.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return FarsiUtils::comparePersianSmart(a, b) < 0;
    });
    EXPECT_EQ(names, QStringList({QStringLiteral("آرش"), QStringLiteral("ببر"), QStringLiteral("چای"),
                                  QStringLiteral("حلوا"), QStringLiteral("apple"), QStringLiteral("۹")}));
}
