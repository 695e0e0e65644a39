#include "data/product/ItemNames.h"

#include "data/product/LedgerQuery.h"

namespace {

const char* const kProducts = "SELECT product_id, name, unit, unit_sub FROM product";
const char* const kSkus = "SELECT sku_id, name, '', '' FROM sku";
const char* const kServices = "SELECT service_id, name, unit, '' FROM service";

} // namespace

const QString& ItemNames::product(qint64 id)
{
    return find(products_, kProducts, id).name;
}

const QString& ItemNames::productUnit(qint64 id, bool sub)
{
    const Named& item = find(products_, kProducts, id);
    return sub ? item.subUnit : item.unit;
}

const QString& ItemNames::sku(qint64 id)
{
    return find(skus_, kSkus, id).name;
}

const QString& ItemNames::service(qint64 id)
{
    return find(services_, kServices, id).name;
}

const QString& ItemNames::serviceUnit(qint64 id)
{
    return find(services_, kServices, id).unit;
}

const ItemNames::Named& ItemNames::find(std::optional<QHash<qint64, Named>>& table, const char* sql, qint64 id)
{
    static const Named none;
    if (!table) {
        table.emplace();
        for (LedgerQuery row(nullptr, QString::fromUtf8(sql)); row.next();)
            table->insert(row.integer(0), {.name = row.string(1), .unit = row.string(2), .subUnit = row.string(3)});
    }
    const auto found = table->constFind(id);
    return found != table->constEnd() ? *found : none;
}
