/*
 * Produces xlsx files in two ways. One hands sheets to libxlsxwriter cell by cell; the other glues
 * the package's XML parts together as bytes and zips them through ZipFiles. The helpers for cell
 * lists, many rows and empty rows build the row XML and the shared text items, then pass both to
 * the same packaging step. Shared texts are referred to by position, so the order in which items
 * are appended has to match the numbers put in the cells.
 */
#include "support/XlsxFixture.h"

#include <QFile>

#include <xlsxwriter.h>

#include "support/ZipFiles.h"

bool XlsxFixture::write(const QString& path, const QList<Sheet>& sheets, bool constantMemory)
{
    lxw_workbook_options options{.constant_memory = uint8_t(constantMemory ? LXW_TRUE : LXW_FALSE), .tmpdir = nullptr,
                                 .use_zip64 = LXW_FALSE};
    lxw_workbook* workbook = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    if (workbook == nullptr)
        return false;
    for (const Sheet& sheet : sheets) {
        lxw_worksheet* worksheet = workbook_add_worksheet(workbook, sheet.name.toUtf8().constData());
        for (int r = 0; r < sheet.rows.size(); ++r) {
            const QVariantList& row = sheet.rows.at(r);
            for (int c = 0; c < row.size(); ++c) {
                const QVariant& value = row.at(c);
                // Texts are tested first because a QString also converts to double: the text "12"
                // has to stay a text cell. A null value matches neither branch and leaves its cell
                // out.
                if (value.typeId() == QMetaType::QString)
                    worksheet_write_string(worksheet, r, c, value.toString().toUtf8().constData(), nullptr);
                else if (value.canConvert<double>() && !value.isNull())
                    worksheet_write_number(worksheet, r, c, value.toDouble(), nullptr);
            }
        }
    }
    // Closing is what assembles the file on disk and frees the workbook, so the result of the
    // whole write is known here.
    return workbook_close(workbook) == LXW_NO_ERROR;
}

// Wraps the given XML in the smallest set of parts that makes a workbook. Rows and shared texts
// are pasted in as they are, so the caller must have escaped them and used the package's prefix,
// colon included.
bool XlsxFixture::writeXml(const QString& path, const QByteArray& rows, const QByteArray& sharedTexts,
                           const Package& package)
{
    const QByteArray head = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";
    const QByteArray space = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const QByteArray x = package.prefix;
    // Prefix "x:" loses its colon here and gives xmlns:x="..."; an empty prefix gives the default
    // xmlns="...". Either way the elements written with the prefix land in the same namespace.
    const QByteArray main = "xmlns" + (x.isEmpty() ? QByteArray() : ":" + x.chopped(1)) + "=\"" + space + "\"";
    const QByteArray relations = R"(xmlns="http://schemas.openxmlformats.org/package/2006/relationships")";
    const QByteArray types = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    const QByteArray partType = "application/vnd.openxmlformats-officedocument.spreadsheetml.";
    const QByteArray root = package.absoluteTargets ? "/" : "";
    // Workbook relationships resolve from the xl folder, so "worksheets/sheet1.xml" and
    // "/xl/worksheets/sheet1.xml" name the same part.
    const QByteArray beside = package.absoluteTargets ? "/xl/" : "";
    return ZipFiles::write(
        path,
        {{.name = "[Content_Types].xml",
          .data = head + R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
                  + R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
                  + R"(<Override PartName="/xl/workbook.xml" ContentType=")" + partType + R"(sheet.main+xml"/>)"
                  + R"(<Override PartName="/xl/worksheets/sheet1.xml" ContentType=")" + partType + R"(worksheet+xml"/>)"
                  + R"(<Override PartName="/xl/sharedStrings.xml" ContentType=")" + partType + R"(sharedStrings+xml"/>)"
                  + "</Types>"},
         {.name = "_rels/.rels",
          .data = head + "<Relationships " + relations + R"(><Relationship Id="rId1" Type=")" + types
                  + R"(officeDocument" Target=")" + root + R"(xl/workbook.xml"/></Relationships>)"},
         {.name = "xl/workbook.xml",
          .data = head + "<" + x + "workbook " + main + R"( xmlns:r=")" + types.chopped(1) + R"("><)" + x + "sheets><" + x
                  + R"(sheet name="Sheet1" sheetId="1" r:id="rId1"/></)" + x + "sheets></" + x + "workbook>"},
         {.name = "xl/_rels/workbook.xml.rels",
          .data = head + "<Relationships " + relations + R"(><Relationship Id="rId1" Type=")" + types
                  + R"(worksheet" Target=")" + beside + R"(worksheets/sheet1.xml"/><Relationship Id="rId2" Type=")" + types
                  + R"(sharedStrings" Target=")" + beside + R"(sharedStrings.xml"/></Relationships>)"},
         {.name = "xl/worksheets/sheet1.xml",
          .data = head + "<" + x + "worksheet " + main + "><" + x + "sheetData>" + rows + "</" + x + "sheetData></" + x + "worksheet>",
          .deflate = true},
         {.name = "xl/sharedStrings.xml",
          .data = head + "<" + x + "sst " + main + ">" + sharedTexts + "</" + x + "sst>",
          .deflate = true}});
}

