/*
 * Builds workbooks, sound and broken, in temporary folders and checks what XlsxReader::read makes
 * of them: the cells within the columns asked for, or a message and no rows when the file is
 * refused. A helper writes the parts, the test reads by sheet name and column count, and the error
 * is looked at along with the rows. The reading runs in a child process, so memory is judged by
 * the children's usage and by the peak the result reports, and one test kills the parent to see
 * the child end. The largest sheets are built once and shared by a fixture of their own.
 */
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <optional>

#include <sys/resource.h>

#include <minizip/zip.h>

#include "core/Common.h"
#include "kit/excel/SheetCells.h"
#include "kit/excel/XlsxReader.h"
#include "support/KilledParent.h"
#include "support/QtPrint.h"
#include "support/XlsxFixture.h"
#include "support/ZipFiles.h"

namespace {

// The helpers return a path, and gtest's ASSERT macros need a void function, so a failed write is
// recorded with EXPECT and the path is returned all the same.
class XlsxReaderTest : public ::testing::Test {
protected:
    // A workbook whose Sheet1 holds one value at (row, column) and one at A1.
    QString oneFarCell(int row, int column)
    {
        // Row and column count from zero here: (1048575, 16383) is the cell XFD1048576. The rows
        // between stay empty lists.
        QList<QVariantList> rows(row + 1);
        rows[0] = {"A1"};
        // Only lengthens the list, so with row 0 the A1 set above survives; the places skipped are
        // invalid variants, which stand for absent cells.
        rows[row].resize(column + 1);
        rows[row][column] = "far";
        return write(QStringLiteral("far-%1-%2.xlsx").arg(row).arg(column), rows);
    }
    // A workbook whose Sheet1 holds one inline text, in that column and row.
    QString farInline(const QByteArray& column, int row)
    {
        // The row is the number as the sheet writes it, counted from one, unlike in oneFarCell.
        const QByteArray r = QByteArray::number(row);
        const QString path = dir_.filePath(QStringLiteral("inline-%1%2.xlsx").arg(QString::fromLatin1(column)).arg(row));
        EXPECT_TRUE(XlsxFixture::writeXml(path, "<row r=\"" + r + "\"><c r=\"" + column + r + R"(" t="inlineStr"><is><t>far</t></is></c></row>)"));
        return path;
    }
    QString write(const QString& name, const QList<QVariantList>& rows)
    {
        const QString path = dir_.filePath(name);
        EXPECT_TRUE(XlsxFixture::write(path, {{QStringLiteral("Sheet1"), rows}}));
        return path;
    }
    // A zip whose one part decodes to `megabytes` of sheet rows: small on disk, huge open.
    QString inflating(int megabytes)
    {
        const QString path = dir_.filePath(QStringLiteral("inflating.xlsx"));
        zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
        EXPECT_NE(zip, nullptr);
        zip_fileinfo info{};
        // Deflate at level 1, the fastest, is enough for such repetitive data; the last argument
        // turns on zip64 sizes.
        EXPECT_EQ(zipOpenNewFileInZip64(zip, "xl/worksheets/sheet1.xml", &info, nullptr, 0, nullptr, 0, nullptr,
                                        Z_DEFLATED, 1, 1),
                  ZIP_OK);
        QByteArray chunk;
        while (chunk.size() < (1 << 20))
            chunk += "<row><c><v>1</v></c></row>";
        // Cut to exactly 1 MiB, so the loop below writes the number of megabytes asked for. The
        // cut falls inside a row and the part has no worksheet element, yet the test expects the
        // message about size: the size has to be refused before the content is judged.
        chunk.truncate(1 << 20);
        for (int i = 0; i < megabytes; ++i)
            EXPECT_EQ(zipWriteInFileInZip(zip, chunk.constData(), unsigned(chunk.size())), ZIP_OK);
        // The entry is closed before the archive, and closing the archive writes the directory
        // through which a reader finds the part.
        EXPECT_EQ(zipCloseFileInZip(zip), ZIP_OK);
        EXPECT_EQ(zipClose(zip, nullptr), ZIP_OK);
        return path;
    }
    // A few cells that all show one long shared text: small on disk and decoded, huge
    // once each cell holds the text.
    QString swelling()
    {
        // Each of the 300 cells points at shared text 0, which is 1 MiB long: the file holds the
        // text once, while the rows read from it would hold about 300 MiB.
        QByteArray rows;
        for (int row = 1; row <= 300; ++row)
            rows += "<row r=\"" + QByteArray::number(row) + "\"><c r=\"A" + QByteArray::number(row) + "\" t=\"s\"><v>0</v></c></row>";
        const QString path = dir_.filePath(QStringLiteral("swelling.xlsx"));
        EXPECT_TRUE(XlsxFixture::writeXml(path, rows, "<si><t>" + QByteArray(1 << 20, 'x') + "</t></si>"));
        return path;
    }
    // A workbook whose sheet claims, in the archive's directory, nearly 4 GB as stored.
    QString lying()
    {
        // The workbook is sound when written, and just the size claimed for its sheet is changed
        // afterwards. 0xFFFFFFF0 stays below 0xFFFFFFFF, which in a zip directory means that the
        // size is kept in a zip64 field instead.
        const QString path = write(QStringLiteral("lying.xlsx"), {{"A1"}});
        EXPECT_TRUE(ZipFiles::claimSize(path, "xl/worksheets/sheet1.xml", 0xFFFFFFF0u, ZipFiles::Claim::Stored));
        return path;
    }

    QTemporaryDir dir_;
};

} // namespace

TEST_F(XlsxReaderTest, OnlyTheCellsPresentAreReadUpToTheLastRowUsed)
{
    // Rows 1, 3 and 4 stay empty lists, so the sheet has gaps between its used rows.
    QList<QVariantList> rows(6);
    rows[0] = {"نام", QVariant(), 1500};
    rows[2] = {QVariant(), "دوم"};
    // Past the columns read, but its row still counts.
    rows[5] = {QVariant(), QVariant(), QVariant(), QVariant(), "بیرون"};
    const XlsxReader::Result sheet = XlsxReader::read(write("sparse.xlsx", rows), QStringLiteral("Sheet1"), 3);
    ASSERT_EQ(sheet.error, QString());
    ASSERT_EQ(sheet.rows.size(), 6);
    // An absent cell between two present ones keeps its place as an invalid variant, and the
    // integer 1500 comes back as a double.
    EXPECT_EQ(sheet.rows[0], (QVariantList{"نام", QVariant(), 1500.0}));
    EXPECT_TRUE(sheet.rows[1].isEmpty());
    // Nothing is filled in after the last cell present: this row has two entries although three
    // columns were asked for.
    EXPECT_EQ(sheet.rows[2], (QVariantList{QVariant(), "دوم"}));
    EXPECT_TRUE(sheet.rows[5].isEmpty());
    // The last row a sheet may use is read.
    const XlsxReader::Result longest = XlsxReader::read(oneFarCell(SheetCells::maxRows - 1, 0), QStringLiteral("Sheet1"), 9);
    ASSERT_EQ(longest.error, QString());
    ASSERT_EQ(longest.rows.size(), SheetCells::maxRows);
    EXPECT_EQ(longest.rows.last(), QVariantList{"far"});
}

TEST_F(XlsxReaderTest, TextsHeldInTheCellsThemselvesAreRead)
{
    // Inline texts (one in runs, with a phonetic reading that is no part of it), places
    // left out, and texts of type "str" without and with their formula.
    const QByteArray rows =
        R"(<row r="1"><c r="A1" t="inlineStr"><is><t>نام &amp; کد</t></is></c><c r="B1"><v>1500</v></c>)"
        R"(<c r="C1" t="inlineStr"><is><r><t xml:space="preserve">کارتن </t></r><r><t>بزرگ</t></r><rPh sb="0" eb="1"><t>x</t></rPh></is></c></row>)"
        R"(<row><c t="inlineStr"><is><t>دوم</t></is></c><c t="str"><v>ساده</v></c><c t="str"><f>A2</f><v>دوم</v></c></row>)"
        R"(<row r="5"><c r="D5" t="inlineStr"><is><t>بیرون</t></is></c></row>)";
    const QString path = dir_.filePath(QStringLiteral("inline.xlsx"));
    ASSERT_TRUE(XlsxFixture::writeXml(path, rows));
    const XlsxReader::Result sheet = XlsxReader::read(path, QStringLiteral("Sheet1"), 3);
    ASSERT_EQ(sheet.error, QString());
    ASSERT_EQ(sheet.rows.size(), 5);
    // The entity is decoded and the two runs are joined into one text.
    EXPECT_EQ(sheet.rows[0], (QVariantList{"نام & کد", 1500.0, "کارتن بزرگ"}));
    // This row and its cells carry no references, so the row follows row 1 and its cells count
    // from column A.
    EXPECT_EQ(sheet.rows[1], (QVariantList{"دوم", "ساده", "دوم"}));
    // Past the columns read, but its row still counts.
    EXPECT_TRUE(sheet.rows[4].isEmpty());

    // The one text of its kind after many chunks of numbers.
    QByteArray numbers;
    // Rows in the sheet count from one, so the number 5000 is found at index 4999 and the text of
    // row 5001 at index 5000.
    for (int r = 1; r <= 5000; ++r)
        numbers += "<row r=\"" + QByteArray::number(r) + "\"><c r=\"A" + QByteArray::number(r) + "\"><v>" + QByteArray::number(r) + "</v></c></row>";
    const QString late = dir_.filePath(QStringLiteral("late.xlsx"));
    ASSERT_TRUE(XlsxFixture::writeXml(late, numbers + R"(<row r="5001"><c r="A5001" t="inlineStr"><is><t>آخر</t></is></c></row>)"));
    const XlsxReader::Result lateSheet = XlsxReader::read(late, QStringLiteral("Sheet1"), 1);
    ASSERT_EQ(lateSheet.rows.size(), 5001);
    EXPECT_EQ(lateSheet.rows[4999], QVariantList{5000.0});
    EXPECT_EQ(lateSheet.rows[5000], QVariantList{"آخر"});
}

namespace {

// Where a workbook keeps its parts, and how its relationships and elements name them.
struct Naming {
    // Serves as the trace of a failing case and as the name of its file. The defaults below
    // describe the usual layout, so a case sets only what differs from it.
    const char* name;
    QByteArray workbook = "xl/workbook.xml";        // as the archive stores it
    QByteArray workbookTarget = "xl/workbook.xml";  // as the package's relationship names it
    QByteArray sheet = "xl/worksheets/sheet1.xml";
    // Relative to the folder of the workbook part: from xl/workbook.xml this leads to
    // xl/worksheets/sheet1.xml.
    QByteArray sheetTarget = "worksheets/sheet1.xml";
    QByteArray shared = "xl/sharedStrings.xml";
    QByteArray sharedTarget = "sharedStrings.xml";
    // Includes the colon, as in "x:"; empty for the default namespace.
    QByteArray prefix;                              // of the main namespace's elements
};

// The relationships part of `part`, as the archive stores it.
QByteArray relationsOf(const QByteArray& part)
{
    // For "xl/workbook.xml" the slash is at 2, which gives "xl/_rels/workbook.xml.rels". Without a
    // slash the index is -1, so the folder is empty and the whole name follows "_rels/".
    const qsizetype slash = part.lastIndexOf('/');
    return part.left(slash + 1) + "_rels/" + part.mid(slash + 1) + ".rels";
}

// One workbook, named as `naming` says: a sheet "Other" first, then "Sheet1", whose cells
// hold a shared text in runs, a number, an inline text, a yes, and two formulas' results.
bool writeNamed(const QString& path, const Naming& naming)
{
    const QByteArray x = naming.prefix;
    // With the prefix "x:" this declares xmlns:x, the colon chopped off; without a prefix it
    // declares the default xmlns.
    const QByteArray main = "xmlns" + (x.isEmpty() ? QByteArray() : ":" + x.chopped(1))
                            + R"(="http://schemas.openxmlformats.org/spreadsheetml/2006/main")";
    const QByteArray relations = R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)";
    // Ends in a slash so that a kind can be appended; the workbook part chops the slash off to get
    // the namespace of its rel:id attributes.
    const QByteArray type = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    const auto relationship = [&](const char* id, const char* kind, const QByteArray& target) {
        return "<Relationship Id=\"" + QByteArray(id) + "\" Type=\"" + type + kind + "\" Target=\"" + target + "\"/>";
    };
    // Written without a prefix, which is put in when the sheet part is built.
    const QByteArray cells = QByteArray(R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1"><v>1500</v></c>)")
                             + R"(<c r="C1" t="inlineStr"><is><t>درون</t></is></c></row>)"
                             + R"(<row r="2"><c r="A2" t="b"><v>1</v></c><c r="B2"><f>B1*2</f><v>3000</v></c>)"
                             + R"(<c r="C2" t="str"><f>A1</f><v>مشترک</v></c></row>)";
    // The prefix goes into the cells in two steps: each "<" becomes "<x:", which turns "</row>"
    // into "<x:/row>", and then "<x:/" becomes "</x:". With an empty prefix both steps change
    // nothing. The sheet "Other" comes first and its target is not in the archive, so taking the
    // first sheet, or insisting on every sheet's part, would fail.
    return ZipFiles::write(
        path,
        {{.name = "_rels/.rels", .data = relations + relationship("rId1", "officeDocument", naming.workbookTarget) + "</Relationships>"},
         {.name = naming.workbook,
          .data = "<" + x + "workbook " + main + R"( xmlns:rel=")" + type.chopped(1) + "\"><" + x + "sheets><" + x
                  + R"(sheet name="Other" sheetId="2" rel:id="rId9"/><)" + x + R"(sheet name="Sheet1" sheetId="1" rel:id="rId1"/></)"
                  + x + "sheets></" + x + "workbook>"},
         {.name = relationsOf(naming.workbook),
          .data = relations + relationship("rId9", "worksheet", "elsewhere.xml")
                  + relationship("rId1", "worksheet", naming.sheetTarget)
                  + relationship("rId2", "sharedStrings", naming.sharedTarget) + "</Relationships>"},
         {.name = naming.sheet,
          .data = "<" + x + "worksheet " + main + "><" + x + "sheetData>" + QByteArray(cells).replace("<", "<" + x).replace("<" + x + "/", "</" + x)
                  + "</" + x + "sheetData></" + x + "worksheet>",
          .deflate = true},
         {.name = naming.shared,
          .data = "<" + x + "sst " + main + "><" + x + "si><" + x + "r><" + x + "t>مش</" + x + "t></" + x + "r><" + x + "r><" + x
                  + "t>ترک</" + x + "t></" + x + "r></" + x + "si></" + x + "sst>"}});
}

} // namespace

