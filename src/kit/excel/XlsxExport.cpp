#include "kit/excel/XlsxExport.h"

#include <QFile>
#include <QHash>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <memory>

#include "core/Common.h"
#include "core/Test.h"
#include "data/Formater.h"
#include "kit/excel/ExportFile.h"

namespace {

QString productLines(const QList<QStringList>& lines)
{
    QString text;
    for (const QStringList& line : lines) {
        const auto field = [&](int i) { return i < line.size() ? line.at(i) : QString(); };
        text += field(3) + QLatin1Char(' ') + field(2) + field(1) + QLatin1Char(' ') + field(0) + QLatin1Char(' ')
            + QLatin1Char('\n');
    }
    return text.trimmed();
}

bool hasDigit(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

// The characters an amount in the display form is written with, in either digit style.
bool onlyAmountCharacters(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'0' && u <= u'9') || (u >= 0x06F0 && u <= 0x06F9) || u == u',' || u == u'.' || u == u'-'
            || u == 0x066B || u == 0x066C || u == 0x200E || u == 0x2212;
    });
}

// A spreadsheet keeps 15 significant digits: a longer amount stays text, as shown.
constexpr int kSheetDigits = 15;

// An amount in the display form as the number it shows, with its decimal places.
XlsxValue amountOf(const QString& shown)
{
    const QString plain = Common::getDoubleString(shown);
    const qsizetype point = plain.indexOf(u'.');
    QString digits = plain;
    digits.remove(u'-').remove(u'.');
    while (digits.startsWith(u'0'))
        digits.remove(0, 1);
    if (digits.size() > kSheetDigits)
        return {.value = shown};
    return {.value = Test::tDouble(shown), .places = point < 0 ? 0 : int(plain.size() - point - 1)};
}

// The values cells are written with, the digit style read once for the whole sheet; an
// amount is checked against the display form once however often it recurs in a list.
class CellValues {
public:
    explicit CellValues(int decimals)
        : style_(Formater::style())
    {
        style_.places = decimals;
    }

    XlsxValue operator()(const ExcelCell& cell)
    {
        if (cell.isProductList())
            return {.value = productLines(cell.array_for_products)};
        const QString& text = cell.text;
        // Only a text of digits and the marks an amount shows can be one as the program shows it.
        if (!onlyAmountCharacters(text) || !hasDigit(text))
            return {.value = text};
        if (const auto known = amounts_.constFind(text); known != amounts_.cend())
            return *known;
        const bool shown = text == Formater::formater(Test::tDouble(text), style_);
        return *amounts_.insert(text, shown ? amountOf(text) : XlsxValue{.value = text});
    }

private:
    FormaterStyle style_;
    QHash<QString, XlsxValue> amounts_;
};

// The number format of each count of decimal places, made on first use: grouped by
// threes with exactly the places the program shows ("#,##0", "#,##0.0", …).
class AmountFormats {
public:
    explicit AmountFormats(lxw_workbook* workbook)
        : workbook_(workbook)
    {
    }

    lxw_format* operator()(int places)
    {
        if (lxw_format* known = formats_.value(places))
            return known;
        lxw_format* format = workbook_add_format(workbook_);
        if (format == nullptr)
            return nullptr;
        const QByteArray pattern = places > 0 ? "#,##0." + QByteArray(places, '0') : QByteArray("#,##0");
        format_set_num_format(format, pattern.constData());
        formats_.insert(places, format);
        return format;
    }

private:
    lxw_workbook* workbook_;
    QHash<int, lxw_format*> formats_;
};

// An unfinished workbook is dropped without writing anything.
struct WorkbookFree {
    void operator()(lxw_workbook* workbook) const { lxw_workbook_free(workbook); }
};

// Writes the sheet to a file of libxlsxwriter's own; false with the reason logged. The
// cells are encoded into one buffer that every cell reuses. Texts go to the shared table,
// each text written once.
bool writeWorkbook(const QList<ExcelRow>& rows, const QList<int>& columns, const QString& file, int decimals,
                   const std::function<void(int)>& progress, const QString& tempDir)
{
    const QByteArray tmp = QFile::encodeName(tempDir);
    lxw_workbook_options options{.constant_memory = LXW_FALSE, .tmpdir = const_cast<char*>(tmp.constData()),
                                 .use_zip64 = LXW_FALSE};
    std::unique_ptr<lxw_workbook, WorkbookFree> workbook(workbook_new_opt(QFile::encodeName(file).constData(), &options));
    lxw_worksheet* sheet = workbook ? workbook_add_worksheet(workbook.get(), "Sheet1") : nullptr;
    if (sheet == nullptr) {
        qWarning() << "XlsxExport: cannot start a workbook";
        return false;
    }
    worksheet_right_to_left(sheet);
    CellValues values(decimals);
    AmountFormats formats(workbook.get());
    QStringEncoder utf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    QByteArray bytes;
    int reported = -1;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const ExcelRow& row = rows.at(r);
        lxw_col_t column = 0;
        for (const int chosen : columns) {
            if (chosen >= row.cells.size())
                continue;
            const XlsxValue value = values(row.cells.at(chosen));
            lxw_error error = LXW_NO_ERROR;
            if (value.value.typeId() == QMetaType::Double) {
                error = worksheet_write_number(sheet, lxw_row_t(r), column++, value.value.toDouble(), formats(value.places));
            } else {
                const QString text = value.value.toString();
                bytes.resize(utf8.requiredSpace(text.size()) + 1);
                char* end = utf8.appendToBuffer(bytes.data(), text);
                *end = '\0';
                error = worksheet_write_string(sheet, lxw_row_t(r), column++, bytes.constData(), nullptr);
            }
            if (error != LXW_NO_ERROR) {
                qWarning() << "XlsxExport: row" << r << lxw_strerror(error);
                return false;
            }
        }
        const int percent = int(r * 100 / rows.size());
        if (progress && percent != reported)
            progress(reported = percent);
    }
    const lxw_error error = workbook_close(workbook.release());
    if (error != LXW_NO_ERROR) {
        qWarning() << "XlsxExport:" << lxw_strerror(error);
        return false;
    }
    return true;
}

} // namespace

XlsxValue XlsxExport::cellValue(const ExcelCell& cell, int decimals)
{
    return CellValues(decimals)(cell);
}

QString XlsxExport::write(const QList<ExcelRow>& rows, const QList<int>& columns, const QString& path, int decimals,
                          const std::function<void(int)>& progress)
{
    const QTemporaryDir temp;
    if (!temp.isValid())
        return ExportFile::writeFailed();
    const QString encoded = temp.filePath(QStringLiteral("export.xlsx"));
    if (!writeWorkbook(rows, columns, encoded, decimals, progress, temp.path()))
        return ExportFile::encodeFailed();
    QFile bytes(encoded);
    if (!bytes.open(QIODevice::ReadOnly))
        return ExportFile::writeFailed();
    return ExportFile::save(path, [&bytes](QIODevice& device) {
        while (!bytes.atEnd()) {
            const QByteArray chunk = bytes.read(1 << 20);
            if (chunk.isEmpty() || device.write(chunk) != chunk.size())
                return false;
        }
        return true;
    });
}
