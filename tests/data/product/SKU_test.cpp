/*
 * Tests SKU records against a real account database: duplicate checks, tolerant reading of stored
 * text, price writes, removal, and the JSON text that holds a SKU's attribute choices. Rows are
 * written through addSku or plain SQL and read back both through SKU and as raw rows, so the
 * stored form is checked as well as the parsed one. Where a write should reach the server, the
 * tests compare Sync::startCount before and after, and the columns send_to_server and
 * update_time_milli. The attribute text appears in three forms: quoted short keys, bare keys and
 * the older long keys.
 */
#include <gtest/gtest.h>

#include "data/DB.h"
#include "data/sync/Sync.h"
#include "data/product/Product.h"
#include "data/product/SKU.h"
#include "support/AccountFixture.h"
#include "core/Clock.h"

namespace {

class SKUTest : public AccountFixture {
protected:
    // Some tests fix the time with Clock::setMilli. Without the reset that time would carry over
    // into later tests in the same process.
    void TearDown() override
    {
        Clock::reset();
        AccountFixture::TearDown();
    }

    // Written the way the SKU editor writes a new SKU.
    static void addSku(qint64 id, qint64 product, const QString& name, KeyValues more = {})
    {
        // Each prepend goes to the front, so the final order is id, product, name and then the
        // caller's columns.
        more.prepend({SKU::NAME, name});
        more.prepend({SKU::PRODUCT_ID, product});
        more.prepend({SKU::ID, id});
        // A failed ASSERT_NE returns from this helper only; the calling test carries on without
        // the row.
        ASSERT_NE(DB::insert(SKU::TABLE, more, true), 0) << DB::lastError().toStdString();
    }
    static QVariantMap row(qint64 id)
    {
        // value(0) gives an empty map when no row matches, where indexing the list would assert.
        return DB::query("SELECT * FROM sku WHERE sku_id = ?", {id}).value(0);
    }
};

TEST_F(SKUTest, DuplicateChecksSkipTheSkuBeingEdited)
{
    addSku(7, 100, "A", {{SKU::SKU_CODE, "X1"}});
    addSku(8, 100, "B", {{SKU::SKU_CODE, ""}});
    addSku(9, 200, "A", {{SKU::SKU_CODE, "X2"}});
    addSku(10, 100, "C", {{SKU::SKU_CODE, "R1"}});
    // Leaves "C" and "R1" on a removed row only, so that both can be taken again.
    ASSERT_TRUE(SKU::remove(10));

    struct NameCase {
        QString name;
        qint64 product;
        qint64 id;
        bool exists;
    };
    // The id is the SKU to leave out of the search, and 0 leaves out none. "A" in product 100
    // belongs to SKU 7 alone, so it is free for id 7 and taken for id 0. SKU 9 has the same name
    // in product 200 without a clash.
    const QList<NameCase> names{
        {"A", 100, 7, false},  // re-saved unchanged
        {"A", 100, 0, true},   // a new SKU of the same product
        {"B", 100, 7, true},   // renamed onto its sister
        {"A", 200, 9, false},
        {"A", 300, 0, false},  // other products do not count
        {"C", 100, 0, false},  // removed SKUs do not count
        {"a", 100, 0, false},  // exactly this name
    };
    for (const NameCase& c : names)
        EXPECT_EQ(SKU::isSkuExistByName(c.name, c.product, c.id), c.exists)
            << c.name.toStdString() << " " << c.product << " " << c.id;

    struct CodeCase {
        QString code;
        qint64 id;
        bool exists;
    };
    // Codes are unique over all products, so "X1" asked for SKU 9 of product 200 meets SKU 7 of
    // product 100. SKU 8 stores an empty code, so the empty cases do have a row to match and must
    // still answer false.
    const QList<CodeCase> codes{
        {"X1", 7, false},  // its own code
        {"X1", 0, true},
        {"X1", 9, true},   // in any product
        {"R1", 0, false},  // only a removed SKU has it
        {"", 0, false},    // no code is never a duplicate
        {"", 7, false},
    };
    for (const CodeCase& c : codes)
        EXPECT_EQ(SKU::isSKUExistByCode(c.code, c.id), c.exists) << c.code.toStdString() << " " << c.id;
}

TEST_F(SKUTest, InstanceReadsEveryKeptColumn)
{
    // Numbers are given as text on purpose. Persian digits with their thousands separator must
    // read as 1200, and the empty second sell price as 0.
    addSku(7, 100, "آبی بزرگ",
           {{SKU::SKU_CODE, "S-1"}, {SKU::ATTRIBUTES, R"([{"a":1,"b":14}])"}, {SKU::BUY_PRICE, "۱٬۲۰۰"},
            {SKU::SELL_PRICE, "1500.5"}, {SKU::SELL_PRICE2, ""}, {SKU::INVOICE_INFO, "شرح"}, {SKU::BAR_CODE, "123"},
            {SKU::ONLINE_INFO, "معرفی"}, {SKU::ONLINE_KEY_VALUE, "[]"}, {SKU::MIN_INVENTORY, "3"},
            {SKU::MIN_EXPIRE, "10"}, {SKU::TYPE, 1}, {SKU::FORMULA, "f"}, {SKU::IS_ONLINE, "1"},
            {SKU::ONLINE_OFF, "12.5"}, {SKU::INFO, "توضیح"}, {SKU::UPDATE_TIME_MILLI, "1700000000123"}});
    const SKU_i s = SKU::getInstance(7);
    EXPECT_EQ(s.ID, 7);
    EXPECT_EQ(s.PRODUCT_ID, 100);
    EXPECT_EQ(s.NAME, "آبی بزرگ");
    EXPECT_EQ(s.SKU_CODE, "S-1");
    EXPECT_EQ(s.ATTRIBUTES, R"([{"a":1,"b":14}])");
    EXPECT_EQ(s.BUY_PRICE, 1200.0);
    EXPECT_EQ(s.SELL_PRICE, 1500.5);
    EXPECT_EQ(s.SELL_PRICE2, 0.0);
    EXPECT_EQ(s.INVOICE_INFO, "شرح");
    EXPECT_EQ(s.BAR_CODE, "123");
    EXPECT_EQ(s.ONLINE_INFO, "معرفی");
    EXPECT_EQ(s.ONLINE_KEY_VALUE, "[]");
    EXPECT_EQ(s.MIN_INVENTORY, 3.0);
    EXPECT_EQ(s.MIN_EXPIRE, 10.0);
    EXPECT_EQ(s.TYPE, 1);
    EXPECT_EQ(s.FORMULA, "f");
    EXPECT_EQ(s.IS_ONLINE, 1);
    EXPECT_EQ(s.ONLINE_OFF, 12.5);
    EXPECT_EQ(s.INFO, "توضیح");
    EXPECT_EQ(s.UPDATE_TIME_MILLI, 1700000000123);
    EXPECT_EQ(s.REMOVE, 0);
    EXPECT_EQ(SKU::getName(7), "آبی بزرگ");
    EXPECT_EQ(SKU::getProuctId(7), 100);
    EXPECT_EQ(SKU::getInsertUserName(7), "testuser");

    // Nulls read as empty texts; a missing row is the empty record.
    ASSERT_TRUE(DB::exec("INSERT INTO sku (sku_id, product_id, name, sku_code, info) VALUES (8, 100, NULL, NULL, NULL)"));
    EXPECT_EQ(SKU::getInstance(8).NAME, "");
    EXPECT_EQ(SKU::getInstance(8).INFO, "");
    const SKU_i none = SKU::getInstance(999);
    EXPECT_EQ(none.ID, 0);
    EXPECT_EQ(none.NAME, "");
    EXPECT_EQ(none.BUY_PRICE, 0.0);
    EXPECT_EQ(SKU::getName(999), "");
    EXPECT_EQ(SKU::getProuctId(999), 0);
}

TEST_F(SKUTest, PricesOnlyThroughThePriceColumns)
{
    addSku(7, 100, "A", {{SKU::BUY_PRICE, "100"}, {SKU::SELL_PRICE, "150"}, {SKU::SELL_PRICE2, "140"}});
    // Marks the row as sent, with an old time, so that the 0 and the new time found later can only
    // come from updatePrice.
    ASSERT_TRUE(DB::exec("UPDATE sku SET send_to_server = 1, update_time_milli = '5'"));
    EXPECT_EQ(SKU::getPrice(7, SKU::BUY_PRICE), 100.0);
    EXPECT_EQ(SKU::getPrice(7, SKU::SELL_PRICE), 150.0);
    EXPECT_EQ(SKU::getPrice(7, SKU::SELL_PRICE2), 140.0);
    EXPECT_EQ(SKU::getPrice(999, SKU::SELL_PRICE), 0.0);

    Clock::setMilli(1700000000999);
    const int syncs = Sync::startCount();
    ASSERT_TRUE(SKU::updatePrice(7, SKU::SELL_PRICE, 12));
    // The price is stored as text with a decimal part, even for a whole number: 12 becomes "12.0".
    EXPECT_EQ(row(7).value("sell_price").toString(), "12.0");
    EXPECT_EQ(row(7).value("send_to_server").toInt(), 0);
    EXPECT_EQ(row(7).value("update_time_milli").toString(), "1700000000999");
    EXPECT_EQ(Sync::startCount(), syncs + 1);

    // Any other column a caller names is refused and changes nothing.
    const QVariantMap before = row(7);
    // The names cover real columns that hold no price, an SQL fragment and a null string. The
    // fragment would also set the name if it were pasted into the statement. getPrice answers 0.0
    // for a refused column, the same as for an absent SKU.
    for (const QString& column : {QString("name"), QString("sell_price = 0, name"), QString("info"), QString()}) {
        EXPECT_FALSE(SKU::updatePrice(7, column, 1)) << column.toStdString();
        EXPECT_EQ(SKU::getPrice(7, column), 0.0) << column.toStdString();
    }
    EXPECT_EQ(row(7), before);
    EXPECT_EQ(Sync::startCount(), syncs + 1);
}

TEST_F(SKUTest, RemoveTouchesOnlyTheSku)
{
    ASSERT_NE(DB::insert(Product::TABLE, {{Product::ID, 100}, {Product::NAME, "پیراهن"}}, true), 0);
    addSku(7, 100, "A");
    addSku(8, 100, "B");
    // Whole rows are kept for comparison, so a change to a timestamp or a send flag of the product
    // would show too.
    const QList<QVariantList> before = DB::queryLists("SELECT * FROM product");
    const QVariantMap sister = row(8);

    ASSERT_TRUE(SKU::remove(7));
    EXPECT_EQ(row(7).value("remove").toInt(), 1);
    EXPECT_EQ(row(8), sister);
    EXPECT_EQ(DB::queryLists("SELECT * FROM product"), before);
    // Documents still name a removed SKU.
    EXPECT_EQ(SKU::getName(7), "A");
    EXPECT_EQ(SKU::getInstance(7).REMOVE, 1);
}

TEST_F(SKUTest, AttributeTextForms)
{
    struct Case {
        QString text;
        QList<SKU_Choice> choices;
    };
    // Bare keys and quoted numbers are both accepted. 4000000000 is beyond a signed 32-bit
    // integer, so ids must stay 64-bit all the way through. A lone object gives an empty list, not
    // one choice, because the outer value has to be an array.
    const QList<Case> cases{
        {R"([{"a":1,"b":13},{"a":5,"b":0}])", {{1, 13}, {5, 0}}},
        {R"([{a:1,b:13}])", {{1, 13}}},
        {R"([{"a":"7","b":"4000000000"}])", {{7, 4000000000}}},
        {"[]", {}},
        {"", {}},
        {"{not json", {}},
        {R"({"a":1,"b":2})", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SKU::readAttributes(c.text), c.choices) << c.text.toStdString();
}

TEST_F(SKUTest, AttributeStructWritesTheCompactQuotedFormAndReadsEveryForm)
{
    const QList<AttributeStruct> pairs{{1, 13}, {5, 0}};
    const QString text = AttributeStruct::encode(pairs);
    // Compared as text: no spaces, and "a" before "b".
    EXPECT_EQ(text, R"([{"a":1,"b":13},{"a":5,"b":0}])");
    EXPECT_EQ(AttributeStruct::decode(text), pairs);
    EXPECT_EQ(AttributeStruct::decode(R"([{a:1,b:13},{a:5,b:0}])"), pairs) << "the old bare form";
    EXPECT_EQ(AttributeStruct::encode({}), "[]");
    EXPECT_EQ(AttributeStruct::fromJson(QJsonObject{{"a", 3}}), (AttributeStruct{3, 0})) << "a missing member reads 0";
    EXPECT_EQ((AttributeStruct{2, 9}.toMap()), (QJsonObject{{"a", 2}, {"b", 9}}));
}

TEST_F(SKUTest, LabelsFollowTheProductsAttributes)
{
    // The product lists its attribute ids in one text, each after a '#': here 1 and 5000.
    // Attribute 77 of SKU 10 is not among them, so only its second pair gives a label.
    ASSERT_NE(DB::insert(Product::TABLE, {{Product::ID, 100}, {Product::VARIABLES, "#1#5000"}}, true), 0);
    ASSERT_NE(DB::insert("sku_attribute", {{"sku_attribute_id", 5000}, {"name", "سایز"}, {"type", 0}}, true), 0);
    ASSERT_NE(DB::insert("sku_value", {{"sku_value_id", 6000}, {"sku_attribute_id", 5000}, {"name", "XL"},
                                       {"color_code", "00ff00"}},
                         true),
              0);
    // A pair with b = 0 has no value chosen and gives no label, so SKU 7 shows red alone. SKU 9
    // stores attribute 5000 first, and its label XL has an empty colour although the value row
    // holds 00ff00.
    addSku(7, 100, "A", {{SKU::ATTRIBUTES, R"([{"a":1,"b":13},{"a":5000,"b":0}])"}});
    addSku(8, 100, "B", {{SKU::ATTRIBUTES, "[{a:1,b:13}]"}});
    addSku(9, 100, "C", {{SKU::ATTRIBUTES, R"([{"a":5000,"b":6000},{"a":1,"b":12}])"}});
    addSku(10, 100, "D", {{SKU::ATTRIBUTES, R"([{"a":77,"b":12},{"a":1,"b":11}])"}});
    addSku(11, 100, "E", {{SKU::ATTRIBUTES, "garbage"}});

    const SKU_Label red{.valueId = 13, .name = "قرمز", .colorCode = "FF0000"};
    EXPECT_EQ(SKU::getAttributeLabels(7), QList<SKU_Label>{red});
    EXPECT_EQ(SKU::getAttributeLabels(8), QList<SKU_Label>{red});
    // Stored order; only attribute 1 is drawn in its colour.
    EXPECT_EQ(SKU::getAttributeLabels(9), (QList<SKU_Label>{{6000, "XL", ""}, {12, "مشکی", "000000"}}));
    // An attribute the product no longer lists is not shown.
    EXPECT_EQ(SKU::getAttributeLabels(10), (QList<SKU_Label>{{11, "سفید", "FFFFFF"}}));
    EXPECT_TRUE(SKU::getAttributeLabels(11).isEmpty());
    EXPECT_TRUE(SKU::getAttributeLabels(999).isEmpty());
}

TEST_F(SKUTest, StartupRewriteShortensOldKeys)
{
    const QString old = R"([{"attribute_id":1,"value_id":13},{"attribute_id":5,"value_id":0}])";
    addSku(7, 100, "old", {{SKU::ATTRIBUTES, old}});
    addSku(8, 100, "current", {{SKU::ATTRIBUTES, R"([{"a":1,"b":13}])"}});
    addSku(9, 100, "removed", {{SKU::ATTRIBUTES, old}});
    addSku(10, 100, "unquoted", {{SKU::ATTRIBUTES, "[{attribute_id:1}]"}});
    ASSERT_TRUE(SKU::remove(9));
    // All four rows start as sent, with an old time and another user, so a rewritten row differs
    // in each of these columns. The copies below must be taken after this update, or the
    // comparisons would fail on it.
    ASSERT_TRUE(DB::exec("UPDATE sku SET send_to_server = 1, update_time_milli = '5', update_by_user = 'other'"));
    const QVariantMap current = row(8);
    const QVariantMap removed = row(9);
    const QVariantMap unquoted = row(10);

    Clock::setMilli(1700000000999);
    const int syncs = Sync::startCount();
    // Only SKU 7 qualifies. SKU 8 already has short keys, SKU 9 is removed, and SKU 10 has the
    // long key without quotes, which the rewrite does not match.
    SKU::fixMinifyError();

    EXPECT_EQ(row(7).value("attributes").toString(), R"([{"a":1,"b":13},{"a":5,"b":0}])");
    EXPECT_EQ(row(7).value("send_to_server").toInt(), 0);
    EXPECT_EQ(row(7).value("update_time_milli").toString(), "1700000000999");
    EXPECT_EQ(row(7).value("update_by_user").toString(), "testuser");
    EXPECT_EQ(Sync::startCount(), syncs + 1);
    EXPECT_EQ(SKU::readAttributes(row(7).value("attributes").toString()), (QList<SKU_Choice>{{1, 13}, {5, 0}}));
    EXPECT_EQ(row(8), current);
    EXPECT_EQ(row(9), removed);
    // Nothing to rewrite: not sent again at every start.
    EXPECT_EQ(row(10), unquoted);

    // The second run finds no long keys left, so the sync count stays where the first run put it.
    SKU::fixMinifyError();
    EXPECT_EQ(Sync::startCount(), syncs + 1);
    // In LIKE an underscore matches any single character. The '#' escape makes it literal, so the
    // count looks for exactly the quoted long keys.
    EXPECT_EQ(DB::value("SELECT COUNT(*) FROM sku WHERE remove = 0 AND (attributes LIKE '%\"attribute#_id\"%' ESCAPE '#' "
                        "OR attributes LIKE '%\"value#_id\"%' ESCAPE '#')")
                  .toInt(),
              0);
}

} // namespace
