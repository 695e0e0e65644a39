#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One cell of a list handed to the export: its text as shown, or the lines of an invoice.
struct ExcelCell {
    QString text;
    // Each line: 0 price, 1 unit, 2 quantity, 3 name, each formatted for display.
    QList<QStringList> array_for_products;

    // A cell with product lines is written as a list of them; an empty list is a plain cell.
    bool isProductList() const { return !array_for_products.isEmpty(); }
};
