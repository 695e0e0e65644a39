#pragma once

#include "data/product/ProductImportRow.h"
#include "pages/excel/ExcelImportRows.h"

// Simple products from an Excel sheet: columns A to T, each row a new product, with its
// opening stock in the default store; the page says in which calendar the expiry dates are.
class ActivityImportProductsFromExcel : public ExcelImportRows<ProductImportRow, ActivityImportProductsFromExcel> {
    Q_OBJECT
public:
    explicit ActivityImportProductsFromExcel(QWidget* parent = nullptr);

    // 0 Jalali, 1 Gregorian; kept for the page's life.
    int expiryDateType() const { return expiry_date_type_; }
    // The preview text of a row.
    static QString getString(const ProductImportRow& row);

protected:
    QFuture<bool> saveRows() const override;
    QWidget* choiceExtras() override;

private:
    int expiry_date_type_ = 0;
};
