#pragma once

#include <gtest/gtest.h>

#include <QString>

#include "data/DB.h"
#include "data/product/InOut.h"
#include "data/product/Product.h"
#include "data/product/ProductCategory.h"
#include "data/product/SKU.h"
#include "data/product/Store.h"

// Stock rows written the way the product, store and document pages write them; each
// write that fails is reported as a test failure.
namespace StockSeed {

inline qint64 added(qint64 id)
{
    EXPECT_NE(id, 0) << DB::lastError().toStdString();
    return id;
}

inline qint64 store(const QString& name)
{
    return added(DB::insert(Store::TABLE, {{Store::NAME, name}}, true));
}

// A product named "کالا"; `extra` sets more of its columns.
inline qint64 product(const KeyValues& extra = {})
{
    return added(DB::insert(Product::TABLE, KeyValues{{Product::NAME, QStringLiteral("کالا")}} + extra, true));
}

inline qint64 sku(qint64 product)
{
    return added(DB::insert(SKU::TABLE, {{SKU::PRODUCT_ID, product}, {SKU::NAME, QStringLiteral("قرمز")}}, true));
}

// A group (type 1), a sub-group of `parent` (2) or a tag (3).
inline qint64 category(qint64 type, const QString& name, qint64 parent = 0, const QString& emoji = {})
{
    KeyValues values{{ProductCategory::TYPE, type}, {ProductCategory::NAME, name}};
    if (parent != 0)
        values.append({ProductCategory::PARENT, parent});
    if (!emoji.isEmpty())
        values.append({ProductCategory::EMOJI, emoji});
    return added(DB::insert(ProductCategory::TABLE, values, true));
}

// One stock movement row.
inline qint64 move(const KeyValues& values)
{
    return added(DB::insert(InOut::TABLE, values, true));
}

} // namespace StockSeed
