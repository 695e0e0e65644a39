#include <gtest/gtest.h>

#include <QSet>

#include "core/Test.h"
#include "data/DB.h"
#include "data/invoice/ListStruct.h"
#include "data/order/Catalog.h"
#include "data/order/OrderLines.h"
#include "data/order/OrderSave.h"
#include "data/product/Inventory.h"
#include "data/product/LedgerQuery.h"
#include "support/AccountFixture.h"
#include "support/StockSeed.h"

namespace {

using OrderLinesTest = AccountFixture;

// Creates a live product and returns its id. Tests count on the order of these calls, because the
// product list shows the latest one first.
qint64 product(const QString& name, double sell, double sell2 = 0)
{
    return StockSeed::product({{Product::NAME, name}, {Product::SELL_PRICE, sell}, {Product::SELL_PRICE2, sell2}});
}

// Books one movement in the default store; column is InOut::INPUT or InOut::OUTPUT. The inventory
// is then recalculated, so the stock filter sees it. An output of 2 without any input leaves a
// stock of -2.
void stock(qint64 product, const QString& column, double amount)
{
    StockSeed::move({{InOut::PRODUCT_ID, product}, {InOut::STORE_ID, Store::defStore()}, {column, amount}});
    Inventory::update(product);
}

// The id is drawn beforehand and returned, while the result of the insert is just checked against
// 0. The check is an EXPECT because an ASSERT cannot be used in a function that returns a value.
// Fields in extra are added to the fixed ones, such as the price choice or the stock filter.
qint64 catalog(const QString& content, const KeyValues& extra = {})
{
    const qint64 id = DB::generateRandomNumber(Catalog::TABLE);
    EXPECT_NE(DB::insert(Catalog::TABLE, KeyValues{{Catalog::ID, id}, {Catalog::TITLE, QStringLiteral("ک")}, {Catalog::CONTENT, content}} + extra,
                         true),
              0);
    return id;
}

QStringList names(const OrderLines& lines)
{
    QStringList names;
    for (qsizetype i = 0; i < lines.size(); ++i)
        names << lines.line(i).name;
    return names;
}

QString key(qint64 id)
{
    return Product::productKey(id);
}

TEST_F(OrderLinesTest, EachSourceOffersItsProductsInItsOrder)
{
    const qint64 a = product(QStringLiteral("الف"), 1000, 1100);
    const qint64 b = product(QStringLiteral("ب"), 2000, 2200);
    const qint64 none = product(QStringLiteral("پ"), 300);
    const qint64 owed = product(QStringLiteral("ت"), 400);
    const qint64 gone = product(QStringLiteral("ث"), 500);
    DB::update(Product::TABLE, {{Tables::REMOVE, 1}}, {{Product::ID, gone}}, true);
    const qint64 shoe = StockSeed::sku(StockSeed::product({{Product::NAME, QStringLiteral("کفش")}, {Product::IS_ADVANCED_PRODUCT, 1}}));
    stock(owed, InOut::OUTPUT, 2);
    // Two good keys, b and then a, stand between a SKU key, a word without an id and a product
    // with id 0. The catalogue must give b before a, against the order of the ids' creation, and
    // pass over the rest.
    const QString mixed = key(b) + u'#' + Product::skuKey(shoe) + QStringLiteral("#junk#product0#") + key(a) + u'#';

    // A positive catalogId decides alone: the last case also passes a key that would match, yet a
    // missing catalogue offers nothing. Chosen keys merely filter the product list, so a, owed
    // comes back as owed, a. If the keys hold SKUs alone the result is empty, which differs from
    // an empty choice, where every live product is offered.
    const struct {
        const char* name;
        qint64 catalogId;
        QStringList keys;
        QStringList expected;
    } cases[] = {
        {"a catalogue in its order, SKU and unreadable keys skipped", catalog(mixed), {}, {"ب", "الف"}},
        {"only available goods: stock 0 skipped, -2 kept",
         catalog(key(none) + u'#' + key(owed) + u'#', {{Catalog::SHOW_ONLY_AVAILABLE_GOODS, 1}}), {}, {"ت"}},
        {"chosen keys in the order of the product list", 0, {key(a), key(owed), Product::skuKey(shoe)}, {"ت", "الف"}},
        {"chosen SKUs alone offer nothing", 0, {Product::skuKey(shoe)}, {}},
        {"no choice: every live product, newest first", 0, {}, {"کفش", "ت", "پ", "ب", "الف"}},
        {"a catalogue gone offers nothing", 424242, {key(a)}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(names(OrderLines::build(c.catalogId, c.keys)), c.expected) << c.name;
}

TEST_F(OrderLinesTest, TheCataloguePriceChoiceSetsColumnAndFee)
{
    const qint64 a = StockSeed::product({{Product::NAME, QStringLiteral("الف")}, {Product::SELL_PRICE, 1000},
                                         {Product::SELL_PRICE2, 900}, {Product::UNIT, QStringLiteral("بسته")},
                                         {Product::ZARIB, 12}, {Product::TAX, 9}});
    // Price id 0 must give a fee of 1000 under SELL_PRICE, 1 a fee of 900 under SELL_PRICE2. The
    // column name and the fee have to change together, since a line carries both.
    for (const qint64 priceId : {0, 1}) {
        const OrderLines lines = OrderLines::build(catalog(key(a) + u'#', {{Catalog::PRICE_ID, priceId}}), {});
        ASSERT_EQ(lines.size(), 1);
        const ListStruct& line = lines.line(0);
        EXPECT_EQ(line.selectedPriceColumName, priceId == 0 ? Product::SELL_PRICE : Product::SELL_PRICE2);
        EXPECT_EQ(line.fee, priceId == 0 ? 1000 : 900);
        EXPECT_EQ(line.product_id, a);
        EXPECT_EQ(line.unit, QStringLiteral("بسته"));
        EXPECT_TRUE(line.haveSubProduct);
        EXPECT_EQ(line.tax, 9);
        EXPECT_EQ(line.count, 0);
        EXPECT_EQ(line.store_id, Store::defStore());
    }
    // Without a catalogue there is no price choice, so the first price applies even though a
    // second one is set.
    const OrderLines all = OrderLines::build(0, {});
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all.line(0).selectedPriceColumName, Product::SELL_PRICE);
    EXPECT_EQ(all.line(0).fee, 1000);
}

TEST_F(OrderLinesTest, StoredCountsComeBackByProductTheLastWinning)
{
    const qint64 a = product(QStringLiteral("الف"), 1000);
    const qint64 b = product(QStringLiteral("ب"), 500);
    const auto stored = [](qint64 product, double count, qint64 sku = 0) {
        auto line = ListStruct::make();
        line->product_id = product;
        line->sku_id = sku;
        line->count = count;
        return line;
    };
    // Product a is stored with 1 and then 3, so 3 remains. The 9 belongs to SKU 77 of b and must
    // not reach the line of b itself, which stays at 0.
    const QString content = *ListStruct::encode({stored(a, 1), stored(a, 3), stored(b, 9, 77)});
    const struct {
        const char* name;
        QString content;
        QList<double> counts;  // b first: newest first
    } cases[] = {
        {"the last of a product wins; a SKU line is not its product's", content, {0, 3}},
        {"empty content", QString(), {0, 0}},
        {"not a line list", QStringLiteral("{oops"), {0, 0}},
    };
    for (const auto& c : cases) {
        // Built anew for each content, so counts restored by one case cannot leak into the next.
        OrderLines lines = OrderLines::build(0, {});
        lines.restoreCounts(c.content);
        EXPECT_EQ((QList<double>{lines.count(0), lines.count(1)}), c.counts) << c.name;
    }
}

TEST_F(OrderLinesTest, TotalsCountOnlyLinesAboveZeroExactly)
{
    product(QStringLiteral("الف"), 1000);
    product(QStringLiteral("ب"), 500);
    product(QStringLiteral("پ"), 0.1);
    OrderLines lines = OrderLines::build(0, {});
    // The amounts are 0.1 x 0.3 = 0.03, 500 x 3 = 1500 and 1000 x 2 = 2000, together 3500.03. They
    // are compared with no tolerance, so rounding noise from adding doubles would fail the test.
    lines.setCount(0, 0.3);  // پ
    lines.setCount(1, 3);    // ب
    lines.setCount(2, 2);    // الف
    OrderTotals sums = lines.totals();
    EXPECT_EQ(sums.lines, 3);
    EXPECT_EQ(sums.count, 5.3);
    EXPECT_EQ(sums.amount, 3500.03);
    lines.setCount(0, 0);
    // A negative count must be left out and not subtracted: the amount is 2000, where a plain sum
    // would give 1500.
    lines.setCount(1, -1);
    sums = lines.totals();
    EXPECT_EQ(sums.lines, 1);
    EXPECT_EQ(sums.count, 2);
    EXPECT_EQ(sums.amount, 2000);
}

// The pager's lines as they were before they became compact: each one made whole as its
// product was read, the catalogue's product by product, the product list in one read.
ListRows wholeLines(qint64 catalogId, const QStringList& chosenKeys, const QString& storedContent)
{
    // Each line starts as a copy of this one blank line, so fields that lineOf does not set are
    // the same in all of them.
    const ListStruct blank;
    const auto lineOf = [&blank](qint64 id, const QString& name, const QString& unit, const QString& unitSub,
                                 const QString& info, double zarib, double tax, const QString& column, double fee) {
        auto line = std::make_shared<ListStruct>(blank);
        line->product_id = id;
        line->name = name;
        line->unit = unit;
        line->sub_unit = unitSub;
        line->invoice_info = info;
        line->haveSubProduct = zarib != 0;
        line->tax = tax;
        line->selectedPriceColumName = column;
        line->fee = fee;
        return line;
    };
    ListRows lines;
    if (catalogId >= 1) {
        const Catalog_i catalog = Catalog::getInstance(catalogId);
        const bool second = catalog.PRICE_ID != 0;
        // A key listed twice gives two lines, since nothing here removes duplicates.
        for (const QString& key : Catalog::getKeys(catalog.CONTENT)) {
            const qint64 id = Test::tInt(QString(key).remove(QStringLiteral("product")));
            // Stock is looked up last and just for catalogues that ask for it. The test is for
            // exactly 0, so a product at -2 stays in the list.
            if (key.contains(u"sku") || !key.contains(u"product") || id < 1 ||
                (catalog.SHOW_ONLY_AVAILABLE_GOODS && Inventory::getProductInventorySlow(id).INVENTORY == 0))
                continue;
            // The record is used without checking that it exists or is live, so an unknown or
            // removed product still takes a line and the later indexes count it.
            const Product_i p = Product::getInstance(id);
            lines.append(lineOf(id, p.NAME, p.UNIT, p.UNIT_SUB, p.INVOICE_INFO, p.ZARIB, p.TAX,
                                second ? Product::SELL_PRICE2 : Product::SELL_PRICE, second ? p.SELL_PRICE2 : p.SELL_PRICE));
        }
    } else {
        // An empty set means no choice was made and lets every row through. Keys are compared as
        // whole strings here, whereas the catalogue branch reads the number out of them.
        const QSet<QString> only(chosenKeys.cbegin(), chosenKeys.cend());
        // Sorts by the local row id, not by product_id. Two rows that share a product_id therefore
        // give two lines.
        LedgerQuery rows(nullptr, QStringLiteral("SELECT product_id, name, unit, unit_sub, invoice_info, zarib, tax, sell_price "
                                                 "FROM product WHERE remove = 0 ORDER BY id DESC"));
        while (rows.next()) {
            if (only.isEmpty() || only.contains(Product::productKey(rows.integer(0))))
                lines.append(lineOf(rows.integer(0), rows.string(1), rows.string(2), rows.string(3), rows.string(4),
                                    rows.amount(5), rows.amount(6), Product::SELL_PRICE, rows.amount(7)));
        }
    }
    // Inserting under an existing product id replaces the earlier count, so the last stored line
    // of a product wins. Lines with a SKU are left out, because their count is not that of the
    // product.
    QHash<qint64, double> counts;
    for (const auto& stored : ListStruct::decode(storedContent).rows) {
        if (stored->product_id >= 1 && stored->sku_id < 1)
            counts.insert(stored->product_id, stored->count);
    }
    // Works by product id, so a product that appears on several lines gets the same count on each;
    // one without a stored count keeps its own.
    for (const auto& line : lines)
        line->count = counts.value(line->product_id, line->count);
    return lines;
}

// Comparing the encoded text covers whatever fields the encoding writes, and a std::string prints
// readably when a comparison fails. The fallback text avoids reading an empty result.
std::string encoded(const ListRows& lines)
{
    return ListStruct::encode(lines).value_or(QStringLiteral("not encodable")).toStdString();
}

TEST_F(OrderLinesTest, ASavedOrderAndTheShownLinesAreThoseOfTheWholeLines)
{
    const qint64 a = StockSeed::product({{Product::NAME, QStringLiteral("چای \"ممتاز\"")}, {Product::UNIT, QStringLiteral("بسته")},
                                         {Product::UNIT_SUB, QStringLiteral("عدد")}, {Product::INVOICE_INFO, QStringLiteral("وارداتی")},
                                         {Product::ZARIB, 12}, {Product::TAX, 9}, {Product::SELL_PRICE, 1000},
                                         {Product::SELL_PRICE2, 900}});
    const qint64 b = product(QStringLiteral("قند"), 0);
    // Cells as other writers may have left them: NULL, and numbers stored as text.
    ASSERT_TRUE(DB::exec(QStringLiteral("UPDATE product SET unit = ?, zarib = ?, tax = ?, sell_price = ?, sell_price2 = ? "
                                        "WHERE product_id = ?"),
                         {QVariant(), QStringLiteral("2.5"), QStringLiteral("9.5"), QStringLiteral("1,500"), QStringLiteral("۲۰۰"), b}));
    const qint64 c = product(QStringLiteral("نمک"), 0.1, 0.2);
    // A second local row of the same product, which the product list offers as its own line.
    ASSERT_NE(DB::insert(Product::TABLE, {{Product::ID, c}, {Product::NAME, QStringLiteral("نمک دوم")}, {Product::SELL_PRICE, 7}}, true), 0);
    const qint64 gone = product(QStringLiteral("رفته"), 50);
    DB::update(Product::TABLE, {{Tables::REMOVE, 1}}, {{Product::ID, gone}}, true);
    const qint64 none = product(QStringLiteral("ناموجود"), 300, 310);
    const qint64 owed = product(QStringLiteral("بدهکار"), 400, 410);
    // Leaves owed at -2 and, with the next call, a at 5, while none has no movement. The stock
    // filter thus meets a negative, a positive and a zero stock.
    stock(owed, InOut::OUTPUT, 2);
    stock(a, InOut::INPUT, 5);
    const qint64 shoe = StockSeed::sku(StockSeed::product({{Product::NAME, QStringLiteral("کفش")}, {Product::IS_ADVANCED_PRODUCT, 1}}));

    const auto stored = [](qint64 product, double count, qint64 sku = 0) {
        auto line = ListStruct::make();
        line->product_id = product;
        line->sku_id = sku;
        line->count = count;
        line->name = QStringLiteral("قبلی");
        return line;
    };
    // The stored order names a twice, with 1 and then 2.5, so 2.5 must be restored. The count of 4
    // goes to both rows of c, and the line with a SKU is kept by the save because the pager does
    // not offer it.
    const qint64 orderId = DB::generateRandomNumber(Order::TABLE);
    ASSERT_NE(DB::insert(Order::TABLE, {{Order::ID, orderId},
                                        {Order::CONTENT, *ListStruct::encode({stored(a, 1), stored(c, 4), stored(a, 2.5), stored(a, 9, shoe)})}},
                         true),
              0);
    // In a catalogue without the stock filter this gives eight lines: owed, a, none, a, the
    // unknown 999999, b, c and the removed one, at indexes 0 to 7. The SKU key takes no index.
    const QString keys = key(owed) + u'#' + key(a) + u'#' + key(none) + u'#' + key(a) + QStringLiteral("#product999999#") +
                         Product::skuKey(shoe) + u'#' + key(b) + u'#' + key(c) + u'#' + key(gone) + u'#';
    const struct {
        const char* name;
        qint64 catalogId;
        QStringList keys;
        qint64 orderId;
        QList<std::pair<int, double>> counts;  // set as the pager sets them, by line
    } cases[] = {
        {"every product", 0, {}, 0, {{0, 2}, {2, 0.3}, {3, -1}, {4, 0}, {6, 1.25}}},
        {"chosen keys, one not in the exact form", 0, {key(b), key(c), QStringLiteral("product0") + QString::number(a), key(gone)}, 0,
         {{0, 1}, {1, 3}, {2, 4}}},
        {"a catalogue on its second price: a key twice, one of no product, one of two rows, one removed",
         catalog(keys, {{Catalog::PRICE_ID, 1}}), {}, 0, {{0, 2}, {1, 1}, {3, 6}, {4, 1}, {5, 1.5}, {6, 2}, {7, 1}}},
        {"a catalogue of available goods only", catalog(keys, {{Catalog::SHOW_ONLY_AVAILABLE_GOODS, 1}}), {}, 0, {{0, 1}, {2, 2}}},
        {"a stored order's counts restored, one more set", 0, {}, orderId, {{1, 7}}},
        {"a stored order on a catalogue", catalog(keys), {}, orderId, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString content = c.orderId > 0 ? Order::getInstance(c.orderId).CONTENT : QString();
        const ListRows whole = wholeLines(c.catalogId, c.keys, content);
        OrderLines lines = OrderLines::ofOrder(c.catalogId, c.keys, c.orderId);
        // Ends the test on a mismatch, since the loops below use the same index in both lists.
        ASSERT_EQ(lines.size(), whole.size());
        for (const auto& [at, count] : c.counts) {
            // The rows are shared pointers, so this changes the line that kept will refer to; it
            // must happen before kept is filled.
            whole.at(at)->count = count;
            lines.setCount(at, count);
        }
        // What the old save kept: the counted lines, then the stored lines the pager does not offer.
        ListRows kept;
        for (const auto& line : whole) {
            if (line->count > 0)
                kept.append(line);
        }
        for (const auto& line : ListStruct::decode(content).rows) {
            if (!OrderLines::isOffered(*line))
                kept.append(line);
        }
        // An empty list would make the comparison of the saved content say little.
        ASSERT_FALSE(kept.isEmpty());
        const SaveResult saved = OrderSave::save({.ID = c.orderId, .TITLE = QStringLiteral("سفارش")}, lines);
        ASSERT_TRUE(saved.ok());
        EXPECT_EQ(Order::getInstance(saved.id).CONTENT.toStdString(), encoded(kept));
        if (c.orderId > 0)  // the next case reads the order as it was
            ASSERT_TRUE(DB::update(Order::TABLE, {{Order::CONTENT, content}}, {{Order::ID, c.orderId}}, true));

        // Also covers the lines with no count, which the saved order does not contain. Each line
        // is copied into a shared pointer because the encoder takes a list of those.
        for (qsizetype i = 0; i < whole.size(); ++i)
            EXPECT_EQ(encoded({std::make_shared<ListStruct>(lines.line(i))}), encoded({whole.at(i)})) << "line " << i;
    }
}

} // namespace
