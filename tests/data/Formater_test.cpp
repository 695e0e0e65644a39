/*
 * Pins the text that Formater makes of amounts: grouping by three, rounding, dropped trailing
 * zeros, signs, Persian or Latin digits, and markup. The digit style comes from the showFaNum
 * preference and the default number of places from G::minDecimal(), unless the caller passes
 * options or a style read beforehand. One test rebuilds the expected text by a slower route and
 * compares it with the formatter over many values.
 */
#include <gtest/gtest.h>

#include "core/Common.h"

#include "core/ExactDecimal.h"

#include "data/G.h"
#include "core/prefs/MyPreferences.h"
#include "support/TempHome.h"
#include "data/Formater.h"
#include "core/Test.h"

#include <limits>

namespace {

// Each test gets a fresh device store; digit style is Latin unless a test picks Persian.
class FormaterTest : public TempHome {
protected:
    // Goes through the stored preference, so a FormaterStyle read before the call keeps its former
    // digits.
    void persianDigits(bool on) { MyPreferences::setString("showFaNum", on ? "1" : "0"); }
};

} // namespace

TEST_F(FormaterTest, LatinTable)
{
    struct Case {
        double x;
        int places;
        const char* text;
    };
    // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. Rounding works on the
    // shortest decimal text: the double nearest 1.005 lies slightly below it, yet gives 1.01. A
    // result that rounds to zero loses its sign, as -0.001 does, and a negative number of places
    // counts as none.
    const Case cases[] = {
        {1234.5, 2, "1,234.5"},
        {1234.567, 2, "1,234.57"},
        {0.005, 2, "0.01"},
        {0.5, 2, "0.5"},
        {-0.5, 2, "-0.5"},
        {0, 2, "0"},
        {-0.0, 2, "0"},
        {-0.001, 2, "0"},
        {1e6, 2, "1,000,000"},
        {-1234567.891, 2, "-1,234,567.89"},
        {100, 2, "100"},
        {999.999, 2, "1,000"},
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {1.25, -3, "1"},
        {1.005, 2, "1.01"},
        {0.1 + 0.2, 20, "0.30000000000000004"},  // shortest text of the double, not its binary tail
        {1e21, 2, "1,000,000,000,000,000,000,000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Formater::formater(c.x, {.decimal_count = c.places}).toStdString(), c.text) << c.x;
}

TEST_F(FormaterTest, DefaultsToTheAccountsDecimalPlaces)
{
    EXPECT_EQ(Formater::formater(1.23456), Formater::formater(1.23456, {.decimal_count = G::minDecimal()}));
}

TEST_F(FormaterTest, AStyleReadOnceFormatsAsEachCallWould)
{
    for (const bool persian : {false, true}) {
        persianDigits(persian);
        // The style is read after the preference is set, because it holds a copy of the digit
        // choice and the places for the calls that follow.
        const FormaterStyle style = Formater::style();
        EXPECT_EQ(style.persian, persian);
        EXPECT_EQ(style.places, G::minDecimal());
        for (const double x : {0.0, -1500.0, 1234.567, 1e9 + 0.5})
            EXPECT_EQ(Formater::formater(x, style), Formater::formater(x)) << x << " persian " << persian;
    }
}

// The amount written in one pass reads as the grouping of the exact decimal's text, then its
// Persian digits, did: signs, every group length, decimals cut and kept.
TEST_F(FormaterTest, OnePassWritingMatchesGroupingThenDigits)
{
    // Takes the exact decimal apart and groups only its whole part. With two places, -9876543.21
    // has its point at index 8, so mid(1, 7) gives 9876543, which is grouped to 9,876,543 before
    // .21 and the sign are put back.
    const auto grouped = [](double x, const FormaterStyle& style) {
        const QString plain = QString::fromStdString(ExactDecimal::fromDouble(x).toFixed(style.places));
        const bool negative = plain.startsWith(u'-');
        const qsizetype point = plain.indexOf(u'.');
        // Without a point the length is -1, which makes mid() take the rest of the text.
        QString text = Formater::groupByThree(plain.mid(negative ? 1 : 0, point < 0 ? -1 : point - (negative ? 1 : 0)),
                                              style.persian ? QChar(0x066C) : QChar(u','));
        if (point >= 0)
            text += (style.persian ? QChar(0x066B) : QChar(u'.')) + plain.mid(point + 1);
        if (style.persian)
            text = Common::enToFa(text);
        if (!negative)
            return text;
        // The Persian form puts a left-to-right mark before a true minus sign, so the sign stays
        // on the left of the number inside right-to-left text.
        return (style.persian ? QStringLiteral("\u200E\u2212") : QStringLiteral("-")) + text;
    };
    for (const bool persian : {false, true}) {
        for (const int places : {0, 2, 3}) {
            const FormaterStyle style{.places = places, .persian = persian};
            // The values include 1e20, which is beyond the range of qint64, and 1e-7, which
            // vanishes at every number of places tried.
            for (double x : {0.0, -0.0, 0.5, -0.004, 7.0, 12.25, 999.999, 1000.0, -1000.0, 123456.789, -9876543.21, 1e15 + 2,
                             4503599627370497.0, 1e20, 1e-7, -2.5e-3})
                EXPECT_EQ(Formater::formater(x, style), grouped(x, style)) << x << ' ' << places << ' ' << persian;
        }
    }
}

TEST_F(FormaterTest, PersianDigitsWhenChosen)
{
    persianDigits(true);
    EXPECT_EQ(Formater::formater(1234.5, {.decimal_count = 2}), QStringLiteral("۱٬۲۳۴٫۵"));
    EXPECT_EQ(Formater::formater(-1500, {.decimal_count = 2}), QStringLiteral("\u200E\u2212۱٬۵۰۰"));
    // alwaysEn wins over the preference, for text that must keep Latin digits.
    EXPECT_EQ(Formater::formater(1234.5, {.alwaysEn = true, .decimal_count = 2}), "1,234.5");
    EXPECT_EQ(Formater::formater_int(-1234567), QStringLiteral("\u200E\u2212۱٬۲۳۴٬۵۶۷"));
    // The Persian form reads back through the tolerant reader.
    EXPECT_EQ(::Test::tDouble(Formater::formater(-9876.25, {.decimal_count = 2})), -9876.25);

    // Only "1" selects Persian digits; any other stored text leaves them Latin.
    for (const char* other : {"0", "2", "yes", ""}) {
        MyPreferences::setString("showFaNum", other);
        EXPECT_EQ(Formater::formater(1234.5, {.decimal_count = 2}), "1,234.5") << other;
    }
}

TEST_F(FormaterTest, IntsSignsAndMarkup)
{
    EXPECT_EQ(Formater::formater_int(0), "0");
    EXPECT_EQ(Formater::formater_int(999), "999");
    EXPECT_EQ(Formater::formater_int(-1000).toStdString(), "-1,000");
    // The magnitude of the lowest qint64 does not fit in a qint64, so the sign cannot be split off
    // by plain negation.
    EXPECT_EQ(Formater::formater_int(std::numeric_limits<qint64>::min()).toStdString(), "-9,223,372,036,854,775,808");
    EXPECT_EQ(::Test::tDouble(Formater::formater_int(-1000)), -1000);

    // The closing tag has two slashes, and these marks are part of the returned text.
    EXPECT_EQ(Formater::formaterBold(1234.567, {.decimal_count = 1}), "<bold>1,234.6<//bold>");
    EXPECT_EQ(Formater::generatePriceNoMinuse(-1500), Formater::generatePriceNoMinuse(1500));
    EXPECT_EQ(Formater::generatePriceNoMinuse(-0.0), "0");
    // The red colour stands in for the minus sign, which is left out of the text.
    EXPECT_EQ(Formater::redIfMinus(-1500), "<red>1,500<//red>");
    EXPECT_EQ(Formater::redIfMinus(1500), "1,500");
    EXPECT_EQ(Formater::redIfMinus(0), "0");
}

TEST_F(FormaterTest, NonFiniteShowsAsZero)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const double x : {nan, inf, -inf}) {
        EXPECT_EQ(Formater::formater(x), "0");
        EXPECT_EQ(Formater::generatePriceNoMinuse(x), "0");
    }
    EXPECT_EQ(Formater::redIfMinus(nan), "0");
    // The colour follows the raw value, not the zero shown: -inf is below zero and turns red,
    // while NaN compares as not below zero and stays plain.
    EXPECT_EQ(Formater::redIfMinus(-inf), "<red>0<//red>");
}
