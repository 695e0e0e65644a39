/*
 * Drives ListMakerState, the document list behind the editor, without any widget: its sums,
 * numbering, catalogue, copy and paste, prices, unit switch and barcode search. Rows are either
 * built by hand or read from database records that the fixtures insert. The price fixture seeds
 * two products, and the search fixture extends it with barcoded goods and an SKU. Catalogue
 * searches need loadArray first, because they work on product_service_cost_array as it was last
 * loaded. Several results also depend on state outside the object: the stored copy in Settings,
 * the logged-in user's rights and preference, and the static selectedBuyerId.
 */
#include <gtest/gtest.h>

#include <limits>

#include "data/Access.h"
#include "data/DB.h"
#include "core/login/Login.h"
#include "core/prefs/MyPreferences.h"
#include "data/Formater.h"
#include "data/Settings.h"
#include "pages/list_maker/ListMakerState.h"
#include "support/AccountFixture.h"
#include "support/StockSeed.h"

namespace {

// Settings key that copyList writes and pasteList reads. Tests also write to it directly, to plant
// text that copyList would not produce.
const QString kCopy = QStringLiteral("BuySellListCopy");

class ListMakerStateTest : public AccountFixture {
protected:
    // The defaults mean no discount and no tax, so a case spells out just the values it is about.
    static std::shared_ptr<ListStruct> line(double fee, double count, double off = 0, double percent = 0, double tax = 0)
    {
        auto row = ListStruct::make();
        row->fee = fee;
        row->count = count;
        row->off = off;
        row->off_percent = percent;
        row->tax = tax;
        return row;
    }

