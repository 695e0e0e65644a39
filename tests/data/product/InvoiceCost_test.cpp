/*
 * Stores two invoice cost rows, one full and one with only a name, and reads them back through the
 * lookups. It then removes the full row and checks that it can still be read and that a sync was
 * started.
 */
#include <gtest/gtest.h>

#include "data/DB.h"
#include "data/sync/Sync.h"
#include "data/product/InvoiceCost.h"
#include "support/AccountFixture.h"

namespace {

using InvoiceCostTest = AccountFixture;

TEST_F(InvoiceCostTest, ReadsUnitsAndRemoval)
{
    // The price is stored as text in Persian digits with a thousands separator; the read below
    // must turn it into 50000.0.
    ASSERT_NE(DB::insert(InvoiceCost::TABLE, {{InvoiceCost::ID, 8000}, {InvoiceCost::NAME, "کرایه حمل"},
                                              {InvoiceCost::PRICE, "۵۰٬۰۰۰"}, {InvoiceCost::UNIT, "سرویس"},
                                              {InvoiceCost::INVOICE_INFO, "شرح"}, {InvoiceCost::INFO, "بیشتر"}},
                         true),
              0);
    ASSERT_NE(DB::insert(InvoiceCost::TABLE, {{InvoiceCost::ID, 8001}, {InvoiceCost::NAME, "بسته بندی"}}, true), 0);
    const InvoiceCost_i c = InvoiceCost::getInstance(8000);
    EXPECT_EQ(c.ID, 8000);
    EXPECT_EQ(c.NAME, "کرایه حمل");
    EXPECT_EQ(c.PRICE, 50000.0);
    EXPECT_EQ(c.UNIT, "سرویس");
    EXPECT_EQ(c.INVOICE_INFO, "شرح");
    EXPECT_EQ(c.INFO, "بیشتر");
    EXPECT_EQ(InvoiceCost::getInstance(8001).PRICE, 0.0);
    EXPECT_EQ(InvoiceCost::getUnit(8000, "عدد"), "سرویس");
    // The passed unit is used when the row has none.
    EXPECT_EQ(InvoiceCost::getUnit(8001, "عدد"), "عدد");
    EXPECT_EQ(InvoiceCost::getUnit(999, ""), "");

    // Counted just before the removal, so only starts from here on are measured.
    const int syncs = Sync::startCount();
    ASSERT_TRUE(InvoiceCost::remove(8000));
    EXPECT_EQ(DB::queryLists("SELECT remove, send_to_server FROM invoice_cost ORDER BY id"),
              (QList<QVariantList>{{1LL, 0LL}, {0LL, 0LL}}));
    EXPECT_EQ(Sync::startCount(), syncs + 1);
    // Removal sets a flag, so old references still find the name and price.
    EXPECT_EQ(InvoiceCost::getName(8000), "کرایه حمل");
    EXPECT_EQ(InvoiceCost::getInstance(8000).PRICE, 50000.0);

    const InvoiceCost_i none = InvoiceCost::getInstance(999);
    EXPECT_EQ(none.ID, 0);
    EXPECT_EQ(none.NAME, "");
    EXPECT_EQ(InvoiceCost::getName(999), "");
}

} // namespace
