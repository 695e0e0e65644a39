/*
 * Pins down how stored and typed texts become numbers, how digits change between Persian and
 * Latin, how exact sums, products and quotients come out, and how markup spans are added. Most
 * tests are tables of input and expected output. Where a fast path exists, its result is compared
 * with a slower reference: the tolerant reader for quick reading, ExactDecimal for running sums
 * and whole products. Those comparisons use the bits of the doubles, since == cannot tell 0 from
 * -0. The random tests use fixed seeds.
 */
#include <bit>

#include <gtest/gtest.h>

#include "core/Common.h"
#include "core/ExactDecimal.h"
#include "core/ExactSum.h"
#include "core/Test.h"

#include <cmath>
#include <limits>
#include <random>

namespace {

// The text is UTF-16 so that direction marks and Persian digits can be written directly; the
// pointer refers to a string literal and owns nothing.
struct ReadCase {
    const char16_t* text;
    double expected;
};

} // namespace

TEST(Readers, TDoubleTable)
{
    // Text that is not wholly a number reads as 0, not as its leading part: "1.2.3" gives 0, not
    // 1.2. NaN, infinity and overflow give 0 as well, so callers get a finite value but cannot
    // tell a bad text from a real zero.
    const ReadCase cases[] = {
        {u"12.5", 12.5},
        {u"۱۲/۵", 12.5},                 // slash as decimal mark
        {u"12٫5", 12.5},                 // Arabic decimal separator
        {u"1,250.75", 1250.75},
        {u"۱۲٬۳۴۵", 12345},
        {u"٣٤٥", 345},                   // Arabic-Indic digits
        {u"  7  ", 7},
        {u"\u200e\u2212۱۵۰۰", -1500},    // the Persian form the formatter writes
        {u"\u2066\u2212۱۵۰۰\u2069", -1500},  // isolated, as texts copied from older screens hold it
        {u"\u2066-1,500\u2069", -1500},
        {u"–3", -3},                     // en dash
        {u"+4", 4},
        {u".5", 0.5},
        {u"5.", 5},
        {u"1e3", 1000},
        {u"2.5E-1", 0.25},
        {u"\"12\"", 12},
        {u"&quot12&quot", 12},
        {u"1e400", 0},                   // overflows: not a finite amount
        {u"", 0},
        {u"null", 0},
        {u"NaN", 0},
        {u"nan", 0},
        {u"Infinity", 0},
        {u"inf", 0},
        {u"0x1A", 0},
        {u"abc", 0},
        {u"1.2.3", 0},
        {u"1e", 0},
        {u"-", 0},
        {u".", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(::Test::tDouble(QString::fromUtf16(c.text)), c.expected) << QString::fromUtf16(c.text).toStdString();
}

TEST(Readers, QuickPathReadsWhatTheTolerantReaderReads)
{
    // Stored forms of every kind: the program's own Latin form (read quickly) and the
    // forms only the clean-up reads; both readers must agree on each, bit for bit.
    const char16_t* const forms[] = {
        u"0", u"-0", u"0.0", u"-0.0", u"7", u"300.0", u"-1500.25", u"0.1", u"0.30000000000000004",
        u"123456789012345678", u"9007199254740993", u"9223372036854775807", u"9223372036854775808.0",
        u"-9223372036854775809", u"1e+21", u"1.5e-07", u"00012.500", u"12.", u".5", u"-.5", u"--5",
        u"1.2.3", u"-", u"", u"۱۲۳", u"۱۲/۵", u"٣٤٥.٥", u"1,250", u"\u200e\u2212۱۵۰۰", u" 7", u"7 ",
        u"1.7976931348623157e308", u"179769313486231570000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000.0",
        u"0.0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000001",
        u"99999999999999999999999999999999999999999999999999999999999999.5",
    };
    for (const char16_t* form : forms) {
        const QString text = QString::fromUtf16(form);
        const double quick = ::Test::tDouble(text);
        const double tolerant = ::Test::tDoubleTolerant(text);
        // Comparing bits also catches a lost sign on "-0", which == would let pass.
        EXPECT_EQ(std::bit_cast<quint64>(quick), std::bit_cast<quint64>(tolerant)) << text.toStdString();
        // tInt is expected to go through the double, so whole numbers past 2^53 carry its
        // rounding: "9007199254740993" becomes 9007199254740992.
        const double whole = std::trunc(tolerant);
        // Casting a double outside the qint64 range is undefined, so both ends are tested before
        // the cast. The text "9223372036854775807" rounds to 2^63 as a double, meets the first
        // bound and gives the maximum. The second bound is strict because -2^63 itself fits.
        const qint64 expectedInt = whole >= 9223372036854775808.0 ? std::numeric_limits<qint64>::max()
            : whole < -9223372036854775808.0                      ? std::numeric_limits<qint64>::min()
                                                                  : qint64(whole);
        EXPECT_EQ(::Test::tInt(text), expectedInt) << text.toStdString();
    }
}

TEST(Readers, TIntTable)
{
    // Fractions are cut toward zero, so 12.9 gives 12 and -12.9 gives -12. Too large a value stops
    // at the end of the range, unlike tDouble, which turns an overflowing text into 0.
    const struct {
        const char16_t* text;
        qint64 expected;
    } cases[] = {
        {u"۱۲٬۳۴۵", 12345},
        {u"12.9", 12},
        {u"-12.9", -12},
        {u"1e3", 1000},
        {u"۷", 7},
        {u"1e30", std::numeric_limits<qint64>::max()},  // stops at the 64-bit end
        {u"abc", 0},
        {u"", 0},
        {u"null", 0},
        {u"n", 0},
        {u"NaN", 0},
        {u",", 0},                         // nothing left after cleaning
    };
    for (const auto& c : cases)
        EXPECT_EQ(::Test::tInt(QString::fromUtf16(c.text)), c.expected)
            << QString::fromUtf16(c.text).toStdString();
    EXPECT_EQ(::Test::tInt("-1e30"), std::numeric_limits<qint64>::min());
}

TEST(Readers, IsDoubleReadsTheTextUncleaned)
{
    for (const char16_t* yes : {u"12.5", u" -3 ", u"1e-3", u".5", u"+7"})
        EXPECT_TRUE(::Test::isDouble(QString::fromUtf16(yes))) << QString::fromUtf16(yes).toStdString();
    // Several of these are texts tDouble does read, such as "12٫5" as 12.5. A false answer here
    // therefore does not mean that tDouble would give 0.
    for (const char16_t* no : {u"", u"null", u"1,250", u"۱۲", u"12٫5", u"NaN", u"Infinity", u"abc", u"0x10"})
        EXPECT_FALSE(::Test::isDouble(QString::fromUtf16(no))) << QString::fromUtf16(no).toStdString();
}

TEST(Readers, IsIntWholeDecimalWithin64Bits)
{
    EXPECT_FALSE(Common::isInt(std::nullopt));
    // Both ends of the 64-bit range pass, and one more than the maximum fails below. A number with
    // a point or an exponent is refused even when its value is whole, as with "1.0" and "1e3".
    for (const char* yes : {"0", "-12", "+5", " 42 ", "9223372036854775807", "-9223372036854775808"})
        EXPECT_TRUE(Common::isInt(QString(yes))) << yes;
    for (const char16_t* no : {u"", u"1.0", u"1e3", u"0x10", u"9223372036854775808", u"۱۲", u"12a", u"null"})
        EXPECT_FALSE(Common::isInt(QString::fromUtf16(no))) << QString::fromUtf16(no).toStdString();
}

TEST(Converters, Table)
{
    // Holding the converter as a function pointer lets one loop run them all; each must keep this
    // exact signature to stay in the table.
    struct Case {
        QString (*op)(const QString&);
        const char16_t* in;
        const char16_t* out;
    };
    // The rows for getOnlyNum show that a Latin point is dropped while the Persian decimal mark
    // turns into one, so "1.5" gives 15 but "۱٫۵" gives 1.5. In getDoubleString both kinds of
    // comma vanish and the slash becomes the point, so the mixed row ends as 12345.6. Only a
    // lowercase "null" becomes empty.
    const Case cases[] = {
        {Common::faToEn, u"۱۲٫۵", u"12.5"},
        {Common::faToEn, u"٣٬٤\u200c5", u"3,45"},
        {Common::faToEn, u"\u200e\u2212۱ — ۲ – ۳، ۴\u200f", u"-1 - 2 - 3, 4"},
        {Common::faToEn, u"\u2066\u2212۱٬۵۰۰\u2069", u"-1,500"},
        {Common::faToEn, u"null", u""},
        {Common::faToEn, u"Null", u"Null"},
        {Common::enToFa, u"1,250.5", u"۱٬۲۵۰.۵"},
        {Common::enToFa, u"-7", u"-۷"},
        {Common::enToFa, u"null", u""},
        {Common::faToEnOnlyNum, u"۱۲٫٣", u"12٫٣"},   // only Persian digits change
        {Common::getOnlyNum, u"۱٫۵", u"1.5"},
        {Common::getOnlyNum, u"1.5", u"15"},
        {Common::getOnlyNum, u"۱۲٬۳۴۵ ریال", u"12,345"},
        {Common::getOnlyNum, u"۱٫۵ and 2.5", u"1525"},  // a typed "." removes every point
        {Common::getDoubleString, u"\u202d۱٬۲۳۴,۵/۶\"\u202c", u"12345.6"},
        {Common::getDoubleString, u"&quot۳٫۵&quot", u"3.5"},
        {Common::getDoubleString, u"null", u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.op(QString::fromUtf16(c.in)), QString::fromUtf16(c.out)) << QString::fromUtf16(c.in).toStdString();
}

TEST(Converters, SumOfDigits)
{
    // A negative number comes back as it was: -25 stays -25, with no digits added up.
    const std::pair<qint64, qint64> cases[] = {{16, 7}, {123, 6}, {9, 9}, {0, 0}, {-25, -25}, {1000000007, 8}};
    for (const auto& [n, expected] : cases)
        EXPECT_EQ(Common::getSumIntegerNumbers(n), expected) << n;
}

TEST(ExactArithmetic, PlainDoublesAreWrongCommonIsRight)
{
    // The checks on plain arithmetic prove that each example really suffers from binary rounding;
    // without them the exact functions could pass by doing ordinary arithmetic.
    EXPECT_NE(0.1 + 0.2, 0.3);
    EXPECT_EQ(Common::sum2(0.1, 0.2), 0.3);
    EXPECT_EQ(Common::sum({0.1, 0.2}), 0.3);
    EXPECT_NE(1.1 * 3, 3.3);
    EXPECT_EQ(Common::multiply(1.1, 3), 3.3);
    EXPECT_NE(0.3 / 0.1, 3.0);
    EXPECT_EQ(Common::devide(0.3, 0.1), 3.0);
    EXPECT_NE(0.1 / 0.3, 1.0 / 3.0);
    EXPECT_EQ(Common::devide(0.1, 0.3), 1.0 / 3.0);

    // A day of till entries: the plain running total drifts, the exact one does not.
    QList<double> till;
    double plain = 0;
    for (int i = 0; i < 1000; ++i) {
        till << 0.1;
        plain += 0.1;
    }
    EXPECT_NE(plain, 100.0);
    EXPECT_EQ(Common::sum(till), 100.0);
}

TEST(ExactArithmetic, RunningSumEqualsTheWholeListSum)
{
    // The sum held small while it fits, widened past it: the same as summing the whole
    // list exactly, which is the plain reference here.
    const auto reference = [](const QList<double>& values) {
        // NaN is skipped before it touches either total. Once an infinity is seen the plain total
        // is the answer, since it carries the right infinity or NaN, and nothing more is passed to
        // ExactDecimal. The plain total is therefore kept from the first value on.
        ExactDecimal exact;
        double plain = 0;
        bool infinite = false;
        for (const double v : values) {
            if (std::isnan(v))
                continue;
            infinite = infinite || std::isinf(v);
            plain += v;
            if (!infinite)
                exact += ExactDecimal::fromDouble(v);
        }
        return infinite ? plain : exact.toDouble();
    };
    // The magnitudes are chosen to lie far apart: 1e300 beside 1.5e-300 needs about six hundred
    // digits, far more than a small fixed-width sum can hold, while the prices and small whole
    // numbers fit easily.
    const double pool[] = {0.1, 0.2, 1200, 99.5, 1e-7, 1.5e-300, 9e18, -9e18, 123456789.123456, 1e21, -0.3,
                           0.30000000000000004, 5e15, 7, -7, 2.5, 1e300, std::nan(""), 4503599627370497.0};
    std::mt19937 random(11);
    for (int round = 0; round < 400; ++round) {
        QList<double> values;
        const int count = int(random() % 12);
        for (int i = 0; i < count; ++i)
            values << pool[random() % std::size(pool)];
        // The pool has no infinity, so every fiftieth round, starting with round 0, adds one at
        // the end, after the finite values have built up a sum.
        if (round % 50 == 0)
            values << std::numeric_limits<double>::infinity();
        ExactSum running;
        for (const double v : values)
            running.add(v);
        const double expected = reference(values);
        const double got = running.value();
        // Two NaN results count as equal whatever their bits, because NaN has many bit patterns.
        EXPECT_TRUE(std::bit_cast<quint64>(got) == std::bit_cast<quint64>(expected) || (std::isnan(got) && std::isnan(expected)))
            << round << ": " << got << " vs " << expected;
        // A copy must carry the whole state, whether or not the sum has been widened.
        const ExactSum copy = running;
        EXPECT_EQ(std::bit_cast<quint64>(copy.value()), std::bit_cast<quint64>(got));
    }
}

// Whole factors take a shortcut: it must give the exact decimal product bit for bit,
// signs of zero and the edge of exact doubles included.
TEST(ExactArithmetic, WholeProductsMatchTheDecimalProduct)
{
    // The factors lie on both sides of 2^53, above which a double cannot hold every whole number.
    // 2^26 times 2^26 is 2^52 and exact, while 94906265 times 94906267 lands just above 2^53.
    // Hardware gives -0 for -3 times 0, so the zero rows hold the shortcut to the sign that the
    // decimal product gives.
    const double cases[][2] = {{441, 34},         {-3, 0},           {0, -7},           {-0.0, 5},
                               {-12, -9},         {0x1p26, 0x1p26},  {0x1p26 + 1, 0x1p27 - 1},
                               {94906265, 94906267}, {0x1p52, 2},     {1e17, 3},         {1e300, 0},
                               {123456789, -1000}, {0x1p53 - 1, 1},  {0x1p53 - 1, -1}};
    for (const auto& [a, b] : cases) {
        const double exact = (ExactDecimal::fromDouble(a) * ExactDecimal::fromDouble(b)).toDouble();
        EXPECT_EQ(std::bit_cast<quint64>(Common::multiply(a, b)), std::bit_cast<quint64>(exact)) << a << " x " << b;
    }
}

TEST(ExactArithmetic, NaNAndInfinityNeverStopTheProgram)
{
    // NaN is treated differently by each operation: a sum leaves it out, a product becomes 0, and
    // a quotient stays NaN. Division by zero gives 0, even for 0 / 0. Infinity passes through
    // sums, and opposite infinities give NaN.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(Common::sum({1.5, nan, 2.25}), 3.75);
    EXPECT_EQ(Common::sum({}), 0);
    EXPECT_EQ(Common::sum2(nan, 2.5), 2.5);
    EXPECT_EQ(Common::multiply(4, nan), 0);
    EXPECT_EQ(Common::sum({1, inf}), inf);
    EXPECT_TRUE(std::isnan(Common::sum({inf, -inf})));
    EXPECT_EQ(Common::sum2(-inf, 1), -inf);
    EXPECT_TRUE(std::isnan(Common::devide(nan, 2)));
    EXPECT_EQ(Common::devide(5, 0), 0);
    EXPECT_EQ(Common::devide(0, 0), 0);
    EXPECT_EQ(Common::devide(-7.5, 2.5), -3);
    EXPECT_EQ(Common::devide(1e308, 1e-308), inf);  // past the largest double
}

TEST(Markup, Spans)
{
    // The closing mark has two slashes. blue wraps even an empty text; green leaves an empty one
    // alone but does add a second span around text that is already green.
    EXPECT_EQ(::Test::bold("12"), "<bold>12<//bold>");
    EXPECT_EQ(::Test::red("12"), "<red>12<//red>");
    EXPECT_EQ(::Test::gold("a"), "<gold>a<//gold>");
    EXPECT_EQ(::Test::small("a"), "<small>a<//small>");
    EXPECT_EQ(::Test::blue(""), "<blue><//blue>");
    EXPECT_EQ(::Test::green("<green>a<//green>"), "<green><green>a<//green><//green>");
    EXPECT_EQ(::Test::green(""), "");
    // The one-span kinds never double up and leave empty texts alone.
    EXPECT_EQ(::Test::bold("x <bold>y<//bold>"), "x <bold>y<//bold>");
    // The opening mark alone is enough to stop a second span; a span of another kind, as in the
    // last check, is not.
    EXPECT_EQ(::Test::red("<red>"), "<red>");
    EXPECT_EQ(::Test::small(""), "");
    EXPECT_EQ(::Test::bold("<red>1<//red>"), "<bold><red>1<//red><//bold>");
}

TEST(Readers, RandomBytesNeverThrowOrCrash)
{
    // A fixed seed lets a failing round be repeated with the same standard library; the
    // distribution used for the length may differ between libraries.
    std::mt19937 rng(20240601);
    // Bytes of number-like pieces mixed with noise, so the grammar is reached deep.
    const QList<QByteArray> pieces{"0", "7", "9", ".", ",", "-", "+", "e", "E", " ", "/", "\"", "&quot",
                                   "null", "n", "NaN", "inf", "0x", "\xdb\xb1", "\xd9\xab", "\xd9\xac",
                                   "\xe2\x88\x92", "\xe2\x80\x8e", "\xef\xbf\xbf", "\xff", "\x00"};
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes;
        const int len = std::uniform_int_distribution<int>(0, 24)(rng);
        for (int i = 0; i < len; ++i) {
            // About a third of the steps add a raw byte, which often breaks the UTF-8; fromUtf8
            // replaces invalid sequences, so the readers still get a valid QString.
            if (rng() % 3 == 0)
                bytes += static_cast<char>(rng() % 256);
            else
                bytes += pieces[rng() % pieces.size()];
        }
        const QString text = QString::fromUtf8(bytes);
        // Apart from the finite check the results are ignored, since the calls only have to
        // return. The block is a single macro argument, so a comma outside parentheses in it would
        // break the build.
        EXPECT_NO_THROW({
            EXPECT_TRUE(std::isfinite(::Test::tDouble(text)));
            ::Test::tInt(text);
            ::Test::isDouble(text);
            Common::isInt(text);
            Common::faToEn(text);
            Common::enToFa(text);
            Common::faToEnOnlyNum(text);
            Common::getOnlyNum(text);
            Common::getDoubleString(text);
        });
    }
}
