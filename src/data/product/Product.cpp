/*
 * Maps product rows to records and answers the questions other code asks about products: prices,
 * units, duplicates, barcodes, keys, stock and yearly averages. The column list ties each stored
 * column to its record member, and the price column list limits which columns a caller can read or
 * write as a price. Duplicate checks and barcode generation look at live rows of both the product
 * and SKU tables where a code can sit in either. The statistics share one query for the movements
 * of the selected year and then skip the rows that do not count, such as transfers, in their own
 * loops.
 */
#include "data/product/Product.h"

#include "data/ColumnList.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>

#include <cmath>

#include "data/G.h"
#include "data/DB.h"
#include "data/IdList.h"
#include "data/product/ProductCategory.h"
#include "core/Common.h"
#include "core/MyDate.h"
#include "core/Test.h"

// Serves as the list of permitted names for getPrice(), updatePrice() and PriceSave::write(). A
// column name cannot be bound as an SQL parameter, so a new price column must be added here before
// those can reach it.
const QStringList& Product::priceColumes()
{
    static const QStringList columns{BUY_PRICE, SELL_PRICE, SELL_PRICE2, BUY_PRICE_SUB, SELL_PRICE_SUB, SELL_PRICE_SUB2};
    return columns;
}

namespace {

// The queries passed in select the constant 1, so a match gives a valid value whatever the row
// holds; testing a real column instead would confuse a NULL cell with no row.
bool exists(const QString& sql, const QVariantList& params)
{
    return DB::value(sql, params).isValid();
}

// A barcode is shared ground between products and SKUs, so both tables are searched. Removed rows
// do not count, which frees their barcodes for new items.
bool isBarcodeTaken(const QString& barcode)
{
    return exists(QStringLiteral("SELECT 1 FROM product WHERE remove = 0 AND bar_code = ? LIMIT 1"), {barcode})
        || exists(QStringLiteral("SELECT 1 FROM sku WHERE remove = 0 AND bar_code = ? LIMIT 1"), {barcode});
}

QString unitOr(qint64 id, const QString& column, const QString& defaultUnit)
{
    const QString unit = Tables::getStringValue(Product::TABLE, column, id);
    return unit.isEmpty() ? defaultUnit : unit;
}

// The two prefixes must not contain one another: isSkuKey() looks for "sku" anywhere in the key,
// which works because "product" and digits never contain it.
const QString kProductKey = QStringLiteral("product");
const QString kSkuKey = QStringLiteral("sku");

} // namespace

