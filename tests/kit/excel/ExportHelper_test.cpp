/*
 * Checks the helper functions behind the export dialog: sorting rows, reading numbers from shown
 * texts, and making file names and column labels. The sorting tests build small lists with a
 * heading row and flatten one column into a single string, so one comparison covers the order, the
 * count and the place of the heading. The other functions are called directly with a text and its
 * expected result.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "kit/excel/ExportHelper.h"
#include "support/AccountFixture.h"

namespace {

// A list with a heading row and one data row per text, the text in column 1.
QList<ExcelRow> listOf(const QStringList& texts)
{
    QList<ExcelRow> rows(1);
    rows[0].add(QStringLiteral("ردیف"));
    rows[0].add(QStringLiteral("مبلغ (تومان)"));
    for (int i = 0; i < texts.size(); ++i) {
        ExcelRow row;
        // Column 0 keeps the position the row was handed in at, which tells rows with equal texts
        // apart after sorting.
        row.add(QString::number(i));
        row.add(texts.at(i));
        rows.append(row);
    }
    return rows;
}

// The heading is included, so a heading that moved shows up in the comparison. Each row needs at
// least two cells.
std::string column1(const QList<ExcelRow>& rows)
{
    QStringList texts;
    for (const ExcelRow& row : rows)
        texts.append(row.cells.at(1).text);
    return texts.join(QLatin1Char('|')).toStdString();
}

// Must begin with the very heading that listOf() writes, or no comparison can match.
std::string joined(const QStringList& texts)
{
    return (QStringList{QStringLiteral("مبلغ (تومان)")} + texts).join(QLatin1Char('|')).toStdString();
}

class ExportHelperTest : public AccountFixture {};

} // namespace

TEST_F(ExportHelperTest, SortsByAColumnAndKeepsTheHeadingFirst)
{
    const QStringList numbers = {
        QStringLiteral("20"),
        QStringLiteral("1,234.5"),
        QStringLiteral("-500"),
        QStringLiteral("بدون عدد"),
        QStringLiteral("۱٬۰۰۰"),
        QStringLiteral("\u200E\u2212۲۵"),      // a Persian negative as the formatter writes it
        QStringLiteral("<bold>300<//bold>"),
        QStringLiteral("150 تومان"),
        QStringLiteral("۰٫۷۵"),
    };
    const QStringList words = {QStringLiteral("پ"), QStringLiteral("الف"), QStringLiteral("b"), QStringLiteral("ب"),
                               QStringLiteral("آب")};
    struct Case {
        const char* name;
        QStringList texts;
        // The index of the cell to sort by; -1 leaves the rows in their order under either sort
        // type.
        int sortColumn;
        int sortType;
        QStringList expected;
    };
    // The numeric case reads 1234.5, 1000, 300, 150, 20, 0.75, 0, -25 and -500, so the text
    // without digits lands between the decimals and the negatives. In the alphabetical case a
    // plain comparison of character codes would put the Latin "b" first; here it comes last.
    const Case cases[] = {
        {"default keeps order, numeric type", numbers, -1, ExportHelper::Numeric, numbers},
        {"default keeps order, alphabetical type", words, -1, ExportHelper::Alphabetical, words},
        {"numeric: largest first, signs and decimals read, no digits as 0", numbers, 1, ExportHelper::Numeric,
         {numbers[1], numbers[4], numbers[6], numbers[7], numbers[0], numbers[8], numbers[3], numbers[5], numbers[2]}},
        {"alphabetical: Persian order, other letters after", words, 1, ExportHelper::Alphabetical,
         {words[4], words[1], words[3], words[0], words[2]}},
    };
    for (const Case& c : cases) {
        const QList<ExcelRow> rows = listOf(c.texts);
        const QList<ExcelRow> sorted = ExportHelper::getSortedArray(rows, c.sortColumn, c.sortType);
        EXPECT_EQ(column1(sorted), joined(c.expected)) << c.name;
        // The rows handed in keep their order.
        EXPECT_EQ(column1(rows), joined(c.texts)) << c.name;
    }
}

TEST_F(ExportHelperTest, EqualKeysKeepTheCallersOrder)
{
    const QList<ExcelRow> rows = listOf({QStringLiteral("x"), QStringLiteral("5"), QStringLiteral("y"), QStringLiteral("5")});
    const QList<ExcelRow> sorted = ExportHelper::getSortedArray(rows, 1, ExportHelper::Numeric);
    QStringList order;
    for (const ExcelRow& row : sorted.mid(1))
        order.append(row.cells.at(0).text);
    // The keys are 0, 5, 0, 5, so rows 1 and 3 lead and 0 and 2 follow. Reversing an ascending
    // sort would also put the largest first, but would give 3 before 1.
    EXPECT_EQ(order, (QStringList{"1", "3", "0", "2"}));
}

TEST_F(ExportHelperTest, NumbersReadFromShownTexts)
{
    // Markup, currency and grouping marks are dropped before reading. A date is not taken for its
    // leading 1402: its slashes keep it from being one number, so it gives 0, as do an empty text
    // and a plain word.
    const std::pair<QString, double> cases[] = {
        {QStringLiteral("1,234.5"), 1234.5},
        {QStringLiteral("-500"), -500},
        {QStringLiteral("۱۲٬۳۴۵٫۶"), 12345.6},
        {QStringLiteral("<red>۴۰۰<//red> تومان"), 400},
        {QStringLiteral(""), 0},
        {QStringLiteral("1402/05/09"), 0},
        {QStringLiteral("null"), 0},
    };
    for (const auto& [text, number] : cases)
        EXPECT_DOUBLE_EQ(ExportHelper::sortNumber(text), number) << text.toStdString();
}

TEST_F(ExportHelperTest, FileNamesAndColumnLabels)
{
    EXPECT_EQ(ExportHelper::cleanFileName(QStringLiteral("گزارش فروش 1402/05")), QStringLiteral("گزارش_فروش_1402_05"));
    // Each character that is not allowed becomes its own underscore. The dot is one of them, so an
    // extension has to be added after the cleaning.
    EXPECT_EQ(ExportHelper::cleanFileName(QStringLiteral("a.b:c?")), QStringLiteral("a_b_c_"));
    // Nothing left: the date and time of the export, digits only.
    const QString dated = ExportHelper::cleanFileName(QString());
    // Only the shape is checked, eight digits and six, because the value depends on the clock.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{8}_\\d{6}$")).match(dated).hasMatch()) << dated.toStdString();

    EXPECT_EQ(ExportHelper::columnLabel(QStringLiteral("مبلغ (تومان)")), QStringLiteral("مبلغ"));
    // The line break becomes a space, the currency goes even without brackets, and the blanks at
    // both ends are trimmed.
    EXPECT_EQ(ExportHelper::columnLabel(QStringLiteral(" مانده\nحساب تومان ")), QStringLiteral("مانده حساب"));
    EXPECT_EQ(ExportHelper::columnLabel(QStringLiteral("تصویر")), QStringLiteral("تصویر"));
}
