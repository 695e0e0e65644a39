/*
 * Builds the product side of the reports: it counts and sums products, stock and stock lines, or
 * turns them into detail or export rows. Apart from the most-moved search, a report operation
 * leaves at once when a list run carries another report key, so one run can be passed through them
 * in turn. The operations read the raw lines or stock summaries, drop what the run's selection and
 * period refuse, then add to the run's totals or hand the item to a row maker. Sub-unit quantities
 * are divided by the product's factor before they are compared or summed with main units.
 */
#include "data/product/ProductHelper.h"

#include <QSet>

#include <algorithm>
#include <cmath>

#include "core/Common.h"
#include "core/ExactSum.h"
#include "core/MyDate.h"
#include "data/Formater.h"
#include "data/G.h"
#include "data/person/Person.h"
#include "data/product/InOut.h"
#include "data/product/Inventory.h"
#include "data/product/InvoiceCost.h"
#include "data/product/LedgerQuery.h"
#include "data/product/Product.h"
#include "data/product/ProductCategory.h"
#include "data/product/SKU.h"

namespace {

const QString kProductList = QStringLiteral("product_list");
const QString kInStock = QStringLiteral("goods_by_inventory");
const QString kNoStock = QStringLiteral("goods_by_no_inventory");
const QString kInput = QStringLiteral("input");
const QString kOutput = QStringLiteral("output");
const QString kExpireSoon = QStringLiteral("product_by_expire_soon");
const QString kLowInventory = QStringLiteral("product_by_low_inventory");

const QString kStockHeading = QStringLiteral("موجودی: ");

// The factor of every live product, read once a run; a product missing here is not live.
QHash<qint64, double> liveZaribs()
{
    // A lookup with value() gives 0 for a product that is not here, the same as for a live product
    // without a factor, so a caller that must tell the two apart has to ask contains().
    QHash<qint64, double> zaribs;
    LedgerQuery row(nullptr, QStringLiteral("SELECT product_id, zarib FROM product WHERE remove = 0"));
    while (row.next())
        zaribs.insert(row.integer(0), row.amount(1));
    return zaribs;
}

// The stock summaries of every product, by product.
QHash<qint64, inventory_i> summaries()
{
    // A product without a summary has no entry; callers read it with value() and go on with a
    // default record instead of skipping the product.
    QHash<qint64, inventory_i> byProduct;
    for (const inventory_i& summary : Inventory::getAllProductInventory())
        byProduct.insert(summary.PRODUCT_ID, summary);
    return byProduct;
}

// The header of the expiry and low-stock exports.
void putItemHeader(ReportRun& run)
{
    // These four headings name the cells that itemRow fills by position, so both must change
    // together.
    ExcelRow header;
    header.addAll({"نام کالا", "موجودی", "بارکد", "اطلاعات بیشتر"});
    run.putHeader(std::move(header));
}

// A four-cell row of the expiry and low-stock exports.
ExcelRow itemRow(const ReportRun& run, const QString& name, double stock, const QString& barCode, const QString& info)
{
    ExcelRow row;
    row.addAll({name, run.number(stock), barCode, info});
    return row;
}

QString stockText(const ReportRun& run, double stock, const QString& unit)
{
    return kStockHeading + run.number(stock) + u' ' + unit;
}

} // namespace

// Text is built from the split quantity, not from the raw pair: with a factor of 12, 1 main unit
// and 17 sub-units are 29 sub-units, shown as 2 units and 5 sub-units.
QString ProductHelper::getproductInventoryAsString(const QString& unit, const QString& subUnit, double main, double sub,
                                                   double zarib)
{
    // A zero factor gives no way to relate the two units, so it is handled before the split and
    // the sub-unit quantity is left out of the text.
    if (zarib == 0)
        return Formater::formater(main) + u' ' + unit;
    const inventory_i split = Product::calculateInventory(main, sub, zarib);
    const QString units = Formater::formater(split.INVENTORY) + u' ' + unit;
    const QString rest = Formater::formater(split.SUB_INVENTORY) + u' ' + subUnit;
    // A part that is zero is dropped from the text. When both are zero the last return still
    // writes a 0 with the main unit, so a quantity is never shown as a blank.
    if (split.INVENTORY != 0 && split.SUB_INVENTORY != 0)
        return units + QStringLiteral(" و ") + rest;
    if (split.INVENTORY != 0)
        return units;
    if (split.SUB_INVENTORY != 0)
        return rest;
    return QStringLiteral("0 ") + unit;
}

