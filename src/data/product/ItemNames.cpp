/*
 * Answers lookups by identifier from memory. Each getter names its table and query and takes one
 * field of what find returns. A table is filled once and not read again, so an instance keeps
 * showing the values of that first read.
 */
#include "data/product/ItemNames.h"

#include "data/product/LedgerQuery.h"

namespace {

// The three queries share one column order, which find reads by position: key, name, unit,
// sub-unit, zarib, product. Constants fill the places a table has no value for, so a column added
// to one query must be added to all.
const char* const kProducts = "SELECT product_id, name, unit, unit_sub, zarib, 0 FROM product ORDER BY id";
const char* const kSkus = "SELECT sku_id, name, '', '', 0, product_id FROM sku ORDER BY id";
const char* const kServices = "SELECT service_id, name, unit, '', 0, 0 FROM service ORDER BY id";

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

double ItemNames::productZarib(qint64 id)
{
    return find(products_, kProducts, id).zarib;
}

const QString& ItemNames::sku(qint64 id)
{
    return find(skus_, kSkus, id).name;
}

qint64 ItemNames::skuProduct(qint64 id)
{
    return find(skus_, kSkus, id).product;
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
    // Static, so the reference returned for an unknown identifier stays valid after the call.
    static const Named none;
    if (!table) {
        // Set before the rows are read, so a table without rows also counts as read and is not
        // queried on every lookup.
        table.emplace();
        for (LedgerQuery row(nullptr, QString::fromUtf8(sql)); row.next();) {
            // The rows come in order of id, so the first one wins: if rows 3 and 9 both hold
            // product_id 7, row 3 is kept.
            if (const qint64 key = row.integer(0); !table->contains(key)) {
                table->insert(key, {.name = row.string(1),
                                    .unit = row.string(2),
                                    .subUnit = row.string(3),
                                    .zarib = row.amount(4),
                                    .product = row.integer(5)});
            }
        }
    }
    const auto found = table->constFind(id);
    return found != table->constEnd() ? *found : none;
}