const ColumnList<Product_i>& Product::columns()
{
    using L = ColumnList<Product_i>;
    // Built once, on the first call, between the shared head and tail columns. TAGS needs its own
    // pair of functions because the record holds a list of identifiers while the cell holds text.
    // ARCHIVE and VIEW are declared without a record member, so they exist in the table but a
    // Product_i does not carry them.
    static const L list(TABLE, L::head(TABLE, &Product_i::ID) + QList<L::Column>{
        L::bind(PRODUCT_CODE, TEXT_TYPE, &Product_i::PRODUCT_CODE),
        L::bind(IS_ADVANCED_PRODUCT, INT_ZERO_TYPE, &Product_i::IS_ADVANCED_PRODUCT),
        L::bind(NAME, TEXT_TYPE, &Product_i::NAME),
        L::bind(TYPE, INT_ZERO_TYPE, &Product_i::TYPE),
        L::bind(FORMULA, TEXT_TYPE, &Product_i::FORMULA),
        L::bind(MAIN_GROUP, TEXT_TYPE, &Product_i::MAIN_GROUP),
        L::bind(SUB_GROUP, TEXT_TYPE, &Product_i::SUB_GROUP),
        L::bind(TAGS, TEXT_TYPE,
                [](Product_i& product, const QVariantMap& row) { product.TAGS = ProductCategory::tagsOf(Test::tString(row, TAGS)); },
                [](const Product_i& product) -> QVariant { return ProductCategory::tagsText(product.TAGS); }),
        L::bind(UNIT, TEXT_TYPE, &Product_i::UNIT),
        L::bind(UNIT_SUB, TEXT_TYPE, &Product_i::UNIT_SUB),
        L::bind(BUY_PRICE, TEXT_TYPE, &Product_i::BUY_PRICE),
        L::bind(SELL_PRICE, TEXT_TYPE, &Product_i::SELL_PRICE),
        L::bind(SELL_PRICE2, TEXT_TYPE, &Product_i::SELL_PRICE2),
        L::bind(BUY_PRICE_SUB, TEXT_TYPE, &Product_i::BUY_PRICE_SUB),
        L::bind(SELL_PRICE_SUB, TEXT_TYPE, &Product_i::SELL_PRICE_SUB),
        L::bind(SELL_PRICE_SUB2, TEXT_TYPE, &Product_i::SELL_PRICE_SUB2),
        L::bind(ZARIB, TEXT_TYPE, &Product_i::ZARIB),
        L::bind(INVOICE_INFO, TEXT_TYPE, &Product_i::INVOICE_INFO),
        L::bind(VARIABLES, TEXT_TYPE, &Product_i::VARIABLES),
        L::bind(BAR_CODE, TEXT_TYPE, &Product_i::BAR_CODE),
        L::bind(MIN_EXPIRE, TEXT_TYPE, &Product_i::MIN_EXPIRE),
        L::bind(MIN_INVENTORY, TEXT_TYPE, &Product_i::MIN_INVENTORY),
        L::bind(TAX, TEXT_TYPE, &Product_i::TAX),
        L::bind(WEIGHT, TEXT_TYPE, &Product_i::WEIGHT),
        L::bind(HEIGHT, TEXT_TYPE, &Product_i::HEIGHT),
        L::bind(WIDTH, TEXT_TYPE, &Product_i::WIDTH),
        L::bind(LENGTH, TEXT_TYPE, &Product_i::LENGTH),
        L::plain(ARCHIVE, INT_ZERO_TYPE),
        L::bind(ONLINE_OFF, TEXT_TYPE, &Product_i::ONLINE_OFF),
        L::bind(IS_ONLINE, INT_TYPE, &Product_i::IS_ONLINE),
        L::bind(ONLINE_INFO, TEXT_TYPE, &Product_i::ONLINE_INFO),
        L::bind(ONLINE_KEY_VALUE, TEXT_TYPE, &Product_i::ONLINE_KEY_VALUE),
        L::plain(VIEW, INT_ZERO_TYPE),
    } + L::tail({}));
    return list;
}

QList<Colume> Product::first_columes() const
{
    return columns().columes();
}

Product_i Product::getInstance(qint64 id)
{
    return recordById(columns(), id);
}

QString Product::getUnit(qint64 id, const QString& defaultUnit)
{
    return unitOr(id, UNIT, defaultUnit);
}

QString Product::getSubUnit(qint64 id, const QString& defaultUnit)
{
    return unitOr(id, UNIT_SUB, defaultUnit);
}

double Product::getPrice(qint64 id, const QString& column)
{
    return getPriceValue(TABLE, priceColumes(), column, id);
}

bool Product::isAdvanced(qint64 id)
{
    return getIntValue(TABLE, IS_ADVANCED_PRODUCT, id) == 1;
}

// Unlike getInstance(), which also finds removed rows, this asks for a live one.
bool Product::isExist(qint64 id)
{
    return isLive(TABLE, id);
}

QList<qint64> Product::products()
{
    return IdList::read(QStringLiteral("SELECT product_id FROM product WHERE remove = 0"), {});
}

QString Product::productKey(qint64 id)
{
    return kProductKey + QString::number(id);
}

QString Product::skuKey(qint64 id)
{
    return kSkuKey + QString::number(id);
}

bool Product::isSkuKey(const QString& key)
{
    return key.contains(kSkuKey);
}

// Strips the prefix and reads what is left: "sku12" gives 12 and "product7" gives 7. The two can
// share a number, so check isSkuKey() before using the result as an identifier.
qint64 Product::keyId(const QString& key)
{
    return Test::tInt(QString(key).remove(isSkuKey(key) ? kSkuKey : kProductKey));
}

