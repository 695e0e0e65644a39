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

// One section of the catalogue: its rows (identifier, name, bar code, code) and its type.
struct Section {
    RowSet rows;
    QString type;
};

Section section(const QString& sql, const QVariantList& params, const QString& type)
{
    return {RowSet::query(sql, params), type};
}

} // namespace

QList<AllStruct> ItemCatalogue::read()
{
    const int productRight = Access::getValue(QStringLiteral("view_product"));
    const int serviceRight = Access::getValue(QStringLiteral("view_service"));
    // Every section read before the list is made, so that it is allocated once.
    QList<Section> sections;
    if (productRight != 0) {
        QVariantList params;
        const QString own = ownRows(productRight, params);
        sections << section(QStringLiteral("SELECT product_id, name, bar_code, product_code FROM product "
                                           "WHERE remove = 0 AND archive = 0 AND is_advanced_product = 0")
                                + own,
                            params, QStringLiteral("product"));
        // Products with variants are offered through their SKUs, and only while the product lives.
        sections << section(QStringLiteral("SELECT sku_id, name, bar_code, sku_code FROM sku WHERE remove = 0 AND archive = 0")
                                + own
                                + QStringLiteral(" AND EXISTS (SELECT 1 FROM product p WHERE p.product_id = sku.product_id "
                                                 "AND p.remove = 0)"),
                            params, QStringLiteral("sku"));
    }
    if (serviceRight != 0) {
        QVariantList params;
        const QString own = ownRows(serviceRight, params);
        sections << section(QStringLiteral("SELECT service_id, name, '', '' FROM service WHERE remove = 0") + own, params,
                            QStringLiteral("service"));
    }
    sections << section(QStringLiteral("SELECT invoice_cost_id, name, '', '' FROM invoice_cost WHERE remove = 0"), {},
                        QStringLiteral("invoice_cost"));
    qsizetype total = 0;
    for (const Section& part : std::as_const(sections))
        total += part.rows.size();
    QList<AllStruct> catalogue;
    catalogue.reserve(total);
    for (const Section& part : std::as_const(sections)) {
        for (qsizetype row = 0; row < part.rows.size(); ++row) {
            catalogue.emplace_back(AllStruct{.id = part.rows.integer(row, 0),
                                             .name = part.rows.text(row, 1),
                                             .barCode = part.rows.text(row, 2),
                                             .code = part.rows.text(row, 3),
                                             .type = part.type});
        }
    }
    return catalogue;
}
