#include "kit/excel/XlsxReader.h"

#include <QDataStream>
#include <QDir>
#include <QFileInfo>

#include <charconv>
#include <cmath>

#include "core/ForkedCall.h"
#include "kit/excel/SheetCells.h"

namespace {

// Far more than any workbook within the caps takes, on a slow machine: the largest, 99,999
// rows of 17 texts each, is read in about 1 s of processor time and 400 MB of addresses.
constexpr ForkedCall::Limits kLimits{.memoryBytes = XlsxReader::maxMemory,
                                     .cpuSeconds = XlsxReader::maxCpuSeconds,
                                     .timeoutMs = 2 * XlsxReader::maxCpuSeconds * 1000,
                                     .replyBytes = XlsxReader::maxReply};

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

} // namespace

QString XlsxReader::unreadable()
{
    return QStringLiteral("فایل انتخاب شده یک فایل اکسل (xlsx) خوانا نیست.");
}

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