// The sheet is found by its name, then by its relationship, wherever the parts lie and
// however the relationships name them; its texts and numbers come from the same parts.
TEST_F(XlsxReaderTest, EveryWayOfNamingTheSheetsPartsReadsTheSameCells)
{
    // In the third case "../sheets/./one.xml" is taken from the folder book/, goes up to the root
    // and ends at sheets/one.xml. In the fourth the relationships keep the usual spelling while
    // the archive stores other letter case, so names have to match regardless of case.
    const Naming namings[] = {
        {.name = "beside their sources"},
        {.name = "from the package's root", .workbookTarget = "/xl/workbook.xml", .sheetTarget = "/xl/worksheets/sheet1.xml",
         .sharedTarget = "/xl/sharedStrings.xml"},
        {.name = "through . and ..", .workbook = "book/main.xml", .workbookTarget = "./book/main.xml",
         .sheet = "sheets/one.xml", .sheetTarget = "../sheets/./one.xml", .shared = "texts.xml", .sharedTarget = "/texts.xml"},
        {.name = "stored in other letters' case", .workbook = "XL/Workbook.xml", .sheet = "XL/Worksheets/Sheet1.XML",
         .shared = "xl/SharedStrings.xml"},
        {.name = "with a prefix on every element", .prefix = "x:"},
    };
    for (const Naming& naming : namings) {
        SCOPED_TRACE(naming.name);
        const QString path = dir_.filePath(QString::fromLatin1(naming.name) + QStringLiteral(".xlsx"));
        ASSERT_TRUE(writeNamed(path, naming));
        const XlsxReader::Result sheet = XlsxReader::read(path, QStringLiteral("Sheet1"), 3);
        EXPECT_EQ(sheet.error, QString());
        // A cell of type "b" with 1 is read as true, and a formula gives its stored result, typed
        // as the cell says.
        EXPECT_EQ(sheet.rows, (QList<QVariantList>{{"مشترک", 1500.0, "درون"}, {true, 3000.0, "مشترک"}}));
    }
}

