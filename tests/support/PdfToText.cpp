/*
 * Runs pdftotext with its UTF-8 output sent to stdout; a failed start, a ten-second timeout or a
 * non-zero exit gives an empty text.
 */
#include "support/PdfToText.h"

#include <QProcess>

QString PdfToText::of(const QString& path)
{
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    if (!tool.waitForFinished(10000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return {};
    return QString::fromUtf8(tool.readAllStandardOutput());
}
