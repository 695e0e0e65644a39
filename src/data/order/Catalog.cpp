/*
 * Maps the catalog table to Catalog_i and packs a catalogue's product keys into its content text.
 * Whole records are read through the one list that columns() builds on its first call, while the
 * writes go straight to DB with the identifier as their condition. Packing and splitting share one
 * end mark, so getKeys can take apart what toContent wrote.
 */
#include "data/order/Catalog.h"

#include "data/ColumnList.h"

#include "data/DB.h"
#include "data/product/Product.h"
#include "core/Test.h"

namespace {

const QChar kKeyEnd = u'#';

} // namespace

const ColumnList<Catalog_i>& Catalog::columns()
{
    using L = ColumnList<Catalog_i>;
    static const L list(TABLE, L::head(TABLE, &Catalog_i::ID) + QList<L::Column>{
        L::bind(TITLE, TEXT_TYPE, &Catalog_i::TITLE),
        L::bind(CONTENT, TEXT_TYPE, &Catalog_i::CONTENT),
        L::bind(IS_ONLINE, INT_ZERO_TYPE, &Catalog_i::IS_ONLINE),
        L::bind(PRICE_ID, INT_ZERO_TYPE, &Catalog_i::PRICE_ID),
        L::bind(SHOW_ONLY_AVAILABLE_GOODS, INT_ZERO_TYPE, &Catalog_i::SHOW_ONLY_AVAILABLE_GOODS),
        L::bind(ORDER_UNAVAILABLE_GOODS, INT_ZERO_TYPE, &Catalog_i::ORDER_UNAVAILABLE_GOODS),
    } + L::tail({.date = DateColume::AfterInfo, .mustUpdate = false}));
    return list;
}

QList<Colume> Catalog::first_columes() const
{
    return columns().columes();
}

Catalog_i Catalog::getInstance(qint64 id)
{
    return recordById(columns(), id);
}

Catalog_i Catalog::getLiveInstance(qint64 id)
{
    const std::optional<QVariantMap> row = rowById(TABLE, id);
    // The row is looked into only when one was found; a removed catalogue and a missing one both
    // come back with ID 0.
    return row && Test::tInt(*row, REMOVE) == 0 ? columns().read(*row) : Catalog_i{};
}

void Catalog::setIsOnline(qint64 id, qint64 value)
{
    DB::update(TABLE, {{IS_ONLINE, value}}, {{ID, id}}, true);
}

void Catalog::remove(qint64 id)
{
    DB::delete_(TABLE, {{ID, id}}, true);
}

QStringList Catalog::getKeys(const QString& content)
{
    // "product12#sku34#" gives product12 and sku34: the mark ends each key, so the empty piece
    // after the last one has to be skipped.
    return content.split(kKeyEnd, Qt::SkipEmptyParts);
}

QString Catalog::toContent(const QStringList& keys)
{
    QString content;
    for (const QString& key : keys)
        content += key + kKeyEnd;
    return content;
}

QString Catalog::priceColume(qint64 priceId)
{
    return priceId == 0 ? Product::SELL_PRICE : Product::SELL_PRICE2;
}