    // The catalogue's entries as "type:name", in catalogue order.
    static QStringList entries(const ListMakerState& state)
    {
        QStringList shown;
        for (const AllStruct& entry : state.product_service_cost_array)
            shown << entry.type + ":" + entry.name;
        return shown;
    }
};

TEST_F(ListMakerStateTest, TypesGiveTheirSides)
{
    // Each tuple is type, is_buy, is_back. Type 4 sets both flags and type 5 only is_back, so
    // is_back alone does not tell which prices apply.
    const QList<std::tuple<int, bool, bool>> types{{0, false, false}, {1, true, false}, {2, false, false},
                                                   {4, true, true},   {5, false, true}};
    for (const auto& [type, buy, back] : types) {
        const ListMakerState state({.type = type});
        EXPECT_EQ(state.is_buy, buy) << type;
        EXPECT_EQ(state.is_back, back) << type;
    }
}

TEST_F(ListMakerStateTest, RowSum)
{
    struct Case {
        const char* what;
        std::shared_ptr<ListStruct> row;
        bool haveTax;
        double total;
    };
    // The sum is the discounted price, plus tax on that price, times the count. For the fourth
    // case, 1000 - 100 = 900, 10 % tax adds 90, and 990 * 2 = 1980; tax on the gross price would
    // give 2000 instead. In the first case 10 % of 2000 leaves 1800, and the amount of 500 is
    // ignored. Results below zero are kept: (1000 - 1200) * 2 = -400.
    const QList<Case> cases{
        {"a percent wins over the amount", line(2000, 1, 500, 10), false, 1800},
        {"the amount alone", line(2000, 3, 500), false, 4500},
        {"tax ignored without document tax", line(1000, 2, 0, 0, 9), false, 2000},
        {"tax on the net price", line(1000, 2, 100, 0, 10), true, 1980},
        {"a negative tax is not added", line(1000, 1, 0, 0, -10), true, 1000},
        {"discount above the price", line(1000, 2, 1200), false, -400},
        {"a negative count", line(1000, -2), false, -2000},
        {"nothing is cut", line(0.1, 3), false, 0.1 * 3},
    };
    for (const Case& c : cases) {
        ListMakerState state;
        // A row's own tax counts only while the document's haveTax is on, so the flag is part of
        // the case.
        state.haveTax = c.haveTax;
        EXPECT_DOUBLE_EQ(state.rowSum(*c.row), c.total) << c.what;
    }
}

TEST_F(ListMakerStateTest, GrandTotalAndNumbersSkipRemovedLines)
{
    ListMakerState state;
    auto removed = line(5000, 1);
    removed->is_remove = true;
    // A number that renumbering would not hand out here, so an overwritten value would show.
    removed->invoice_row_id = 9;
    state.rows = {line(1000, 2), removed, line(300, 1, 0, 50)};
    // 1000 * 2 = 2000, plus 300 less 50 % = 150, gives 2150. The removed line's 5000 stays out.
    EXPECT_DOUBLE_EQ(state.computeSum(), 2150);
    // computeSum stores its result in sum as well as returning it, and both must agree.
    EXPECT_DOUBLE_EQ(state.sum, 2150);
    state.checkRowIds();
    EXPECT_EQ(state.rows[0]->invoice_row_id, 1);
    EXPECT_EQ(state.rows[1]->invoice_row_id, 9) << "a removed line keeps its number";
    EXPECT_EQ(state.rows[2]->invoice_row_id, 2);
    EXPECT_EQ(state.liveRows(), (ListRows{state.rows[0], state.rows[2]}));
}

TEST_F(ListMakerStateTest, CatalogueByRights)
{
    // The owner is written explicitly so that rows of two users can stand side by side. ASSERT_NE
    // leaves only this lambda on failure; the test itself goes on.
    const auto insert = [](const QString& table, KeyValues values, const QString& by) {
        values << KeyValue{"insert_by_user", by};
        ASSERT_NE(DB::insert(table, values, false), 0) << DB::lastError().toStdString();
    };
    const QString me = userName();
    insert("product", {{"product_id", 1}, {"name", "mine"}, {"bar_code", "111"}, {"product_code", "c1"}}, me);
    insert("product", {{"product_id", 2}, {"name", "theirs"}}, "other");
    insert("product", {{"product_id", 3}, {"name", "archived"}, {"archive", 1}}, me);
    // An advanced product is not listed itself; its SKUs appear in its place.
    insert("product", {{"product_id", 4}, {"name", "advanced"}, {"is_advanced_product", 1}}, me);
    insert("product", {{"product_id", 5}, {"name", "removed"}, {"remove", 1}, {"is_advanced_product", 1}}, me);
    insert("sku", {{"sku_id", 41}, {"product_id", 4}, {"name", "sku mine"}, {"sku_code", "s41"}}, me);
    insert("sku", {{"sku_id", 42}, {"product_id", 4}, {"name", "sku theirs"}}, "other");
    insert("sku", {{"sku_id", 43}, {"product_id", 4}, {"name", "sku removed"}, {"remove", 1}}, me);
    insert("sku", {{"sku_id", 44}, {"product_id", 4}, {"name", "sku archived"}, {"archive", 1}}, me);
    // This SKU is neither removed nor archived. It has to disappear because its parent, product 5,
    // is removed.
    insert("sku", {{"sku_id", 51}, {"product_id", 5}, {"name", "sku of removed"}}, me);
    insert("service", {{"service_id", 61}, {"name", "service mine"}}, me);
    insert("service", {{"service_id", 62}, {"name", "service theirs"}}, "other");
    insert("invoice_cost", {{"invoice_cost_id", 71}, {"name", "cost"}}, "other");
    insert("invoice_cost", {{"invoice_cost_id", 72}, {"name", "cost removed"}, {"remove", 1}}, me);

    // The fixture's account sees the rows of both users. Archived and removed rows are left out
    // even though most of them are its own. The order is products, SKUs, services, then costs.
    ListMakerState owner;
    owner.loadArray();
    EXPECT_EQ(entries(owner), (QStringList{"product:mine", "product:theirs", "sku:sku mine", "sku:sku theirs",
                                           "service:service mine", "service:service theirs", "invoice_cost:cost"}));
    const AllStruct& first = owner.product_service_cost_array.first();
    EXPECT_EQ(first.id, 1);
    EXPECT_EQ(first.barCode, "111");
    EXPECT_EQ(first.code, "c1");
    // The score stays 0 until a search ranks the entries.
    EXPECT_EQ(first.score, 0);
    EXPECT_EQ(owner.product_service_cost_array[2].id, 41);
    EXPECT_EQ(owner.product_service_cost_array[2].code, "s41");

    TestAccount::logIn({.isMarketer = true});
    // Each tuple is view_product, view_service and the expected entries. Right 0 shows nothing, 1
    // the user's own rows, 2 those of others too. SKUs follow the product right, and costs appear
    // whatever the rights are.
    const QList<std::tuple<int, int, QStringList>> rights{
        {0, 0, {"invoice_cost:cost"}},
        {1, 0, {"product:mine", "sku:sku mine", "invoice_cost:cost"}},
        {0, 1, {"service:service mine", "invoice_cost:cost"}},
        {2, 1, {"product:mine", "product:theirs", "sku:sku mine", "sku:sku theirs", "service:service mine",
                "invoice_cost:cost"}},
    };
    for (const auto& [product, service, expected] : rights) {
        // The rights must be set before loadArray, which picks the entries by them.
        Access::setValue("view_product", product);
        Access::setValue("view_service", service);
        ListMakerState staff;
        staff.loadArray();
        EXPECT_EQ(entries(staff), expected) << product << " " << service;
    }
}

TEST_F(ListMakerStateTest, CopyAndPaste)
{
    ListMakerState source;
    auto stored = line(1500, 2);
    // A nonzero inout_id marks this line as already stored, so the paste has something to reset.
    stored->inout_id = 900;
    stored->name = "از فاکتور";
    auto removed = line(10, 1);
    removed->is_remove = true;
    removed->inout_id = 901;
    source.rows = {stored, removed};
    ASSERT_EQ(source.copyList(), ListTransfer::Done);
    // The name is stored as readable text, not as escape sequences.
    EXPECT_TRUE(Settings::getString(kCopy, {}).contains("از فاکتور"));

    ListMakerState target;
    target.rows = {line(1, 1)};
    ASSERT_EQ(target.pasteList(), ListTransfer::Done);
    ASSERT_EQ(target.rows.size(), 2) << "the removed line is not pasted";
    EXPECT_EQ(target.rows[1]->name, "از فاکتور");
    EXPECT_EQ(target.rows[1]->inout_id, 0) << "a pasted line is a new line of this document";
    // The paste gives the line its own rowKey; with a shared key the two lines could not be told
    // apart by it.
    EXPECT_NE(target.rows[1]->rowKey, stored->rowKey);

    // Clearing marks every line removed: a copy of that list still holds lines, and pastes none.
    source.clearList();
    EXPECT_TRUE(source.rows[0]->is_remove);
    ASSERT_EQ(source.copyList(), ListTransfer::Done);
    EXPECT_EQ(target.pasteList(), ListTransfer::Empty);
    EXPECT_EQ(target.rows.size(), 2);
}

TEST_F(ListMakerStateTest, CopyAndPasteFailuresChangeNothing)
{
    // A known earlier copy, so that a failed copyList can be seen to leave it alone.
    ASSERT_TRUE(Settings::setString(kCopy, "[]"));
    ListMakerState empty;
    EXPECT_EQ(empty.copyList(), ListTransfer::Empty);
    EXPECT_EQ(Settings::getString(kCopy, {}), "[]");

    ListMakerState bad;
    // JSON has no form for NaN, so this list cannot be written out. copyList must find that out
    // before it touches the stored copy.
    bad.rows = {line(std::numeric_limits<double>::quiet_NaN(), 1)};
    EXPECT_EQ(bad.copyList(), ListTransfer::Unwritable);
    EXPECT_EQ(Settings::getString(kCopy, {}), "[]") << "the earlier copy is kept";

    ListMakerState target;
    target.rows = {line(1, 1)};
    EXPECT_EQ(target.pasteList(), ListTransfer::Empty);
    // The first text is valid JSON whose product_id is not a whole number, the second is not JSON
    // at all. Both are refused as a whole, and the target keeps its one line.
    for (const QString& unreadable : {QString("[{\"product_id\":1.5}]"), QString("not a list")}) {
        ASSERT_TRUE(Settings::setString(kCopy, unreadable));
        EXPECT_EQ(target.pasteList(), ListTransfer::Unreadable);
        EXPECT_EQ(target.rows.size(), 1);
    }
    ASSERT_TRUE(Settings::setString(kCopy, ""));
    EXPECT_EQ(target.pasteList(), ListTransfer::Empty);
}

} // namespace