// A value or a part that cannot be taken refuses the sheet whole, as unreadable.
TEST_F(XlsxReaderTest, ACellOrPartThatCannotBeTakenRefusesTheWholeSheet)
{
    // A sound first row stands before the faulty one, which shows that rows already read are
    // dropped too. The shared table has one text, so index 0 is the only valid one.
    const auto sheetOf = [this](const char* name, const QByteArray& second) {
        const QString path = dir_.filePath(QLatin1String(name) + QStringLiteral(".xlsx"));
        EXPECT_TRUE(XlsxFixture::writeXml(path, R"(<row r="1"><c r="A1"><v>1</v></c></row>)" + second,
                                          "<si><t>یک</t></si>"));
        return path;
    };
    // A good workbook with one part replaced, or left out (no data).
    const auto withPart = [this](const char* name, const QString& part, const std::optional<QByteArray>& data) {
        const QString good = dir_.filePath(QStringLiteral("good.xlsx"));
        EXPECT_TRUE(XlsxFixture::writeCells(good, {{"نام", 1500}}));
        QList<ZipFiles::Written> parts;
        // Copies the sound workbook part by part. The named part gets the given data, or is left
        // out when there is none.
        for (const ZipFiles::Read& read : ZipFiles::read(good)) {
            if (read.name != part)
                parts.append({.name = read.name.toUtf8(), .data = read.data});
            else if (data)
                parts.append({.name = read.name.toUtf8(), .data = *data});
        }
        const QString path = dir_.filePath(QLatin1String(name) + QStringLiteral(".xlsx"));
        EXPECT_TRUE(ZipFiles::write(path, parts));
        return path;
    };
    const QString sheetPart = QStringLiteral("xl/worksheets/sheet1.xml");
    // In "letters" the value 12O00 holds the letter O, 1e999 is beyond a double's range, and the
    // formula case has no stored result to read.
    const QString cases[] = {
        sheetOf("letters", R"(<row r="2"><c r="A2"><v>12O00</v></c></row>)"),
        sheetOf("infinite", R"(<row r="2"><c r="A2"><v>1e999</v></c></row>)"),
        sheetOf("not-a-number", R"(<row r="2"><c r="A2" t="n"><v>nan</v></c></row>)"),
        sheetOf("yes-or-no", R"(<row r="2"><c r="A2" t="b"><v>2</v></c></row>)"),
        sheetOf("shared-past", R"(<row r="2"><c r="A2" t="s"><v>1</v></c></row>)"),
        sheetOf("shared-none", R"(<row r="2"><c r="A2" t="s"><v>-1</v></c></row>)"),
        sheetOf("formula", R"(<row r="2"><c r="A2"><f>A1*2</f></c></row>)"),
        sheetOf("type", R"(<row r="2"><c r="A2" t="q"><v>1</v></c></row>)"),
        sheetOf("reference", R"(<row r="2"><c r="2A"><v>1</v></c></row>)"),
        sheetOf("row-number", R"(<row r="x"><c><v>1</v></c></row>)"),
        sheetOf("closed-by-another", R"(<row r="2"><c r="A2"><v>1</v></row>)"),
        withPart("cut-sheet", sheetPart, QByteArray(R"(<worksheet><sheetData><row r="1"><c r="A1"><v>1</v></c>)")),
        withPart("no-sheet", sheetPart, std::nullopt),
        withPart("no-package-relations", QStringLiteral("_rels/.rels"), std::nullopt),
        withPart("sheet-without-relation", QStringLiteral("xl/_rels/workbook.xml.rels"),
                 QByteArray(R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"/>)")),
    };
    for (const QString& path : cases) {
        const XlsxReader::Result sheet = XlsxReader::read(path, QStringLiteral("Sheet1"), 3);
        EXPECT_EQ(sheet.error, QStringLiteral("فایل انتخاب شده یک فایل اکسل (xlsx) خوانا نیست.")) << path.toStdString();
        EXPECT_TRUE(sheet.rows.isEmpty()) << path.toStdString();
    }
    // A fault past the columns read is no part of what is read.
    const XlsxReader::Result narrow = XlsxReader::read(
        sheetOf("past-columns", R"(<row r="2"><c r="D2"><v>12O00</v></c><c r="E2"><f>A1</f></c></row>)"),
        QStringLiteral("Sheet1"), 3);
    EXPECT_EQ(narrow.error, QString());
    // D2 and E2 lie past the three columns read, so their faults go unnoticed, yet row 2 still
    // counts and comes back empty.
    EXPECT_EQ(narrow.rows, (QList<QVariantList>{{1.0}, {}}));
}