// The SKU test comes first because a SKU line also carries its product's identifier; tested the
// other way round, every such line would lose the name of its variant.
QString ProductHelper::LineNames::name(const StockLine& line)
{
    if (line.sku_id >= 1)
        return items_.product(line.product_id) + QStringLiteral(" - ") + items_.sku(line.sku_id);
    if (line.product_id >= 1)
        return items_.product(line.product_id);
    if (line.invoice_cost_id < 1)
        return {};
    // Looking for the entry itself, not for a non-empty text, means that an invoice cost whose
    // name is empty is also read just once.
    const auto found = costs_.constFind(line.invoice_cost_id);
    return found != costs_.constEnd() ? *found
                                      : *costs_.insert(line.invoice_cost_id, InvoiceCost::getName(line.invoice_cost_id));
}

QString ProductHelper::LineNames::unit(const StockLine& line)
{
    return items_.productUnit(line.product_id, line.is_sub);
}

// The numbers passed to the row readers are positions in the SELECT list, so a column put in the
// middle shifts all those after it. The date column is read three ways: as text to show, as a day
// to compare with a period and as a number to sort by.
void ProductHelper::readStockLines(const std::function<void(const StockLine&)>& take)
{
    LedgerQuery row(nullptr,
                    QStringLiteral("SELECT in_out_id, is_sub, input, output, from_store_id, date_time, sku_id, "
                                   "product_id, invoice_cost_id, price FROM in_out WHERE remove = 0")
                        + G::yearQuery(),
                    {G::year()});
    // The line handed over is a temporary that ends with the call, and the query is still open
    // while `take` runs. A callback that needs a line later must copy it.
    while (row.next())
        take({.in_out_id = row.integer(0),
              .is_sub = row.integer(1) == 1,
              .input = row.amount(2),
              .output = row.amount(3),
              .from_store_id = row.integer(4),
              .date_time = row.string(5),
              .day = row.dateOnly(5),
              .timeKey = row.longDate(5),
              .sku_id = row.integer(6),
              .product_id = row.integer(7),
              .invoice_cost_id = row.integer(8),
              .price = row.amount(9)});
}

void ProductHelper::numberOnProducts(ReportRun& run)
{
    // The period is applied here, by the query for added products, so the loop below checks the
    // selection alone.
    const QList<qint64> products = Report::addedIn(Product::TABLE, run.period);
    if (run.totalsMode()) {
        // This total is assigned, not added to, so a second call on the same run replaces the
        // count.
        run.totals.productCount = products.size();
        return;
    }
    if (run.reportKey != kProductList)
        return;
    for (const qint64 id : products) {
        if (!run.selection.productPasses(Product::productKey(id)))
            continue;
        if (run.isExcel)
            getProductForExcel(run, id);
        else
            addProductToListArray(run, id);
    }
    // The header can come last because putHeader places it in front of the rows already there. It
    // is written even when no product passed, which leaves an export with headings only.
    if (run.isExcel)
        getProductForExcel(run, 0);
}

