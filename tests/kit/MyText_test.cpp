/*
 * Pins down how MyText turns tagged markup into pieces, shown text, rich text and measured sizes.
 * Some expectations are spelled out; others come from a second route to the same result: QLabel's
 * measurement beside MyText's, or a document parsed from toHtml() beside the one setMarkup()
 * builds. Digit style and font size step are settings shared through DisplayPrefs, so tests set
 * them before making a label and the fixture puts them back. The last tests compare glyph
 * positions, because the order of characters in a string does not tell on which side they are
 * drawn.
 */
#include <gtest/gtest.h>

#include <QDebug>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>

#include "core/Test.h"
#include "kit/DisplayPrefs.h"
#include "kit/MyText.h"
#include "kit/MyColors.h"

using Piece = MyText::Piece;

namespace {

struct SplitCase {
    QString text;
    QList<Piece> pieces;
};

class MyTextTest : public ::testing::Test {
protected:
    // The preferences outlive the test that sets them. Left at Persian digits or step 10, they
    // would change the text and sizes expected by whichever test runs next.
    void TearDown() override
    {
        DisplayPrefs::setShowFaNum(false);
        DisplayPrefs::setFontSizeStep(5);
    }
};

}  // namespace

TEST_F(MyTextTest, SplitsMarkupIntoPieces)
{
    // An end tag is written with two slashes, <//bold>, unlike HTML.
    const QString b = QStringLiteral("<bold>"), eb = QStringLiteral("<//bold>");
    const QString r = QStringLiteral("<red>"), er = QStringLiteral("<//red>");
    const QString g = QStringLiteral("<green>"), eg = QStringLiteral("<//green>");
    // A piece lists its tags innermost first: x inside red inside bold gives {red, bold}. Markup
    // that does not pair up is kept as text: "a<bold>b" gives "a" and then "<bold>b", and a stray
    // "<" as in "x<y" keeps the rest of the string untouched. When a tag is opened twice, the
    // first end tag closes it and the second is left over as a piece of its own. An empty span
    // still gives one piece, with empty text.
    const QList<SplitCase> cases = {
        {"", {}},
        {"plain", {{"plain", {}}}},
        {b + "a" + eb + "b", {{"a", {b}}, {"b", {}}}},
        {b + r + "x" + er + eb, {{"x", {r, b}}}},
        {r + g + "x" + eg + er, {{"x", {g, r}}}},
        {"a" + b + "b", {{"a", {}}, {b + "b", {}}}},
        {"x<y" + b + "a" + eb, {{"x", {}}, {"<y" + b + "a" + eb, {}}}},
        {b + "a" + b + "b" + eb + "c" + eb, {{"ab", {b}}, {"c", {}}, {eb, {}}}},
        {"<t>x<//t>" + b + "y" + eb, {{"x", {"<t>"}}, {"y", {b}}}},
        {b + eb, {{"", {b}}}},
        {b + "a" + r + "b" + er + eb, {{"a", {}}, {"b", {r}}}},
        {"سلام " + b + "۱۲" + eb + " تومان", {{"سلام ", {}}, {"۱۲", {b}}, {" تومان", {}}}},
    };
    for (const SplitCase& c : cases)
        EXPECT_EQ(MyText::split(c.text), c.pieces) << c.text.toStdString();
}

// An end tag or <i> does not make haveTag() true. getFirstTag() answers an empty string when it
// finds nothing, and removeTag() takes out repeated opening tags together with the end tag:
// "<red>a<red>b<//red>" becomes "ab".
TEST_F(MyTextTest, TagHelpers)
{
    EXPECT_FALSE(MyText::haveTag(""));
    EXPECT_FALSE(MyText::haveTag("a<//bold>b<i>c"));
    EXPECT_TRUE(MyText::haveTag("a<small>b"));
    EXPECT_EQ(MyText::getFirstTag("<red>x<//red>"), "<red>");
    EXPECT_EQ(MyText::getFirstTag("no tag"), "");
    EXPECT_EQ(MyText::getEndTag("<bold>"), "<//bold>");
    EXPECT_EQ(MyText::removeTag("<red>a<red>b<//red>", "<red>"), "ab");
}

