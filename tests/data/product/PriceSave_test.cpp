/*
 * Checks how PriceSave writes one price to a product, a SKU or a service. A table of cases goes
 * through the shared saver checks, each supplying its own seed, write, read-back and expected
 * change event. The other tests cover which row's owner decides the right to reprice a SKU, and
 * the calls that must leave the data untouched and raise no event.
 */
#include <gtest/gtest.h>

#include "data/product/PriceSave.h"
#include "data/product/Product.h"
#include "data/product/SKU.h"
#include "data/product/Service.h"
#include "support/AccountFixture.h"
#include "support/SaverCases.h"
#include "support/StockSeed.h"

namespace {

using PriceSaveTest = AccountFixture;

qint64 service()
{
    // Starts at 100 so that the case's new price of 90 is a real change.
    return StockSeed::added(DB::insert(Service::TABLE, {{Service::NAME, QStringLiteral("نصب")}, {Service::PRICE, 100}}, true));
}

TEST_F(PriceSaveTest, EachKindOfItemTakesItsPriceAllOrNothingUnderItsRight)
{
    // The cases differ in the id field they fill, the price column and the table whose event is
    // expected. The SKU case passes its product's id too, yet the price and the event belong to
    // the SKU.
    const SaverCase cases[] = {
        {.name = "product",
         .seed = [] { return StockSeed::product({{Product::SELL_PRICE, 100}}); },
         .op = [](qint64 id) { return PriceSave::write({.product_id = id}, Product::SELL_PRICE, 250); },
         .writes = [](qint64 id) { return QList<bool>{Product::getPrice(id, Product::SELL_PRICE) == 250}; },
         .event = [](qint64 id) { return std::pair(Product::TABLE, id); },
         .failing = "UPDATE ON product"},
        {.name = "sku",
         .seed = [] { return StockSeed::sku(StockSeed::product()); },
         .op = [](qint64 id) { return PriceSave::write({.product_id = SKU::getProuctId(id), .sku_id = id}, SKU::BUY_PRICE, 40); },
         .writes = [](qint64 id) { return QList<bool>{SKU::getPrice(id, SKU::BUY_PRICE) == 40}; },
         .event = [](qint64 id) { return std::pair(SKU::TABLE, id); },
         .failing = "UPDATE ON sku"},
        {.name = "service",
         .seed = service,
         .op = [](qint64 id) { return PriceSave::write({.service_id = id}, Service::PRICE, 90); },
         .writes = [](qint64 id) { return QList<bool>{Service::getPrice(id, Service::PRICE) == 90}; },
         .event = [](qint64 id) { return std::pair(Service::TABLE, id); },
         .failing = "UPDATE ON service"},
    };
    for (const SaverCase& c : cases)
        SaverCases::run(c);
}

// A SKU belongs to the staff member who entered its product; a right limited to one's own
// rows follows the product, as in the product form.
TEST_F(PriceSaveTest, ASkuIsRepricedUnderItsProductsRight)
{
    const qint64 own = StockSeed::product();
    const qint64 ownSku = StockSeed::sku(own);
    const qint64 others = StockSeed::product();
    const qint64 othersSku = StockSeed::sku(others);
    // Ownership is crossed on purpose: the user's product holds a SKU entered by someone else, and
    // the other product holds a SKU entered by the user. A check of the SKU's own insert_by_user
    // would turn both results below around.
    DB::exec("UPDATE product SET insert_by_user = 'other' WHERE product_id = ?", {others});
    DB::exec("UPDATE sku SET insert_by_user = 'other' WHERE sku_id = ?", {ownSku});
    const QString user = Login::getLoginUserName();
    DB::exec("UPDATE sku SET insert_by_user = ? WHERE sku_id = ?", {user, othersSku});
    DB::exec("UPDATE product SET insert_by_user = ? WHERE product_id = ?", {user, own});
    Login::setLogAsMarketer(true);
    // Everything is denied first, so edit_product is the one right that can let the write through.
    Access::setAllPermitonsDeny();
    Access::setValue(QStringLiteral("edit_product"), 1);
    EXPECT_TRUE(PriceSave::write({.sku_id = ownSku}, SKU::SELL_PRICE, 7).ok());
    EXPECT_EQ(PriceSave::write({.sku_id = othersSku}, SKU::SELL_PRICE, 7).text, SaveResult::refused().text);
    Login::setLogAsMarketer(false);
    EXPECT_EQ(SKU::getPrice(ownSku, SKU::SELL_PRICE), 7);
    EXPECT_EQ(SKU::getPrice(othersSku, SKU::SELL_PRICE), 0);
}

TEST_F(PriceSaveTest, NothingIsWrittenForAColumnNotAPriceOrAnUnchangedPrice)
{
    const qint64 product = StockSeed::product({{Product::SELL_PRICE, 100}});
    bool heard = false;
    // Connected after the seeding, so the insert of the product is not heard.
    const QMetaObject::Connection listening = QObject::connect(
        &DataEvents::instance(), &DataEvents::tableChanged, [&heard](const QString&, const QList<qint64>&) { heard = true; });
    // REMOVE is a real column of the table but not a price; accepting it would mark the product as
    // removed, which the last check rules out.
    EXPECT_FALSE(PriceSave::write({.product_id = product}, Tables::REMOVE, 1).ok());
    EXPECT_FALSE(PriceSave::write({}, Product::SELL_PRICE, 1).ok());
    // An unchanged price still answers with the product's id, as a success, but no event follows.
    EXPECT_EQ(PriceSave::write({.product_id = product}, Product::SELL_PRICE, 100).id, product);
    QObject::disconnect(listening);
    EXPECT_FALSE(heard);
    EXPECT_EQ(Tables::getIntValue(Product::TABLE, Tables::REMOVE, product), 0);
}

} // namespace
