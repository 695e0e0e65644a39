#pragma once

#include <gtest/gtest.h>

#include <QString>

#include "data/DB.h"
#include "data/product/InOut.h"
#include "data/product/Product.h"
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

// One stock movement row.
inline qint64 move(const KeyValues& values)
{
    return added(DB::insert(InOut::TABLE, values, true));
}

} // namespace StockSeed
