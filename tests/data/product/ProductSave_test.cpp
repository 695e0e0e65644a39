/*
 * Saves products and SKUs through ProductSave and then reads the raw rows back to see what was
 * written. bread() and blue() build the forms, an options struct says which parts of a form count,
 * and the id in the returned SaveResult keys the SQL that follows. Many numbers are compared as
 * stored text, so "9" and "9.0" are different results here. The last test turns to calls that must
 * leave the tables as they were, first for lack of a right and then because a trigger aborts a
 * write halfway.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/login/Login.h"
#include "data/Access.h"
#include "data/DB.h"
#include "data/product/ProductSave.h"
#include "data/product/Store.h"
#include "support/AccountFixture.h"

namespace {

// A null or invalid value converts to 0, so an expected 0 cannot tell an empty result from a query
// that gave no value. SQLite's total() yields a floating-point number, which this turns into an
// integer.
qint64 count(const QString& sql, const QVariantList& params = {})
{
    return DB::value(sql, params).toLongLong();
}

// When no row matches, the map is empty and each lookup gives an invalid QVariant, which reads as
// "" or 0. Checks that expect an empty text therefore need to know that the row exists, which is
// why the callers assert ok() first.
QVariantMap row(const QString& sql, const QVariantList& params)
{
    return DB::queryRow(sql, params).value_or(QVariantMap{});
}

// The form carries sub-unit values even when a test does not switch the sub-unit on, so the
// options decide what is stored and not the form. The sub-unit price of 90 is not 1000 / 12, so a
// movement priced 90 must have taken it from BUY_PRICE_SUB.
Product_i bread()
{
    return {.PRODUCT_CODE = QStringLiteral("N1"), .NAME = QStringLiteral("نان"), .TAGS = {7, 9}, .UNIT = QStringLiteral("کارتن"),
            .UNIT_SUB = QStringLiteral("بسته"), .BUY_PRICE = 1000, .ZARIB = 12, .TAX = 9, .SELL_PRICE = 1500,
            .BUY_PRICE_SUB = 90, .INFO = QStringLiteral("تازه")};
}

// The product id has to be that of a parent already inserted. ATTRIBUTES is JSON text, compared
// later character by character.
SKU_i blue(qint64 product)
{
    return {.PRODUCT_ID = product, .NAME = QStringLiteral("آبی"), .SKU_CODE = QStringLiteral("S1"),
            .ATTRIBUTES = QStringLiteral("[{\"a\":1,\"b\":14}]"), .BUY_PRICE = 300, .SELL_PRICE = 450};
}

using ProductSaveTest = AccountFixture;

TEST_F(ProductSaveTest, ANewProductLandsWithItsOpeningStockInEachUnit)
{
    const SaveResult saved = ProductSave::insert(bread(), {.subUnit = true, .opening = 10, .openingSub = 5});
    // Asserted, because the id used by the queries below means nothing after a failed save.
    ASSERT_TRUE(saved.ok()) << saved.text.toStdString();
    const QVariantMap stored = row("SELECT name, tags, zarib, buy_price, tax, is_advanced_product, info FROM product "
                                   "WHERE product_id = ?",
                                   {saved.id});
    EXPECT_EQ(stored.value("name").toString(), "نان");
    // A '#' follows each tag id, the last one included: {7, 9} becomes "7#9#".
    EXPECT_EQ(stored.value("tags").toString(), "7#9#");
    // Whole numbers are stored as text with one decimal, so the factor 12 is kept as "12.0".
    EXPECT_EQ(stored.value("zarib").toString(), "12.0");
    EXPECT_EQ(stored.value("buy_price").toString(), "1000.0");
    EXPECT_EQ(stored.value("tax").toString(), "9.0");
    EXPECT_EQ(stored.value("is_advanced_product").toInt(), 0);
    EXPECT_EQ(stored.value("info").toString(), "تازه");
    // Ordering by id gives the rows in the order they were inserted, so the checks below also
    // require the main unit's row to be written before the sub-unit's.
    const QList<QVariantMap> moves = DB::query("SELECT input, price, fee, is_sub, sku_id, store_id, info FROM in_out "
                                               "WHERE product_id = ? ORDER BY id",
                                               {saved.id});
    // A plain expectation would let the test go on and index past the end of a shorter list.
    ASSERT_EQ(moves.size(), 2);
    EXPECT_EQ(moves[0].value("input").toString(), "10.0");
    EXPECT_EQ(moves[0].value("price").toString(), "1000.0");
    EXPECT_EQ(moves[0].value("fee").toString(), "1000.0");
    EXPECT_EQ(moves[0].value("is_sub").toInt(), 0);
    // Tested with isValid(), since a NULL would also pass a comparison of toLongLong() with 0.
    EXPECT_FALSE(moves[0].value("sku_id").isValid()) << "a product's opening names no SKU";
    EXPECT_EQ(moves[0].value("store_id").toLongLong(), Store::defStore());
    EXPECT_EQ(moves[0].value("info").toString(), "موجودی اولیه");
    EXPECT_EQ(moves[1].value("input").toString(), "5.0");
    EXPECT_EQ(moves[1].value("price").toString(), "90.0");
    EXPECT_EQ(moves[1].value("is_sub").toInt(), 1);
    // The sum is 10 and not 15: the 5 sub-units are not added into the main unit's input.
    EXPECT_EQ(count("SELECT total(input - output) FROM inventory WHERE product_id = ?", {saved.id}), 10);

    // Without a sub-unit no factor and no sub-unit stock are written.
    const SaveResult plain = ProductSave::insert(bread(), {.opening = 0, .openingSub = 5});
    ASSERT_TRUE(plain.ok());
    EXPECT_EQ(row("SELECT zarib FROM product WHERE product_id = ?", {plain.id}).value("zarib").toString(), "");
    // An opening of 0 writes no movement either. Had it written a zero row, the count would be 1.
    EXPECT_EQ(count("SELECT count(*) FROM in_out WHERE product_id = ?", {plain.id}), 0);
}

TEST_F(ProductSaveTest, AnEditWritesTheFormAndKeepsKindStockAndAFactorItIsNotGiven)
{
    // No openingSub is given, so this insert leaves exactly one movement, the number the last
    // check of the test relies on.
    const qint64 id = ProductSave::insert(bread(), {.subUnit = true, .opening = 4}).id;
    Product_i edited = bread();
    edited.ID = id;
    edited.NAME = QStringLiteral("نان تست");
    edited.ZARIB = 6;
    // Saved without subUnit, so the name changes while the factor stays 12.0, although the form
    // now says 6.
    ASSERT_TRUE(ProductSave::update(edited).ok());
    const QVariantMap stored = row("SELECT name, zarib FROM product WHERE product_id = ?", {id});
    EXPECT_EQ(stored.value("name").toString(), "نان تست");
    EXPECT_EQ(stored.value("zarib").toString(), "12.0");
    // The same form with subUnit set does write its factor, which separates "not given" from
    // "cannot be changed".
    ASSERT_TRUE(ProductSave::update(edited, {.subUnit = true}).ok());
    EXPECT_EQ(row("SELECT zarib FROM product WHERE product_id = ?", {id}).value("zarib").toString(), "6.0");
    // Still the one opening row: neither of the two updates touched the stock.
    EXPECT_EQ(count("SELECT count(*) FROM in_out WHERE product_id = ?", {id}), 1);
}

TEST_F(ProductSaveTest, AParentKeepsItsTaxAsTypedAndItsSkusTheirOpeningStock)
{
    // TAX is left out and BUY_PRICE is filled in, so the stored tax can only come from typedTax
    // and the empty stored price shows that a parent drops the one in its form.
    const Product_i shirt{.NAME = QStringLiteral("پیراهن"), .TAGS = {3}, .VARIABLES = QStringLiteral("#1"),
                          .UNIT = QStringLiteral("عدد"), .BUY_PRICE = 99};
    const SaveResult parent = ProductSave::insert(shirt, {.parent = true, .typedTax = QStringLiteral("9"), .opening = 5});
    ASSERT_TRUE(parent.ok());
    const QVariantMap stored = row("SELECT tax, is_advanced_product, variables, tags, buy_price FROM product "
                                   "WHERE product_id = ?",
                                   {parent.id});
    // The typed text is stored untouched. Going through numberText() would have made it "9.0", as
    // the check further down shows.
    EXPECT_EQ(stored.value("tax").toString(), "9");
    EXPECT_EQ(stored.value("is_advanced_product").toInt(), 1);
    EXPECT_EQ(stored.value("variables").toString(), "#1");
    EXPECT_EQ(stored.value("tags").toString(), "3#");
    EXPECT_EQ(stored.value("buy_price").toString(), "") << "a parent has no price of its own";
    // Counts the whole table: the opening of 5 passed with the parent is ignored, as a parent's
    // stock lies with its SKUs.
    EXPECT_EQ(count("SELECT count(*) FROM in_out"), 0);
    EXPECT_EQ(ProductSave::numberText(9), "9.0");

    const SaveResult sku = ProductSave::insert(blue(parent.id), {.opening = 3});
    ASSERT_TRUE(sku.ok());
    // A SKU's opening row carries both ids, so the product's own queries find it as well.
    const QVariantMap move = row("SELECT product_id, sku_id, input, price FROM in_out WHERE sku_id = ?", {sku.id});
    EXPECT_EQ(move.value("product_id").toLongLong(), parent.id);
    EXPECT_EQ(move.value("input").toString(), "3.0");
    // Taken from the SKU's BUY_PRICE of 300, as its parent has no price to lend.
    EXPECT_EQ(move.value("price").toString(), "300.0");
    EXPECT_EQ(count("SELECT total(input - output) FROM inventory WHERE sku_id = ?", {sku.id}), 3);

    // Starts from a full form because an update writes the fields it is given. The attributes are
    // repeated here and must come back as the same JSON text.
    SKU_i edited = blue(parent.id);
    edited.ID = sku.id;
    edited.NAME = QStringLiteral("سرمه‌ای");
    ASSERT_TRUE(ProductSave::update(edited).ok());
    EXPECT_EQ(SKU::getInstance(sku.id).NAME, "سرمه‌ای");
    EXPECT_EQ(SKU::getInstance(sku.id).ATTRIBUTES, "[{\"a\":1,\"b\":14}]");
}

TEST_F(ProductSaveTest, AFormulaGoesToTheProductOrSkuOfItsKey)
{
    const qint64 cake = ProductSave::insert(bread()).id;
    const qint64 parent = ProductSave::insert(Product_i{.NAME = QStringLiteral("کیک")}, {.parent = true}).id;
    const qint64 sku = ProductSave::insert(blue(parent)).id;
    // The key holds the table and the id in one text, so a single call serves both kinds of item.
    ASSERT_TRUE(ProductSave::updateFormula(Product::productKey(cake), QStringLiteral("[1]")).ok());
    ASSERT_TRUE(ProductSave::updateFormula(Product::skuKey(sku), QStringLiteral("[2]")).ok());
    EXPECT_EQ(Product::getInstance(cake).FORMULA, "[1]");
    EXPECT_EQ(SKU::getInstance(sku).FORMULA, "[2]");
    // The parent of the SKU keeps an empty formula, so a formula saved under a SKU's key does not
    // spread to its product.
    EXPECT_EQ(Product::getInstance(parent).FORMULA, "");
}

TEST_F(ProductSaveTest, PricesThatDifferAreWrittenAndCounted)
{
    const qint64 simple = ProductSave::insert(bread()).id;
    const qint64 sub = ProductSave::insert(bread(), {.subUnit = true}).id;
    // The SKU needs a parent to belong to, but just its own id is used below, so the parent's
    // insert is nested.
    const qint64 sku = ProductSave::insert(blue(ProductSave::insert(Product_i{}, {.parent = true}).id)).id;
    // One entry can carry two prices. The second one repeats the stored 1500 and still counts as a
    // change, because its sub-unit price of 130 is new.
    const SaveResult saved = ProductSave::updatePrices({
        {.product_id = simple, .column = Product::SELL_PRICE, .price = 1500},  // as stored
        {.product_id = sub, .column = Product::SELL_PRICE, .price = 1500, .subColumn = Product::SELL_PRICE_SUB, .subPrice = 130},
        {.sku_id = sku, .column = SKU::SELL_PRICE, .price = 500},
        {.column = Product::SELL_PRICE, .price = 1},  // names no item
    });
    ASSERT_TRUE(saved.ok());
    // Here the result's id is the number of entries changed and not a row id. Of the four, the
    // first equals the stored price and the last names no item, which leaves the sub-unit product
    // and the SKU: 2.
    EXPECT_EQ(saved.id, 2);
    EXPECT_EQ(Product::getInstance(sub).SELL_PRICE_SUB, 130);
    EXPECT_EQ(SKU::getInstance(sku).SELL_PRICE, 500);
}

TEST_F(ProductSaveTest, RefusalsAndFailuresWriteNothing)
{
    const qint64 parent = ProductSave::insert(Product_i{.NAME = QStringLiteral("پیراهن")}, {.parent = true}).id;
    const qint64 sku = ProductSave::insert(blue(parent)).id;
    // Hands the products to another user, so that an edit_product right of 1 is not enough to
    // change them. The SKU's row is left alone: its case is decided by the owner of its product.
    DB::exec("UPDATE product SET insert_by_user = 'owner'");
    Product_i edited = bread();
    edited.ID = parent;
    SKU_i editedSku = blue(parent);
    editedSku.ID = sku;
    const qint64 products = count("SELECT count(*) FROM product");
    // Holds for refusals and failures alike. It needs the setup above to have given no opening
    // stock, since it expects in_out to be empty.
    const auto unchanged = [&] {
        EXPECT_EQ(count("SELECT count(*) FROM product"), products);
        EXPECT_EQ(count("SELECT count(*) FROM sku"), 1);
        EXPECT_EQ(count("SELECT count(*) FROM in_out"), 0);
        EXPECT_EQ(Product::getInstance(parent).NAME, "پیراهن");
        EXPECT_EQ(SKU::getInstance(sku).NAME, "آبی");
    };

    struct Case {
        const char* name;
        QHash<QString, int> rights;
        std::function<SaveResult()> save;
    };
    // Each case grants rights that do not cover the operation, such as edit_product without
    // add_product, so a refusal must come from the one that is lacking. Bulk prices are refused
    // even with edit_product at 2.
    const QList<Case> refusals{
        {"a new product without add_product", {{"edit_product", 2}}, [] { return ProductSave::insert(bread()); }},
        {"a new SKU without add_product", {{"edit_product", 2}}, [&] { return ProductSave::insert(blue(parent)); }},
        {"another's product", {{"add_product", 2}, {"edit_product", 1}}, [&] { return ProductSave::update(edited); }},
        {"another's product's SKU", {{"add_product", 2}, {"edit_product", 1}}, [&] { return ProductSave::update(editedSku); }},
        {"another's formula", {{"edit_product", 1}}, [&] { return ProductSave::updateFormula(Product::skuKey(sku), "[1]"); }},
        {"prices by staff", {{"edit_product", 2}},
         [&] { return ProductSave::updatePrices({{.sku_id = sku, .column = SKU::SELL_PRICE, .price = 1}}); }},
    };
    for (const Case& c : refusals) {
        Login::setLogAsMarketer(true);
        // Denying everything comes before the grants. In the other order the rights of the case
        // would be wiped, and rights of the case before it must not carry over.
        Access::setAllPermitonsDeny();
        for (auto right = c.rights.cbegin(); right != c.rights.cend(); ++right)
            Access::setValue(right.key(), right.value());
        const SaveResult refused = c.save();
        // Switched back before unchanged() reads the tables, so that its reads do not run under
        // the restricted login.
        Login::setLogAsMarketer(false);
        EXPECT_EQ(refused.title, "توجه") << c.name;
        EXPECT_EQ(refused.text, "دسترسی به این بخش محدود میباشد.") << c.name;
        unchanged();
    }

    // A failure after the row is written: the product, the SKU or the other prices stay out too.
    ASSERT_TRUE(DB::exec("CREATE TEMP TRIGGER refuse BEFORE INSERT ON in_out BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // RAISE(ABORT) undoes just the statement that fired it. Rows written earlier in the same
    // transaction stay until it is rolled back, so these cases fail if a saver does not undo its
    // own earlier steps.
    ASSERT_TRUE(DB::exec("CREATE TEMP TRIGGER refuse_sku BEFORE UPDATE OF sell_price ON sku BEGIN SELECT RAISE(ABORT, 'refused'); "
                         "END"));
    const QList<std::function<SaveResult()>> failures{
        [] { return ProductSave::insert(bread(), {.opening = 1}); },
        [&] { return ProductSave::insert(blue(parent), {.opening = 1}); },
        [&] {
            // The product's price meets no trigger and could be written, while the SKU's is
            // aborted. Both have to stay out.
            return ProductSave::updatePrices({{.product_id = parent, .column = Product::SELL_PRICE, .price = 7},
                                              {.sku_id = sku, .column = SKU::SELL_PRICE, .price = 7}});
        },
    };
    for (const auto& save : failures) {
        // This title differs from the one for a refusal, which shows that the call passed the
        // check of rights and failed in the database.
        EXPECT_EQ(save().title, "خطا");
        unchanged();
        // The parent was saved without a sell price, so a 7 here would be the half of the bulk
        // change that should have been undone.
        EXPECT_EQ(Product::getInstance(parent).SELL_PRICE, 0);
    }
}

} // namespace
