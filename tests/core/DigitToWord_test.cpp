/*
 * Checks how DigitToWord spells a number text in Persian words, from whole numbers through
 * fractions and signs to the messages returned for bad input. Errors come back as ordinary text,
 * so a caller cannot tell them from a spelled number by type.
 */
#include <gtest/gtest.h>

#include "core/DigitToWord.h"

TEST(DigitToWord, SpellsWholeNumbers)
{
    // A lone thousand is spelled without "one", but a million keeps it, and groups of zeros are
    // skipped. The last row has 15 digits, the longest length accepted.
    const std::pair<const char*, const char*> cases[] = {
        {"0", "صفر"},
        {"000", "صفر"},
        {"7", "هفت"},
        {"20", "بیست"},
        {"25", "بیست و پنج"},
        {"100", "صد"},
        {"105", "صد و پنج"},
        {"120", "صد و بیست"},
        {"999", "نهصد و نود و نه"},
        {"1000", "هزار"},
        {"1500", "هزار و پانصد"},
        {"2000", "دو هزار"},
        {"21000", "بیست و یک هزار"},
        {"1001000", "یک میلیون و هزار"},
        {"1,001,000", "یک میلیون و هزار"},
        {"1000000000005", "یک تریلیون و پنج"},
        {"999999999999999",
         "نهصد و نود و نه تریلیون و نهصد و نود و نه میلیارد و نهصد و نود و نه میلیون و نهصد و نود و نه هزار و نهصد و نود و نه"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(DigitToWord::toWord(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

TEST(DigitToWord, FractionsKeepTheirPlaceValue)
{
    // Zeros leading the fraction are spoken, so 12.05 and 12.5 differ, and 12.50 reads as fifty.
    // Anything after a second point is ignored.
    const std::pair<const char*, const char*> cases[] = {
        {"0.5", "صفر ممیز پنج"},
        {"12.5", "دوازده ممیز پنج"},
        {"12.05", "دوازده ممیز صفر پنج"},
        {"12.50", "دوازده ممیز پنجاه"},
        {"12.", "دوازده"},
        {"3.25.7", "سه ممیز بیست و پنج"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(DigitToWord::toWord(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
    EXPECT_NE(DigitToWord::toWord("12.05"), DigitToWord::toWord("12.5"));
}

TEST(DigitToWord, NegativeKeepsItsSign)
{
    // Both minus characters are accepted and written as one; zero loses its sign, but -0.5 keeps
    // it.
    const std::pair<const char*, const char*> cases[] = {
        {"−1500", "− هزار و پانصد"},
        {"-1500", "− هزار و پانصد"},
        {"-0.5", "− صفر ممیز پنج"},
        {"-0", "صفر"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(DigitToWord::toWord(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

TEST(DigitToWord, BadInputGivesFixedMessages)
{
    const QString badFormat = QStringLiteral("فرمت ورودی اشتباه است.");
    const QString tooLong = QStringLiteral("طول عدد باید کمتر از 16 رقم باشد.");
    EXPECT_EQ(DigitToWord::toWord(""), QString());
    EXPECT_EQ(DigitToWord::toWord("."), badFormat);
    EXPECT_EQ(DigitToWord::toWord("abc"), badFormat);
    EXPECT_EQ(DigitToWord::toWord(".5"), badFormat);
    EXPECT_EQ(DigitToWord::toWord("1234567890123456"), tooLong);
    // Twelve digits and four commas make 16 characters, so the limit applies before commas are
    // removed.
    EXPECT_EQ(DigitToWord::toWord("1,234,567,890,12"), tooLong); // commas count
    // Only Latin digits are kept; the Persian ۳ is dropped, not converted.
    EXPECT_EQ(DigitToWord::safeParseInt(QStringLiteral("a1-2۳.4")), QStringLiteral("124"));
}
