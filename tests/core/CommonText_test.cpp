/*
 * Runs the text helpers of Common and Test over tables of inputs and compares the whole result,
 * mostly with Persian and Arabic text. One test fixes the shared Clock so that ages come out the
 * same on each run, and has to reset it at the end. The last test needs no table of answers: it
 * rebuilds two helpers as slow chains of replacements and compares them over the whole 16-bit
 * range.
 */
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
    // Dots are replaced too, so an extension does not survive. A reserved device name gets a
    // trailing underscore in either letter case, but only when it is the whole name: CON becomes
    // CON_, while CON.pdf has already turned into CON_pdf and needs no more. An empty name becomes
    // a single underscore, so the result is not empty.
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
    // The two helpers cover different sets: findIllegalChars passes over < and }, which
    // clearString below removes.
    EXPECT_EQ(Common::findIllegalChars(QStringLiteral("a<b;c")), QStringLiteral(";"));
    EXPECT_EQ(Common::findIllegalChars(QStringLiteral("x}y\"")), QStringLiteral("\""));
    EXPECT_EQ(Common::findIllegalChars(QStringLiteral("متن سالم")), QString());
    EXPECT_EQ(Common::clearString(QStringLiteral("a\"b'c|d\\e;f<g>h{i}j")), QStringLiteral("abcdefghij"));
}

TEST(CommonText, CardNumberLuhnCheck)
{
    // For the first number, doubling each second digit from the left and adding the digits of each
    // result gives 110, a multiple of 10. Ending in 4 gives 111 and fails. Separators and Persian
    // digits must not change the outcome, and an empty text counts as valid.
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
    // Empty passes here, so a required name needs its own check. The trailing newline is listed
    // because a pattern ending in $ can match just before one.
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
    // Months count as 30 days and years as 365: 359 days is 11 months, 362 is 12, and 400 is 1
    // year. A time in the future reads as a moment ago. For the lowest qint64, checked after the
    // table, the difference does not fit 64 bits; the expected years are the largest qint64
    // divided by the milliseconds of 365 days.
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
    // The fixed time is shared by the whole process and would leak into later tests.
    Clock::reset();
}

TEST(CommonText, ReplaceLastRemovesTheLastOccurrence)
{
    EXPECT_EQ(::Test::replace_last(QStringLiteral("a - b - c - "), QStringLiteral(" - ")), QStringLiteral("a - b - c"));
    EXPECT_EQ(::Test::replace_last(QStringLiteral("1،2،3،"), QStringLiteral("،")), QStringLiteral("1،2،3"));
    EXPECT_EQ(::Test::replace_last(QStringLiteral("abc"), QStringLiteral("x")), QStringLiteral("abc"));
    // An empty search text must leave the input as it is.
    EXPECT_EQ(::Test::replace_last(QStringLiteral("abc"), QString()), QStringLiteral("abc"));
}

// faToEn and normalizeFull, each one pass over the text, equal the replacements made one after
// another as they were, for every UTF-16 unit alone and among others; neither makes a null text
// it did not make before.
TEST(CommonText, OnePassFormsEqualTheReplacementsOneAfterAnother)
{
    const auto latinStepByStep = [](const QString& text) {
        // The whole text is compared before anything is stripped, so " null " with its spaces
        // stays a text.
        QString s = text == QStringLiteral("null") ? QString() : text;
        s.remove(QChar(0x200C)).remove(QChar(0x200F)).remove(QChar(0x200E)).remove(QChar(0x2066)).remove(QChar(0x2069));
        for (QChar& c : s) {
            if (c.unicode() >= 0x06F0 && c.unicode() <= 0x06F9)
                c = QChar(u'0' + (c.unicode() - 0x06F0));
            else if (c.unicode() >= 0x0660 && c.unicode() <= 0x0669)
                c = QChar(u'0' + (c.unicode() - 0x0660));
        }
        s.replace(QChar(0x2212), u'-').replace(QChar(0x2013), u'-').replace(QChar(0x2014), u'-');
        s.replace(QChar(0x066B), u'.').replace(QChar(0x066C), u',').replace(QChar(0x060C), u',');
        return s;
    };
    const auto normalStepByStep = [](const QString& text) {
        QString s = text;
        for (const char16_t c : {u'\u064A', u'\u0649', u'\u0626'})
            s.replace(QChar(c), QChar(u'\u06CC'));
        for (const char16_t c : {u'\u0643', u'\uFED9', u'\uFEDB'})
            s.replace(QChar(c), QChar(u'\u06A9'));
        s.replace(QChar(u'\u0624'), QChar(u'\u0648'));
        for (const char16_t c : {u'\u0625', u'\u0623', u'\u0622'})
            s.replace(QChar(c), QChar(u'\u0627'));
        return s.trimmed();
    };
    QString every;
    // The counter is wider than 16 bits because a char16_t would wrap to 0 after 0xFFFF and the
    // loop would not end.
    for (char32_t c = 0; c <= 0xFFFF; ++c)
        every.append(QChar(char16_t(c)));
    QStringList texts{QString(), QStringLiteral(""), QStringLiteral("null"), QStringLiteral(" null "),
                      QStringLiteral("  علي ۱۲٫۵ \u200c٣٬٤ \u2066\u2212۱\u2069 آ  "), every};
    // The second form puts the unit between a letter and a Persian digit with a space after it, so
    // trimming and digit conversion happen around it.
    for (qsizetype c = 0; c < every.size(); ++c)
        texts << every.mid(c, 1) << QStringLiteral("a") + every.at(c) + QStringLiteral("۱ ");
    for (const QString& text : std::as_const(texts)) {
        const QString latin = Common::faToEn(text);
        const QString normal = Common::normalizeFull(text);
        ASSERT_EQ(latin, latinStepByStep(text)) << text.size() << " " << (text.isEmpty() ? 0 : int(text.front().unicode()));
        // QString compares null and empty as equal, so nullness needs a check of its own.
        ASSERT_EQ(latin.isNull(), latinStepByStep(text).isNull()) << text.size();
        ASSERT_EQ(normal, normalStepByStep(text)) << text.size() << " " << (text.isEmpty() ? 0 : int(text.front().unicode()));
        ASSERT_EQ(normal.isNull(), normalStepByStep(text).isNull()) << text.size();
    }
}
