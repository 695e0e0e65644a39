#pragma once

#include <QList>
#include <QString>
#include <QVariant>

class QIODevice;

// Reads one sheet of an xlsx workbook: every row from the first to the last one used,
// each a list of cell values by position up to its last value within the columns read
// (text, number, yes/no; null when empty). The work is bounded by the cells present and
// by caps on the file, its decoded size, the rows and the columns; the workbook is
// decoded by a program of its own (fendrel-xlsx-reader) in a child process with bounded
// memory and time, so that a parser that fails or runs away on it costs a message only.
class XlsxReader {
public:
    // Files past this are refused before they are decoded.
    static constexpr qint64 maxBytes = 64LL * 1024 * 1024;
    // The parts of the workbook together, decoded; each part read is held whole in memory.
    static constexpr qint64 maxInflated = 128LL * 1024 * 1024;
    // The reading child's address space and processor time, and the most of its reply that
    // is taken. A file that needs more is told it has too many rows.
    static constexpr qint64 maxMemory = 1024LL * 1024 * 1024;
    static constexpr int maxCpuSeconds = 60;
    static constexpr qint64 maxReply = 256LL * 1024 * 1024;

    struct Result {
        QList<QVariantList> rows;
        QString error;          // a short Persian reason; empty when the sheet was read
        qint64 readerPeakKiB = 0;   // the reading program's peak resident memory, as it tells
    };

    // Reads at most `columns` cells of each row of the sheet named exactly `sheet`.
    static Result read(const QString& path, const QString& sheet, int columns);

    // The reading program's work, in the child: decodes the sheet here and writes the
    // reply that read() takes to `out`. False when the reply could not be written whole.
    static bool serve(const QString& path, const QString& sheet, int columns, QIODevice& out);

    // The text form of a value: numbers in their shortest form (1500, 12.5), "" for none.
    static QString text(const QVariant& value);

    // What a file that is no readable workbook is told.
    static QString unreadable();
};