void ProductHelper::getProductByInventory(ReportRun& run)
{
    if (!run.totalsMode() && run.reportKey != kInStock && run.reportKey != kNoStock)
        return;
    const QHash<qint64, inventory_i> stocks = summaries();
    const QHash<qint64, double> zaribs = liveZaribs();
    // The sum starts from the total already in the run, so assigning the result back after the
    // loop keeps what was there before.
    ExactSum total;
    total.add(run.totals.inventoryTotal);
    for (const qint64 id : Product::products()) {
        if (!run.selection.productPasses(Product::productKey(id)))
            continue;
        const inventory_i summary = stocks.value(id);
        const double zarib = zaribs.value(id);
        // Stock is expressed in main units: 3 units and 6 sub-units with a factor of 12 give 3 + 6
        // / 12 = 3.5. Without a positive factor the sub-units are left out, which also avoids a
        // division by zero.
        const double stock =
            zarib > 0 ? Common::sum({summary.INVENTORY, summary.SUB_INVENTORY / zarib}) : summary.INVENTORY;
        if (run.totalsMode()) {
            // A negative stock falls in the other branch: it counts as out of stock and does not
            // lower the inventory total.
            if (stock > 0) {
                ++run.totals.inStockCount;
                total.add(stock);
            } else {
                ++run.totals.noStockCount;
            }
            continue;
        }
        // Both sides are yes-or-no values, so one comparison serves both lists. For the no-stock
        // list the left side is false, and a stock of 4 makes the right side true, so the product
        // is skipped. This relies on the check at the top, which lets no third key through in list
        // mode.
        if ((run.reportKey == kInStock) != (stock > 0))
            continue;
        if (run.isExcel)
            getProductForExcel(run, id);
        else
            addProductToListArray(run, id);
    }
    if (run.totalsMode())
        run.totals.inventoryTotal = total.value();
    else if (run.isExcel)
        getProductForExcel(run, 0);
}

void ProductHelper::allPayForProduct(ReportRun& run)
{
    if (!run.totalsMode() && run.reportKey != kInput && run.reportKey != kOutput)
        return;
    const QHash<qint64, double> zaribs = liveZaribs();
    LineNames names;
    ReportTotals& totals = run.totals;
    readStockLines([&](const StockLine& line) {
        // A positive source store marks a transfer, and a line with neither product nor SKU
        // belongs to a service or an invoice cost. The last test also drops lines of removed
        // products, and it applies to SKU lines through their product.
        if (line.from_store_id > 0 || (line.product_id == 0 && line.sku_id == 0) || !zaribs.contains(line.product_id))
            return;
        // A SKU line is matched against the selection under its SKU key alone; its product's key
        // is not asked.
        const QString key =
            line.sku_id >= 1 ? Product::skuKey(line.sku_id) : Product::productKey(line.product_id);
        if (!run.selection.productPasses(key) || !run.period.totalsTake(line.day))
            return;
        if (run.totalsMode()) {
            const double zarib = zaribs.value(line.product_id);
            // The larger side is the filled one when a line holds only an input or only an output,
            // so the same conversion serves both directions.
            const double quantity = std::max(line.input, line.output);
            // Counts are kept in main units: a sub-unit output of 6 with a factor of 12 adds 0.5
            // to the count, while the amount below still multiplies the full 6 by the price.
            const double main = line.is_sub && zarib > 0 ? quantity / zarib : quantity;
            // The amount takes the line's own quantity and price: a sub-unit line's price is per sub-unit.
            if (line.input > 0) {
                totals.inputCount += main;
                totals.inputAmount += line.input * line.price;
            } else if (line.output > 0) {
                totals.outputCount += main;
                totals.outputAmount += line.output * line.price;
            }
            return;
        }
        // A line belongs to the list only when the side being reported is filled, so an output
        // line stays out of the input list.
        if ((run.reportKey == kInput ? line.input : line.output) == 0)
            return;
        if (run.isExcel)
            getInOutForExcel(run, line.in_out_id, names);
        else
            getInOutCusrorForListArray(run, line, names);
    });
    // The names cache is passed only because the row maker requires it; the header row does not
    // read it.
    if (!run.totalsMode() && run.isExcel)
        getInOutForExcel(run, 0, names);
}

