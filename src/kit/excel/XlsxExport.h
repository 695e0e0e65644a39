#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

#include "data/excel/ExcelRow.h"

// What one cell is written as.
struct XlsxValue {
    QVariant value;  // a double: a number cell; a text: a text cell
    int places = 0;  // a number's decimal places, shown with its groups of three
};

// Writes the exported list as a one-sheet workbook ("Sheet1", right to left).
class XlsxExport {
public:
    // What a cell is written as: an invoice's lines joined, one per line; an amount in the
    // program's display form (with `decimals` places) the number it shows, so a sheet can
    // sum it, formatted as the program showed it; any other text as it is.
    static XlsxValue cellValue(const ExcelCell& cell, int decimals);

    // Writes the chosen columns of every row, without gaps, to path (aside, then renamed).
    // Returns the reason of a failure, or an empty text. progress hears the share done.
    static QString write(const QList<ExcelRow>& rows, const QList<int>& columns, const QString& path, int decimals,
                         const std::function<void(int)>& progress = {});
};