TEST_F(MyTextTest, TagStyles)
{
    EXPECT_EQ(MyText::getStyle("<bold>").weight, 600);
    EXPECT_EQ(MyText::getStyle("<red>").color, MyColors::red());
    EXPECT_EQ(MyText::getStyle("<gold>").color, QColor(205, 127, 50));
    EXPECT_EQ(MyText::getStyle("<blue>").color, QColor(0x44, 0x8A, 0xFF));
    EXPECT_EQ(MyText::getStyle("<other>").weight, 500);
    // A tag that sets just a colour leaves the weight without a value instead of giving a default
    // one, so a caller has to check has_value() before reading it.
    EXPECT_FALSE(MyText::getStyle("<red>").weight.has_value());
}

TEST_F(MyTextTest, DigitsFollowTheDigitStyle)
{
    const QString text = "<bold>12<//bold> از ۳4";
    MyText latin(text);
    // With Latin digits chosen, the text is left as written, mixed digits included: the Persian 3
    // beside the Latin 4 stays.
    EXPECT_EQ(latin.shownText(), "12 از ۳4");

    DisplayPrefs::setShowFaNum(true);
    MyText persian(text);
    EXPECT_EQ(persian.shownText(), "۱۲ از ۳۴");
    MyText english(text, {.showOnlyEng = true});
    // showOnlyEng wins over the preference and works the other way round too: the Persian 3 in the
    // source is turned into a Latin one.
    EXPECT_EQ(english.shownText(), "12 از 34");
    // The word "null" is shown as nothing under Persian digits, but stays a word under Latin ones,
    // as the last check of this test holds.
    EXPECT_EQ(MyText("null").shownText(), "");

    DisplayPrefs::setShowFaNum(false);
    EXPECT_EQ(MyText("null").shownText(), "null");
}

// The limit counts the characters kept, without the dots: nine characters at a limit of 5 give the
// first five plus "...", eight in total. A text of exactly five is not shortened, and one with
// tags ignores the limit.
TEST_F(MyTextTest, MaxLengthShortensPlainTextOnly)
{
    EXPECT_EQ(MyText("123456789", {.max_lenght = 5}).shownText(), "12345...");
    EXPECT_EQ(MyText("12345", {.max_lenght = 5}).shownText(), "12345");
    EXPECT_EQ(MyText("<bold>123456789<//bold>", {.max_lenght = 5}).shownText(), "123456789");
}

TEST_F(MyTextTest, SizeStepScalesTheText)
{
    DisplayPrefs::setFontSizeStep(10);
    MyText text("<small>x<//small>", {.size = 18});
    EXPECT_DOUBLE_EQ(text.effectiveSize(), 18 * 1.2);
    // The small span is two thirds of 21.6 px, i.e. 14.4 px = 10.80 pt in the rich text.
    EXPECT_TRUE(MyText::toHtml(text.text(), text.options()).contains("font-size:10.80pt")) << text.QLabel::text().toStdString();

    // The factor does not grow evenly with the step: 5, 6 and 7 share 1.0, while 4 and 3 drop to
    // 0.9 and 0.8.
    const QList<std::pair<int, qreal>> factors = {{10, 1.2}, {7, 1.0}, {5, 1.0}, {4, 0.9}, {3, 0.8}, {6, 1.0}};
    for (const auto& [step, factor] : factors)
        EXPECT_DOUBLE_EQ(DisplayPrefs::fontFactor(step), factor) << step;
}

TEST_F(MyTextTest, LongTextOfManySpansSplits)
{
    // Deep enough to overflow the stack when every span took a call of its own.
    QString text;
    // One round adds two pieces, a bold "a" and a plain "b", so 200000 rounds give 400000 pieces,
    // with the bold ones at the even indexes.
    for (int i = 0; i < 200000; ++i)
        text += QStringLiteral("<bold>a<//bold>b");
    const QList<Piece> pieces = MyText::split(text);
    ASSERT_EQ(pieces.size(), 400000);
    EXPECT_EQ(pieces.last(), (Piece{"b", {}}));
    EXPECT_EQ(pieces.at(2), (Piece{"a", {QStringLiteral("<bold>")}}));
}