// There is no check of mode or report key here: the result is written to the run's totals on every
// call, so call it for totals runs only.
void ProductHelper::mostProdctInOut(ReportRun& run)
{
    struct Moves {
        ExactSum input;
        ExactSum output;
        ExactSum subInput;
        ExactSum subOutput;
    };
    // One pass over the year's lines gives each product's sums over the days, transfers left out.
    const qint64 from = run.period.fromDate;
    const qint64 to = run.period.toDate;
    // Both ends at 0 stand for no period. Otherwise the two end days themselves are included.
    const bool everyDay = from == 0 && to == 0;
    QHash<qint64, Moves> moves;
    LedgerQuery line(nullptr,
                     QStringLiteral("SELECT product_id, date_time, input, output, is_sub, from_store_id FROM in_out "
                                    "WHERE remove = 0")
                         + G::yearQuery(),
                     {G::year()});
    while (line.next()) {
        if (line.integer(5) >= 1)
            continue;
        const qint64 day = line.dateOnly(1);
        if (!everyDay && (day < from || day > to))
            continue;
        // The first line of a product creates its empty sums. Main and sub-unit quantities stay
        // apart during this pass, so the factor is applied once to each finished sum and not to
        // every line.
        Moves& sums = moves[line.integer(0)];
        const bool sub = line.integer(4) == 1;
        (sub ? sums.subInput : sums.input).add(line.amount(2));
        (sub ? sums.subOutput : sums.output).add(line.amount(3));
    }
    const QHash<qint64, double> zaribs = liveZaribs();
    ReportTotals& totals = run.totals;
    // Walking the product list instead of the hash fixes the order in which equal quantities meet;
    // a QHash has no defined order, so ties could change between runs. A product outside that list
    // cannot win, even if it has lines.
    for (const qint64 id : Product::products()) {
        const auto found = moves.constFind(id);
        if (found == moves.constEnd())
            continue;
        const double zarib = zaribs.value(id);
        // With a factor of 12, an input of 2 units and 18 sub-units counts as 3.5. Sub-units of a
        // product without a positive factor add nothing.
        const double in = found->input.value() + (zarib > 0 ? found->subInput.value() / zarib : 0);
        const double out = found->output.value() + (zarib > 0 ? found->subOutput.value() / zarib : 0);
        // Strictly greater: of equal quantities the product read first keeps its place.
        if (in > totals.mostInput) {
            totals.mostInput = in;
            totals.mostInputProductId = id;
        }
        if (out > totals.mostOutput) {
            totals.mostOutput = out;
            totals.mostOutputProductId = id;
        }
    }
}

