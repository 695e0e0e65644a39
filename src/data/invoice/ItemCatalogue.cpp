#include "data/invoice/ItemCatalogue.h"

#include "core/login/Login.h"
#include "data/Access.h"
#include "data/RowSet.h"

namespace {

// A right of 1 limits a query to the rows the login inserted.
QString ownRows(int right, QVariantList& params)
{
    if (right != 1)
        return {};
    params << Login::getLoginUserName();
    return QStringLiteral(" AND insert_by_user = ?");
}

void addEntries(QList<AllStruct>& catalogue, const QString& sql, const QVariantList& params, const QString& type)
{
    const RowSet rows = RowSet::query(sql, params);
    catalogue.reserve(catalogue.size() + rows.size());
    for (qsizetype row = 0; row < rows.size(); ++row) {
        catalogue.emplace_back(AllStruct{.id = rows.integer(row, 0),
                                         .name = rows.text(row, 1),
                                         .barCode = rows.text(row, 2),
                                         .code = rows.text(row, 3),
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
        addEntries(catalogue,
                   QStringLiteral("SELECT product_id, name, bar_code, product_code FROM product "
                                  "WHERE remove = 0 AND archive = 0 AND is_advanced_product = 0")
                       + own,
                   params, QStringLiteral("product"));
        // Products with variants are offered through their SKUs, and only while the product lives.
        addEntries(catalogue,
                   QStringLiteral("SELECT sku_id, name, bar_code, sku_code FROM sku WHERE remove = 0 AND archive = 0")
                       + own
                       + QStringLiteral(" AND EXISTS (SELECT 1 FROM product p WHERE p.product_id = sku.product_id "
                                        "AND p.remove = 0)"),
                   params, QStringLiteral("sku"));
    }
    if (serviceRight != 0) {
        QVariantList params;
        const QString own = ownRows(serviceRight, params);
        addEntries(catalogue, QStringLiteral("SELECT service_id, name, '', '' FROM service WHERE remove = 0") + own,
                   params, QStringLiteral("service"));
    }
    addEntries(catalogue, QStringLiteral("SELECT invoice_cost_id, name, '', '' FROM invoice_cost WHERE remove = 0"), {},
               QStringLiteral("invoice_cost"));
    return catalogue;
}