TEST_F(MyTextTest, SizesAreWhatTheLabelMeasures)
{
    // The painted document gives the sizes QLabel gives from its own copy, whatever
    // surrounds the text and whichever width was measured before.
    const QString line = QStringLiteral("متن بلند با عدد 1234 و نام «فروشگاه» ");
    const struct {
        QString text;
        MyTextOptions options;
        int margin;
        QMargins contents;
        int minimumHeight;
    } cases[] = {
        {QStringLiteral("سلام"), {}, 0, {}, 0},
        {line.repeated(12), {}, 0, {}, 0},
        {::Test::bold("پررنگ") + QStringLiteral(" و <small>ریز<//small> ") + line.repeated(6), {.height = 0, .size = 11}, 0, {}, 0},
        {line.repeated(8), {.align = Qt::AlignCenter, .bold = true}, 3, {2, 4, 6, 8}, 0},
        {QStringLiteral("کوتاه"), {}, 0, {}, 80},
        {QStringLiteral("a\nb\nc"), {.textDirection = Qt::LeftToRight}, 0, {}, 0},
        {QStringLiteral("رضا 😀 ✓ 09121234567 - خیابان ") + line, {.height = 1.3, .size = 10}, 0, {}, 0},
        {QStringLiteral("بسیار‌طولانی‌بدون‌فاصله‌ای‌که‌شکسته‌نمی‌شود"), {.bold = true, .height = 1.3}, 0, {}, 0},
        {::Test::bold(QStringLiteral("مانده: 2,500")) + QStringLiteral(" تومان"), {.height = 1.3, .size = 13}, 0, {}, 0},
        {QString(), {.height = 1.3}, 0, {}, 0},
    };
    // Two wraps, two minimum widths and ten cases make 40 labels. They are measured, changed and
    // measured again, so a size remembered from an earlier state would show up as a difference.
    for (const bool wrap : {true, false}) {
        for (const int minimumWidth : {0, 90}) {
            for (const auto& [source, options, margin, contents, minimumHeight] : cases) {
                MyText text(source, options);
                text.setWordWrap(wrap);
                text.setMargin(margin);
                text.setContentsMargins(contents);
                text.setMinimumHeight(minimumHeight);
                text.setMinimumWidth(minimumWidth);
                const std::string label = source.left(20).toStdString() + (wrap ? " wrapped" : " on one line");
                // The qualified call goes past the virtual override to QLabel's own code on the
                // same object, so both answers rest on the same text, font, margins and wrap.
                EXPECT_EQ(text.sizeHint(), text.QLabel::sizeHint()) << label;
                EXPECT_EQ(text.minimumSizeHint(), text.QLabel::minimumSizeHint()) << label;
                // -1 and 0 cover widths that leave no room for text. 150 comes twice, the second
                // time after 2000, to catch an answer that depends on what was measured before it.
                for (const int width : {-1, 0, 40, 150, 400, 2000, 150})
                    EXPECT_EQ(text.heightForWidth(width), text.QLabel::heightForWidth(width)) << label << " at " << width;
                // The hints follow what surrounds the text, its font and its wrap.
                text.setContentsMargins(1, 2, 3, 4);
                EXPECT_EQ(text.sizeHint(), text.QLabel::sizeHint()) << label;
                EXPECT_EQ(text.minimumSizeHint(), text.QLabel::minimumSizeHint()) << label;
                QFont larger = text.font();
                larger.setPointSizeF(larger.pointSizeF() * 1.5);
                text.setFont(larger);
                // Font and wrap change together, after sizes were already asked for, so the checks
                // below fail if either change leaves an old size in use.
                text.setWordWrap(!wrap);
                EXPECT_EQ(text.sizeHint(), text.QLabel::sizeHint()) << label;
                EXPECT_EQ(text.minimumSizeHint(), text.QLabel::minimumSizeHint()) << label;
            }
        }
    }
}

