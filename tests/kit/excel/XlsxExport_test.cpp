/*
 * Checks how rows of shown texts become xlsx cells, partly through cellValue alone and partly by
 * writing a workbook and reading it back with XlsxReader, so that those tests exercise writer and
 * reader together. Whether a text counts as an amount depends on the showFaNum preference at the
 * time of the conversion, so the digit tests set it before they convert. Each round trip replaces
 * the same out.xlsx in the test's own folder, and a look into the archive therefore sees the
 * latest write.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/prefs/MyPreferences.h"
#include "data/Formater.h"
#include "kit/excel/ExportFile.h"
#include "kit/excel/XlsxExport.h"
#include "kit/excel/XlsxReader.h"
#include "support/TempHome.h"
#include "support/ZipFiles.h"

namespace {

// A text's position in the list is the column index that the tests later pass to write.
ExcelRow rowOf(const QStringList& texts)
{
    ExcelRow row;
    for (const QString& text : texts)
        row.add(text);
    return row;
}

class XlsxExportTest : public TempHome {
protected:
    // Stored as the text "1" or "0"; it counts for the conversions made after it.
    void persianDigits(bool on) { MyPreferences::setString(QStringLiteral("showFaNum"), on ? "1" : "0"); }

    // An empty string from write means success. A failure is only recorded, so the read still runs
    // and reports its own error. The 100 columns asked for are far more than a test writes, so the
    // reader cuts nothing off.
    XlsxReader::Result writeAndRead(const QList<ExcelRow>& rows, const QList<int>& columns)
    {
        const QString path = dir_.filePath(QStringLiteral("out.xlsx"));
        EXPECT_EQ(XlsxExport::write(rows, columns, path, 2), QString());
        return XlsxReader::read(path, QStringLiteral("Sheet1"), 100);
    }

    QTemporaryDir dir_;
};

} // namespace

TEST_F(XlsxExportTest, CellValuesAsWritten)
{
    struct Case {
        // The same text can be an amount in one digit style and plain text in the other, so each
        // case names its style.
        bool persian;
        QString shown;
        QVariant written;
        // Decimal places the cell is to show: 1 for 250.5, 2 for 1,250.75, and 0 for whole amounts
        // and for texts.
        int places = 0;
    };
    const Case cases[] = {
        // An amount in the display form is the number it shows, with the places it shows.
        {true, QStringLiteral("۱٬۵۰۰"), 1500.0},
        {true, QStringLiteral("\u200E\u2212۲۵۰٫۵"), -250.5, 1},
        {false, QStringLiteral("1,500"), 1500.0},
        {false, QStringLiteral("-1,250.75"), -1250.75, 2},
        {false, QStringLiteral("0"), 0.0},
        // Past a sheet's 15 significant digits an amount stays as shown.
        {false, QStringLiteral("1,234,567,890,123,456"), QStringLiteral("1,234,567,890,123,456")},
        // Not the display form of the moment: written as it is.
        {false, QStringLiteral("۱٬۵۰۰"), QStringLiteral("۱٬۵۰۰")},
        {true, QStringLiteral("1500"), QStringLiteral("1500")},
        {false, QStringLiteral("12.345"), QStringLiteral("12.345")},
        {false, QStringLiteral("1,250-"), QStringLiteral("1,250-")},
        {true, QStringLiteral("۱٬۵۰۰ تومان"), QStringLiteral("۱٬۵۰۰ تومان")},
        // Dates, words, markup and blanks are not numbers.
        {true, QStringLiteral("۱۴۰۲/۰۵/۰۹"), QStringLiteral("۱۴۰۲/۰۵/۰۹")},
        {false, QStringLiteral("1402/05/09"), QStringLiteral("1402/05/09")},
        {false, QStringLiteral("<bold>1,500<//bold>"), QStringLiteral("<bold>1,500<//bold>")},
        {false, QStringLiteral("null"), QStringLiteral("null")},
        {false, QStringLiteral("  "), QStringLiteral("  ")},
        {false, QStringLiteral("علی"), QStringLiteral("علی")},
    };
    for (const Case& c : cases) {
        persianDigits(c.persian);
        // With 2 places allowed, "-1,250.75" becomes a number while "12.345", with three, stays a
        // text.
        const XlsxValue value = XlsxExport::cellValue(ExcelCell{.text = c.shown}, 2);
        EXPECT_EQ(value.value, c.written) << c.shown.toStdString();
        EXPECT_EQ(value.places, c.places) << c.shown.toStdString();
    }
}

TEST_F(XlsxExportTest, ProductListCellsJoinTheirLines)
{
    // The list wins over the text, which must not appear in the result.
    const ExcelCell lines{.text = QStringLiteral("ignored"),
                          .array_for_products = {{QStringLiteral("1,000"), QStringLiteral("عدد"), QStringLiteral("2"),
                                                  QStringLiteral("پیچ")},
                                                 {QStringLiteral("500"), QStringLiteral("کیلو"), QStringLiteral("1.5"),
                                                  QStringLiteral("میخ")}}};
    // Each line takes its four entries from the last to the first, the third and second without a
    // blank between them; lines are joined by a blank and a line feed.
    EXPECT_EQ(XlsxExport::cellValue(lines, 2).value, QStringLiteral("پیچ 2عدد 1,000 \nمیخ 1.5کیلو 500"));
    // An empty list is a plain cell.
    EXPECT_EQ(XlsxExport::cellValue(ExcelCell{.text = QStringLiteral("x")}, 2).value, QStringLiteral("x"));
}

TEST_F(XlsxExportTest, ChosenColumnsWithoutGapsTextsAsTextAmountsAsNumbers)
{
    persianDigits(true);
    const QList<ExcelRow> rows = {
        rowOf({"نام", "مبلغ", "تاریخ", "شرح"}),
        rowOf({"علی", "۱٬۵۰۰", "۱۴۰۲/۰۵/۰۹", "اول"}),
        rowOf({"رضا", "۲۵۰", "۱۴۰۲/۰۵/۱۰", "دوم"}),
    };
    // Columns 0, 2 and 3 land in the sheet's columns 0, 1 and 2.
    const XlsxReader::Result sheet = writeAndRead(rows, {0, 2, 3});
    ASSERT_EQ(sheet.error, QString());
    ASSERT_EQ(sheet.rows.size(), 3);
    const QList<QStringList> expected = {{"نام", "تاریخ", "شرح"}, {"علی", "۱۴۰۲/۰۵/۰۹", "اول"}, {"رضا", "۱۴۰۲/۰۵/۱۰", "دوم"}};
    for (int r = 0; r < 3; ++r) {
        ASSERT_EQ(sheet.rows.at(r).size(), 3) << r;
        for (int c = 0; c < 3; ++c) {
            // The type is checked apart from the text, since toString would hide a date that was
            // written as a number.
            EXPECT_EQ(sheet.rows.at(r).at(c).typeId(), QMetaType::QString) << r << c;
            EXPECT_EQ(sheet.rows.at(r).at(c).toString(), expected.at(r).at(c)) << r << c;
        }
    }
    // The amount column, when chosen, holds numbers shown grouped by threes.
    const XlsxReader::Result amounts = writeAndRead(rows, {1});
    EXPECT_EQ(amounts.rows.at(1).at(0), QVariant(1500.0));
    EXPECT_EQ(amounts.rows.at(2).at(0), QVariant(250.0));
    bool grouped = false;
    // The reader gives values, not formats, so the style is looked up in the archive, which by now
    // holds the amounts' export.
    for (const ZipFiles::Read& entry : ZipFiles::read(dir_.filePath(QStringLiteral("out.xlsx"))))
        grouped = grouped || (entry.name == u"xl/styles.xml" && entry.data.contains(R"(formatCode="#,##0")"));
    EXPECT_TRUE(grouped);
}

TEST_F(XlsxExportTest, RecurringTextsAreWrittenAlikeInTheDigitStyleOfEachExport)
{
    // Two texts with the same digits alternate, so a result kept for one must not be handed to the
    // other.
    const QList<ExcelRow> rows = {rowOf({"مبلغ"}), rowOf({"۱٬۵۰۰"}), rowOf({"۱۵۰۰"}), rowOf({"۱٬۵۰۰"}), rowOf({"۱۵۰۰"})};
    struct Case {
        bool persian;
        QStringList written;
    };
    const Case cases[] = {
        {true, {"مبلغ", "1500", "۱۵۰۰", "1500", "۱۵۰۰"}},
        // Persian digits are not the display form once the user shows Latin ones.
        {false, {"مبلغ", "۱٬۵۰۰", "۱۵۰۰", "۱٬۵۰۰", "۱۵۰۰"}},
    };
    // Both exports run in one process: a "1500" kept from the first would show up in the second.
    for (const Case& c : cases) {
        persianDigits(c.persian);
        const XlsxReader::Result sheet = writeAndRead(rows, {0});
        ASSERT_EQ(sheet.rows.size(), c.written.size()) << c.persian;
        for (qsizetype r = 0; r < sheet.rows.size(); ++r)
            EXPECT_EQ(sheet.rows.at(r).value(0).toString(), c.written.at(r)) << c.persian << r;
    }
}

TEST_F(XlsxExportTest, NoColumnChosenGivesAnEmptySheet)
{
    const XlsxReader::Result sheet = writeAndRead({rowOf({"نام"}), rowOf({"علی"})}, {});
    EXPECT_EQ(sheet.error, QString());
    // Two rows were given, but neither leaves a cell, so none is read back.
    EXPECT_TRUE(sheet.rows.isEmpty());
}

TEST_F(XlsxExportTest, AFolderThatCannotBeMadeLeavesNoFile)
{
    // A file stands where the folder would have to be.
    const QString blocker = dir_.filePath(QStringLiteral("blocker"));
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString path = blocker + QStringLiteral("/sub/out.xlsx");
    // A path that leads through a regular file fails whatever the user's permissions are.
    EXPECT_EQ(XlsxExport::write({rowOf({"نام"})}, {0}, path, 2), ExportFile::writeFailed());
    EXPECT_FALSE(QFile::exists(path));
}