TEST_F(XlsxReaderTest, FarCellsAndSwellingOrLyingFilesAreRefusedWithTheirMessages)
{
    // The limits in both messages are taken from SheetCells, so the expected texts follow a change
    // of the constants.
    const QString rows = QStringLiteral("تعداد ردیف های فایل بیش از حد مجاز (%1 ردیف) است.")
                             .arg(Common::enToFa(QString::number(SheetCells::maxRows)));
    const QString columns = QStringLiteral("تعداد ستون های فایل بیش از حد مجاز (%1 ستون) است.")
                                .arg(Common::enToFa(QString::number(SheetCells::maxColumns)));
    // A cell too far in both directions gets the message about rows. The same first row past the
    // limit is maxRows for oneFarCell, which counts from zero, and maxRows + 1 for farInline,
    // which counts from one.
    const std::pair<QString, QString> cases[] = {
        {oneFarCell(1048575, 16383), rows},                 // XFD1048576
        {oneFarCell(1048575, 0), rows},                     // A1048576
        {oneFarCell(SheetCells::maxRows, 0), rows},
        {oneFarCell(0, 16383), columns},                    // XFD1
        {oneFarCell(0, SheetCells::maxColumns), columns},
        {farInline("A", SheetCells::maxRows + 1), rows},
        {farInline("XFD", 1), columns},
        {inflating(int(XlsxReader::maxInflated >> 20) + 32), QStringLiteral("حجم فایل پس از باز شدن بیش از حد مجاز (۱۲۸ مگابایت) است.")},
        // Its reply would pass what is taken from the reader.
        {swelling(), rows},
        {lying(), QStringLiteral("فایل انتخاب شده یک فایل اکسل (xlsx) خوانا نیست.")},
    };
    for (const auto& [path, message] : cases) {
        const XlsxReader::Result sheet = XlsxReader::read(path, QStringLiteral("Sheet1"), 20);
        EXPECT_EQ(sheet.error, message) << path.toStdString();
        EXPECT_TRUE(sheet.rows.isEmpty());
    }
    // The reading children stayed small: a far cell costs no more than a near one.
    rusage children{};
    // For RUSAGE_CHILDREN the peak is that of the largest child waited for so far, not a sum, so
    // children of earlier tests in the same process count as well. Linux gives it in KiB, which
    // makes the limit 512 MiB.
    ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &children), 0);
    EXPECT_LT(children.ru_maxrss, 512 * 1024) << "kB";
}