void ProductHelper::expireSoon(ReportRun& run)
{
    if (!run.totalsMode() && run.reportKey != kExpireSoon)
        return;
    // These limits also serve as the list of live products: a batch whose product has no entry is
    // passed over below. The SKU limits do the same for variants.
    QHash<qint64, double> productLimits;
    LedgerQuery product(nullptr, QStringLiteral("SELECT product_id, min_expire FROM product WHERE remove = 0"));
    while (product.next())
        productLimits.insert(product.integer(0), product.amount(1));
    QHash<qint64, double> skuLimits;
    LedgerQuery sku(nullptr, QStringLiteral("SELECT sku_id, min_expire FROM sku WHERE remove = 0"));
    while (sku.next())
        skuLimits.insert(sku.integer(0), sku.amount(1));
    // The last day that warns, by calendar and limit, worked out once.
    QHash<std::pair<bool, qint64>, qint64> deadlines;
    // Today is taken in the calendar of the batch's own expiry date, because the two dates are
    // compared as plain numbers and numbers from different calendars would not be in order. Many
    // batches share a calendar and limit, so the date arithmetic runs once for each pair.
    const auto deadline = [&deadlines](bool gregorian, qint64 limit) {
        const auto found = deadlines.constFind({gregorian, limit});
        if (found != deadlines.constEnd())
            return *found;
        const QString today = gregorian ? MyDate::currentDateGerogios() : MyDate::currentDate();
        return *deadlines.insert({gregorian, limit}, MyDate::convertDateToLongDate(MyDate::dateAddDay(today, limit)));
    };
    QSet<qint64> counted;
    LedgerQuery batch(nullptr,
                      QStringLiteral("SELECT in_out_id, input, expiry_date_type, expiry_date, is_finish, sku_id, "
                                     "product_id FROM in_out WHERE remove = 0")
                          + G::yearQuery(),
                      {G::year()});
    while (batch.next()) {
        const qint64 productId = batch.integer(6);
        const qint64 skuId = batch.integer(5);
        const QString expiry = batch.string(3);
        // What remains is incoming batches that are not marked finished, have an expiry date and
        // belong to a live product. The cheap checks come before any date is converted.
        if (batch.amount(1) == 0 || batch.integer(4) == 1 || productId == 0 || expiry.isEmpty()
            || !productLimits.contains(productId))
            continue;
        const bool ofSku = skuId >= 1;
        if (ofSku && !skuLimits.contains(skuId))
            continue;
        // A variant uses its own limit and does not fall back to the product's. The conversion
        // cuts a fraction, so 10.9 days count as 10.
        const auto limit = qint64(ofSku ? skuLimits.value(skuId) : productLimits.value(productId));
        // The deadline day itself still warns: with a limit of 10 days on 25 March the deadline is
        // 4 April, so a batch expiring that day is listed and one expiring on 5 April is not.
        // Batches already past their date are listed too.
        if (MyDate::convertDateToLongDate(expiry) > deadline(batch.integer(2) != 0, limit))
            continue;
        if (run.totalsMode()) {
            counted.insert(ofSku ? skuId : productId);
            continue;
        }
        // Here a variant's batch must pass under both keys, its product's and its own.
        if (!run.selection.productPasses(Product::productKey(productId))
            || (ofSku && !run.selection.productPasses(Product::skuKey(skuId))))
            continue;
        const Product_i item = Product::getInstance(productId);
        const double stock = Inventory::getProductInventorySlow(productId).INVENTORY;
        if (!run.isExcel) {
            // The row stands for the batch, not the product: it carries the stock line's
            // identifier, and a product with two batches near expiry appears twice.
            run.rows.append({.id = batch.integer(0),
                             .dateLong = MyDate::convertDateToLongDate(expiry),
                             .name = item.NAME + QStringLiteral(" (") + QStringLiteral("تاریخ انقضا: ") + expiry + u')',
                             .line1 = stockText(run, stock, item.UNIT),
                             .imagePrefix = InOut::preImageName,
                             .view = InOut::TABLE,
                             .icon = ReportDetailStruct::Icon::Cart});
        } else if (ofSku) {
            const SKU_i variant = SKU::getInstance(skuId);
            ExcelRow row = itemRow(run, variant.NAME, Inventory::getSkuInventory(skuId).INVENTORY, variant.BAR_CODE, variant.INFO);
            row.set(SKU::TABLE, skuId);
            run.excel.append(std::move(row));
        } else {
            run.excel.append(itemRow(run, item.NAME, stock, item.BAR_CODE, item.INFO));
        }
    }
    if (run.totalsMode()) {
        run.totals.expireSoonCount = counted.size();
        return;
    }
    // Negating the date turns the lowest-first sort into latest first: -20250310 comes before
    // -20250101. Export rows are not touched by this and keep the order of the query.
    stableSortRows(run.rows, [](const ReportDetailStruct& row) { return -row.dateLong; });
    if (run.isExcel)
        putItemHeader(run);
}

