#include <gtest/gtest.h>

#include <limits>

#include "core/Clock.h"
#include "core/Common.h"
#include "core/Test.h"

TEST(CommonText, NormalizeFullMakesArabicFormsPersian)
{
    EXPECT_EQ(Common::normalizeFull(QStringLiteral("  علي كريمى ئ ك ﻙ ﻛ ؤ إ أ آ ")),
              QStringLiteral("علی کریمی ی ک ک ک و ا ا ا"));
}

TEST(CommonText, ValidateFileNameReplacesEveryUnsafeCharacter)
{
    const std::pair<const char*, const char*> cases[] = {
        {"گزارش فروش 1402.01", "گزارش_فروش_1402_01"},
        {"..", "__"},
        {"../../etc/passwd", "______etc_passwd"},
        {"a\\b/c:d*e?f\"g<h>i|j[k]l'm", "a_b_c_d_e_f_g_h_i_j_k_l_m"},
        {"a\tb\nc", "a_b_c"},
        {"CON", "CON_"},
        {"lpt1", "lpt1_"},
        {"CON.pdf", "CON_pdf"},
        {"CONSOLE", "CONSOLE"},
        {"", "_"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(Common::validateFileName(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

TEST(CommonText, IllegalCharactersInTheirOrder)
{
    EXPECT_EQ(Common::findIllegalChars(QStringLiteral("a<b;c")), QStringLiteral(";"));
    EXPECT_EQ(Common::findIllegalChars(QStringLiteral("x}y\"")), QStringLiteral("\""));
    EXPECT_EQ(Common::findIllegalChars(QStringLiteral("متن سالم")), QString());
    EXPECT_EQ(Common::clearString(QStringLiteral("a\"b'c|d\\e;f<g>h{i}j")), QStringLiteral("abcdefghij"));
}

TEST(CommonText, CardNumberLuhnCheck)
{
    const std::pair<const char*, bool> cases[] = {
        {"6037997599999993", true},
        {"6037-9975-9999-9993", true},
        {"6037 9975 9999 9993", true},
        {"۶۰۳۷۹۹۷۵۹۹۹۹۹۹۹۳", true},
        {"6037997599999994", false},
        {"6037997599989993", false},
        {"۶۰۳۷۹۹۷۵۹۹۹۹۹۹۹۴", false},
        {"", true},
    };
    for (const auto& [in, valid] : cases)
        EXPECT_EQ(Common::isCardNumValid(QString::fromUtf8(in)), valid) << in;
}

TEST(CommonText, UserNameTakesLatinLettersDigitsAndUnderscore)
{
    const std::pair<const char*, bool> cases[] = {
        {"shop_12", true}, {"", true},       {"ali reza", false}, {"ali-reza", false}, {"علی", false},
        {"..", false},     {"a/b", false},  {"a\\b", false},      {"é", false},        {"ab\n", false},
    };
    for (const auto& [in, valid] : cases)
        EXPECT_EQ(Common::isUserNameValid(QString::fromUtf8(in)), valid) << in;
}

TEST(CommonText, TimeDifferentInPersian)
{
    const qint64 now = 1700000000000;
    Clock::setMilli(now);
    const qint64 minute = 60000, hour = 60 * minute, day = 24 * hour;
    const std::pair<qint64, const char*> cases[] = {
        {59 * 1000, "چند لحظه پیش"},
        {-5 * minute, "چند لحظه پیش"},
        {5 * minute, "5 دقیقه پیش"},
        {61 * minute, "1 ساعت پیش"},
        {23 * hour, "23 ساعت پیش"},
        {36 * hour, "دیروز"},
        {3 * day, "3 روز پیش"},
        {45 * day, "1 ماه پیش"},
        {359 * day, "11 ماه پیش"},
        {362 * day, "12 ماه پیش"},
        {400 * day, "1 سال پیش"},
    };
    for (const auto& [ago, text] : cases)
        EXPECT_EQ(Common::timeDifferent(now - ago), QString::fromUtf8(text)) << ago;
    // The lowest time a stored text can read as is the longest ago, not a moment ago.
    EXPECT_EQ(Common::timeDifferent(std::numeric_limits<qint64>::min()), QStringLiteral("292471208 سال پیش"));
    Clock::reset();
}

TEST(CommonText, ReplaceLastRemovesTheLastOccurrence)
{
    EXPECT_EQ(::Test::replace_last(QStringLiteral("a - b - c - "), QStringLiteral(" - ")), QStringLiteral("a - b - c"));
    EXPECT_EQ(::Test::replace_last(QStringLiteral("1،2،3،"), QStringLiteral("،")), QStringLiteral("1،2،3"));
    EXPECT_EQ(::Test::replace_last(QStringLiteral("abc"), QStringLiteral("x")), QStringLiteral("abc"));
    EXPECT_EQ(::Test::replace_last(QStringLiteral("abc"), QString()), QStringLiteral("abc"));
}
