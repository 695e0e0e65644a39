/*
 * Adds up the goods that left on a list of sales and lays the result out as spreadsheet rows. The
 * query runs once per sale, while a single tally spans them all, so a product sold on several
 * sales ends up in one entry.
 */
#include "data/report/SoldItems.h"

#include "data/Formater.h"
#include "data/product/LedgerQuery.h"
#include "data/report/TopGoods.h"
#include "data/report/TopTally.h"

QList<StructTop> SoldItems::read(const QList<qint64>& buySellIds)
{
    if (buySellIds.isEmpty())
        return {};
    const TopGoods known = TopGoods::read();
    const FormaterStyle style = Formater::style();
    TopTally tally;
    const QString sql = QStringLiteral(
        "SELECT product_id, sku_id, output, is_sub, from_store_id FROM in_out WHERE buy_sell_id = ?1 AND remove = 0");
    for (const qint64 sale : buySellIds) {
        for (LedgerQuery row(nullptr, sql, {sale}); row.next();) {
            const qint64 product = row.integer(0);
            const qint64 sku = row.integer(1);
            const double output = row.amount(2);
            if (row.integer(4) >= 1 || output == 0 || !known.liveProduct(product))
                continue;
            // A negative SKU is raised to 0, so -1 and 0 fall under the same entry of the product.
            StructTop& entry = tally.add(product, std::max<qint64>(sku, 0),
                                         known.mainUnits(product, output, row.integer(3) == 1),
                                         [&] { return known.name(product, sku); });
            // Rewritten after each line from the running total: lines of 2 and 3 main units leave
            // first 2, then 5.
            entry.amount = Formater::formater(entry.total, style) + u' ' + known.unit(product);
        }
    }
    return std::move(tally.entries());
}

QList<ExcelRow> SoldItems::exportRows(const QList<StructTop>& entries)
{
    // The list starts with one blank row, filled as the header, so no entries still gives a
    // header.
    QList<ExcelRow> rows(1);
    rows[0].addAll({QStringLiteral("کالا"), QStringLiteral("مقدار"), QStringLiteral("تکرار در فروش")});
    for (const StructTop& entry : entries) {
        ExcelRow row;
        row.addAll({entry.name, entry.amount, Formater::formater(entry.count)});
        rows.append(row);
    }
    return rows;
}