namespace {

class ListMakerRowsTest : public AccountFixture {
protected:
    static std::shared_ptr<ListStruct> named(const QString& name, double fee = 0)
    {
        auto row = ListStruct::make();
        row->name = name;
        row->fee = fee;
        return row;
    }

    // Joins number and name, as in "1A", so one comparison checks both order and numbering. The
    // numbers are those last assigned, so a change that does not renumber needs checkRowIds first.
    static QStringList shown(const ListMakerState& state)
    {
        QStringList names;
        for (const auto& row : state.liveRows())
            names << QString::number(row->invoice_row_id) + row->name;
        return names;
    }
};

TEST_F(ListMakerRowsTest, MovingAmongLiveLines)
{
    ListMakerState state;
    auto a = named("A");
    auto b = named("B");
    auto c = named("C");
    b->is_remove = true;
    state.rows = {a, b, c};
    state.checkRowIds();
    EXPECT_EQ(shown(state), (QStringList{"1A", "2C"}));
    // moveLive counts positions among live lines from 0, so 1 means C although C is at index 2 of
    // rows.
    state.moveLive(1, 0);  // C dragged onto A
    state.checkRowIds();
    EXPECT_EQ(shown(state), (QStringList{"1C", "2A"}));
    EXPECT_TRUE(state.rows.contains(b)) << "the removed line stays in the list";

    // Row numbers run from 1 to the number of live lines. 3 is refused here even though rows holds
    // three lines, because B is removed.
    EXPECT_FALSE(state.moveToRowNumber(c, 3));
    EXPECT_FALSE(state.moveToRowNumber(c, 0));
    EXPECT_EQ(shown(state), (QStringList{"1C", "2A"}));
    // Unlike moveLive above, the order is checked without a call to checkRowIds: moveToRowNumber
    // renumbers by itself.
    EXPECT_TRUE(state.moveToRowNumber(c, 2));
    EXPECT_EQ(shown(state), (QStringList{"1A", "2C"}));

    // Downwards over a removed line, and out of range.
    auto d = named("D");
    state.rows = {a, b, c, d};
    // The live lines are A, C, D; moving position 0 to 2 gives C, D, A. The second call aims past
    // the end and must leave that order as it is.
    state.moveLive(0, 2);
    state.moveLive(0, 7);
    state.checkRowIds();
    EXPECT_EQ(shown(state), (QStringList{"1C", "2D", "3A"}));
}

TEST_F(ListMakerRowsTest, SortsAndCounts)
{
    ListMakerState state;
    state.rows = {named("ب", 10), named("آ", 300), named("پ", 20)};
    // The highest price comes first: 300, 20, 10. Both sorts also renumber the lines.
    state.sortByPrice();
    EXPECT_EQ(shown(state), (QStringList{"1آ", "2پ", "3ب"}));
    state.sortByName();
    EXPECT_EQ(shown(state), (QStringList{"1آ", "2ب", "3پ"}));

    // Each tuple is the start, the count after countDown and the count after countUp. Steps are 1,
    // so 3.5 goes to 2.5 or 4.5. Counting down leaves 1 at 1, while 0.5 drops to 0 and never
    // below.
    const QList<std::tuple<double, double, double>> counts{{1, 1, 2}, {3.5, 2.5, 4.5}, {0.5, 0, 1.5}, {0, 0, 1}, {2, 1, 3}};
    for (const auto& [count, lower, higher] : counts) {
        ListStruct row;
        row.count = count;
        ListMakerState::countDown(row);
        EXPECT_EQ(row.count, lower) << count;
        row.count = count;
        ListMakerState::countUp(row);
        EXPECT_EQ(row.count, higher) << count;
    }

    ListStruct percent;
    percent.fee = 2000;
    percent.off = 500;
    percent.off_percent = 10;
    // 10 % of 2000 is 200 and wins over the amount of 500. The amount applies once the percent is
    // 0, the same precedence as in rowSum.
    EXPECT_EQ(ListMakerState::discountOf(percent), 200);
    percent.off_percent = 0;
    EXPECT_EQ(ListMakerState::discountOf(percent), 500);
}

// Seeds the two products the price tests share. 8001 has a single unit and no zarib. 8002 has a
// sub-unit with zarib 12, and its sub-unit prices are not all a twelfth of the main ones: 1300 /
// 12 is not 110 and 1000 / 12 is not 90. A price computed from zarib instead of read from its
// column would therefore fail.
class ListMakerPricesTest : public AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        product(8001, {{"name", "کفش"}, {"unit", "جفت"}, {"sell_price", 2000}, {"buy_price", 1500}});
        product(8002, {{"name", "جوراب"}, {"unit", "عدد"}, {"unit_sub", "بسته"}, {"zarib", 12}, {"sell_price", 1200},
                       {"sell_price2", 1300}, {"sell_price_sub", 100}, {"sell_price_sub2", 110}, {"buy_price", 1000},
                       {"buy_price_sub", 90}, {"tax", 9}});
    }

    static void product(qint64 id, KeyValues values)
    {
        values.prepend({"product_id", id});
        ASSERT_NE(DB::insert("product", values, true), 0) << DB::lastError().toStdString();
    }

    // Inserts a movement with an output, which the history lookup reads as a sale. The order of
    // calls matters, since the tests expect the latest matching one.
    static void sale(qint64 product, const QString& output, const QString& price, KeyValues extra = {})
    {
        extra << KeyValue{"product_id", product} << KeyValue{"output", output} << KeyValue{"price", price};
        // The default invoice id goes in only if the caller gave none, so a case can pass 0 for a
        // movement outside an invoice.
        if (!KeyValue::isArrayHaveKey(extra, "buy_sell_id"))
            extra << KeyValue{"buy_sell_id", 900};
        ASSERT_NE(DB::insert("in_out", extra, true), 0) << DB::lastError().toStdString();
    }

    static void preferSecondPrice(const QString& value)
    {
        // The key starts with the login name, so the preference belongs to one user.
        MyPreferences::setString(Login::getLoginUserName() + "def_sell_price", value);
    }
};

