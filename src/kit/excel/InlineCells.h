#pragma once

#include <QString>

class SheetCells;

// The cells whose text a sheet keeps in itself instead of in the shared texts: inline
// texts (t="inlineStr", as many writers of spreadsheets in Python give every text) and
// texts of type "str" that no formula made. Orcus 0.17 passes over them as if they were
// empty; here they are read from the sheet's part as it is decoded, a chunk at a time,
// and put into `cells` at their places. Caps on rows and columns apply as to any cell.
class InlineCells {
public:
    // False when the parts that lead from the workbook to the sheet named `sheet`, or the
    // sheet itself, cannot be read.
    static bool read(const QString& path, const QString& sheet, SheetCells& cells);
};
