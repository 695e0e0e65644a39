/*
 * Reads `sku_attribute` rows through one shared column list and seeds the built-in colour
 * attribute. The table definition and the reading of records both go through `columns()`, so a
 * column bound there reaches both. Seeding also writes to `sku_value`, taking names and codes from
 * `getColors()`.
 */
#include "data/product/SKU_Attribute.h"

#include "data/ColumnList.h"
#include "data/DBTransaction.h"
#include "data/SystemRow.h"
#include "data/product/Records.h"
#include "data/product/SKU_Value.h"

const ColumnList<SKU_Attribute_i>& SKU_Attribute::columns()
{
    using L = ColumnList<SKU_Attribute_i>;
    static const L list(TABLE, L::head(TABLE, &SKU_Attribute_i::ID) + QList<L::Column>{
        L::bind(NAME, TEXT_TYPE, &SKU_Attribute_i::NAME),
        L::bind(TYPE, TEXT_TYPE, &SKU_Attribute_i::TYPE),
    } + L::tail({}));
    return list;
}

QList<Colume> SKU_Attribute::first_columes() const
{
    return columns().columes();
}

SKU_Attribute_i SKU_Attribute::getInstance(qint64 id)
{
    return recordById(columns(), id);
}

QList<SKU_Attribute_i> SKU_Attribute::all()
{
    return Records::live(columns());
}

KeyValues SKU_Attribute::getColors()
{
    // The order matters: `createDefColorAttr` turns a position into an identifier, so a new colour
    // belongs at the end.
    return {
        {QStringLiteral("سفید"), QStringLiteral("FFFFFF")},
        {QStringLiteral("مشکی"), QStringLiteral("000000")},
        {QStringLiteral("قرمز"), QStringLiteral("FF0000")},
        {QStringLiteral("آبی"), QStringLiteral("0000FF")},
        {QStringLiteral("سبز"), QStringLiteral("00FF00")},
        {QStringLiteral("زرد"), QStringLiteral("FFFF00")},
        {QStringLiteral("نارنجی"), QStringLiteral("FFBF00")},
        {QStringLiteral("بنفش"), QStringLiteral("8b008b")},
        {QStringLiteral("خاکستری"), QStringLiteral("808080")},
        {QStringLiteral("قهوه\u200Cای"), QStringLiteral("8b4513")},
        {QStringLiteral("طلایی"), QStringLiteral("ffd700")},
        {QStringLiteral("نقره\u200Cای"), QStringLiteral("dcdcdc")},
    };
}

void SKU_Attribute::createDefColorAttr()
{
    // The attribute and its twelve colours land together. A set that a start cut short
    // before this was made whole is completed; a colour the user removed still counts.
    DBTransaction transaction;
    // The attribute goes in before the values that carry its identifier 1.
    SystemRow::insertIfMissing(TABLE, {{ID, 1}, {NAME, QStringLiteral("رنگ")}, {TYPE, 1}});
    const KeyValues colors = getColors();
    for (qsizetype i = 0; i < colors.size(); ++i) {
        // The identifier is 11 plus the position: the first colour, FFFFFF, gets 11, FF0000 at
        // position 2 gets 13, and the twelfth gets 22. Fixed identifiers let a later start
        // recognise the colours already there.
        SystemRow::insertIfMissing(SKU_Value::TABLE,
                                   {{SKU_Value::ID, 11 + i},
                                    {SKU_Value::ATTRIBUTE_ID, 1},
                                    {SKU_Value::NAME, colors[i].key},
                                    {SKU_Value::COLOR_CODE, colors[i].value}});
    }
    transaction.commit();
}