TEST_F(ListMakerPricesTest, SellColumnByPreference)
{
    // Each tuple is the stored preference, the main-unit column and the sub-unit column. Only
    // sell_price2 changes the result; other values fall back to sell_price. That keeps a stored
    // buy_price from reaching a sale.
    const QList<std::tuple<QString, QString, QString>> cases{
        {"", "sell_price", "sell_price_sub"},
        {"sell_price", "sell_price", "sell_price_sub"},
        {"sell_price2", "sell_price2", "sell_price_sub2"},
        {"buy_price", "sell_price", "sell_price_sub"},  // any other column name is not taken
        {"name", "sell_price", "sell_price_sub"},
    };
    for (const auto& [stored, main, sub] : cases) {
        preferSecondPrice(stored);
        EXPECT_EQ(ListMakerState::sellPriceColumName(), main) << stored.toStdString();
        EXPECT_EQ(ListMakerState::sellPriceColumName(true), sub) << stored.toStdString();
        EXPECT_EQ(ListMakerState({.type = 2}).startColumn(true), sub);
    }
    // Types 1 and 4 are on the buy side and take the buy columns whatever the preference says.
    EXPECT_EQ(ListMakerState({.type = 4}).startColumn(), "buy_price");
    EXPECT_EQ(ListMakerState({.type = 1}).startColumn(true), "buy_price_sub");
}

