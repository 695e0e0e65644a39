#pragma once

#include <QList>
#include <QStringList>

#include "pages/excel/ExcelImportPage.h"

// The rows of an import page in their own record type: `Row::fromCells` reads one sheet row
// and `Page::getString` gives a row's preview text.
template <typename Row, typename Page>
class ExcelImportRows : public ExcelImportPage {
public:
    const QList<Row>& arrayAll() const { return arrayAll_; }

protected:
    using ExcelImportPage::ExcelImportPage;

    int rowCount() const override { return int(arrayAll_.size()); }
    void appendRows(const QList<QStringList>& cells) override
    {
        for (const QStringList& row : cells)
            arrayAll_.append(Row::fromCells(row));
    }
    void removeRow(int row) override { arrayAll_.removeAt(row); }
    void clearRows() override { arrayAll_.clear(); }
    QString getString(int row) const override { return Page::getString(arrayAll_.at(row)); }

    QList<Row> arrayAll_;
};
