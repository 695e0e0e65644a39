#pragma once

#include "core/login/Login.h"
#include "pages/product/ProductDriver.h"
#include "support/StockSeed.h"

// Named products and SKUs for the catalogue list pages' tests.
namespace CatalogueSeed {

inline qint64 product(const QString& name, const KeyValues& extra = {})
{
    return StockSeed::product(KeyValues{{Product::NAME, name}} + extra);
}

inline qint64 sku(qint64 product, const QString& name, const KeyValues& extra = {})
{
    return StockSeed::added(DB::insert(SKU::TABLE, KeyValues{{SKU::PRODUCT_ID, product}, {SKU::NAME, name}} + extra, true));
}

} // namespace CatalogueSeed

// A page test that may log in as a staff member; the owner is back for the next test.
class CataloguePageTest : public ProductPageTest {
protected:
    void TearDown() override
    {
        Login::setLogAsMarketer(false);
        ProductPageTest::TearDown();
    }
};