TEST_F(ListMakerPricesTest, HistoryPrices)
{
    sale(8002, "2", "1100", {{"person_id", 5000}});
    sale(8002, "3", "1150");
    sale(8002, "0.5", "999");                          // under one unit: not a sale here
    sale(8002, "4", "95", {{"is_sub", 1}});            // the other unit
    sale(8002, "1", "1000", {{"remove", 1}});
    sale(8002, "1", "5", {{"buy_sell_id", 0}});        // not an invoice line
    sale(8001, "1", "1900", {{"person_id", 5000}});

    // selectedBuyerId is static and shared by every state, which is why the test resets it at the
    // end.
    ListMakerState::selectedBuyerId = 5000;
    ListMakerState state({.type = 2});
    ListStruct line;
    line.product_id = 8002;
    state.loadHistoryPrice(line);
    // The sale at 1150 is the latest that passes the filters; the one at 1100 is the latest to
    // person 5000. The 1900 paid by the same person was for product 8001 and must not leak in.
    EXPECT_EQ(line.historyLastSalePrice, 1150);
    EXPECT_EQ(line.historyLastPersonPrice, 1100);
    EXPECT_EQ(line.historySellPrice, 1200);
    EXPECT_EQ(line.historySellPrice2, 1300);

    // With isSub on, the lookup reads movements marked is_sub and the sub-unit price columns.
    line.isSub = true;
    state.loadHistoryPrice(line);
    EXPECT_EQ(line.historyLastSalePrice, 95);
    EXPECT_EQ(line.historyLastPersonPrice, 1100) << "no sale to the person in the sub-unit: left as it was";
    EXPECT_EQ(line.historySellPrice, 100);
    EXPECT_EQ(line.historySellPrice2, 110);

    // A pre-invoice looks at its own person, a return at its customer; no party, no person price.
    ListStruct fresh;
    fresh.product_id = 8002;
    // A different buyer than the one in the state below, so 1100 can only come from the document's
    // own buyer_id.
    ListMakerState::selectedBuyerId = 77;
    ListMakerState preInvoice({.buyer_id = 5000});
    preInvoice.loadHistoryPrice(fresh);
    EXPECT_EQ(fresh.historyLastPersonPrice, 1100);
    ListStruct other;
    other.product_id = 8002;
    // This document has no party and does not fall back to the selected buyer 77, so the person
    // price stays unset rather than 0.
    ListMakerState({.type = 0}).loadHistoryPrice(other);
    EXPECT_FALSE(other.historyLastPersonPrice.has_value());
    EXPECT_EQ(ListMakerState({.buyer_id = 5000, .seller_id = -1, .type = 5}).historyPersonId(), 5000);
    EXPECT_EQ(ListMakerState({.type = 2}).historyPersonId(), 77);

    // A line without a product gets no history at all; its prices stay unset.
    ListStruct service;
    service.service_id = 3;
    state.loadHistoryPrice(service);
    EXPECT_FALSE(service.historySellPrice.has_value());
    ListMakerState::selectedBuyerId.reset();
}