// Turns values into cell XML. Row and column numbers come from the position in the lists, so a
// null leaves a gap and does not shift what follows: {"a", null, 5} in the first row gives A1 and
// C1.
bool XlsxFixture::writeCells(const QString& path, const QList<QVariantList>& rows, Texts texts, const Package& package)
{
    const QByteArray x = package.prefix;
    QByteArray cells;
    QByteArray shared;
    int sharedCount = 0;
    for (int r = 0; r < rows.size(); ++r) {
        const QByteArray row = QByteArray::number(r + 1);
        cells += "<" + x + "row r=\"" + row + "\">";
        for (int c = 0; c < rows[r].size(); ++c) {
            const QVariant& value = rows[r][c];
            // Columns count from zero: 0 is A, 25 is Z, 26 is AA (26 / 26 - 1 = 0, 26 % 26 = 0)
            // and 27 is AB. Two letters reach column 701, ZZ.
            const QByteArray place = (c >= 26 ? QByteArray(1, char('A' + c / 26 - 1)) : QByteArray()) + char('A' + c % 26) + row;
            const QByteArray cell = "<" + x + "c r=\"" + place + "\"";
            const QByteArray t = "<" + x + "t>" + value.toString().toHtmlEscaped().toUtf8() + "</" + x + "t>";
            const QByteArray end = "</" + x + "c>";
            if (value.typeId() == QMetaType::QString && texts == Texts::Shared) {
                shared += "<" + x + "si>" + t + "</" + x + "si>";
                // The cell holds the index of the item just appended to the shared texts. Equal
                // texts are not merged, so the count and the items stay in step.
                cells += cell + " t=\"s\"><" + x + "v>" + QByteArray::number(sharedCount++) + "</" + x + "v>" + end;
            } else if (value.typeId() == QMetaType::QString && texts == Texts::Inline) {
                cells += cell + " t=\"inlineStr\"><" + x + "is>" + t + "</" + x + "is>" + end;
            } else if (value.typeId() == QMetaType::QString) {
                cells += cell + " t=\"str\"><" + x + "v>" + value.toString().toHtmlEscaped().toUtf8() + "</" + x + "v>" + end;
            } else if (!value.isNull()) {
                // Seventeen significant digits are enough for a double to read back as the same
                // value.
                cells += cell + "><" + x + "v>" + QByteArray::number(value.toDouble(), 'g', 17) + "</" + x + "v>" + end;
            }
        }
        cells += "</" + x + "row>";
    }
    return writeXml(path, cells, shared, package);
}

bool XlsxFixture::writeManyRows(const QString& path, int rows, bool inlineTexts)
{
    QByteArray cells;
    QByteArray texts;
    // Shared texts: each row's name and code, then the fifty groups and the one unit.
    const int firstGroup = 2 * rows;
    // With rows = 10, ids 0 to 19 are names and codes in turn, 20 to 69 the groups and 70 the
    // unit.
    const int unit = firstGroup + 50;
    const QByteArray unitText = QStringLiteral("عدد").toUtf8();
    for (int row = 1; row <= rows; ++row) {
        const QByteArray name = QStringLiteral("کالای شماره %1").arg(row).toUtf8();
        // The product is taken in 64 bits, as an int would overflow from row 271,182 on. Row 1
        // gets 100000007919, a long number kept as text.
        const QByteArray code = QByteArray::number(qint64(row) * 7919 + 100000000000LL);
        if (!inlineTexts)
            texts += "<si><t>" + name + "</t></si><si><t>" + code + "</t></si>";
        const QByteArray r = QByteArray::number(row);
        // Takes both the shared id and the text itself, and uses just the one the chosen form
        // needs; inline cells ignore the id.
        const auto text = [&](char column, int id, const QByteArray& held) {
            const QByteArray place = QByteArray("<c r=\"") + column + r;
            return inlineTexts ? place + "\" t=\"inlineStr\"><is><t>" + held + "</t></is></c>"
                               : place + "\" t=\"s\"><v>" + QByteArray::number(id) + "</v></c>";
        };
        const auto number = [&](char column, qint64 value) {
            return QByteArray("<c r=\"") + column + r + "\"><v>" + QByteArray::number(value) + "</v></c>";
        };
        const QByteArray group = QStringLiteral("گروه %1").arg(row % 50).toUtf8();
        // Row r has its name at 2(r - 1) and its code right after it, so row 3 uses ids 4 and 5.
        // This matches the order in which the loop appends them to the shared texts.
        cells += "<row r=\"" + r + "\">" + text('A', 2 * (row - 1), name) + number('B', row * 1500)
                 + text('C', firstGroup + row % 50, group) + number('D', row % 1000) + text('E', unit, unitText)
                 + number('F', row * 37) + text('G', 2 * (row - 1) + 1, code) + number('H', row % 7) + number('I', row % 5 == 0)
                 + "</row>";
    }
    if (!inlineTexts) {
        // The groups go in after the last row's texts, from 0 to 49, so that group g sits at
        // firstGroup + g; the unit has to come last.
        for (int group = 0; group < 50; ++group)
            texts += "<si><t>" + QStringLiteral("گروه %1").arg(group).toUtf8() + "</t></si>";
        texts += "<si><t>" + unitText + "</t></si>";
    }
    return writeXml(path, cells, texts);
}

bool XlsxFixture::writeEmptyRows(const QString& path)
{
    // The heading is the one cell of the sheet, pointing at shared text 0. The rows after it carry
    // attributes such as a height but no cells, so a reader meets over a million row elements
    // without a value.
    QByteArray rows = R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row>)";
    for (int row = 2; row <= 1048576; ++row)
        rows += "<row r=\"" + QByteArray::number(row) + R"(" spans="1:9" ht="15" customHeight="1"/>)";
    return writeXml(path, rows, "<si><t>" + QStringLiteral("نام").toUtf8() + "</t></si>");
}