// A list's rows are measured at one width after another: at every width, narrowing and
// widening, each line of a picker row is as high as the label measures it, the wrapping
// ones and those that stand on one line alike.
TEST_F(MyTextTest, RowLinesMeasureAtEveryWidthAsTheLabelDoes)
{
    // Three styles of line: a bold title at the default size, details at size 10 and a balance at
    // size 13, with the same line height of 1.3.
    const MyTextOptions title{.bold = true, .height = 1.3};
    const MyTextOptions details{.height = 1.3, .size = 10};
    const MyTextOptions balance{.height = 1.3, .size = 13};
    const struct {
        QString text;
        MyTextOptions options;
    } lines[] = {
        {QStringLiteral("علی"), title},
        {QStringLiteral("person 4711"), title},
        {QStringLiteral("محمدرضا حسینی‌نژاد فروشگاه لوازم خانگی و صوتی تصویری برادران"), title},
        {QStringLiteral("بسیار‌طولانی‌بدون‌فاصله‌ای‌که‌شکسته‌نمی‌شود"), title},
        {QStringLiteral("Ali Rezaei 😀 ✓ 汉字"), title},
        {QStringLiteral("09121234567 - تهران، خیابان ولیعصر، کوچه ۱۲، پلاک ۳۴"), details},
        {QStringLiteral("بدهکار: ") + ::Test::bold(QStringLiteral("1,250,000")) + QStringLiteral(" تومان"), balance},
        {QStringLiteral("tab\there and a line\nbreak"), details},
        {QString(), details},
    };
    for (const auto& [source, options] : lines) {
        // One label goes through the whole sweep, so whatever it keeps from one width is still
        // there when the next is asked for.
        MyText text(source, options);
        const std::string label = source.left(20).toStdString();
        EXPECT_EQ(text.sizeHint(), text.QLabel::sizeHint()) << label;
        EXPECT_EQ(text.minimumSizeHint(), text.QLabel::minimumSizeHint()) << label;
        // The narrowing sweep tries each pixel from 700 down to 0, 701 widths. ASSERT stops at the
        // first difference, so one wrong line does not print hundreds of failures.
        for (int width = 700; width >= 0; --width)
            ASSERT_EQ(text.heightForWidth(width), text.QLabel::heightForWidth(width)) << label << " at " << width;
        // Widening starts right after width 0 was measured, in steps of 7. A height that holds for
        // a narrow width must not be handed out for a wider one.
        for (int width = 0; width <= 700; width += 7)
            ASSERT_EQ(text.heightForWidth(width), text.QLabel::heightForWidth(width)) << label << " at " << width;
        // Measured first at a width, before any hint.
        MyText fresh(source, options);
        EXPECT_EQ(fresh.heightForWidth(333), fresh.QLabel::heightForWidth(333)) << label;
        EXPECT_EQ(fresh.sizeHint(), fresh.QLabel::sizeHint()) << label;
    }
}

namespace {

// Everything of a document that its layout and drawing read: the frame's format, then per
// block its formats, and per fragment its text and format.
QStringList documentParts(const QTextDocument& document)
{
    // properties() returns a map sorted by key, so two formats with the same content give the same
    // string in whatever order their properties were set.
    const auto properties = [](const QTextFormat& format) {
        QStringList shown;
        const QMap<int, QVariant> all = format.properties();
        for (auto it = all.cbegin(); it != all.cend(); ++it) {
            QString value;
            // QDebug can also write values such as brushes and lengths, which have no plain string
            // form in QVariant. The temporary ends with the statement, so the text is complete
            // before the next line reads it.
            QDebug(&value) << it.value();
            shown << QString::number(it.key()) + u'=' + value;
        }
        return shown.join(u' ');
    };
    QStringList parts{QStringLiteral("frame ") + properties(document.rootFrame()->frameFormat())};
    // A block without text has no fragments and is seen through its "block" and "chars" entries
    // alone, which is why the block's own character format is listed too.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        parts << QStringLiteral("block ") + properties(block.blockFormat()) << QStringLiteral("chars ") + properties(block.charFormat());
        for (auto it = block.begin(); !it.atEnd(); ++it)
            parts << u'«' + it.fragment().text() + QStringLiteral("» ") + properties(it.fragment().charFormat());
    }
    return parts;
}

