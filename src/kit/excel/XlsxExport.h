#pragma once

#include <QList>
#include <QString>

#include <functional>

#include "data/excel/ExcelRow.h"

// Writes the exported list as a one-sheet workbook ("Sheet1", right to left) of text cells.
class XlsxExport {
public:
    // The text a cell is written with: an invoice's lines joined, one per line; a number
    // in the program's display form (with `decimals` places) in Latin digits; any other
    // text as it is.
    static QString cellText(const ExcelCell& cell, int decimals);

    // Writes the chosen columns of every row, without gaps, to path (aside, then renamed).
    // Returns the reason of a failure, or an empty text. progress hears the share done.
    static QString write(const QList<ExcelRow>& rows, const QList<int>& columns, const QString& path, int decimals,
                         const std::function<void(int)>& progress = {});
};