TEST_F(ListMakerPricesTest, PriceSuggestions)
{
    sale(8001, "2", "1950");
    ListMakerState state({.type = 2});
    auto line = ListStruct::make();
    line->product_id = 8001;
    // The typed text becomes the first suggestion, with its thousands separator dropped: "1,750"
    // gives 1750. No buyer is selected, so the last sale to the person is listed as 0.
    const QList<KeyValue> prices = state.priceSuggestions(*line, "1,750");
    QStringList labels;
    for (const KeyValue& price : prices)
        labels << price.key + "=" + QString::number(price.value.toDouble());
    EXPECT_EQ(labels, (QStringList{"قیمت جدید=1750", "قیمت اول=2000", "آخرین فروش=1950", "آخرین فروش به شخص=0"}))
        << "no second price while it is 0";
    // Buy-side documents offer no suggestions.
    EXPECT_TRUE(ListMakerState({.type = 1}).priceSuggestions(*line, "5").isEmpty());
    EXPECT_TRUE(ListMakerState({.type = 4}).priceSuggestions(*line, "5").isEmpty());
    auto free = ListStruct::make();
    EXPECT_EQ(state.priceSuggestions(*free, "").size(), 4) << "a line without a product lists zeros";
}

TEST_F(ListMakerPricesTest, UnitSwitch)
{
    ListMakerState sell({.type = 2});
    auto plain = ListStruct::make();
    plain->product_id = 8001;
    // A fee that matches none of the product's prices, so a refused switch that still rewrote it
    // would show.
    plain->fee = 7;
    EXPECT_FALSE(sell.switchUnit(*plain)) << "zarib 0";
    EXPECT_EQ(plain->fee, 7);
    EXPECT_FALSE(plain->isSub);

    auto line = ListStruct::make();
    line->product_id = 8002;
    line->count = 3;
    line->selectedPriceColumName = "sell_price";
    // Switching flips isSub and reloads unit, fee and history for the new unit. The count stays 3
    // and is not converted by 12, and selectedPriceColumName keeps naming the main column even
    // though the fee now comes from sell_price_sub.
    ASSERT_TRUE(sell.switchUnit(*line));
    EXPECT_TRUE(line->isSub);
    EXPECT_EQ(line->fee, 100);
    EXPECT_EQ(line->unit, "بسته");
    EXPECT_EQ(line->count, 3);
    EXPECT_EQ(line->selectedPriceColumName, "sell_price");
    EXPECT_EQ(line->historySellPrice, 100);
    ASSERT_TRUE(sell.switchUnit(*line));
    EXPECT_EQ(line->fee, 1200);
    EXPECT_EQ(line->unit, "عدد");

    preferSecondPrice("sell_price2");
    // The line goes from main to sub-unit again, now by the second price: sell_price_sub2 gives
    // 110, not 100.
    ASSERT_TRUE(sell.switchUnit(*line));
    EXPECT_EQ(line->fee, 110);
    ListMakerState buy({.type = 1});
    // The line is in the sub-unit at this point, so the first switch returns it to the main unit
    // at 1000 and the next goes to the sub-unit at 90. The document's side picks the columns, not
    // the line's earlier fee.
    ASSERT_TRUE(buy.switchUnit(*line));
    EXPECT_EQ(line->fee, 1000);
    ASSERT_TRUE(buy.switchUnit(*line));
    EXPECT_EQ(line->fee, 90);
}

// Adds goods whose barcodes collide on purpose: two share 9999 while 99990 starts the same way,
// and 321 is the start of 3210. One holds the literal text "null". SKU 8021 has its own prices,
// but its unit and tax are set on its parent, 8020.
class ListMakerSearchTest : public ListMakerPricesTest {
protected:
    void SetUp() override
    {
        ListMakerPricesTest::SetUp();
        product(8010, {{"name", "اسکنی"}, {"bar_code", "4455"}, {"sell_price", 500}, {"tax", 9}});
        product(8011, {{"name", "دوقلو یک"}, {"bar_code", "9999"}});
        product(8012, {{"name", "دوقلو دو"}, {"bar_code", "9999"}});
        product(8013, {{"name", "بلندتر"}, {"bar_code", "99990"}});
        product(8014, {{"name", "بی بارکد"}, {"bar_code", "null"}});
        product(8015, {{"name", "کوتاه"}, {"bar_code", "321"}});
        product(8016, {{"name", "بلند"}, {"bar_code", "3210"}});
        product(8020, {{"name", "مادر"}, {"is_advanced_product", 1}, {"unit", "دست"}, {"tax", 5}});
        ASSERT_NE(DB::insert("sku", {{"sku_id", 8021}, {"product_id", 8020}, {"name", "سبز"}, {"bar_code", "777"},
                                     {"buy_price", 400}, {"sell_price", 600}},
                             true),
                  0);
    }

