#pragma once

#include <QList>
#include <QString>

// One simple product read from an Excel sheet, as the import previews it before saving.
struct ProductImportRow {
    QString name;
    QString product_code;
    QString bar_code;
    QString unit;
    QString unit_sub;
    double zarib = 0;               // sub-units in one main unit
    double buy_price = 0;           // also the price of the main-unit opening stock
    double buy_price_sub = 0;       // also the price of the sub-unit opening stock
    double sell_price = 0;
    double sell_price2 = 0;
    double sell_price_sub = 0;
    double sell_price_sub2 = 0;
    double opening_stock = 0;       // stock input in the main unit
    double opening_stock_sub = 0;   // stock input in the sub-unit
    QString expiry_date;            // of the opening-stock rows
    QString info;
    QString invoice_info;
    double tax = 0;
    double min_inventory = 0;
    double min_expire = 0;          // days before expiry to warn

    // The sheet's columns A to T by position, as texts; numbers read tolerantly, 0 when unreadable.
    static ProductImportRow fromCells(const QStringList& cells);

    // Writes every row as a new product with its opening stock in the default store, dated
    // now, with expiry dates in the given calendar (0 Jalali, 1 Gregorian), and recomputes
    // its stock; all in one transaction on the calling thread's connection, the sync run
    // starting once after the commit. False when nothing was written.
    static bool saveAll(const QList<ProductImportRow>& rows, int expiryDateType);
};