// Lays the document out at the given width and paints it on a strip 40 pixels high. Lines below
// the strip are cut off, so the comparison of pixels covers the top of a long text and
// documentParts() covers the rest.
QImage drawn(QTextDocument& document, int width)
{
    document.setTextWidth(width);
    QImage image(width, 40, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory. Without the fill, two equal drawings could differ
    // in the pixels no glyph touches.
    image.fill(Qt::white);
    QPainter painter(&image);
    document.drawContents(&painter);
    return image;
}

}  // namespace

// Rows build their lines straight from the markup: the same document as the rich text
// makes, down to each fragment's format, and the same pixels.
TEST_F(MyTextTest, MarkupBuildsTheDocumentOfItsRichText)
{
    const QString balance = QStringLiteral("بدهی شخص: ") + ::Test::bold(QStringLiteral("1,500")) + QStringLiteral(" تومان");
    const QStringList texts{
        QStringLiteral("علی رضایی"),
        ::Test::bold(QStringLiteral("علی ") + ::Test::red(QStringLiteral("رضا")) + QStringLiteral("یی")),
        balance,
        QStringLiteral("طلب شخص: ") + ::Test::red(::Test::bold(QStringLiteral("300"))) + QStringLiteral(" تومان"),
        QStringLiteral("کسری: -300 تومان (-2 کارتن)"),
        QStringLiteral("آخرین فروش: 1403/01/12 10:20") + ::Test::small(QStringLiteral(" (۳ روز پیش)")),
        QStringLiteral("  two  spaces   between, leading and trailing  "),
        ::Test::bold(QStringLiteral(" a ")) + QStringLiteral(" b ") + ::Test::small(QStringLiteral("  c")),
        QStringLiteral("<a href=\"x\">&amp; < > \" ' 1 < 2</a>"),
        QStringLiteral("نیم\u200cفاصله و 12345 و ABC"),
        ::Test::bold(QString()) + QStringLiteral("x"),
        QString(),
        QStringLiteral(" "),
        QStringLiteral("<bold>unclosed and <gold>gold<//gold> <green>g<//green><blue>b<//blue>"),
        QStringLiteral("a very long plain text to be cut short by the longest length option"),
        // Not spaces alone: through the rich text.
        QStringLiteral("tab\there, line\nbreak, no-break\u00a0space"),
    };
    // The options vary what the builder has to carry over: alignment, a colour with alpha, a
    // length limit, Latin digits, direction, and line heights of zero and above.
    const MyTextOptions options[] = {
        {.height = 0, .size = 15},
        {.height = 0, .size = 13},
        {.align = Qt::AlignCenter, .bold = true, .color = QColor(10, 20, 30, 200), .height = 0, .max_lenght = 20, .size = 12},
        {.align = Qt::AlignLeft, .height = 0, .showOnlyEng = true},
        {.align = Qt::AlignJustify, .height = 0, .textDirection = Qt::LeftToRight},
        {.height = 1.5},
        {.bold = true, .height = 1.3, .size = 13},
    };
    for (const int step : {5, 10}) {
        DisplayPrefs::setFontSizeStep(step);
        // Size step and digit style change together: step 5 runs with Latin digits at factor 1.0,
        // step 10 with Persian digits at 1.2. Two passes cover both settings.
        DisplayPrefs::setShowFaNum(step == 10);
        for (const MyTextOptions& option : options) {
            for (const QString& text : texts) {
                QTextDocument rich;
                // A document has a margin of its own by default, which belongs to the root frame.
                // Both documents set it to 0, or their frame entries and pixels would differ for a
                // reason unrelated to the markup.
                rich.setDocumentMargin(0);
                rich.setHtml(MyText::toHtml(text, option));
                QTextDocument built;
                built.setDocumentMargin(0);
                MyText::setMarkup(built, text, option);
                // The parts are compared as text before any drawing, so a failure names the
                // property or fragment that differs, where the images could only say that
                // something does.
                EXPECT_EQ(documentParts(built).join(u'\n').toStdString(), documentParts(rich).join(u'\n').toStdString())
                    << text.toStdString() << " step " << step;
                // 400 pixels gives most lines room, while 60 makes the longer texts wrap, so line
                // breaks are compared as well.
                for (const int width : {400, 60})
                    EXPECT_EQ(drawn(built, width), drawn(rich, width)) << text.toStdString() << " width " << width;
            }
        }
    }
}

