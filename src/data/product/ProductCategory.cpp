/*
 * Reads and removes the categories of products, which share one table and are told apart by type
 * and linked by parent. It also converts a product's tag list to and from the text stored in the
 * product row, and Product's column list relies on those two conversions being inverses. The
 * product list filter kept here is one shared object.
 */
#include "data/product/ProductCategory.h"

#include "data/ColumnList.h"
#include "data/DB.h"
#include "data/DBTransaction.h"
#include "data/product/Records.h"
#include "core/Test.h"

const ColumnList<ProductCategory_i>& ProductCategory::columns()
{
    using L = ColumnList<ProductCategory_i>;
    static const L list(TABLE, L::head(TABLE, &ProductCategory_i::ID) + QList<L::Column>{
        L::bind(NAME, TEXT_TYPE, &ProductCategory_i::NAME),
        L::bind(EMOJI, TEXT_TYPE, &ProductCategory_i::EMOJI),
        L::bind(TYPE, INT_TYPE, &ProductCategory_i::TYPE),
        L::bind(PARENT, INT_TYPE, &ProductCategory_i::PARENT),
    } + L::tail({.mustUpdate = false}));
    return list;
}

QList<Colume> ProductCategory::first_columes() const
{
    return columns().columes();
}

ProductCategory_i ProductCategory::getInstance(qint64 id)
{
    return recordById(columns(), id);
}

QList<ProductCategory_i> ProductCategory::ofType(qint64 type)
{
    return Records::live(columns(), QStringLiteral("type = ?"), {type});
}

// Matches on the parent alone and does not check the type of the rows it returns.
QList<ProductCategory_i> ProductCategory::subGroupsOf(qint64 group)
{
    return Records::live(columns(), QStringLiteral("parent = ?"), {group});
}

bool ProductCategory::isLiveOfType(qint64 id, qint64 type)
{
    return DB::value(QStringLiteral("SELECT 1 FROM product_category WHERE product_category_id = ? AND type = ? "
                                    "AND remove = 0 LIMIT 1"),
                     {id, type})
        .isValid();
}

QString ProductCategory::getProductGroup(qint64 groupId, qint64 subGroupId)
{
    const QString text = getName(groupId) + QStringLiteral(" / ") + getName(subGroupId);
    // With an empty sub-group name the text is "Drinks / ", which ends in a slash once trimmed and
    // so goes through replace_last() first.
    if (text.trimmed().endsWith(u'/'))
        return Test::replace_last(text, QStringLiteral("/"));
    return text;
}

bool ProductCategory::remove(qint64 id)
{
    // Both removals belong together: commit() is reached only when neither failed, so a group is
    // not removed while its sub-groups stay live.
    DBTransaction transaction;
    if (!DB::delete_(TABLE, {{ID, id}}, true))
        return false;
    // The removal is soft, so the kind is still there to read.
    if (getType(id) == GROUP && !DB::delete_(TABLE, {{PARENT, id}}, true))
        return false;
    return transaction.commit();
}

// Each identifier is followed by a hash, the last one too: 3 and 7 become "3#7#", and an empty
// list becomes empty text.
QString ProductCategory::tagsText(const QList<qint64>& tags)
{
    QString text;
    for (const qint64 tag : tags)
        text += QString::number(tag) + u'#';
    return text;
}

QList<qint64> ProductCategory::tagsOf(const QString& text)
{
    QList<qint64> tags;
    for (const QString& part : text.split(QLatin1Char('#'))) {
        const qint64 tag = Test::tInt(part);
        // The closing hash of "3#7#" leaves an empty last piece, which reads as 0 and is dropped
        // here, as is any piece that is not a positive number.
        if (tag > 0)
            tags << tag;
    }
    return tags;
}

// Returns a reference to the single filter, so a change made by one caller is seen by the others
// and lasts while the program runs.
ProductListFilter& ProductCategory::productListFilter()
{
    static ProductListFilter filter;
    return filter;
}