namespace {

// The largest sheets an import takes, written once.
class XlsxReaderBoundsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Runs once before the first test of the suite. The folder is held by pointer so that
        // TearDownTestSuite decides when it goes, and the workbooks with it, instead of the
        // program's exit.
        dir_ = new QTemporaryDir;
        ASSERT_TRUE(XlsxFixture::writeManyRows(manyRows(), 99999));
        ASSERT_TRUE(XlsxFixture::writeEmptyRows(emptyRows()));
    }
    static void TearDownTestSuite() { delete dir_; }
    // Both paths are built from dir_ and so can be asked for only between the suite's set-up and
    // its tear-down.
    static QString manyRows() { return dir_->filePath(QStringLiteral("many-rows.xlsx")); }
    static QString emptyRows() { return dir_->filePath(QStringLiteral("empty-rows.xlsx")); }

    static inline QTemporaryDir* dir_ = nullptr;
};

} // namespace

TEST_F(XlsxReaderBoundsTest, TheLargestSheetsAreReadWithinTheReadersMemory)
{
    const XlsxReader::Result many = XlsxReader::read(manyRows(), QStringLiteral("Sheet1"), 9);
    ASSERT_EQ(many.error, QString());
    ASSERT_EQ(many.rows.size(), 99999);
    EXPECT_EQ(many.rows.first().value(0), QStringLiteral("کالای شماره 1"));
    // The amounts belong to this very row: 149998500 is 1500 × 99999 and 3699963 is 37 × 99999.
    EXPECT_EQ(many.rows.last(), (QVariantList{QStringLiteral("کالای شماره 99999"), 149998500.0, QStringLiteral("گروه 49"), 999.0,
                                              QStringLiteral("عدد"), 3699963.0, QStringLiteral("100791892081"), 4.0, 0.0}));
    // The peak is in KiB and the limit in bytes, hence the factor.
    EXPECT_LT(many.readerPeakKiB * 1024, XlsxReader::maxMemory);

    const XlsxReader::Result empty = XlsxReader::read(emptyRows(), QStringLiteral("Sheet1"), 9);
    ASSERT_EQ(empty.error, QString());
    // Only the heading comes back: rows without cells after the last used one add nothing to the
    // result.
    EXPECT_EQ(empty.rows, QList<QVariantList>{{QStringLiteral("نام")}});
    EXPECT_LT(empty.readerPeakKiB * 1024, XlsxReader::maxMemory);
}

TEST_F(XlsxReaderBoundsTest, AKilledParentLeavesNoReadingChild)
{
    // The child has to end by SIGKILL once its parent is gone. The large sheet matters, since a
    // small one could be read to its end before the parent dies.
    EXPECT_EQ(KilledParent::childsEnd([] { XlsxReader::read(manyRows(), QStringLiteral("Sheet1"), 9); }), SIGKILL);
}
