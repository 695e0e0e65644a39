#pragma once

#include <QHash>
#include <QString>

#include <functional>

#include "data/product/ItemNames.h"
#include "data/report/Report.h"

// Texts of product quantities shared by the product pages, stock documents and reports, and
// the product side of the reports: the products, their stock, the stock lines in and out,
// the batches near expiry and the items at or below their minimum. Each report operation
// runs in its run's mode: totals adds to the product totals, list fills the detail rows, or
// the export rows with isExcel (header row first), and touches no total. Reads go through
// the calling thread's connection, which in a totals pass is the in-memory copy.
class ProductHelper {
public:
    // One stock line as the input and output reports read it.
    struct StockLine {
        qint64 in_out_id = 0;
        bool is_sub = false;
        double input = 0;
        double output = 0;
        qint64 from_store_id = 0;
        QString date_time;
        qint64 day = 0;      // yyyyMMdd of date_time
        qint64 timeKey = 0;  // the digits of date_time
        qint64 sku_id = 0;
        qint64 product_id = 0;
        qint64 invoice_cost_id = 0;
        double price = 0;
    };

    // Names and units of the items stock lines name, each read once.
    class LineNames {
    public:
        // The product's name, " - " and the SKU's for a SKU line; else the product's, the
        // invoice cost's or nothing.
        QString name(const StockLine& line);
        // The product's sub-unit for a sub-unit line, else its unit.
        QString unit(const StockLine& line);

    private:
        ItemNames items_;
        QHash<qint64, QString> costs_;
    };

    // A quantity in the main unit and the sub-unit, first brought to whole units and a
    // remainder in sub-units when the product has a factor: "2 کارتن و 5 عدد", "7 عدد",
    // "0 کارتن". Without a factor, the main quantity and the unit alone.
    static QString getproductInventoryAsString(const QString& unit, const QString& subUnit, double main, double sub,
                                               double zarib);

    // Totals: productCount (with a period, the products added in it). List "product_list".
    static void numberOnProducts(ReportRun& run);
    // Totals: inStockCount, noStockCount, inventoryTotal. List "goods_by_inventory" or
    // "goods_by_no_inventory".
    static void getProductByInventory(ReportRun& run);
    // Totals: inputCount, inputAmount, outputCount, outputAmount. List "input" or "output".
    // Transfers and lines of services and invoice costs never count.
    static void allPayForProduct(ReportRun& run);
    // Totals only: the product with the most input and the one with the most output.
    static void mostProdctInOut(ReportRun& run);
    // Totals: expireSoonCount. List "product_by_expire_soon", the latest expiry first.
    static void expireSoon(ReportRun& run);
    // Totals: lowInventoryCount. List "product_by_low_inventory", the lowest stock first.
    static void lowInventory(ReportRun& run);

    // The row makers. An Excel maker given the identifier 0 puts the header row in front.
    static ReportDetailStruct& addProductToListArray(ReportRun& run, qint64 productId);
    static void getProductForExcel(ReportRun& run, qint64 productId);
    static ReportDetailStruct& getInOutCusrorForListArray(ReportRun& run, const StockLine& line, LineNames& names);
    static void getInOutForExcel(ReportRun& run, qint64 inOutId, LineNames& names);

    // Hands the live stock lines of the selected year to `take`, in the table's order.
    static void readStockLines(const std::function<void(const StockLine&)>& take);
};