namespace {

// Where the glyph of the character at `index` stands on the first line of the document's
// first block, from the left.
qreal glyphLeft(const QTextDocument& document, qsizetype index)
{
    document.size();  // laid out
    const QList<QGlyphRun> runs = document.firstBlock().layout()->glyphRuns(int(index), 1);
    if (runs.isEmpty() || runs.first().positions().isEmpty())
        return -1;
    return runs.first().positions().first().x();
}

}  // namespace

// Right to left, a bare minus would stand on the right of the digits ("1,475,000- تومان"):
// the label draws it before them, while the value it shows keeps no marks.
TEST_F(MyTextTest, ANegativeAmountShowsItsMinusBeforeItsDigits)
{
    for (const bool persian : {false, true}) {
        DisplayPrefs::setShowFaNum(persian);
        // As the formatter writes it in each digit style.
        const QString amount = persian ? QStringLiteral("\u200E\u2212۱٬۴۷۵٬۰۰۰") : QStringLiteral("-1,475,000");
        const QString source = QStringLiteral("موجودی: ") + ::Test::bold(amount) + QStringLiteral(" تومان");
        MyText label(source);
        // Marks added for drawing must not reach shownText(). The U+200E in the Persian amount is
        // part of the source, so it is expected back.
        EXPECT_EQ(label.shownText(), QStringLiteral("موجودی: ") + amount + QStringLiteral(" تومان"));
        // Checks the rich text the label really holds, with words before the amount, and a direct
        // toHtml() where the amount opens the text.
        for (const QString& html : {label.QLabel::text(), MyText::toHtml(amount + QStringLiteral(" تومان"))}) {
            QTextDocument document;
            document.setHtml(html);
            // Wide enough to keep the text on one line: x positions tell left from right only
            // within the same line.
            document.setTextWidth(600);
            const QString shown = document.toPlainText();
            const qsizetype minus = shown.indexOf(persian ? QChar(0x2212) : QChar(u'-'));
            ASSERT_GE(minus, 0) << persian;
            // Both forms of the amount have their first digit directly after the minus sign,
            // whichever sign it is.
            const qsizetype digit = minus + 1;
            EXPECT_LT(glyphLeft(document, minus), glyphLeft(document, digit)) << persian;
            // The number still follows the words before it, right to left.
            EXPECT_LT(glyphLeft(document, shown.indexOf(QStringLiteral("تومان"))), glyphLeft(document, minus)) << persian;
        }
    }
}

// A date drawn left to right keeps the Persian time after it in its own order: "(12 دقیقه پیش)",
// the number on the right, not "(دقیقه پیش 12)".
TEST_F(MyTextTest, ALeftToRightLabelKeepsItsPersianSpansRightToLeft)
{
    MyText label(::Test::bold(QStringLiteral("1403/01/05 - 10:00:00")) + ::Test::small(QStringLiteral(" (12 دقیقه پیش)")),
                 {.size = 13, .textDirection = Qt::LeftToRight});
    QTextDocument document;
    document.setHtml(label.QLabel::text());
    document.setTextWidth(600);
    const QString shown = document.toPlainText();
    // These are places in the string, where the order is date, number, words. The order expected
    // on screen is date, words, number, so the two checks below together prove that the span runs
    // right to left inside a left-to-right line.
    const qsizetype date = shown.indexOf(QStringLiteral("1403"));
    const qsizetype minutes = shown.indexOf(QStringLiteral("12 "));
    const qsizetype words = shown.indexOf(QStringLiteral("دقیقه"));
    EXPECT_LT(glyphLeft(document, date), glyphLeft(document, words)) << "the date on the left";
    EXPECT_LT(glyphLeft(document, words), glyphLeft(document, minutes)) << "the number on the right of its words";
}