void ProductHelper::lowInventory(ReportRun& run)
{
    if (!run.totalsMode() && run.reportKey != kLowInventory)
        return;
    const QHash<qint64, inventory_i> stocks = summaries();
    // Products and SKUs share this test, so the rule is the same for both: a stock equal to the
    // minimum is already low. In totals mode the item is counted before the selection is looked
    // at. Both row forms arrive ready made, and the one the run needs is moved into it.
    const auto low = [&run](const QString& key, double stock, double minimum, ReportDetailStruct row, ExcelRow excel) {
        if (stock > minimum)
            return;
        if (run.totalsMode()) {
            ++run.totals.lowInventoryCount;
            return;
        }
        if (!run.selection.productPasses(key))
            return;
        if (run.isExcel)
            run.excel.append(std::move(excel));
        else
            run.rows.append(std::move(row));
    };
    QHash<qint64, QString> units;
    LedgerQuery product(nullptr, QStringLiteral("SELECT product_id, name, unit, bar_code, info, is_advanced_product, "
                                                "min_inventory, zarib FROM product WHERE remove = 0"));
    while (product.next()) {
        const qint64 id = product.integer(0);
        const QString name = product.string(1);
        const QString unit = product.string(2);
        // This must stay above the skip below: products with variants are skipped there, yet their
        // SKUs look up the unit here later.
        units.insert(id, unit);
        const double minimum = product.amount(6);
        // A product with variants is judged by its SKUs below.
        if (product.integer(5) == 1 || minimum == 0)
            continue;
        const inventory_i summary = stocks.value(id);
        const double zarib = product.amount(7);
        // With a factor of 12, 4 units and 18 sub-units make 5.5, which is not low for a minimum
        // of 5. A zero factor leaves the main quantity alone.
        const double stock = summary.INVENTORY + (zarib != 0 ? summary.SUB_INVENTORY / zarib : 0);
        low(Product::productKey(id), stock, minimum,
            {.id = id,
             .name = name,
             .line1 = stockText(run, stock, unit),
             .imagePrefix = Product::preImageName,
             .view = Product::TABLE,
             .icon = ReportDetailStruct::Icon::Cart,
             .value = stock},
            itemRow(run, name, stock, product.string(3), product.string(4)));
    }
    // A SKU without an entry reads as a stock of 0, so it is reported as low whenever it has a
    // positive minimum.
    const QHash<qint64, double> skuStocks = Inventory::getAllSkuInventory();
    LedgerQuery sku(nullptr,
                    QStringLiteral("SELECT sku_id, product_id, name, min_inventory, bar_code, info FROM sku WHERE remove = 0"));
    while (sku.next()) {
        const double minimum = sku.amount(3);
        if (minimum == 0)
            continue;
        const qint64 id = sku.integer(0);
        const qint64 productId = sku.integer(1);
        const double stock = skuStocks.value(id);
        // The units collected above cover live products only, so a live SKU of a removed product
        // needs a separate lookup.
        const QString unit = units.contains(productId) ? units.value(productId) : Product::getUnit(productId, QString());
        low(Product::skuKey(id), stock, minimum,
            {.id = id,
             .name = sku.string(2),
             .line1 = stockText(run, stock, unit),
             .imagePrefix = SKU::preImageName,
             .view = SKU::TABLE,
             .icon = ReportDetailStruct::Icon::Cart,
             .value = stock},
            itemRow(run, sku.string(2), stock, sku.string(4), sku.string(5)));
    }
    if (run.totalsMode())
        return;
    // The sort uses the numeric stock kept in the row, since the shown text would not order by
    // quantity.
    stableSortRows(run.rows, [](const ReportDetailStruct& row) { return row.value; });
    if (run.isExcel)
        putItemHeader(run);
}

// The returned reference points into the run's row list; the next append may move the rows, so use
// it before adding another.
ReportDetailStruct& ProductHelper::addProductToListArray(ReportRun& run, qint64 productId)
{
    const Product_i product = Product::getInstance(productId);
    const inventory_i summary = Inventory::getProductInventorySlow(productId);
    const QString group = ProductCategory::getGroupLongName(productId);
    const QString stock = kStockHeading
        + getproductInventoryAsString(product.UNIT, product.UNIT_SUB, summary.INVENTORY, summary.SUB_INVENTORY,
                                      product.ZARIB);
    run.rows.append({.id = productId,
                     .name = product.NAME,
                     .line1 = group.isEmpty() ? stock : group + u'\n' + stock,
                     .imagePrefix = Product::preImageName,
                     .view = Product::TABLE,
                     .icon = ReportDetailStruct::Icon::Cart});
    return run.rows.last();
}