// Advanced products are left out because their SKUs stand for them. With simple products 3 and 8
// and SKU 5 the result is product3, product8, sku5.
QStringList Product::product_and_sku()
{
    QStringList keys;
    for (const qint64 id : IdList::read(QStringLiteral("SELECT product_id FROM product WHERE remove = 0 AND is_advanced_product = 0"), {}))
        keys << productKey(id);
    for (const qint64 id : IdList::read(QStringLiteral("SELECT sku_id FROM sku WHERE remove = 0"), {}))
        keys << skuKey(id);
    return keys;
}

// Pass the identifier of the product being edited, so that its own row does not count as a
// duplicate of itself.
bool Product::isProductExistByName(const QString& name, qint64 productId)
{
    return exists(QStringLiteral("SELECT 1 FROM product WHERE remove = 0 AND name = ? AND product_id != ? LIMIT 1"),
                  {name, productId});
}

bool Product::isProductExistByCode(const QString& code, qint64 id, const ProductCodeOptions& options)
{
    return exists(QStringLiteral("SELECT 1 FROM product WHERE remove = 0 AND product_code = ? AND product_id != ? LIMIT 1"),
                  {code, id})
        || exists(QStringLiteral("SELECT 1 FROM sku WHERE remove = 0 AND sku_code = ? AND sku_id != ? AND sku_id != ? LIMIT 1"),
                  {code, id, options.sku_id});
}

// Each identifier excludes a row in its own table only. When SKU 5 of product 3 is edited, passing
// 3 and 5 ignores those two rows, while a sibling SKU with the same barcode is still reported.
bool Product::isProductExistByBarCode(const QString& barcode, qint64 productId, qint64 skuId)
{
    return exists(QStringLiteral("SELECT 1 FROM product WHERE remove = 0 AND bar_code = ? AND product_id != ? LIMIT 1"),
                  {barcode, productId})
        || exists(QStringLiteral("SELECT 1 FROM sku WHERE remove = 0 AND bar_code = ? AND sku_id != ? LIMIT 1"),
                  {barcode, skuId});
}

QString Product::generateBarcodeNumber()
{
    for (;;) {
        // The upper bound of bounded() is exclusive, so the first digit is 1 to 9 and the twelve
        // that follow are 0 to 9. The number is built as text and drawn again from the start when
        // it is taken.
        QRandomGenerator random = QRandomGenerator::securelySeeded();
        QString barcode = QString::number(random.bounded(1, 10));
        for (int i = 0; i < 12; ++i)
            barcode += QString::number(random.bounded(10));
        if (!isBarcodeTaken(barcode))
            return barcode;
    }
}

bool Product::updatePrice(qint64 id, const QString& column, double value)
{
    return updatePriceValue(TABLE, priceColumes(), column, id, value);
}

// The addition happens inside the statement, so no separate read is needed. COALESCE matters
// because NULL + 1 is NULL in SQL, and a row with no count yet would never start counting.
bool Product::plusView(qint64 id)
{
    return DB::exec(QStringLiteral("UPDATE product SET view = COALESCE(view, 0) + 1 WHERE product_id = ?"), {id});
}

QList<KeyValue> Product::convertStringToKeyValue(const QString& text)
{
    QList<KeyValue> pairs;
    if (text.isEmpty())
        return pairs;
    // Text that is not a JSON array yields an empty array and so no pairs. Elements that are not
    // objects become empty objects and are skipped below: [{"Color":"red"},{},5] gives the single
    // pair Color and red.
    const QJsonArray array = QJsonDocument::fromJson(text.toUtf8()).array();
    for (const QJsonValue& element : array) {
        const QJsonObject object = element.toObject();
        if (object.isEmpty())
            continue;
        // Only one pair is taken per element. QJsonObject keeps its keys sorted, so for an object
        // with several keys that is the first in sort order, not the first written.
        pairs.append({object.begin().key(), object.begin().value().toVariant()});
    }
    return pairs;
}

