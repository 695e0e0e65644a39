#include <gtest/gtest.h>

#include <limits>

#include "data/Access.h"
#include "data/DB.h"
#include "data/Settings.h"
#include "pages/list_maker/ListMakerState.h"
#include "support/AccountFixture.h"
#include "support/StockSeed.h"

namespace {

const QString kCopy = QStringLiteral("BuySellListCopy");

class ListMakerStateTest : public AccountFixture {
protected:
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
        state.haveTax = c.haveTax;
        EXPECT_DOUBLE_EQ(state.rowSum(*c.row), c.total) << c.what;
    }
}

TEST_F(ListMakerStateTest, GrandTotalAndNumbersSkipRemovedLines)
{
    ListMakerState state;
    auto removed = line(5000, 1);
    removed->is_remove = true;
    removed->invoice_row_id = 9;
    state.rows = {line(1000, 2), removed, line(300, 1, 0, 50)};
    EXPECT_DOUBLE_EQ(state.computeSum(), 2150);
    EXPECT_DOUBLE_EQ(state.sum, 2150);
    state.checkRowIds();
    EXPECT_EQ(state.rows[0]->invoice_row_id, 1);
    EXPECT_EQ(state.rows[1]->invoice_row_id, 9) << "a removed line keeps its number";
    EXPECT_EQ(state.rows[2]->invoice_row_id, 2);
    EXPECT_EQ(state.liveRows(), (ListRows{state.rows[0], state.rows[2]}));
}

TEST_F(ListMakerStateTest, CatalogueByRights)
{
    const auto insert = [](const QString& table, KeyValues values, const QString& by) {
        values << KeyValue{"insert_by_user", by};
        ASSERT_NE(DB::insert(table, values, false), 0) << DB::lastError().toStdString();
    };
    const QString me = userName();
    insert("product", {{"product_id", 1}, {"name", "mine"}, {"bar_code", "111"}, {"product_code", "c1"}}, me);
    insert("product", {{"product_id", 2}, {"name", "theirs"}}, "other");
    insert("product", {{"product_id", 3}, {"name", "archived"}, {"archive", 1}}, me);
    insert("product", {{"product_id", 4}, {"name", "advanced"}, {"is_advanced_product", 1}}, me);
    insert("product", {{"product_id", 5}, {"name", "removed"}, {"remove", 1}, {"is_advanced_product", 1}}, me);
    insert("sku", {{"sku_id", 41}, {"product_id", 4}, {"name", "sku mine"}, {"sku_code", "s41"}}, me);
    insert("sku", {{"sku_id", 42}, {"product_id", 4}, {"name", "sku theirs"}}, "other");
    insert("sku", {{"sku_id", 43}, {"product_id", 4}, {"name", "sku removed"}, {"remove", 1}}, me);
    insert("sku", {{"sku_id", 44}, {"product_id", 4}, {"name", "sku archived"}, {"archive", 1}}, me);
    insert("sku", {{"sku_id", 51}, {"product_id", 5}, {"name", "sku of removed"}}, me);
    insert("service", {{"service_id", 61}, {"name", "service mine"}}, me);
    insert("service", {{"service_id", 62}, {"name", "service theirs"}}, "other");
    insert("invoice_cost", {{"invoice_cost_id", 71}, {"name", "cost"}}, "other");
    insert("invoice_cost", {{"invoice_cost_id", 72}, {"name", "cost removed"}, {"remove", 1}}, me);

    ListMakerState owner;
    owner.loadArray();
    EXPECT_EQ(entries(owner), (QStringList{"product:mine", "product:theirs", "sku:sku mine", "sku:sku theirs",
                                           "service:service mine", "service:service theirs", "invoice_cost:cost"}));
    const AllStruct& first = owner.product_service_cost_array.first();
    EXPECT_EQ(first.id, 1);
    EXPECT_EQ(first.barCode, "111");
    EXPECT_EQ(first.code, "c1");
    EXPECT_EQ(first.score, 0);
    EXPECT_EQ(owner.product_service_cost_array[2].id, 41);
    EXPECT_EQ(owner.product_service_cost_array[2].code, "s41");

    TestAccount::logIn({.isMarketer = true});
    const QList<std::tuple<int, int, QStringList>> rights{
        {0, 0, {"invoice_cost:cost"}},
        {1, 0, {"product:mine", "sku:sku mine", "invoice_cost:cost"}},
        {0, 1, {"service:service mine", "invoice_cost:cost"}},
        {2, 1, {"product:mine", "product:theirs", "sku:sku mine", "sku:sku theirs", "service:service mine",
                "invoice_cost:cost"}},
    };
    for (const auto& [product, service, expected] : rights) {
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
    stored->inout_id = 900;
    stored->name = "از فاکتور";
    auto removed = line(10, 1);
    removed->is_remove = true;
    removed->inout_id = 901;
    source.rows = {stored, removed};
    ASSERT_EQ(source.copyList(), ListTransfer::Done);
    EXPECT_TRUE(Settings::getString(kCopy, {}).contains("از فاکتور"));

    ListMakerState target;
    target.rows = {line(1, 1)};
    ASSERT_EQ(target.pasteList(), ListTransfer::Done);
    ASSERT_EQ(target.rows.size(), 2) << "the removed line is not pasted";
    EXPECT_EQ(target.rows[1]->name, "از فاکتور");
    EXPECT_EQ(target.rows[1]->inout_id, 0) << "a pasted line is a new line of this document";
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
    ASSERT_TRUE(Settings::setString(kCopy, "[]"));
    ListMakerState empty;
    EXPECT_EQ(empty.copyList(), ListTransfer::Empty);
    EXPECT_EQ(Settings::getString(kCopy, {}), "[]");

    ListMakerState bad;
    bad.rows = {line(std::numeric_limits<double>::quiet_NaN(), 1)};
    EXPECT_EQ(bad.copyList(), ListTransfer::Unwritable);
    EXPECT_EQ(Settings::getString(kCopy, {}), "[]") << "the earlier copy is kept";

    ListMakerState target;
    target.rows = {line(1, 1)};
    EXPECT_EQ(target.pasteList(), ListTransfer::Empty);
    for (const QString& unreadable : {QString("[{\"product_id\":1.5}]"), QString("not a list")}) {
        ASSERT_TRUE(Settings::setString(kCopy, unreadable));
        EXPECT_EQ(target.pasteList(), ListTransfer::Unreadable);
        EXPECT_EQ(target.rows.size(), 1);
    }
    ASSERT_TRUE(Settings::setString(kCopy, ""));
    EXPECT_EQ(target.pasteList(), ListTransfer::Empty);
}

} // namespace
