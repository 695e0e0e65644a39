#pragma once

#include "data/person/PersonImportRow.h"
#include "pages/excel/ExcelImportRows.h"

// Persons from an Excel sheet: columns A to I, each row a new person, a positive balance
// its opening debt.
class ActivityImportPersonsFromExcel : public ExcelImportRows<PersonImportRow, ActivityImportPersonsFromExcel> {
    Q_OBJECT
public:
    explicit ActivityImportPersonsFromExcel(QWidget* parent = nullptr);

    // The preview text of a row.
    static QString getString(const PersonImportRow& row);

protected:
    QFuture<bool> saveRows() const override;
};
