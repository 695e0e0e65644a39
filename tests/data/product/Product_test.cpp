/*
 * Exercises Product's reads, single-column lookups, duplicate checks, text keys, removal and the
 * split of stock into units. The fixture's helpers write rows directly, so a test can choose its
 * ids, leave columns empty and store malformed text. Removing a row marks it and leaves it in the
 * table, and many of the tests turn on which functions still see such rows. The inventory test at
 * the end uses no fixture, since its result depends on its arguments alone.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "data/DB.h"
#include "data/product/Inventory.h"
#include "data/product/Product.h"
#include "support/AccountFixture.h"

namespace {

class ProductTest : public AccountFixture {
protected:
    // The list is taken by value, so putting the id in front does not alter the caller's. A
    // failing ASSERT leaves this helper and not the calling test, which then goes on without the
    // row.
    static void seedProduct(qint64 id, KeyValues values = {})
    {
        values.prepend({Product::ID, id});
        ASSERT_NE(DB::insert(Product::TABLE, values, true), 0) << DB::lastError().toStdString();
    }

    static void seedSku(qint64 id, qint64 productId, KeyValues values = {})
    {
        values.prepend({"product_id", productId});
        values.prepend({"sku_id", id});
        ASSERT_NE(DB::insert("sku", values, true), 0) << DB::lastError().toStdString();
    }

    // Builds the key column from the table name, so "sku" is matched by sku_id.
    static void removeRow(const QString& table, qint64 id)
    {
        ASSERT_TRUE(DB::delete_(table, {{table + "_id", id}}, true));
    }

    // A row that does not exist also reads as 0, the same as a live one.
    static qint64 removed(const QString& table, qint64 id)
    {
        return DB::value(QString("SELECT remove FROM %1 WHERE %1_id = ?").arg(table), {id}).toLongLong();
    }
};

TEST_F(ProductTest, GetInstanceReadsEveryKeptColumn)
{
    // Mixes clean values with awkward ones: a NULL type, an empty sub-group, Persian digits with a
    // thousands sign, and a word where a number belongs. None of them may spoil the rest of the
    // row.
    seedProduct(5000, {{"product_code", "A-1"}, {"is_advanced_product", 0}, {"name", "آرد"}, {"type", QVariant()},
                       {"main_group", "12"}, {"sub_group", ""}, {"tags", "12#40#x#-3#0#"}, {"unit", "کیسه"},
                       {"unit_sub", "کیلو"}, {"buy_price", "۱٬۲۰۰"}, {"sell_price", "1500.5"}, {"zarib", "50"},
                       {"tax", "9"}, {"bar_code", "123"}, {"is_online", 1}, {"online_off", "junk"},
                       {"online_key_value", "[]"}, {"info", "توضیح"}});
    // Removed before it is read, so all the checks that follow hold for a removed product too.
    removeRow("product", 5000);

    const Product_i p = Product::getInstance(5000);
    EXPECT_EQ(p.ID, 5000);
    EXPECT_EQ(p.PRODUCT_CODE, "A-1");
    EXPECT_EQ(p.NAME, "آرد");
    EXPECT_EQ(p.TYPE, 0);
    EXPECT_FALSE(p.IS_ADVANCED_PRODUCT);
    EXPECT_EQ(p.MAIN_GROUP, 12);
    EXPECT_EQ(p.SUB_GROUP, 0);
    // Of "12#40#x#-3#0#" just the positive numbers survive; the word, the -3 and the 0 are dropped
    // without an error.
    EXPECT_EQ(p.TAGS, (QList<qint64>{12, 40}));
    EXPECT_EQ(p.UNIT_SUB, "کیلو");
    // The Persian "۱٬۲۰۰" becomes 1200, so both the digits and the separator are understood.
    EXPECT_EQ(p.BUY_PRICE, 1200.0);
    EXPECT_EQ(p.SELL_PRICE, 1500.5);
    EXPECT_EQ(p.ZARIB, 50.0);
    EXPECT_EQ(p.BAR_CODE, "123");
    EXPECT_EQ(p.IS_ONLINE, 1);
    EXPECT_EQ(p.ONLINE_OFF, 0.0);
    EXPECT_EQ(p.INFO, "توضیح");
    // Compared with the column itself, as the time of the insert cannot be known in advance.
    EXPECT_EQ(p.UPDATE_TIME_MILLI, DB::value("SELECT update_time_milli FROM product WHERE product_id = 5000").toLongLong());
    EXPECT_EQ(p.INSERT_BY_USER, "testuser");
    EXPECT_EQ(p.REMOVE, 1) << "removed products are still read";

    const Product_i none = Product::getInstance(1);
    EXPECT_EQ(none.ID, 0);
    EXPECT_TRUE(none.TAGS.isEmpty());
    // A missing expiry date is the largest qint64 and not 0, so in ascending order it comes after
    // real dates.
    EXPECT_EQ(none.EXPIRE_DATE_KEY, std::numeric_limits<qint64>::max());
    seedProduct(5001, {{"tags", ""}});
    EXPECT_TRUE(Product::getInstance(5001).TAGS.isEmpty());
}

TEST_F(ProductTest, LookupsAnswerForRemovedProductsAndFallBack)
{
    seedProduct(5000, {{"name", "شکر"}, {"unit", "کیسه"}, {"unit_sub", ""}, {"zarib", "10"}, {"tax", "9"},
                       {"variables", "#1#5"}, {"is_advanced_product", 1}});
    // An empty unit is stored here, which must fall back just as a missing product does.
    seedProduct(5001, {{"unit", ""}});
    removeRow("product", 5000);

    struct Case {
        qint64 id;
        const char* unit;
        const char* subUnit;
    };
    // The three ids are a removed product, a live one with an empty unit and one that does not
    // exist. The first has its own unit but an empty sub-unit, so the two lookups fall back
    // independently.
    for (const Case& c : {Case{5000, "کیسه", "عدد"}, Case{5001, "عدد", "عدد"}, Case{404, "عدد", "عدد"}}) {
        EXPECT_EQ(Product::getUnit(c.id, "عدد"), c.unit) << c.id;
        EXPECT_EQ(Product::getSubUnit(c.id, "عدد"), c.subUnit) << c.id;
    }
    // The fallback is handed back as given, even when it is empty.
    EXPECT_EQ(Product::getUnit(404, ""), "");
    EXPECT_EQ(Product::getName(5000), "شکر");
    EXPECT_EQ(Product::getZarib(5000), 10.0);
    EXPECT_EQ(Product::getTax(5000), 9.0);
    EXPECT_EQ(Product::getVariables(5000), "#1#5");
    EXPECT_EQ(Product::getInsertUserName(5000), "testuser");
    // The same removed product is still known as advanced but no longer exists for isExist(), so
    // the two calls cannot stand in for each other.
    EXPECT_TRUE(Product::isAdvanced(5000));
    EXPECT_FALSE(Product::isExist(5000));
    EXPECT_TRUE(Product::isExist(5001));
    EXPECT_FALSE(Product::isAdvanced(404));
    EXPECT_EQ(Product::getName(404), "");
    EXPECT_EQ(Product::getVariables(404), "");
    EXPECT_EQ(Product::products(), QList<qint64>{5001});
}

TEST_F(ProductTest, PriceColumnsOnlyFromTheFixedList)
{
    seedProduct(5000, {{"name", "قند"}, {"sell_price", "1500"}, {"archive", 0}});
    // Sets the row up as already sent, with a recognisable old time, so that a price change can be
    // seen to reset both.
    DB::exec("UPDATE product SET send_to_server = 1, update_time_milli = '5' WHERE product_id = 5000");

    for (const QString& column : Product::priceColumes()) {
        Product::updatePrice(5000, column, 12);
        // The raw column is read as well as getPrice(), because the text form "12.0" would be lost
        // in a comparison of numbers.
        EXPECT_EQ(DB::value(QString("SELECT %1 FROM product WHERE product_id = 5000").arg(column)).toString(), "12.0");
        EXPECT_EQ(Product::getPrice(5000, column), 12.0) << column.toStdString();
    }
    // A price change clears send_to_server and records the user, so the row counts as not yet
    // sent.
    EXPECT_EQ(DB::queryLists("SELECT send_to_server, update_by_user FROM product WHERE product_id = 5000").value(0),
              (QVariantList{0LL, "testuser"}));
    EXPECT_NE(DB::value("SELECT update_time_milli FROM product WHERE product_id = 5000").toString(), "5");

    Product::updatePrice(5000, "sell_price", 2.5);
    EXPECT_EQ(Product::getPrice(5000, "sell_price"), 2.5);

    const QList<QVariantList> before = DB::queryLists("SELECT * FROM product");
    // A column name cannot be bound as an SQL parameter, so it has to match the list exactly.
    // "SELL_PRICE" is turned down too, although SQLite itself ignores case in column names.
    for (const QString& column : {"name", "archive", "remove", "product_id", "sell_price = 0, name", "", "SELL_PRICE"}) {
        Product::updatePrice(5000, column, 1);
        EXPECT_EQ(Product::getPrice(5000, column), 0.0) << column.toStdString();
    }
    // Compares the whole table, so a refused column must not even touch the update time or the
    // sync flag.
    EXPECT_EQ(DB::queryLists("SELECT * FROM product"), before);
}

TEST_F(ProductTest, DuplicateNameIgnoresTheProductItselfAndRemovedRows)
{
    seedProduct(5000, {{"name", "آرد"}});
    seedProduct(5001, {{"name", "شکر"}});
    removeRow("product", 5001);
    seedSku(7000, 5000, {{"name", "نمک"}});

    // The id is that of the product being edited, whose own name is no duplicate. An id of 0
    // stands for a new product and excludes nothing.
    EXPECT_FALSE(Product::isProductExistByName("آرد", 5000));
    EXPECT_TRUE(Product::isProductExistByName("آرد", 0));
    EXPECT_TRUE(Product::isProductExistByName("آرد", 5002));
    EXPECT_FALSE(Product::isProductExistByName("شکر", 0)) << "removed";
    EXPECT_FALSE(Product::isProductExistByName("نمک", 0)) << "SKUs are not searched";
    EXPECT_FALSE(Product::isProductExistByName("آرد ", 0)) << "exact comparison";
}

// Without a sku_id the first id is excluded in both tables. With one, the first id excludes the
// product and sku_id the SKU, so a SKU can be saved again with its own code or its product's, but
// not with a sibling's.
TEST_F(ProductTest, DuplicateCodeSearchesProductsAndSkus)
{
    seedProduct(5000, {{"product_code", "P1"}, {"is_advanced_product", 1}});
    seedProduct(5001, {{"product_code", "P2"}});
    removeRow("product", 5001);
    seedSku(7000, 5000, {{"sku_code", "S1"}});
    seedSku(7001, 5000, {{"sku_code", "S2"}});
    seedSku(7002, 5000, {{"sku_code", "S3"}});
    removeRow("sku", 7002);

    struct Case {
        const char* code;
        qint64 id;
        qint64 skuId;
        bool taken;
    };
    for (const Case& c : {
             Case{"P1", 0, 0, true},      // a new product
             Case{"P1", 5000, 0, false},  // the product re-saved
             Case{"P2", 0, 0, false},     // removed product
             Case{"S1", 0, 0, true},      // a SKU carries it
             Case{"S1", 7000, 0, false},  // the one id is excluded in the SKU table too
             Case{"S1", 5000, 0, true},   // the SKU editor's product id alone does not exclude the SKU...
             Case{"S1", 5000, 7000, false}, // ...its own id does
             Case{"S2", 5000, 7000, true},  // a sibling SKU still counts
             Case{"P1", 5000, 7000, false}, // the SKU's own product is left out
             Case{"S3", 0, 0, false},     // removed SKU
             Case{"s1", 0, 0, false},     // exact comparison
         }) {
        EXPECT_EQ(Product::isProductExistByCode(c.code, c.id, {.sku_id = c.skuId}), c.taken)
            << c.code << " " << c.id << " " << c.skuId;
    }
}

// Product and SKU ids are separate here and each excludes a row in its own table alone. Unlike the
// check on codes, giving a SKU does not free its product's barcode: "111" with SKU 7000 is still
// taken.
TEST_F(ProductTest, DuplicateBarcodeCountsAnyOtherLiveProductOrSku)
{
    seedProduct(5000, {{"bar_code", "111"}});
    seedProduct(5001, {{"bar_code", "222"}});
    removeRow("product", 5001);
    seedSku(7000, 5000, {{"bar_code", "333"}});

    struct Case {
        const char* barcode;
        qint64 productId;
        qint64 skuId;
        bool taken;
    };
    for (const Case& c : {Case{"111", 0, 0, true}, Case{"111", 5000, 0, false}, Case{"111", 0, 7000, true},
                          Case{"222", 0, 0, false}, Case{"333", 0, 0, true}, Case{"333", 0, 7000, false},
                          Case{"333", 5000, 0, true}, Case{"444", 0, 0, false}}) {
        EXPECT_EQ(Product::isProductExistByBarCode(c.barcode, c.productId, c.skuId), c.taken)
            << c.barcode << " " << c.productId << " " << c.skuId;
    }
}

TEST_F(ProductTest, GeneratedBarcodesAreThirteenDigitsWithoutLeadingZero)
{
    // One digit from 1 to 9 and then twelve more make thirteen; the anchors rule out anything
    // longer.
    const QRegularExpression shape("^[1-9][0-9]{12}$");
    QSet<QString> seen;
    for (int i = 0; i < 300; ++i) {
        const QString barcode = Product::generateBarcodeNumber();
        EXPECT_TRUE(shape.match(barcode).hasMatch()) << barcode.toStdString();
        seen.insert(barcode);
    }
    // Leaves room for up to 9 repeats among the 300, because random numbers may collide. It
    // catches a generator that keeps returning the same few values.
    EXPECT_GT(seen.size(), 290);
}

TEST_F(ProductTest, ProductKeysNameLiveSimpleProductsThenLiveSkus)
{
    // Product 6 has variants and is named by its SKUs instead of itself, while product 10 and SKU
    // 9 are removed and must not show up.
    seedProduct(5);
    seedProduct(6, {{"is_advanced_product", 1}});
    seedProduct(10);
    removeRow("product", 10);
    seedSku(7, 6);
    seedSku(8, 6);
    seedSku(9, 6);
    removeRow("sku", 9);

    const QStringList keys = Product::product_and_sku();
    // The order counts as well: products come before SKUs, whatever their ids.
    EXPECT_EQ(keys, (QStringList{"product5", "sku7", "sku8"}));
    EXPECT_TRUE(Product::isSkuKey("sku7"));
    EXPECT_FALSE(Product::isSkuKey("product5"));
    EXPECT_EQ(Product::keyId("sku4567"), 4567);
    EXPECT_EQ(Product::keyId("product123"), 123);
    // This id does not fit a signed 32-bit integer, so keys have to be parsed as 64-bit numbers.
    EXPECT_EQ(Product::keyId(Product::productKey(4294967295)), 4294967295);
    EXPECT_EQ(Product::skuKey(12), "sku12");
}

TEST_F(ProductTest, RemovingAdvancedProductTakesItsSkusOnly)
{
    seedProduct(6, {{"is_advanced_product", 1}});
    // The ids 60 and 70 begin with the digits of 6 and 7, so a removal that matched ids as text
    // would wrongly take them along.
    seedProduct(60, {{"is_advanced_product", 1}});
    seedSku(7, 6);
    seedSku(70, 60);
    seedProduct(5);
    ASSERT_NE(DB::insert("in_out", {{"product_id", 5}, {"output", "1"}}, true), 0);
    // Leaves out product 5, the one row that the first removal is meant to change, so the two
    // snapshots can be compared whole.
    const auto others = [] {
        return DB::queryLists("SELECT * FROM sku") + DB::queryLists("SELECT * FROM in_out")
            + DB::queryLists("SELECT * FROM product WHERE product_id != 5");
    };
    const QList<QVariantList> before = others();

    Product::remove(5);
    EXPECT_EQ(removed("product", 5), 1);
    EXPECT_EQ(others(), before) << "a simple product touches no other row";

    Product::remove(6);
    EXPECT_EQ(removed("product", 6), 1);
    EXPECT_EQ(removed("sku", 7), 1);
    EXPECT_EQ(removed("sku", 70), 0);
    // The SKU taken along is also flagged as unsent and stamped with the user, as if it had been
    // removed by itself.
    EXPECT_EQ(DB::queryLists("SELECT send_to_server, update_by_user FROM sku WHERE sku_id = 7").value(0),
              (QVariantList{0LL, "testuser"}));
}

TEST_F(ProductTest, PlusViewKeepsSyncState)
{
    seedProduct(5000);
    // Marks the row as already sent at a known time. Counting a view must leave both alone, or
    // each view would queue the product for sending again.
    DB::exec("UPDATE product SET send_to_server = 1, update_time_milli = '5' WHERE product_id = 5000");
    Product::plusView(5000);
    Product::plusView(5000);
    EXPECT_EQ(DB::queryLists("SELECT view, send_to_server, update_time_milli FROM product WHERE product_id = 5000").value(0),
              (QVariantList{2LL, 1LL, "5"}));
}

TEST_F(ProductTest, FeatureListReadsBackWhatTheEditorsWrite)
{
    // The keys are not in alphabetical order, so the comparison by index below also shows that the
    // order of the features survives. A JSON object, unlike this array, would not keep it in Qt.
    const QList<KeyValue> written{{"جنس", "چوب"}, {"a", "1"}, {"رنگ", "قرمز"}};
    QJsonArray array;
    for (const KeyValue& kv : written)
        array.append(kv.toJson());
    const QList<KeyValue> read =
        Product::convertStringToKeyValue(QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact)));
    ASSERT_EQ(read.size(), written.size());
    for (int i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].key, written[i].key);
        EXPECT_EQ(read[i].value.toString(), written[i].value.toString());
    }
    // Text that is no JSON array, or an array without usable entries, gives an empty list rather
    // than an error.
    for (const QString& text : {"", "not json", "{\"a\": 1}", "[1, \"x\", {}]"})
        EXPECT_TRUE(Product::convertStringToKeyValue(text).isEmpty()) << text.toStdString();
}

TEST(ProductCalculateInventory, SplitsIntoWholeMainUnitsAndSubUnits)
{
    struct Case {
        double main, sub, zarib, inventory, subInventory;
    };
    // The total is main × zarib + sub, split again by zarib: 2 × 5 + 7 = 17 gives 3 units and 2
    // left over. For a shortage, -2 × 5 + 3 = -7 gives -1 and -2, cut towards zero and not down to
    // -2 and 3. With a zarib of 0 there is nothing to split by, so -2.5 stays whole.
    for (const Case& c : {
             Case{2, 7, 5, 3, 2},
             Case{2, 7, 0, 2, 0},        // no sub-unit: the sub quantity is dropped
             Case{0, 0, 5, 0, 0},
             Case{0, 4, 5, 0, 4},
             Case{1, 0, 12, 1, 0},
             Case{1.5, 0, 10, 1, 5},     // half a main unit becomes sub-units
             Case{0, 0.3, 0.1, 3, 0},    // exact: 0.3 / 0.1 is 3, not 2.999...
             Case{0, -7, 5, -1, -2},     // a shortage keeps both parts negative
             Case{-2, 3, 5, -1, -2},
             Case{-2.5, 0, 0, -2.5, 0},
         }) {
        const inventory_i r = Product::calculateInventory(c.main, c.sub, c.zarib);
        EXPECT_EQ(r.INVENTORY, c.inventory) << c.main << " " << c.sub << " " << c.zarib;
        EXPECT_EQ(r.SUB_INVENTORY, c.subInventory) << c.main << " " << c.sub << " " << c.zarib;
        // Adding up the other fields checks in one go that none was filled in; just the two
        // inventory fields belong to the result.
        EXPECT_EQ(r.INPUT + r.OUTPUT + r.SUB_INPUT + r.SUB_OUTPUT + r.PRODUCT_ID + r.STORE_ID, 0);
        // The split must lose nothing when turned back into sub-units. A zarib of 0 is left out
        // because the sub quantity is dropped there: {2, 7, 0} would compare 0 with 7.
        if (c.zarib != 0)
            EXPECT_DOUBLE_EQ(r.INVENTORY * c.zarib + r.SUB_INVENTORY, c.main * c.zarib + c.sub);
    }
}

} // namespace