namespace {

// Live movements of the selected year of a SKU (kind "sku") or of a product with its SKUs.
// The "+" keeps the planner on the item's index rather than the remove or year index.
QList<QVariantList> movementsOf(const QString& columns, qint64 id, const QString& kind)
{
    // Anything but "sku" selects by product, an empty kind included. The callers read cells by
    // position, so the order of names in `columns` must match the indexes they use.
    const QString column = kind == u"sku" ? InOut::SKU_ID : InOut::PRODUCT_ID;
    return DB::queryLists(
        QStringLiteral("SELECT %1 FROM in_out WHERE %2 = ? AND +remove = 0 AND +year = ?").arg(columns, column),
        {id, G::year()});
}

double numberOf(const QVariant& value)
{
    return Test::tDouble(value.toString());
}

// A Gregorian expiry text "y/m/d[ - time]" as yyyy/MM/dd; the stored text when the pieces are no date.
QString gregorianExpiry(const QString& stored)
{
    // Only the part before the first hyphen is examined: "2025/3/7 - 10:20" becomes 2025/03/07. A
    // text such as "2025-03-07" leaves the single piece 2025 and is returned as stored.
    const QStringList pieces = stored.section(QLatin1Char('-'), 0, 0).trimmed().split(QLatin1Char('/'));
    if (pieces.size() != 3)
        return stored;
    bool yearOk = false, monthOk = false, dayOk = false;
    const int year = pieces.at(0).trimmed().toInt(&yearOk);
    const int month = pieces.at(1).trimmed().toInt(&monthOk);
    const int day = pieces.at(2).trimmed().toInt(&dayOk);
    // QDate::isValid() also rejects impossible days, so 2025/2/30 stays as stored.
    if (!yearOk || !monthOk || !dayOk || !QDate(year, month, day).isValid())
        return stored;
    return QStringLiteral("%1/%2/%3").arg(year).arg(month, 2, 10, QLatin1Char('0')).arg(day, 2, 10, QLatin1Char('0'));
}

} // namespace

Prices Product::getMinMaxBuyPrice(qint64 id)
{
    constexpr double none = std::numeric_limits<double>::infinity();
    // The minima start at infinity so that the first positive price replaces them; starting at 0
    // would keep them at 0 forever. The maxima start at 0, so a negative price never shows.
    Prices prices{.min_buy_price = none, .min_sell_price = none, .min_sell_price2 = none};
    const auto take = [](double value, double& minimum, double& maximum) {
        maximum = std::max(maximum, value);
        // A price of 0 or less is no candidate for the minimum: prices 0, 50 and 80 give a minimum
        // of 50 and a maximum of 80.
        if (value > 0)
            minimum = std::min(minimum, value);
    };
    const QList<QVariantList> rows = DB::queryLists(
        QStringLiteral("SELECT buy_price, sell_price, sell_price2 FROM sku WHERE product_id = ? AND remove = 0"), {id});
    for (const QVariantList& row : rows) {
        take(numberOf(row.value(0)), prices.min_buy_price, prices.max_buy_price);
        take(numberOf(row.value(1)), prices.min_sell_price, prices.max_sell_price);
        take(numberOf(row.value(2)), prices.min_sell_price2, prices.max_sell_price2);
    }
    // A minimum still at infinity met no positive price, which includes a product without live
    // SKUs, and is reported as 0.
    for (double* minimum : {&prices.min_buy_price, &prices.min_sell_price, &prices.min_sell_price2})
        if (std::isinf(*minimum))
            *minimum = 0;
    return prices;
}

double Product::getProductAvarageSellPrice(qint64 id, const QString& kind)
{
    double count = 0;
    double amount = 0;
    for (const QVariantList& row : movementsOf(QStringLiteral("price, from_store_id, output, back_buy_sell_id"), id, kind)) {
        // Returns to suppliers and transfers are no sales.
        if (Test::tInt(row.value(3).toString()) >= 1 || Test::tInt(row.value(1).toString()) >= 1)
            continue;
        const double output = numberOf(row.value(2));
        count = Common::sum2(count, output);
        // Weights each price by its quantity: 2 units at 100 and 1 at 130 give 330 / 3 = 110, not
        // the plain mean of 115.
        amount += numberOf(row.value(0)) * output;
    }
    // With no quantity there is nothing to divide by, and the average is 0.
    return count == 0 ? 0 : amount / count;
}

