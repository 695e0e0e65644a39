#include "data/invoice/ItemCatalogue.h"

#include "core/login/Login.h"
#include "data/Access.h"
#include "data/product/LedgerQuery.h"

namespace {

// A right of 1 limits a query to the rows the login inserted.
QString ownRows(int right, QVariantList& params)
{
    if (right != 1)
        return {};
    params << Login::getLoginUserName();
    return QStringLiteral(" AND insert_by_user = ?");
}

// Appends the rows of one section (identifier, name, bar code, code), read straight from
// the statement: a copy of the read in between would cost as much as the read itself.
void append(QList<AllStruct>& catalogue, const QString& sql, const QVariantList& params, const QString& type)
{
    LedgerQuery row(nullptr, sql, params);
    while (row.next()) {
        catalogue.emplace_back(AllStruct{.id = row.cell(0).toLongLong(),
                                         .name = row.string(1),
                                         .barCode = row.string(2),
                                         .code = row.string(3),
                                         .type = type});
    }
}

} // namespace

QList<AllStruct> ItemCatalogue::read()
{
    const int productRight = Access::getValue(QStringLiteral("view_product"));
    const int serviceRight = Access::getValue(QStringLiteral("view_service"));
    QList<AllStruct> catalogue;
    if (productRight != 0) {
        QVariantList params;
        const QString own = ownRows(productRight, params);
        append(catalogue,
               QStringLiteral("SELECT product_id, name, bar_code, product_code FROM product "
                              "WHERE remove = 0 AND archive = 0 AND is_advanced_product = 0")
                   + own,
               params, QStringLiteral("product"));
        // Products with variants are offered through their SKUs, and only while the product lives.
        append(catalogue,
               QStringLiteral("SELECT sku_id, name, bar_code, sku_code FROM sku WHERE remove = 0 AND archive = 0") + own
                   + QStringLiteral(" AND EXISTS (SELECT 1 FROM product p WHERE p.product_id = sku.product_id "
                                    "AND p.remove = 0)"),
               params, QStringLiteral("sku"));
    }
    if (serviceRight != 0) {
        QVariantList params;
        const QString own = ownRows(serviceRight, params);
        append(catalogue, QStringLiteral("SELECT service_id, name, '', '' FROM service WHERE remove = 0") + own, params,
               QStringLiteral("service"));
    }
    append(catalogue, QStringLiteral("SELECT invoice_cost_id, name, '', '' FROM invoice_cost WHERE remove = 0"), {},
           QStringLiteral("invoice_cost"));
    return catalogue;
}