    // Looks up by id alone, without the type, so the tests keep ids distinct across products,
    // SKUs, services and costs. An unknown id gives a default entry.
    static AllStruct entry(const ListMakerState& state, qint64 id)
    {
        for (const AllStruct& item : state.product_service_cost_array) {
            if (item.id == id)
                return item;
        }
        return {};
    }
};

TEST_F(ListMakerSearchTest, BarcodePath)
{
    ListMakerState state({.type = 2});
    state.loadArray();
    // Persian digits are matched against the Latin digits stored as 4455.
    const BarcodeMatch persian = state.findBarcode("۴۴۵۵");
    ASSERT_TRUE(persian.take.has_value());
    EXPECT_EQ(persian.take->id, 8010);

    const BarcodeMatch twins = state.findBarcode("9999");
    EXPECT_FALSE(twins.take.has_value());
    // Two exact matches go to the chooser in catalogue order. 99990 only begins with the scanned
    // code and is not offered.
    ASSERT_EQ(twins.chooser.size(), 2);
    EXPECT_EQ(twins.chooser[0].id, 8011);
    EXPECT_EQ(twins.chooser[1].id, 8012);

    const BarcodeMatch shorter = state.findBarcode("321");
    EXPECT_FALSE(shorter.take.has_value()) << "its one exact match is one of two candidates";
    EXPECT_TRUE(shorter.chooser.isEmpty());
    EXPECT_FALSE(state.findBarcode("44").take.has_value()) << "a part of a barcode takes nothing";
    EXPECT_FALSE(state.findBarcode("null").take.has_value());
    EXPECT_FALSE(state.findBarcode("nul").take.has_value());

    for (qint64 id = 8030; id < 8042; ++id)
        product(id, {{"name", QString("هم‌بارکد %1").arg(id)}, {"bar_code", "5555"}});
    // The catalogue was read before these twelve were inserted, so it has to be loaded again.
    state.loadArray();
    const BarcodeMatch twelve = state.findBarcode("5555");
    // The chooser stops at ten, so of 8030 to 8041 the last two are left out.
    ASSERT_EQ(twelve.chooser.size(), 10);
    EXPECT_EQ(twelve.chooser.first().id, 8030);
    EXPECT_EQ(twelve.chooser.last().id, 8039);
}

TEST_F(ListMakerSearchTest, BarcodeRaisesOrAdds)
{
    ListMakerState state({.type = 2});
    state.loadArray();
    const AllStruct scanned = entry(state, 8010);
    EXPECT_EQ(state.checkSelectedItem(scanned), "کالای اسکنی به لیست اضافه شد.");
    ASSERT_EQ(state.rows.size(), 1);
    EXPECT_EQ(state.rows[0]->count, 1);
    EXPECT_EQ(state.rows[0]->fee, 500);
    EXPECT_EQ(state.rows[0]->tax, 9) << "the line takes its product's tax";
    // A second scan raises the existing line from 1 to 2 instead of adding one, and the message
    // carries the new count.
    EXPECT_EQ(state.checkSelectedItem(scanned), "کالای اسکنی به " + Formater::formater(2) + " افزایش یافت.");
    EXPECT_EQ(state.rows.size(), 1);
    state.rows[0]->is_remove = true;
    state.checkSelectedItem(scanned);
    EXPECT_EQ(state.rows.size(), 2) << "a removed line is not raised";

    const AllStruct sku = entry(state, 8021);
    EXPECT_EQ(state.checkSelectedItem(sku), "کالای سبز به لیست اضافه شد.");
    // The message uses the SKU's own name, but the line joins the parent's name to it. Unit comes
    // from the parent, the fee of 600 from the SKU.
    const ListStruct& line = *state.rows.last();
    EXPECT_EQ(line.name, "مادر سبز");
    EXPECT_EQ(line.sku_id, 8021);
    EXPECT_EQ(line.product_id, 8020);
    EXPECT_EQ(line.unit, "دست");
    EXPECT_EQ(line.fee, 600);
    // rows holds three lines, but the first is removed, so the SKU's line is number 2.
    EXPECT_EQ(line.invoice_row_id, 2);
}

