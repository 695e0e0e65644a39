#include "pages/pickers/ProductPickRow.h"

#include <cmath>

#include "core/Test.h"
#include "data/Formater.h"
#include "data/G.h"
#include "data/product/Product.h"

namespace {

// "موجودی: " and the amount, or "کسری: " and its magnitude; then the unit.
QString stockLine(double amount, const QString& unit, bool redDeficit, const FormaterStyle& style)
{
    const QString magnitude = Test::bold(Formater::formater(std::abs(amount), style));
    const QString line = amount >= 0 ? QStringLiteral("موجودی: ") + magnitude
                                     : QStringLiteral("کسری: ") + (redDeficit ? Test::red(magnitude) : magnitude);
    // No trailing blank without a unit: a right-to-left line would push its first letter out.
    return unit.isEmpty() ? line : line + QLatin1Char(' ') + unit;
}

// A price line: a line break, the caption and the price with the currency.
QString priceLine(const QString& caption, double price, bool bold, const FormaterStyle& style)
{
    const QString amount = Formater::formater(price, style);
    return QLatin1Char('\n') + caption + (bold ? Test::bold(amount) : amount) + QLatin1Char(' ') + G::currency();
}

} // namespace

QString ProductPickRow::key() const
{
    if (kind == Product)
        return ::Product::productKey(product_id);
    if (kind == Sku)
        return ::Product::skuKey(sku_id);
    return {};
}

QString ProductPickRow::info() const
{
    const FormaterStyle style = Formater::style();
    const bool product = kind != Sku;
    QString lines = stockShown ? stockLine(stock, unit, product, style) : QString();
    lines += priceLine(QStringLiteral("قیمت فروش: "), sell_price, product, style);
    if (buy_price)
        lines += priceLine(QStringLiteral("قیمت خرید: "), *buy_price, product, style);
    return lines;
}
