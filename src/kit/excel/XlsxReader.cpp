#include "kit/excel/XlsxReader.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <charconv>
#include <cmath>
#include <new>
#include <optional>

#include "core/Common.h"
#include "core/ForkedCall.h"
#include "kit/excel/SharedTexts.h"
#include "kit/excel/SheetCells.h"
#include "kit/excel/XlsxPackage.h"

namespace {

// Far more than any workbook within the caps takes, on a slow machine: the largest, 99,999
// rows of 17 texts each, is read in about 1 s of processor time and 400 MB of addresses.
constexpr ForkedCall::Limits kLimits{.memoryBytes = XlsxReader::maxMemory,
                                     .cpuSeconds = XlsxReader::maxCpuSeconds,
                                     .timeoutMs = 2 * XlsxReader::maxCpuSeconds * 1000,
                                     .replyBytes = XlsxReader::maxReply};

QString unreadable()
{
    return QStringLiteral("فایل انتخاب شده یک فایل اکسل (xlsx) خوانا نیست.");
}

// The reading program: beside the running one (fendrel, or a test), else where this build
// put it (for programs built in folders of their own).
QString readerProgram()
{
    static const QString program = [] {
        const QFileInfo built(QStringLiteral(FENDREL_XLSX_READER));
        const QDir running = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).dir();
        const QString beside = running.filePath(built.fileName());
        return QFileInfo::exists(beside) ? beside : built.filePath();
    }();
    return program;
}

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
        return {.result = {.error = unreadable()}, .note = QStringLiteral("not a zip archive, or a part larger than the file")};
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
        return {.result = {.error = unreadable()}, .note = QString::fromUtf8(error.what())};
    }
}

} // namespace

XlsxReader::Result XlsxReader::read(const QString& path, const QString& sheet, int columns)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return {.error = unreadable()};
    if (info.size() > maxBytes)
        return {.error = QStringLiteral("حجم فایل بیش از حد مجاز (۶۴ مگابایت) است.")};
    const ForkedCall::Result call = ForkedCall::run(readerProgram(), {path, sheet, QString::number(columns)}, kLimits);
    if (call.end == ForkedCall::End::OverLimit) {
        qWarning() << "XlsxReader:" << path << "the reader was stopped at its limits";
        return {.error = SheetCells::tooManyRows()};
    }
    if (call.end == ForkedCall::End::Replied) {
        Result result;
        QString note;
        QDataStream stream(call.reply);
        stream >> result.error >> note >> result.rows >> result.readerPeakKiB;
        if (stream.status() == QDataStream::Ok && stream.atEnd()) {
            if (!note.isEmpty())
                qWarning() << "XlsxReader:" << path << note;
            return result;
        }
    }
    qWarning() << "XlsxReader:" << path << "the reader did not end normally";
    return {.error = unreadable()};
}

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

QString XlsxReader::text(const QVariant& value)
{
    if (value.typeId() == QMetaType::Double) {
        const double number = value.toDouble();
        if (!std::isfinite(number))
            return {};
        char buffer[32];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, number).ptr;
        return QString::fromLatin1(buffer, end - buffer);
    }
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return value.toString();
}
