/*
 * Builds the Persian text lines of one product: a stock line and up to three price lines. Both
 * methods go from raw values to small formatting helpers, so the bold figures and the currency
 * look the same in both. They hold no state and return empty text or an empty list when nothing
 * may be shown.
 */
#include "pages/product/ProductListTexts.h"

#include "core/Test.h"
#include "data/Formater.h"
#include "data/G.h"
#include "data/product/ProductListRights.h"

namespace {

// The sign is dropped here, so the caller has to show a shortage by other means, as stockLine does
// with its caption and colour.
QString quantity(double value)
{
    return Test::bold(Formater::generatePriceNoMinuse(value));
}

QString money(double value)
{
    return Formater::formaterBold(value) + QLatin1Char(' ') + G::currency();
}

// "caption" and the price, or "caption" + "از " least " تا " greatest for a range.
QString rangeLine(const QString& caption, double least, double greatest)
{
    // A least price of 0 gives no range: 0 and 500 print just 500, 200 and 500 print both ends,
    // and 500 and 500 print 500 once.
    if (least > 0 && least != greatest)
        return caption + QStringLiteral("از ") + money(least) + QStringLiteral(" تا ") + money(greatest);
    return caption + money(least);
}

} // namespace

QString ProductListTexts::stockLine(const Product_i& product, const ProductListRights& rights)
{
    if (!rights.showsStock(product))
        return {};
    QString text;
    // The sign of this total picks the caption below, because the printed quantities carry no
    // sign.
    double total = product.TOTAL_INVENTORY;
    if (product.ZARIB > 0) {
        const inventory_i split = Product::calculateInventory(product.INVENTORY, product.SUB_INVENTORY, product.ZARIB);
        text = quantity(split.INVENTORY) + QLatin1Char(' ') + product.UNIT;
        // A remainder of 0 is left out, so a stock of whole main units reads as one quantity.
        if (split.SUB_INVENTORY != 0)
            text += QStringLiteral(" و ") + quantity(split.SUB_INVENTORY) + QLatin1Char(' ') + product.UNIT_SUB;
    } else {
        text = quantity(product.INVENTORY) + QLatin1Char(' ') + product.UNIT;
        // With no factor there is one unit, so the figure printed is also the one that decides
        // between stock and shortage.
        total = product.INVENTORY;
    }
    // Exactly 0 counts as stock, not as a shortage.
    if (total >= 0)
        return QStringLiteral("موجودی: ") + text;
    return Test::red(QStringLiteral("کسری: ") + text);
}

QStringList ProductListTexts::priceLines(const Product_i& product, const ProductPriceLines& shown)
{
    const QString buy = QStringLiteral("قیمت خرید: ");
    const QString sell = QStringLiteral("قیمت فروش: ");
    const QString sell2 = QStringLiteral("قیمت فروش دوم: ");
    QStringList lines;
    if (!product.IS_ADVANCED_PRODUCT) {
        if (shown.buy)
            lines << buy + money(product.BUY_PRICE);
        if (shown.sell)
            lines << sell + money(product.SELL_PRICE);
        if (shown.sell2)
            lines << sell2 + money(product.SELL_PRICE2);
        return lines;
    }
    // Leaves before the range is fetched when no line would use it.
    if (!shown.buy && !shown.sell && !shown.sell2)
        return lines;
    // One call brings the ends of all three ranges.
    const Prices prices = Product::getMinMaxBuyPrice(product.ID);
    if (shown.buy)
        lines << rangeLine(buy, prices.min_buy_price, prices.max_buy_price);
    if (shown.sell)
        lines << rangeLine(sell, prices.min_sell_price, prices.max_sell_price);
    if (shown.sell2)
        lines << rangeLine(sell2, prices.min_sell_price2, prices.max_sell_price2);
    return lines;
}
