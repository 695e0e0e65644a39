#pragma once

#include <QString>

// Texts of product quantities shared by the product pages, stock documents and reports.
class ProductHelper {
public:
    // A quantity in the main unit and the sub-unit, first brought to whole units and a
    // remainder in sub-units when the product has a factor: "2 کارتن و 5 عدد", "7 عدد",
    // "0 کارتن". Without a factor, the main quantity and the unit alone.
    static QString getproductInventoryAsString(const QString& unit, const QString& subUnit, double main, double sub,
                                               double zarib);
};
