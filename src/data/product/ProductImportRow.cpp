/*
 * Turns the cells of an imported table row into a product and saves a list of such products with
 * their opening stock. Each row is written in turn as a product, then up to two stock lines that
 * refer to it, then a refreshed stock summary. The whole list shares one transaction, committed
 * only after every row has succeeded. The store, the stock date and the calendar type of the
 * expiry dates are settled once and shared by all rows.
 */
#include "data/product/ProductImportRow.h"

#include "core/Clock.h"
#include "core/MyDate.h"
#include "core/Test.h"
#include "core/login/Login.h"
#include "data/DB.h"
#include "data/DBTransaction.h"
#include "data/product/InOut.h"
#include "data/product/Inventory.h"
#include "data/product/Product.h"
#include "data/product/Store.h"

namespace {

// What every opening-stock row of one save shares.
struct OpeningStock {
    qint64 store = 0;
    // One moment is taken for the whole save, so the opening stock lines of all its products carry
    // the same date and time.
    QString dateTime;
    int expiryDateType = 0;
};

// Returns the new product's identifier, which saveRow needs for the stock lines; 0 means that the
// insert failed. The opening quantities and the expiry date are not written here, as they belong
// to the stock lines.
qint64 insertProduct(const ProductImportRow& row, const QString& user, const QString& now)
{
    // Written as the program's own row: unsent, yet it starts no sync run of its own.
    // Numbers go as doubles, so whole ones are stored with their ".0".
    return DB::insert(Product::TABLE,
                      {{Product::NAME, row.name},
                       {Product::PRODUCT_CODE, row.product_code},
                       {Product::BAR_CODE, row.bar_code},
                       {Product::UNIT, row.unit},
                       {Product::UNIT_SUB, row.unit_sub},
                       {Tables::INFO, row.info},
                       {Product::INVOICE_INFO, row.invoice_info},
                       {Product::BUY_PRICE, row.buy_price},
                       {Product::BUY_PRICE_SUB, row.buy_price_sub},
                       {Product::SELL_PRICE, row.sell_price},
                       {Product::SELL_PRICE2, row.sell_price2},
                       {Product::SELL_PRICE_SUB, row.sell_price_sub},
                       {Product::SELL_PRICE_SUB2, row.sell_price_sub2},
                       {Product::ZARIB, row.zarib},
                       {Product::TAX, row.tax},
                       {Product::MIN_INVENTORY, row.min_inventory},
                       {Product::MIN_EXPIRE, row.min_expire},
                       {Tables::SEND_TO_SERVER, QStringLiteral("0")},
                       {Tables::INSERT_TIME_MILLI, now},
                       {Tables::UPDATE_TIME_MILLI, now},
                       {Tables::INSERT_BY_USER, user},
                       {Tables::UPDATE_BY_USER, user}},
                      false);
}

// The count and price must be in the same unit: a sub-unit line takes the sub-unit buying price
// and is marked as such, with no conversion by the factor.
bool insertStock(qint64 product, double count, double price, bool sub, const QString& expiry, const OpeningStock& common)
{
    KeyValues values{{InOut::PRODUCT_ID, product},
                     {InOut::STORE_ID, common.store},
                     {InOut::INPUT, count},
                     {InOut::PRICE, price},
                     {InOut::EXPIRY_DATE, expiry},
                     {InOut::EXPIRY_DATE_TYPE, common.expiryDateType},
                     {Tables::DATE_TIME, common.dateTime},
                     {Tables::SEND_TO_SERVER, QStringLiteral("0")},
                     {Tables::INFO, QStringLiteral("موجودی اولیه")}};
    if (sub)
        values.append({InOut::IS_SUB, QStringLiteral("1")});
    return DB::insert(InOut::TABLE, values, true) != 0;
}

// The product goes first because its identifier is stored in the stock lines, and the summary is
// refreshed last so that it can take them in. An opening stock of 3 units and 5 sub-units makes
// two separate lines; a quantity of zero or less makes none.
bool saveRow(const ProductImportRow& row, const QString& user, const OpeningStock& common)
{
    const QString now = QString::number(Clock::nowMilli());
    const qint64 product = insertProduct(row, user, now);
    if (product == 0)
        return false;
    if (row.opening_stock > 0 && !insertStock(product, row.opening_stock, row.buy_price, false, row.expiry_date, common))
        return false;
    if (row.opening_stock_sub > 0
        && !insertStock(product, row.opening_stock_sub, row.buy_price_sub, true, row.expiry_date, common))
        return false;
    Inventory::updateNormalProduct(product);
    return true;
}

} // namespace

// The position of a cell alone decides its field, so this order is the import format. A row may be
// shorter than 20 cells: value() gives an empty text for a missing position instead of failing, so
// a row that ends after position 13 simply has no expiry date or notes.
ProductImportRow ProductImportRow::fromCells(const QStringList& cells)
{
    const auto text = [&](int position) { return cells.value(position); };
    const auto number = [&](int position) { return Test::tDouble(cells.value(position)); };
    return {.name = text(0),
            .product_code = text(1),
            .bar_code = text(2),
            .unit = text(3),
            .unit_sub = text(4),
            .zarib = number(5),
            .buy_price = number(6),
            .buy_price_sub = number(7),
            .sell_price = number(8),
            .sell_price2 = number(9),
            .sell_price_sub = number(10),
            .sell_price_sub2 = number(11),
            .opening_stock = number(12),
            .opening_stock_sub = number(13),
            .expiry_date = text(14),
            .info = text(15),
            .invoice_info = text(16),
            .tax = number(17),
            .min_inventory = number(18),
            .min_expire = number(19)};
}

bool ProductImportRow::saveAll(const QList<ProductImportRow>& rows, int expiryDateType)
{
    const QString user = Login::getLoginUserName();
    const OpeningStock common{.store = Store::defStore(), .dateTime = MyDate::currentDateTime(),
                              .expiryDateType = expiryDateType};
    // Opened before the first insert so that it covers all rows. The first row that fails leaves
    // the function without a commit, including for the rows before it; an empty list goes straight
    // to the commit.
    DBTransaction transaction;
    for (const ProductImportRow& row : rows) {
        if (!saveRow(row, user, common))
            return false;
    }
    return transaction.commit();
}
