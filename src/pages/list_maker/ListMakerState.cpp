#include "pages/list_maker/ListMakerState.h"

#include <QDebug>

#include "core/Test.h"
#include "core/login/Login.h"
#include "data/Access.h"
#include "data/DB.h"
#include "data/Settings.h"

namespace {

const QString kCopyKey = QStringLiteral("BuySellListCopy");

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
    for (const QVariantList& row : DB::queryLists(sql, params)) {
        catalogue << AllStruct{.id = row.value(0).toLongLong(),
                               .name = row.value(1).toString(),
                               .barCode = row.value(2).toString(),
                               .code = row.value(3).toString(),
                               .type = type};
    }
}

} // namespace

ListMakerState::ListMakerState(const ListMakerOptions& options)
    : buyer_id(options.buyer_id)
    , seller_id(options.seller_id)
    , type(options.type)
    , rootRefresh(options.rootRefresh)
    , is_buy(isBuyType(options.type))
    , is_back(isBackType(options.type))
{
}

double ListMakerState::rowSum(const ListStruct& row) const
{
    double discount = row.off;
    if (row.off_percent > 0)
        discount = (row.off_percent / 100) * row.fee;
    double net = row.fee - discount;
    if (row.tax > 0 && haveTax)
        net = net + (row.tax / 100) * net;
    return net * row.count;
}

double ListMakerState::computeSum()
{
    sum = 0;
    for (const auto& row : rows) {
        if (!row->is_remove)
            sum = sum + rowSum(*row);
    }
    return sum;
}

ListRows ListMakerState::liveRows() const
{
    ListRows live;
    for (const auto& row : rows) {
        if (!row->is_remove)
            live << row;
    }
    return live;
}

void ListMakerState::checkRowIds()
{
    qint64 number = 0;
    for (const auto& row : rows) {
        if (!row->is_remove)
            row->invoice_row_id = ++number;
    }
}

void ListMakerState::loadArray()
{
    const int productRight = Access::getValue(QStringLiteral("view_product"));
    const int serviceRight = Access::getValue(QStringLiteral("view_service"));
    product_service_cost_array.clear();
    QList<AllStruct>& catalogue = product_service_cost_array;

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
}

ListTransfer ListMakerState::copyList() const
{
    if (rows.isEmpty())
        return ListTransfer::Empty;
    const std::optional<QString> text = ListStruct::encode(rows);
    if (!text) {
        qWarning() << "ListMaker: a line holds a number that cannot be written; the copy is kept";
        return ListTransfer::Unwritable;
    }
    return Settings::setString(kCopyKey, *text) ? ListTransfer::Done : ListTransfer::Failed;
}

ListTransfer ListMakerState::pasteList()
{
    const ListDecoded copy = ListStruct::decode(Settings::getString(kCopyKey, {}));
    if (!copy.ok()) {
        qWarning() << "ListMaker: the copied list cannot be read:" << copy.error;
        return ListTransfer::Unreadable;
    }
    ListRows pasted;
    for (const auto& row : copy.rows) {
        if (row->is_remove)
            continue;
        row->inout_id = 0;
        pasted << row;
    }
    if (pasted.isEmpty())
        return ListTransfer::Empty;
    rows << pasted;
    return ListTransfer::Done;
}

void ListMakerState::clearList()
{
    for (const auto& row : rows)
        row->is_remove = true;
}

void ListMakerState::clearQueues()
{
    selected_products.clear();
    selected_inouts.clear();
}
