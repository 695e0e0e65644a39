#include "kit/excel/XlsxReader.h"

#include <QDataStream>
#include <QFile>
#include <QFileInfo>

#include <new>
#include <optional>

#include "core/Common.h"
#include "kit/excel/SharedTexts.h"
#include "kit/excel/SheetCells.h"
#include "kit/excel/XlsxPackage.h"

// The reading program's half of the class: only fendrel-xlsx-reader calls it, so the
// program itself loads none of the libraries that decode a workbook.

namespace {

// The peak resident memory of this process since it started its program: the pages it
// shared with its parent between the fork and the exec are not its own.
qint64 ownPeakKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// What the child hands back: the result, and what the parent logs.
struct Decoded {
    XlsxReader::Result result;
    QString note;
};

// Runs in the child process. The one package gives every part read: the workbook, the
// sheet and its shared texts are found by the same relationships.
Decoded decode(const QString& path, const QString& sheet, int columns)
{
    const XlsxPackage package(path);
    const std::optional<quint64> inflated = package.isOpen() ? package.inflatedSize(QFileInfo(path).size()) : std::nullopt;
    if (!inflated)
        return {.result = {.error = XlsxReader::unreadable()}, .note = QStringLiteral("not a zip archive, or a part larger than the file")};
    if (*inflated > quint64(XlsxReader::maxInflated))
        return {.result = {.error = QStringLiteral("حجم فایل پس از باز شدن بیش از حد مجاز (%1 مگابایت) است.")
                                        .arg(Common::enToFa(QString::number(XlsxReader::maxInflated >> 20)))}};
    try {
        const XlsxPackage::SheetParts parts = package.sheetParts(sheet);
        if (parts.sheet.isEmpty())
            return {.result = {.error = QStringLiteral("فایل اکسل صفحه ای با نام %1 ندارد.").arg(sheet)}};
        // Each part is let go once read: the texts before the sheet is decoded.
        const QList<QString> texts =
            parts.sharedTexts.isEmpty() ? QList<QString>() : SharedTexts::read(package.part(parts.sharedTexts));
        return {.result = {.rows = SheetCells::read(package.part(parts.sheet), texts, columns)}};
    } catch (const SheetCells::Refused& refused) {
        return {.result = {.error = refused.reason}};
    } catch (const std::bad_alloc&) {
        throw;  // too large, not unreadable: serve() tells it
    } catch (const std::exception& error) {
        // Whatever of the sheet was read goes with it: a sheet is taken whole or not at all.
        return {.result = {.error = XlsxReader::unreadable()}, .note = QString::fromUtf8(error.what())};
    }
}

} // namespace

bool XlsxReader::serve(const QString& path, const QString& sheet, int columns, QIODevice& out)
{
    Decoded decoded;
    try {
        decoded = decode(path, sheet, columns);
    } catch (const std::bad_alloc&) {
        // Past the child's memory limit; what was held is given back on the way here.
        decoded = {.result = {.error = SheetCells::tooManyRows()}, .note = QStringLiteral("out of memory")};
    }
    QDataStream stream(&out);
    stream << decoded.result.error << decoded.note << decoded.result.rows;
    stream << ownPeakKiB();
    return stream.status() == QDataStream::Ok;
}

