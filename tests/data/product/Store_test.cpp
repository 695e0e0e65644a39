/*
 * Tests the initial store, the default store setting and what stays readable of a removed store.
 * The default is an id kept as text in the setting table, and it is not checked against the stores
 * that exist.
 */
#include <gtest/gtest.h>

#include "data/DB.h"
#include "data/Settings.h"
#include "data/product/Store.h"
#include "support/AccountFixture.h"

namespace {

using StoreTest = AccountFixture;

TEST_F(StoreTest, NewAccountHasTheInitialStore)
{
    EXPECT_EQ(Store::getStoresId(), QList<qint64>{1});
    EXPECT_EQ(Store::getCount(), 1);
    EXPECT_EQ(Store::getName(1), "انبار اولیه");
    EXPECT_EQ(Store::defStore(), 1);
}

TEST_F(StoreTest, DefaultStoreSetting)
{
    // With no setting row, defStore falls back to 1, the id of the initial store.
    ASSERT_TRUE(DB::exec("DELETE FROM setting WHERE setting_key = 'def_store_id'"));
    EXPECT_EQ(Store::defStore(), 1);
    // Whether or not store 5 exists.
    Store::setDefStore(5);
    EXPECT_EQ(Store::defStore(), 5);
    EXPECT_EQ(Settings::getString("def_store_id", ""), "5");
    EXPECT_EQ(DB::value("SELECT send_to_server FROM setting WHERE setting_key = 'def_store_id'").toInt(), 0);
    // With false as second argument the value is still saved, but send_to_server ends up 1 instead
    // of the 0 that the call above leaves.
    Store::setDefStore(6, false);
    EXPECT_EQ(Store::defStore(), 6);
    EXPECT_EQ(DB::value("SELECT send_to_server FROM setting WHERE setting_key = 'def_store_id'").toInt(), 1);
}

TEST_F(StoreTest, RemovedStoreHasNoNameButKeepsItsRecord)
{
    ASSERT_NE(DB::insert(Store::TABLE, {{Store::ID, 5000}, {Store::NAME, "انبار دوم"}, {Store::PHONE, "021"},
                                        {Store::ADDRESS, "تهران"}, {Store::INFO, "طبقه دوم"}},
                         true),
              0);
    ASSERT_NE(DB::insert(Store::TABLE, {{Store::ID, 6000}, {Store::NAME, "انبار سوم"}}, true), 0);
    EXPECT_EQ(Store::getCount(), 3);
    EXPECT_EQ(Store::getStoresId(), (QList<qint64>{1, 5000, 6000}));

    // Removal hides the store from getName, getCount and getStoresId, while getInstance still
    // returns the full record. This differs from SKU and Service, whose getName still answers
    // after removal.
    ASSERT_TRUE(DB::delete_(Store::TABLE, {{Store::ID, 5000}}, true));
    EXPECT_EQ(Store::getName(5000), "");
    const Store_i removed = Store::getInstance(5000);
    EXPECT_EQ(removed.ID, 5000);
    EXPECT_EQ(removed.NAME, "انبار دوم");
    EXPECT_EQ(removed.PHONE, "021");
    EXPECT_EQ(removed.ADDRESS, "تهران");
    EXPECT_EQ(removed.INFO, "طبقه دوم");
    EXPECT_EQ(Store::getCount(), 2);
    EXPECT_EQ(Store::getStoresId(), (QList<qint64>{1, 6000}));

    const Store_i none = Store::getInstance(999);
    EXPECT_EQ(none.ID, 0);
    EXPECT_EQ(none.NAME, "");
    EXPECT_EQ(Store::getName(999), "");
}

} // namespace
