#pragma once

#include <QList>
#include <QString>

#include <functional>

#include "data/excel/ExcelRow.h"

struct ExportOptions {
    bool show_chk_attach_images = true;     // adds the image column in front
};

// Saves any list a report shows as an Excel workbook or an A4 PDF table. The caller hands
// the rows (the heading row first) to showUserSelectColumePopup; the user picks columns,
// a sort and a file. The export reads only the rows, the account's pictures and the clock.
// Writing runs off the interface thread on a copy of the rows, under the wait overlay.
class ExportHelper {
public:
    enum SortType { Alphabetical = 1, Numeric = 2 };

    // Opens the column-choice dialog and returns at once. fileName is the proposed name
    // of the file without its extension, title the heading printed on every PDF page.
    static void showUserSelectColumePopup(QList<ExcelRow> rows, const QString& fileName, const QString& title,
                                          const ExportOptions& options = {});

    // Asks where to save ("<fileName>.xlsx" or ".pdf" offered; a name chosen without the
    // extension gets it), then writes the chosen columns (in column order). Each closes the
    // dialog that was on top when it started once the file is written, then shows it.
    static void export_excel(const QList<ExcelRow>& rows, const QString& fileName, const QList<int>& columns);
    static void export_pdf(const QList<ExcelRow>& rows, const QString& fileName, bool upright, const QList<int>& columns,
                           const QString& title);

    // The save dialog over the program's window, proposedName offered; a cancelled one calls nothing.
    static void askWhereToSave(const QString& proposedName, std::function<void(const QString&)> chosen);
    // The closing dialog of a written file: open it, or share it.
    static void showSaveFile(const QString& path);
    // Why a file could not be written, in the error dialog.
    static void showSaveError(const QString& error);

    // The data rows ordered by the cell at sortColumn (-1: as handed in), the heading row
    // kept first; the rows handed in are never reordered.
    static QList<ExcelRow> getSortedArray(const QList<ExcelRow>& rows, int sortColumn, int sortType);

    // The steps of the dialog, public so their rules can be checked on their own.
    // The handed-in file name made safe; the date and time when nothing is left.
    static QString cleanFileName(const QString& fileName);
    // A heading as a check box shows it: one line, without the currency and brackets.
    static QString columnLabel(const QString& heading);
    // The number a cell shows, with its sign and decimals; 0 when it shows none.
    static double sortNumber(const QString& text);
    // The wait overlay's message while a file is built.
    static QString progressText(int percent);
};
