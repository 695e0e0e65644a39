#include "data/product/ProductHelper.h"

#include "data/Formater.h"
#include "data/product/Inventory.h"
#include "data/product/Product.h"

QString ProductHelper::getproductInventoryAsString(const QString& unit, const QString& subUnit, double main, double sub,
                                                   double zarib)
{
    if (zarib == 0)
        return Formater::formater(main) + u' ' + unit;
    const inventory_i split = Product::calculateInventory(main, sub, zarib);
    const QString units = Formater::formater(split.INVENTORY) + u' ' + unit;
    const QString rest = Formater::formater(split.SUB_INVENTORY) + u' ' + subUnit;
    if (split.INVENTORY != 0 && split.SUB_INVENTORY != 0)
        return units + QStringLiteral(" و ") + rest;
    if (split.INVENTORY != 0)
        return units;
    if (split.SUB_INVENTORY != 0)
        return rest;
    return QStringLiteral("0 ") + unit;
}
