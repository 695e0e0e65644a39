/*
 * Covers the catalogue record: its content string of keys joined by #, its price choice, its
 * online switch and its removal. The first tests call the static helpers on plain values, the
 * later ones insert a row and read it back through Catalog or with SQL. The switch test sets the
 * clock and counts sync starts, so it also pins down what a change must leave behind for sending.
 */
#include <gtest/gtest.h>

#include "data/DB.h"
#include "data/sync/Sync.h"
#include "data/order/Catalog.h"
#include "data/product/Product.h"
#include "support/AccountFixture.h"
#include "core/Clock.h"

namespace {

using CatalogTest = AccountFixture;

TEST_F(CatalogTest, ContentSplitsIntoProductKeys)
{
    // Empty pieces vanish and the last key needs no closing #: product1##sku2# gives two keys,
    // sku9 gives one.
    const struct {
        QString content;
        QStringList keys;
    } cases[] = {
        {"product12#sku34#", {"product12", "sku34"}},
        {"", {}},
        {"#", {}},
        {"product5#", {"product5"}},
        {"product1##sku2#", {"product1", "sku2"}},
        {"sku9", {"sku9"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Catalog::getKeys(c.content), c.keys) << c.content.toStdString();

    const QStringList keys = Catalog::getKeys("product12#sku34#");
    EXPECT_FALSE(Product::isSkuKey(keys[0]));
    EXPECT_EQ(Product::keyId(keys[0]), 12);
    EXPECT_TRUE(Product::isSkuKey(keys[1]));
    EXPECT_EQ(Product::keyId(keys[1]), 34);

    EXPECT_EQ(Catalog::toContent({Product::productKey(12), Product::skuKey(34)}), "product12#sku34#");
    EXPECT_EQ(Catalog::toContent({}), QString());
}

TEST_F(CatalogTest, PriceIdChoosesSellPrice)
{
    // 0 selects SELL_PRICE, while both 1 and 7 select SELL_PRICE2, so the id acts as a switch and
    // not as an index.
    EXPECT_EQ(Catalog::priceColume(0), Product::SELL_PRICE);
    EXPECT_EQ(Catalog::priceColume(1), Product::SELL_PRICE2);
    EXPECT_EQ(Catalog::priceColume(7), Product::SELL_PRICE2);
}

TEST_F(CatalogTest, RecordAndTitle)
{
    const qint64 id = DB::insert(Catalog::TABLE,
                                 {{Catalog::TITLE, QStringLiteral("بهاره")},
                                  {Catalog::CONTENT, QStringLiteral("product1#")},
                                  {Catalog::PRICE_ID, 1},
                                  {Catalog::SHOW_ONLY_AVAILABLE_GOODS, 1},
                                  {Catalog::ORDER_UNAVAILABLE_GOODS, 0},
                                  {Tables::INFO, QStringLiteral("x")}},
                                 true);
    const Catalog_i c = Catalog::getInstance(id);
    EXPECT_EQ(c.ID, id);
    EXPECT_EQ(c.TITLE, "بهاره");
    EXPECT_EQ(c.CONTENT, "product1#");
    EXPECT_EQ(c.IS_ONLINE, 0);
    EXPECT_EQ(c.PRICE_ID, 1);
    EXPECT_TRUE(c.SHOW_ONLY_AVAILABLE_GOODS);
    EXPECT_FALSE(c.ORDER_UNAVAILABLE_GOODS);
    EXPECT_EQ(c.INFO, "x");
    EXPECT_EQ(Catalog::getTitle(id), "بهاره");
    EXPECT_EQ(Catalog::getTitle(5), QString());
    // An unknown id yields a record whose ID is 0, which is how a caller can tell it from a real
    // one.
    EXPECT_EQ(Catalog::getInstance(5).ID, 0);
}

TEST_F(CatalogTest, SwitchingOnlineTwiceRestoresItAndMarksUnsentEachTime)
{
    const qint64 id = DB::insert(Catalog::TABLE, {{Catalog::TITLE, QStringLiteral("ک")}}, false);
    // Queries the row afresh on each call: [0] is is_online, [1] send_to_server, [2]
    // update_time_milli.
    const auto state = [id] {
        return DB::queryLists("SELECT is_online, send_to_server, update_time_milli FROM catalog WHERE catalog_id = ?", {id})
            .first();
    };
    ASSERT_EQ(state()[1].toInt(), 1);

    // The first round switches 0 to 1 and the second 1 to 0; two different times show that each
    // switch stamps the row anew.
    for (const qint64 milli : {1'700'000'000'000LL, 1'700'000'000'500LL}) {
        Clock::setMilli(milli);
        const int syncs = Sync::startCount();
        const qint64 next = Catalog::getInstance(id).IS_ONLINE == 1 ? 0 : 1;
        Catalog::setIsOnline(id, next);
        EXPECT_EQ(state()[0].toLongLong(), next);
        EXPECT_EQ(state()[1].toInt(), 0);
        EXPECT_EQ(state()[2].toString(), QString::number(milli));
        EXPECT_EQ(Sync::startCount(), syncs + 1);
        // Puts the sent mark back, so the 0 expected in the next round must come from that round's
        // switch. After the last round it leaves no unsent row, which the check on the missing
        // catalogue relies on.
        DB::exec("UPDATE catalog SET send_to_server = 1");
    }
    Clock::reset();
    EXPECT_EQ(Catalog::getInstance(id).IS_ONLINE, 0);

    // A missing catalogue touches nothing.
    Catalog::setIsOnline(777, 1);
    Catalog::remove(777);
    EXPECT_EQ(DB::value("SELECT count(*) FROM catalog WHERE send_to_server = 0 OR remove = 1").toInt(), 0);

    Catalog::remove(id);
    EXPECT_EQ(DB::value("SELECT remove FROM catalog WHERE catalog_id = ?", {id}).toInt(), 1);
    // Removal sets a flag and keeps the row, so the title can still be read.
    EXPECT_EQ(Catalog::getTitle(id), "ک");
}

} // namespace
