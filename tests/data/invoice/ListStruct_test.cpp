/*
 * Pins down the two JSON forms of invoice lines: the full row list, and the shorter production
 * form used for formulas. Lines are built with ListStruct::make, written by encode or
 * encode4Production, and read back by decode or decode4Production, with exact texts fixing member
 * order and number format. The readers are strict about structure, integers and booleans but
 * lenient about reals, and a failure gives an error with no lines. The default store comes from
 * Settings when a line is constructed, so the fixture's stored settings affect new lines but not
 * members missing from a text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "data/Settings.h"
#include "data/invoice/ListStruct.h"
#include "support/AccountFixture.h"

namespace {

class ListStructTest : public AccountFixture {};

// Every stored member of two lines, compared one by one so a failure names the member.
void expectSameStored(const ListStruct& a, const ListStruct& b)
{
    // rowKey, formula and historySellPrice are not compared, because the row-list text does not
    // carry them. Reals are compared exactly, with no tolerance, but -0.0 equals 0.0 here, so a
    // caller that cares about the sign has to check it separately.
    EXPECT_EQ(a.back_attach_id, b.back_attach_id);
    EXPECT_EQ(a.count, b.count);
    EXPECT_EQ(a.expire_date, b.expire_date);
    EXPECT_EQ(a.expire_date_type, b.expire_date_type);
    EXPECT_EQ(a.fee, b.fee);
    EXPECT_EQ(a.haveSubProduct, b.haveSubProduct);
    EXPECT_EQ(a.inout_id, b.inout_id);
    EXPECT_EQ(a.invoice_cost_id, b.invoice_cost_id);
    EXPECT_EQ(a.invoice_info, b.invoice_info);
    EXPECT_EQ(a.invoice_row_id, b.invoice_row_id);
    EXPECT_EQ(a.isSub, b.isSub);
    EXPECT_EQ(a.is_edited, b.is_edited);
    EXPECT_EQ(a.is_remove, b.is_remove);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.off, b.off);
    EXPECT_EQ(a.off_percent, b.off_percent);
    EXPECT_EQ(a.product_id, b.product_id);
    EXPECT_EQ(a.selectedPriceColumName, b.selectedPriceColumName);
    EXPECT_EQ(a.service_fix_price, b.service_fix_price);
    EXPECT_EQ(a.service_id, b.service_id);
    EXPECT_EQ(a.sku_id, b.sku_id);
    EXPECT_EQ(a.store_id, b.store_id);
    EXPECT_EQ(a.sub_unit, b.sub_unit);
    EXPECT_EQ(a.tax, b.tax);
    EXPECT_EQ(a.unit, b.unit);
}

TEST_F(ListStructTest, NewLineTakesTheDefaultStoreAndAFreshKey)
{
    // Built before the setting is written, so it shows the fallback store 1. The second line,
    // built afterwards, gets 3, which shows that the setting is read at construction and that
    // existing lines are not changed.
    const ListStruct first;
    EXPECT_EQ(first.store_id, 1);
    ASSERT_TRUE(Settings::setString("def_store_id", "3"));
    const ListStruct second;
    EXPECT_EQ(second.store_id, 3);
    EXPECT_NE(first.rowKey, second.rowKey);
    EXPECT_FALSE(second.historySellPrice.has_value());
    EXPECT_EQ(second.count, 0);
    EXPECT_TRUE(second.formula.isEmpty());
}

TEST_F(ListStructTest, RowListGoldenText)
{
    // Only some members are set; the rest show in the text how defaults are written: 0 for
    // integers, 0.0 for reals, false and the empty string.
    auto row = ListStruct::make();
    row->count = 2;
    row->fee = 1500;
    row->haveSubProduct = true;
    row->invoice_info = "سفید";
    row->invoice_row_id = 1;
    row->name = "a\"b";
    row->off_percent = 10;
    row->product_id = 7000;
    row->selectedPriceColumName = "sell_price";
    row->sub_unit = "بسته";
    row->tax = 9;
    row->unit = "عدد";
    row->formula = "[{\"product_id\":1}]";  // not part of this form
    row->historySellPrice = 5;

    // Members stand in byte order, which puts isSub before is_edited because a capital S sorts
    // before an underscore. Reals keep a decimal point (2 becomes 2.0) while integers have none.
    // The quote in a"b is escaped twice: first it becomes a\"b, the form getFixString gives, then
    // JSON escapes both the backslash and the quote, giving a\\\"b.
    const QString golden =
        R"([{"back_attach_id":0,"count":2.0,"expire_date":"","expire_date_type":0,"fee":1500.0,)"
        R"("haveSubProduct":true,"inout_id":0,"invoice_cost_id":0,"invoice_info":"سفید","invoice_row_id":1,)"
        R"("isSub":false,"is_edited":false,"is_remove":false,"name":"a\\\"b","off":0.0,"off_percent":10.0,)"
        R"("product_id":7000,"selectedPriceColumName":"sell_price","service_fix_price":0.0,"service_id":0,)"
        R"("sku_id":0,"store_id":1,"sub_unit":"بسته","tax":9.0,"unit":"عدد"}])";
    EXPECT_EQ(ListStruct::encode({row}), golden);
    EXPECT_EQ(ListStruct::encode({}), "[]");
}

TEST_F(ListStructTest, ProductionGoldenTextAndBothReaders)
{
    auto a = ListStruct::make();
    a->product_id = 7000;
    a->sku_id = 7100;
    a->fee = -1;
    a->count = 0.25;
    a->isSub = true;
    a->store_id = 2;
    a->name = "not written";
    auto b = ListStruct::make();
    b->service_id = 7200;
    b->inout_id = 55;
    // Very small and very large reals go to exponent form: 1.5e-7 keeps a one-digit exponent, and
    // 1e21 is written as 1e+21.
    b->fee = 1.5e-7;
    b->count = 1e21;
    b->service_fix_price = 300;
    // An integer has no negative zero, so this is plain 0. It replaces the default store and is
    // written as 0.
    b->store_id = -0;

    // The order here is fixed by the form and not alphabetical, and the name set on the first line
    // does not appear.
    const QString golden =
        R"([{"product_id":7000,"sku_id":7100,"service_id":0,"inout_id":0,"fee":-1.0,"count":0.25,"isSub":true,)"
        R"("service_fix_price":0.0,"store_id":2},{"product_id":0,"sku_id":0,"service_id":7200,"inout_id":55,)"
        R"("fee":1.5e-7,"count":1e+21,"isSub":false,"service_fix_price":300.0,"store_id":0}])";
    EXPECT_EQ(ListStruct::encode4Production({a, b}), golden);
    EXPECT_EQ(ListStruct::encode4Production({}), "[]");

    const ListDecoded production = ListStruct::decode4Production(golden);
    // The row-list reader takes the production text too: members it does not find stay empty
    // instead of causing an error.
    const ListDecoded rowList = ListStruct::decode(golden);
    ASSERT_TRUE(production.ok()) << production.error.toStdString();
    ASSERT_TRUE(rowList.ok()) << rowList.error.toStdString();
    ASSERT_EQ(production.rows.size(), 2);
    ASSERT_EQ(rowList.rows.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const ListStruct& p = *production.rows[i];
        const ListStruct& r = *rowList.rows[i];
        const ListStruct& written = i == 0 ? *a : *b;
        for (const ListStruct* read : {&p, &r}) {
            EXPECT_EQ(read->product_id, written.product_id);
            EXPECT_EQ(read->sku_id, written.sku_id);
            EXPECT_EQ(read->service_id, written.service_id);
            EXPECT_EQ(read->inout_id, written.inout_id);
            EXPECT_EQ(read->fee, written.fee);
            EXPECT_EQ(read->count, written.count);
            EXPECT_EQ(read->isSub, written.isSub);
            EXPECT_EQ(read->service_fix_price, written.service_fix_price);
            EXPECT_EQ(read->store_id, written.store_id);
            EXPECT_TRUE(read->name.isEmpty());
        }
    }
    // Empty text counts as an empty list, not as a failure, unlike text made only of blanks.
    EXPECT_TRUE(ListStruct::decode4Production("").ok());
    EXPECT_TRUE(ListStruct::decode4Production("").rows.isEmpty());
}

TEST_F(ListStructTest, RoundTrips)
{
    struct Case {
        const char* what;
        QString name;
        QString info;
        double fee;
        double count;
        bool removed;
    };
    // The strings mix quotes and backslashes in the orders where two layers of escaping could be
    // undone wrongly, and include lone surrogates, which are not valid UTF-16 yet have to survive.
    // The reals reach from the largest double, 1.7976931348623157e308, down to the smallest above
    // zero, 4.9e-324.
    const QList<Case> cases{
        {"quotes", "a\"b\"", "", 1000, 1, false},
        {"backslash and quote", "a\\\"b\\", "c\\\"", 1, 2, false},
        {"backslash before a quote twice", "a\\\\\"", "", 3, 4, false},
        {"persian", "پیراهن «آبی»‌ها", "شرح ۱۲", 12500.75, 0.5, false},
        {"control characters", QString("x\ty\nz\r") + QChar(0x01) + QChar(0x1f), QString("\b\f"), 0, 0, false},
        {"lone surrogate and emoji", QString("a") + QChar(0xd800) + "😀", QString(QChar(0xdc00)), 1, 1, false},
        {"removed line", "حذف", "", 5, 3, true},
        {"large and tiny reals", "n", "", 1.7976931348623157e308, 4.9e-324, false},
        {"negative zero and negatives", "n", "", -0.0, -12.125, false},
        {"decimals", "n", "", 0.1 + 0.2, 1e-6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto row = ListStruct::make();
        row->name = c.name;
        row->invoice_info = c.info;
        row->unit = c.name;
        row->fee = c.fee;
        row->count = c.count;
        // A third rarely has a short decimal form, so this needs all the digits that bring back
        // the same double. For the largest fee the quotient is still finite, and finite is what
        // encode requires.
        row->off = c.fee / 3;
        row->is_remove = c.removed;
        // The ends of the 64-bit range show that integers do not pass through a double on the way:
        // 9223372036854775807 would come back from one as 9223372036854775808.
        row->back_attach_id = std::numeric_limits<qint64>::min();
        row->inout_id = std::numeric_limits<qint64>::max();
        row->expire_date_type = 1;
        row->is_edited = true;
        const std::optional<QString> text = ListStruct::encode({row, ListStruct::make()});
        ASSERT_TRUE(text.has_value());
        const ListDecoded back = ListStruct::decode(*text);
        ASSERT_TRUE(back.ok()) << back.error.toStdString();
        ASSERT_EQ(back.rows.size(), 2);
        expectSameStored(*back.rows[0], *row);
        // Needed beside the equality check because -0.0 == 0.0 holds, so a lost minus sign would
        // go unnoticed.
        EXPECT_EQ(std::signbit(back.rows[0]->fee), std::signbit(row->fee));
        EXPECT_EQ(ListStruct::encode(back.rows), text) << "a second write gives the same text";
    }
}

TEST_F(ListStructTest, DecodeFailuresGiveNoLines)
{
    // Integers have to be written as plain digits: 1.0 and 1e0 are refused although their value is
    // whole, and 9223372036854775808 is one more than a qint64 can hold. Spaces between values are
    // accepted elsewhere, but a line break between objects or a tab before the list is not. The
    // last case opens 200 arrays to go past the nesting limit.
    const QList<std::pair<const char*, QString>> cases{
        {"not JSON", "abc"},
        {"not an array", R"({"product_id":1})"},
        {"an element that is not an object", R"([{"product_id":1},2])"},
        {"a fraction in an integer", R"([{"product_id":1.0}])"},
        {"an exponent in an integer", R"([{"store_id":1e0}])"},
        {"a quoted integer", R"([{"product_id":"5"}])"},
        {"an integer past 64 bits", R"([{"inout_id":9223372036854775808}])"},
        {"a number as a boolean", R"([{"isSub":1}])"},
        {"a line break between objects", "[{\"product_id\":1},\n{\"product_id\":2}]"},
        {"a tab before the list", "\t[]"},
        {"a raw control character in a string", QString(R"([{"name":"a)") + QChar(0x01) + R"("}])"},
        {"a trailing comma", R"([{"product_id":1},])"},
        {"text after the list", R"([] [])"},
        {"only blanks", "  "},
        {"nested past the limit", QString(200, u'[') + QString(200, u']')},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        const ListDecoded row = ListStruct::decode(text);
        EXPECT_FALSE(row.ok());
        // No partial result is given: in [{"product_id":1},2] the first object is good, yet it is
        // dropped along with the bad element.
        EXPECT_TRUE(row.rows.isEmpty());
        const ListDecoded production = ListStruct::decode4Production(text);
        EXPECT_FALSE(production.ok());
    }
    // A text member exists in the row-list form only.
    EXPECT_FALSE(ListStruct::decode(R"([{"name":5}])").ok());
    // The production form has no name member, so its reader skips the value whatever its type.
    EXPECT_TRUE(ListStruct::decode4Production(R"([{"name":5}])").ok());
}

TEST_F(ListStructTest, TolerantMembers)
{
    // A real may come as text with a thousands comma or Persian digits: "1,500" gives 1500 and
    // "۱۲٫۵" gives 12.5. A null, a boolean, an object or "NaN" gives 0 instead of an error.
    // Unknown members are skipped with all they contain. Raw line breaks and tabs inside a string
    // are kept, unlike the raw 0x01 that makes decoding fail.
    const ListDecoded read = ListStruct::decode(
        R"([{"fee":"1,500","count":null,"off":"۱۲٫۵","tax":true,"product_id":null,"name":null,"unknown":[1,{}]},)"
        "{\"name\":\"two\nlines\tand\rmore\",\"fee\":\"NaN\",\"off_percent\":{\"a\":1},\"product_id\":-0}]");
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    ASSERT_EQ(read.rows.size(), 2);
    const ListStruct& first = *read.rows[0];
    EXPECT_EQ(first.fee, 1500);
    EXPECT_EQ(first.count, 0);
    EXPECT_EQ(first.off, 12.5);
    EXPECT_EQ(first.tax, 0);
    EXPECT_EQ(first.product_id, 0);
    EXPECT_EQ(first.store_id, 0) << "a missing store reads as 0, not as the default store";
    EXPECT_TRUE(first.name.isEmpty());
    const ListStruct& second = *read.rows[1];
    EXPECT_EQ(second.name, "two\nlines\tand\rmore");
    EXPECT_EQ(second.fee, 0);
    EXPECT_EQ(second.off_percent, 0);
    EXPECT_TRUE(ListStruct::decode("").ok());
    EXPECT_TRUE(ListStruct::decode("[]").rows.isEmpty());
    EXPECT_TRUE(ListStruct::decode(" [ { } , { } ] ").ok()) << "blanks between values are JSON";
}

TEST_F(ListStructTest, NonFiniteRealsAreNeverWritten)
{
    // JSON has no notation for NaN or infinity, so writing is refused with an empty optional. One
    // bad row is enough to refuse the whole list, even though the row before it is good.
    for (const double bad : {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
        auto row = ListStruct::make();
        row->off = bad;
        EXPECT_FALSE(ListStruct::encode({ListStruct::make(), row}).has_value());
        auto component = ListStruct::make();
        // This member is used because it belongs to the production form; off, used above, does
        // not.
        component->service_fix_price = bad;
        EXPECT_FALSE(ListStruct::encode4Production({component}).has_value());
    }
    auto off = ListStruct::make();
    off->tax = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(ListStruct::encode4Production({off}).has_value()) << "tax is not part of the formula form";
}

TEST_F(ListStructTest, NameQuoting)
{
    EXPECT_EQ(ListStruct::getFixString("a\"b"), "a\\\"b");
    EXPECT_EQ(ListStruct::getForViewString("a\\\"b"), "a\"b");
    EXPECT_EQ(ListStruct::getForViewString(ListStruct::getFixString("\\\"\"\\")), "\\\"\"\\");
}

} // namespace
