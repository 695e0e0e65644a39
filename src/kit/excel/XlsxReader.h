#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// Reads one sheet of an xlsx workbook: every row from the first to the last one used,
// each a list of cell values by position up to its last value within the columns read
// (text, number, yes/no; null when empty). The work is bounded by the cells present and
// by caps on the file, its decoded size, the rows and the columns; the workbook is
// decoded in a child process, so that a parser that fails on it costs a message only.
class XlsxReader {
public:
    // Files past this are refused before they are decoded.
    static constexpr qint64 maxBytes = 64LL * 1024 * 1024;
    // The parts of the workbook together, decoded; orcus holds each part whole in memory.
    static constexpr qint64 maxInflated = 128LL * 1024 * 1024;

    struct Result {
        QList<QVariantList> rows;
        QString error;          // a short Persian reason; empty when the sheet was read
    };

    // Reads at most `columns` cells of each row of the sheet named exactly `sheet`.
    static Result read(const QString& path, const QString& sheet, int columns);

    // The text form of a value: numbers in their shortest form (1500, 12.5), "" for none.
    static QString text(const QVariant& value);
};