TEST_F(ListMakerSearchTest, PickedLines)
{
    ASSERT_NE(DB::insert("service", {{"service_id", 8050}, {"name", "نصب"}, {"unit", "ساعت"}, {"price", 300},
                                     {"fix_price", 120}, {"tax", 9}},
                         true),
              0);
    ASSERT_NE(DB::insert("invoice_cost", {{"invoice_cost_id", 8060}, {"name", "حمل"}, {"price", 50}}, true), 0);
    ListMakerState sell({.type = 2});
    sell.loadArray();
    const auto product = sell.lineFor(entry(sell, 8002));
    ASSERT_TRUE(product);
    EXPECT_EQ(product->count, 1);
    EXPECT_EQ(product->fee, 1200);
    EXPECT_EQ(product->selectedPriceColumName, "sell_price");
    EXPECT_TRUE(product->haveSubProduct);
    EXPECT_EQ(product->sub_unit, "بسته");
    EXPECT_EQ(product->tax, 9);
    EXPECT_FALSE(sell.lineFor(entry(sell, 8001))->haveSubProduct);
    const auto sku = sell.lineFor(entry(sell, 8021));
    // lineFor leaves the SKU's bare name; the parent's name is joined when checkSelectedItem adds
    // the line. The tax of 5 is the parent's.
    EXPECT_EQ(sku->name, "سبز");
    EXPECT_EQ(sku->tax, 5);
    const auto service = sell.lineFor(entry(sell, 8050));
    EXPECT_EQ(service->service_fix_price, 120);
    EXPECT_EQ(service->selectedPriceColumName, "price");
    EXPECT_EQ(service->fee, 300);
    const auto cost = sell.lineFor(entry(sell, 8060));
    EXPECT_EQ(cost->fee, 50);
    EXPECT_EQ(cost->tax, 0);
    EXPECT_FALSE(sell.lineFor({.id = 1, .type = "product"})) << "a row that is gone gives no line";

    // A staff member refused the buy price picks a SKU on the buy side: price 0.
    TestAccount::logIn({.isMarketer = true});
    // The product right keeps the SKU in the catalogue, so that only the price is refused.
    Access::setValue("view_product", 2);
    Access::setValue("view_buy_price", 0);
    ListMakerState buy({.type = 1});
    buy.loadArray();
    EXPECT_EQ(buy.lineFor(entry(buy, 8021))->fee, 0);
    // Passing a price explicitly does not get round the missing right; the fee is still 0.
    EXPECT_EQ(buy.lineFor(entry(buy, 8021), 450)->fee, 0);
    Access::setValue("view_buy_price", 2);
    // The same state gives 400 without another loadArray: the price right is read when the line is
    // built, not when the catalogue is loaded.
    EXPECT_EQ(buy.lineFor(entry(buy, 8021))->fee, 400);
}

TEST_F(ListMakerSearchTest, SuggestionsBestFirst)
{
    ListMakerState state({.type = 2});
    EXPECT_TRUE(state.getSuggestionArray("کفش").isEmpty()) << "an empty catalogue";
    state.loadArray();
    const QList<AllStruct> found = state.getSuggestionArray("دوقلو");
    ASSERT_EQ(found.size(), 2);
    EXPECT_GT(found[0].score, 0);
    EXPECT_GE(found[0].score, found[1].score);
    EXPECT_TRUE(state.getSuggestionArray("هیچ‌چیز").isEmpty());
    // value(0) returns a default entry if nothing is found, so a miss fails the comparison instead
    // of reading past the end.
    EXPECT_EQ(state.getSuggestionArray("4455").value(0).id, 8010) << "barcodes are searched";
}

TEST_F(ListMakerSearchTest, FastLinesOfKeysAndMovements)
{
    ListMakerState sale({.type = 2});
    // The key is the entry's type followed by its id. The second argument is the id of an in_out
    // movement, or 0 for none.
    const auto sku = sale.loadProductToListFast("sku8021", 0);
    ASSERT_TRUE(sku);
    EXPECT_EQ(sku->name, "مادر سبز");
    EXPECT_EQ(sku->tax, 5);
    EXPECT_FALSE(sale.loadProductToListFast("product999", 0));
    EXPECT_FALSE(sale.loadProductToListFast("sku8021", 424242)) << "a movement that is gone";
    // Success appends the line to rows; the two failed calls added nothing.
    EXPECT_EQ(sale.rows.size(), 1);

    // The price of 1111 differs from the product's 1200, which shows whether the fee comes from
    // the movement or the catalogue.
    const qint64 sold = DB::insert("in_out", {{"product_id", 8002}, {"output", 2}, {"price", "1111"}}, true);
    ListMakerState back({.type = 5});
    const auto returned = back.loadProductToListFast("product8001", sold);
    ASSERT_TRUE(returned);
    EXPECT_EQ(returned->product_id, 8002) << "the movement's item, not the key's";
    EXPECT_EQ(returned->fee, 1111);
    EXPECT_EQ(returned->back_attach_id, sold);
    // Without a movement the key decides: product 8001 at its sell price of 2000, attached to
    // nothing.
    const auto plain = back.loadProductToListFast("product8001", 0);
    EXPECT_EQ(plain->back_attach_id, 0);
    EXPECT_EQ(plain->fee, 2000);
}

} // namespace
