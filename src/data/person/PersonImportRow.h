#pragma once

#include <QList>
#include <QString>

// One person read from an Excel sheet, as the import previews it before saving.
struct PersonImportRow {
    QString name;
    double last_debt = 0;       // the opening debt; none when 0 or below
    QString phone;
    QString address;
    QString postal_code;
    QString info;
    QString birthday;
    QString melli_code;
    QString code_eghtesadi;

    // The sheet's columns A to I by position, as texts.
    static PersonImportRow fromCells(const QStringList& cells);

    // Writes every row as a new person (flagged for recomputation), with a positive opening
    // debt as a receipt from the business, all in one transaction on the calling thread's
    // connection; the sync run starts once, after the commit. False when nothing was written.
    static bool saveAll(const QList<PersonImportRow>& rows);
};