void ProductHelper::getProductForExcel(ReportRun& run, qint64 productId)
{
    ExcelRow row;
    if (productId == 0) {
        row.addAll({"نام کالا", "کد کالا", "گروه کالا", "ورود کالا", "خروج کالا", "موجودی", "واحد شمارش"});
        row.addAll(run.withCurrency({"قیمت خرید", "قیمت فروش", "قیمت فروش دوم"}));
        row.addAll({"بارکد", "اطلاعات بیشتر"});
        run.putHeader(std::move(row));
        return;
    }
    const Product_i product = Product::getInstance(productId);
    const inventory_i summary = Inventory::getProductInventorySlow(productId);
    // Input, output and stock each pair a main and a sub-unit quantity, and all three are written
    // with the same units and factor.
    const auto quantity = [&product](double main, double sub) {
        return getproductInventoryAsString(product.UNIT, product.UNIT_SUB, main, sub, product.ZARIB);
    };
    row.set(Product::TABLE, productId);
    // Cells are placed by position: these seven, the three prices and the last two must keep the
    // order of the header above.
    row.addAll({product.NAME, product.PRODUCT_CODE, ProductCategory::getGroupLongName(productId),
                quantity(summary.INPUT, summary.SUB_INPUT), quantity(summary.OUTPUT, summary.SUB_OUTPUT),
                quantity(summary.INVENTORY, summary.SUB_INVENTORY), product.UNIT});
    for (const double price : {product.BUY_PRICE, product.SELL_PRICE, product.SELL_PRICE2})
        row.add(run.number(price));
    row.addAll({product.BAR_CODE, product.INFO});
    run.excel.append(std::move(row));
}

ReportDetailStruct& ProductHelper::getInOutCusrorForListArray(ReportRun& run, const StockLine& line, LineNames& names)
{
    // The quantity is written in the line's own unit, without conversion, so that it agrees with
    // the unit name beside it and the price below.
    run.rows.append({.id = line.in_out_id,
                     .dateLong = line.timeKey,
                     .name = names.name(line) + QStringLiteral(" - ") + QStringLiteral("تعداد: ")
                         + run.number(std::max(line.input, line.output)) + u' ' + names.unit(line),
                     .line1 = ReportText::money(u"قیمت: ", line.price),
                     .line2 = {u"زمان: ", line.date_time},
                     .imagePrefix = InOut::preImageName,
                     .view = InOut::TABLE,
                     .icon = line.input > 0 ? ReportDetailStruct::Icon::Input : ReportDetailStruct::Icon::Output});
    return run.rows.last();
}

void ProductHelper::getInOutForExcel(ReportRun& run, qint64 inOutId, LineNames& names)
{
    ExcelRow row;
    if (inOutId == 0) {
        row.addAll({"شناسه", "نام", run.withCurrency(QStringLiteral("قیمت")), "تعداد", "واحد", "زمان", "شخص",
                    "اطلاعات بیشتر", "شرح فاکتور", "تاریخ انقضا"});
        run.putHeader(std::move(row));
        return;
    }
    // The line is read again by its identifier because the export also shows the person, the notes
    // and the expiry date, which a StockLine does not hold.
    const InOut_i stored = InOut::getInstance(inOutId);
    // Only the fields that the name and unit lookups read are filled; the others keep their
    // defaults and must not be relied on here.
    const StockLine line{.in_out_id = inOutId,
                         .is_sub = stored.IS_SUB == 1,
                         .sku_id = stored.SKU_ID,
                         .product_id = stored.PRODUCT_ID,
                         .invoice_cost_id = stored.INVOICE_COST_ID};
    row.set(InOut::TABLE, inOutId);
    row.addAll({QString::number(inOutId), names.name(line), run.number(stored.PRICE),
                run.number(std::max(stored.INPUT, stored.OUTPUT)), names.unit(line), stored.DATE_TIME,
                Person::getName(stored.PERSON_ID), stored.INFO, stored.INVOICE_INFO, stored.EXPIRY_DATE});
    run.excel.append(std::move(row));
}
