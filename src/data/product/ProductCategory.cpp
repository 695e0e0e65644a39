#include "data/product/ProductCategory.h"


#include "data/DB.h"
#include "data/DBTransaction.h"
#include "data/product/Product.h"
#include "core/Common.h"
#include "core/Test.h"

QList<Colume> ProductCategory::first_columes() const
{
    return head(TABLE) + QList<Colume>{
        {NAME, TEXT_TYPE},
        {EMOJI, TEXT_TYPE},
        {TYPE, INT_TYPE},
        {PARENT, INT_TYPE},
    } + tail({.mustUpdate = false});
}

QString ProductCategory::getName(qint64 id)
{
    return getStringValue(TABLE, NAME, id);
}

QString ProductCategory::getEmoji(qint64 id)
{
    return getStringValue(TABLE, EMOJI, id);
}

qint64 ProductCategory::getType(qint64 id)
{
    return getIntValue(TABLE, TYPE, id);
}

QString ProductCategory::getProductGroup(qint64 groupId, qint64 subGroupId)
{
    const QString text = getName(groupId) + QStringLiteral(" / ") + getName(subGroupId);
    if (text.trimmed().endsWith(u'/'))
        return Test::replace_last(text, QStringLiteral("/"));
    return text;
}

QString ProductCategory::getGroupLongName(qint64 productId)
{
    const Product_i product = Product::getInstance(productId);
    const QString group = getName(product.MAIN_GROUP);
    if (group.isEmpty())
        return {};
    const QString subGroup = getName(product.SUB_GROUP);
    return subGroup.isEmpty() ? group : group + QStringLiteral(" / ") + subGroup;
}

bool ProductCategory::remove(qint64 id)
{
    DBTransaction transaction;
    if (!DB::delete_(TABLE, {{ID, id}}, true))
        return false;
    // The removal is soft, so the kind is still there to read.
    if (getType(id) == GROUP && !DB::delete_(TABLE, {{PARENT, id}}, true))
        return false;
    return transaction.commit();
}

QList<qint64> ProductCategory::tagsOf(const QString& text)
{
    QList<qint64> tags;
    for (const QString& part : text.split(QLatin1Char('#'))) {
        const qint64 tag = Test::tInt(part);
        if (tag > 0)
            tags << tag;
    }
    return tags;
}

ProductListFilter& ProductCategory::productListFilter()
{
    static ProductListFilter filter;
    return filter;
}
