#include "data/order/Catalog.h"

#include "data/DB.h"
#include "data/product/Product.h"
#include "core/Test.h"

namespace {

const QChar kKeyEnd = u'#';

} // namespace

QList<Colume> Catalog::first_columes() const
{
    return head(TABLE) + QList<Colume>{
        {TITLE, TEXT_TYPE},
        {CONTENT, TEXT_TYPE},
        {IS_ONLINE, INT_ZERO_TYPE},
        {PRICE_ID, INT_ZERO_TYPE},
        {SHOW_ONLY_AVAILABLE_GOODS, INT_ZERO_TYPE},
        {ORDER_UNAVAILABLE_GOODS, INT_ZERO_TYPE},
    } + tail({.date = DateColume::AfterInfo, .mustUpdate = false});
}

Catalog_i Catalog::getInstance(qint64 id)
{
    return recordById<Catalog_i>(TABLE, id, [](const QVariantMap& row) -> Catalog_i {
        return {
            .ID = Test::tInt(row, ID),
            .TITLE = Test::tString(row, TITLE),
            .CONTENT = Test::tString(row, CONTENT),
            .DATE_TIME = Test::tString(row, DATE_TIME),
            .IS_ONLINE = Test::tInt(row, IS_ONLINE),
            .PRICE_ID = Test::tInt(row, PRICE_ID),
            .SHOW_ONLY_AVAILABLE_GOODS = Test::tString(row, SHOW_ONLY_AVAILABLE_GOODS) == u"1",
            .ORDER_UNAVAILABLE_GOODS = Test::tString(row, ORDER_UNAVAILABLE_GOODS) == u"1",
            .INFO = Test::tString(row, INFO),
        };
    });
}

QString Catalog::getTitle(qint64 id)
{
    return getStringValue(TABLE, TITLE, id);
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