double Product::getProductAvarageBuyPrice(qint64 id, const QString& kind)
{
    double count = 0;
    double amount = 0;
    for (const QVariantList& row : movementsOf(QStringLiteral("price, from_store_id, input"), id, kind)) {
        // A source store marks a transfer, whose input is stock moving inside the business and
        // would distort the average purchase price.
        if (Test::tInt(row.value(1).toString()) >= 1)
            continue;
        const double input = numberOf(row.value(2));
        amount = Common::sum2(amount, numberOf(row.value(0)) * input);
        count += input;
    }
    return count == 0 ? 0 : amount / count;
}

QList<InOut_i> Product::getProductExpierArray()
{
    // The year is the one bound value, so G::yearQuery() has to supply the matching placeholder.
    const QList<QVariantList> rows = DB::queryLists(
        QStringLiteral("SELECT date_time, product_id, expiry_date, expiry_date_type FROM in_out "
                       "WHERE remove = 0 AND is_finish = 0")
            + G::yearQuery(),
        {G::year()});
    QList<InOut_i> expiries;
    for (const QVariantList& row : rows) {
        const QString stored = row.value(2).toString();
        if (stored.isEmpty())
            continue;
        const qint64 type = Test::tInt(row.value(3).toString());
        // Only type 1 is rewritten; other types keep their text. INFO keeps the stored text in
        // both cases, so the original stays available. Designated initialisers must follow the
        // order in which InOut_i declares its members.
        expiries << InOut_i{.PRODUCT_ID = Test::tInt(row.value(1).toString()),
                            .EXPIRY_DATE = type == 1 ? gregorianExpiry(stored) : stored,
                            .EXPIRY_DATE_TYPE = type,
                            .DATE_TIME = row.value(0).toString(),
                            .INFO = stored};
    }
    return expiries;
}

inventory_i Product::getProductInputOutputByLongDate(qint64 id, qint64 from, qint64 to)
{
    QList<double> input, output, subInput, subOutput;
    // Both bounds must be 0 to switch the range off. A `from` of 0 with a real `to` still filters
    // by the upper bound.
    const bool wholeYear = from == 0 && to == 0;
    // The empty kind selects by product, so movements of its SKUs are included.
    for (const QVariantList& row :
         movementsOf(QStringLiteral("date_time, output, is_sub, input, from_store_id"), id, QString())) {
        if (Test::tInt(row.value(4).toString()) >= 1)
            continue;
        const qint64 key = MyDate::convertOnlyDateToLongDate(row.value(0).toString());
        // Both ends of the range are included.
        if (!wholeYear && (key < from || key > to))
            continue;
        // Main and sub-unit quantities are collected apart and never converted here;
        // calculateInventory() is what combines the two units.
        const bool sub = Test::tInt(row.value(2).toString()) == 1;
        (sub ? subInput : input) << numberOf(row.value(3));
        (sub ? subOutput : output) << numberOf(row.value(1));
    }
    return {.INPUT = Common::sum(input),
            .OUTPUT = Common::sum(output),
            .SUB_INPUT = Common::sum(subInput),
            .SUB_OUTPUT = Common::sum(subOutput)};
}

inventory_i Product::calculateInventory(double main, double sub, double zarib)
{
    // Without a ratio the sub-units cannot be converted, and dividing by it below would fail, so
    // `sub` is dropped.
    if (zarib == 0)
        return {.INVENTORY = main};
    // Everything is turned into sub-units first. With zarib 12, main 2 and sub 17 total 41, which
    // splits into 3 whole and 5 left. Main 3 and sub -50 total -14, which gives -1 and -2, where
    // rounding down would give -2 and +10.
    const double total = Common::sum2(Common::multiply(main, zarib), sub);
    // Truncating keeps a shortage's parts the same sign, so their magnitudes read right.
    const double whole = std::trunc(Common::devide(total, zarib));
    return {.INVENTORY = whole, .SUB_INVENTORY = Common::sum2(total, -Common::multiply(whole, zarib))};
}
