/*
 * Turns costed sales and stock rows into three reports: profit, stock at buy price and stock at
 * sell price. In totals mode an operation runs whatever the report key is and leaves sums on the
 * run; otherwise it returns unless the key is its own, and makes list or export rows. Profit lines
 * pass the selection filter, are costed by the engine, get sorted by product and then reach a row
 * maker. A totals pass of the profit leaves the stock's worth on the run, so running it before the
 * buy-price capital saves a second costing. Export headers are asked for last, after the data
 * rows.
 */
#include "data/report/BenefitHelper.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>
#include <vector>

#include "core/Common.h"
#include "core/ExactSum.h"
#include "core/Test.h"
#include "data/G.h"
#include "data/person/Person.h"
#include "data/product/InOut.h"
#include "data/product/LedgerQuery.h"
#include "data/product/Product.h"
#include "data/product/SKU.h"

namespace {

// Collects the first column of the query, so later tests are set look-ups and not a query for each
// line. A query without rows gives an empty set, which no identifier passes.
QSet<qint64> idsOf(const QString& sql)
{
    QSet<qint64> ids;
    for (LedgerQuery row(nullptr, sql); row.next();)
        ids.insert(row.integer(0));
    return ids;
}

template <class Value, class Read>
Value cached(QHash<qint64, Value>& cache, qint64 id, Read read)
{
    // A miss runs `read` once and stores its result, whatever it is. The value is returned by
    // copy, so a later insert that rehashes the table can't leave the caller with a dangling
    // reference.
    const auto found = cache.constFind(id);
    return found != cache.constEnd() ? *found : *cache.insert(id, read(id));
}

// Whether the engine's line is an output line with its day in the period, of a live item
// among the chosen persons, products and services.
std::function<bool(const Benefit::Row&)> chosenLine(const ReportRun& run)
{
    // The three sets are read here, before the engine starts, and the returned function holds them
    // by value. It holds `run` and its selection by reference, so it must not outlive the run.
    const QSet<qint64> products = idsOf(QStringLiteral("SELECT product_id FROM product WHERE remove = 0"));
    const QSet<qint64> skus = idsOf(QStringLiteral("SELECT sku_id FROM sku WHERE remove = 0"));
    const QSet<qint64> services = idsOf(QStringLiteral("SELECT service_id FROM service WHERE remove = 0"));
    const ReportSelection& choice = run.selection;
    // Lets an unrestricted report skip the person test altogether. One restricted list is enough
    // to bring that test back for each line.
    const bool all = choice.allPersons && choice.allProducts && choice.allServices;
    return [&run, &choice, all, products, skus, services](const Benefit::Row& line) {
        if (line.output == 0 || !run.period.totalsTake(line.day) || (!all && !choice.personPasses(line.person_id)))
            return false;
        // The key's text is made only when a selection has to be looked in.
        if (line.sku_id >= 1)
            return skus.contains(line.sku_id)
                && (choice.allProducts || choice.productPasses(Product::skuKey(line.sku_id)));
        // Reached only without a SKU. A line with SKU 12 and product 5 has already been decided by
        // SKU 12 alone.
        if (line.product_id >= 1)
            return products.contains(line.product_id)
                && (choice.allProducts || choice.productPasses(Product::productKey(line.product_id)));
        // The last case also drops a line that names no SKU, product or service.
        return line.service_id >= 1 && services.contains(line.service_id)
            && (choice.allServices || choice.selectedServices.contains(line.service_id));
    };
}

// What a row shows of an output line besides its item, and its profit.
struct Sold {
    qint64 in_out_id;
    double price;
    double output;
    double profit;
};

// Lines of one item (and unit) one after another, as the engine gives them: [start, end) of
// the sold lines.
struct Stretch {
    qint64 product_id;
    qint64 sku_id;
    qint64 service_id;
    bool is_sub;
    qsizetype start;
    qsizetype end;

    // The unit is part of the match: sales of one product by unit and by sub-unit make separate
    // stretches, so `is_sub` can be kept once per stretch.
    bool holds(const Benefit::Row& line) const
    {
        return line.product_id == product_id && line.sku_id == sku_id && line.service_id == service_id
            && line.is_sub == is_sub;
    }
};

} // namespace

// Lines grow by moving their memory, not each line.
Q_DECLARE_TYPEINFO(Sold, Q_PRIMITIVE_TYPE);

namespace {

// The same lines, ordered by product and then SKU, each item's in the order given. The
// engine gives an item's lines together: a line keeps only its figures, its item is its
// stretch's, and the stretches are sorted, not the lines. `onLine` gets the line as far as
// a row shows it.
void forEachSoldByProduct(ReportRun& run, const std::function<void(const Benefit::Row&, double)>& onLine)
{
    QList<Sold> lines;
    std::vector<Stretch> stretches;
    Benefit().forEachYearProfit(chosenLine(run), [&](const Benefit::Row& line, double profit) {
        // A change of item closes the open stretch at the current line count and opens the next
        // one there. Three lines of product 5 followed by two of product 7 give [0, 3) and [3, 5).
        if (stretches.empty() || !stretches.back().holds(line)) {
            if (!stretches.empty())
                stretches.back().end = lines.size();
            stretches.push_back({.product_id = line.product_id,
                                 .sku_id = line.sku_id,
                                 .service_id = line.service_id,
                                 .is_sub = line.is_sub,
                                 .start = lines.size(),
                                 .end = 0});
        }
        lines.append({.in_out_id = line.in_out_id, .price = line.price, .output = line.output, .profit = profit});
    });
    // With nothing sold there is no last stretch, and calling `back()` on the empty vector would
    // be undefined.
    if (stretches.empty())
        return;
    // No later item closes the last stretch, so its end is still 0 here and its lines would be
    // skipped without this.
    stretches.back().end = lines.size();
    // Export rows go to another list, so room is reserved just for the detail rows.
    if (!run.isExcel) {
        run.reserveRows(lines.size());
    }
    // Ties kept in the order given: the start is the last key.
    std::sort(stretches.begin(), stretches.end(), [](const Stretch& a, const Stretch& b) {
        // Service lines have a product identifier below 1 and so come before the products. Unit
        // and service are not compared; stretches differing only in these stay in the engine's
        // order through `start`.
        return std::tie(a.product_id, a.sku_id, a.start) < std::tie(b.product_id, b.sku_id, b.start);
    });
    for (const Stretch& stretch : stretches) {
        // Rebuilds a partial line: the item from the stretch, then three figures from each sold
        // line. Person, day and invoice are not carried over, so `onLine` must not rely on them.
        Benefit::Row line{.product_id = stretch.product_id,
                          .sku_id = stretch.sku_id,
                          .service_id = stretch.service_id,
                          .is_sub = stretch.is_sub};
        for (qsizetype at = stretch.start; at < stretch.end; ++at) {
            const Sold& sold = lines.at(at);
            line.in_out_id = sold.in_out_id;
            line.price = sold.price;
            line.output = sold.output;
            onLine(line, sold.profit);
        }
    }
}

// The removed flag and sell price of a product or SKU, and a product's factor.
struct Priced {
    bool removed = false;
    double sellPrice = 0;
    // Sub-unit quantities are divided by this to be counted in units; 0 means that they are left
    // out.
    double zarib = 0;
};

// The query must give four columns in this order: identifier, removed flag, sell price, factor. If
// an identifier comes twice, the later row replaces the earlier one.
QHash<qint64, Priced> priced(const QString& sql)
{
    QHash<qint64, Priced> all;
    for (LedgerQuery row(nullptr, sql); row.next();)
        all.insert(row.integer(0), {.removed = row.integer(1) == 1, .sellPrice = row.amount(2), .zarib = row.amount(3)});
    return all;
}

} // namespace

QString BenefitHelper::LineNames::name(const Benefit::Row& line)
{
    // The SKU is asked first because a SKU's line can carry its product's identifier too.
    if (line.sku_id >= 1)
        return items_.sku(line.sku_id);
    if (line.product_id < 1)
        return items_.service(line.service_id);
    return items_.product(line.product_id);
}

const QString* BenefitHelper::LineNames::unit(const Benefit::Row& line)
{
    // Services have a cache of their own, since a service and a product may share the same number.
    if (line.sku_id < 1 && line.product_id < 1)
        return cached(serviceUnits_, line.service_id,
                      [this](qint64 id) { return ReportText::lasting(items_.serviceUnit(id)); });
    // A SKU's line takes the product's main unit even when `is_sub` is set. The key is the
    // product's identifier, so SKUs of one product share one entry.
    const bool sub = line.sku_id < 1 && line.is_sub;
    return cached(sub ? subUnits_ : units_, line.product_id,
                  [this, sub](qint64 id) { return ReportText::lasting(items_.productUnit(id, sub)); });
}

void BenefitHelper::benefit(ReportRun& run)
{
    const bool totals = run.totalsMode();
    if (!totals && run.reportKey != QStringLiteral("Benefit"))
        return;
    if (!totals) {
        LineNames names;
        forEachSoldByProduct(run, [&run, &names](const Benefit::Row& line, double profit) {
            if (run.isExcel)
                getBenefitCusrorForExcel(run, line.in_out_id, profit, names);
            else
                getBenefitCusrorForListArray(run, line, profit, names);
        });
        // The identifier 0 asks for the header. It is asked for even when no line was sold, so an
        // empty export still has its column titles.
        if (run.isExcel)
            getBenefitCusrorForExcel(run, 0, 0, names);
        return;
    }
    // Totals hold no line: each is added as the engine costs it.
    const QHash<qint64, double> discounts = Benefit::invoiceDiscounts(nullptr);
    // Invoices whose discount is already in the sum. An invoice with three counted lines and a
    // discount of 10 must add 10, not 30.
    QSet<qint64> counted;
    ExactSum profit;
    ExactSum discount;
    // Starts from the total already on the run, because the result is assigned back below and not
    // added.
    profit.add(run.totals.benefitTotal);
    // One pass of the engine gives both the line profits and the stock's worth, which is kept for
    // the buy-price capital.
    run.fundInventories = Benefit().forEachYearProfitAndInventory(chosenLine(run), [&](const Benefit::Row& line,
                                                                                          double lineProfit) {
        profit.add(lineProfit);
        // One look-up: the set grows only at an invoice's first line.
        const qsizetype before = counted.size();
        counted.insert(line.buy_sell_id);
        if (counted.size() != before)
            discount.add(discounts.value(line.buy_sell_id));
    });
    run.totals.benefitTotal = profit.value();
    run.totals.discountTotal = discount.value();
}

void BenefitHelper::sarmayeBuy(ReportRun& run)
{
    const bool totals = run.totalsMode();
    if (!totals && run.reportKey != QStringLiteral("sarmayeBuy"))
        return;
    // Without a worth left by an earlier totals pass, as when a list is asked for, the engine is
    // run here.
    const QHash<QString, double> capitals =
        run.fundInventories ? *run.fundInventories : Benefit().getFundInventories();
    const ReportSelection& choice = run.selection;
    const QSet<qint64> advanced = choice.allProducts
        ? QSet<qint64>()
        : idsOf(QStringLiteral("SELECT product_id FROM product WHERE is_advanced_product = 1"));
    for (const QString& key : Product::product_and_sku()) {
        const bool sku = Product::isSkuKey(key);
        if (!choice.allProducts
            && (!choice.selectedProducts.contains(key) || (!sku && advanced.contains(Product::keyId(key)))))
            continue;
        // A key without an entry gives 0, which changes no total and is skipped below for rows.
        const double capital = capitals.value(key);
        if (totals) {
            run.totals.sarmayeBuyTotal += capital;
            continue;
        }
        // Only an exact 0 is left out; a negative capital still gets its row.
        if (capital == 0)
            continue;
        if (run.isExcel)
            getSarmayeCusrorForExcel(run, key, capital);
        else
            getSarmayeCusrorForListArray(run, key, capital);
    }
    if (!totals && run.isExcel)
        getSarmayeCusrorForExcel(run, QString(), 0);
}

void BenefitHelper::sarmayeSell(ReportRun& run)
{
    const bool totals = run.totalsMode();
    if (!totals && run.reportKey != QStringLiteral("sarmayeSell"))
        return;
    // Both tables are read whole before the loop, so a stock row costs two hash look-ups at most
    // and no query of its own.
    const QHash<qint64, Priced> products =
        priced(QStringLiteral("SELECT product_id, remove, sell_price, zarib FROM product"));
    const QHash<qint64, Priced> skus = priced(QStringLiteral("SELECT sku_id, remove, sell_price, 0 FROM sku"));
    ExactSum sum;
    sum.add(run.totals.sarmayeSellTotal);
    LedgerQuery stock(nullptr,
                      QStringLiteral("SELECT product_id, sku_id, input, output, sub_input, sub_output FROM inventory"));
    while (stock.next()) {
        const qint64 productId = stock.integer(0);
        const qint64 skuId = stock.integer(1);
        // A SKU's rows carry its product: either key chooses them.
        if (!run.selection.productPasses(Product::productKey(productId))
            && !(skuId > 0 && run.selection.productPasses(Product::skuKey(skuId))))
            continue;
        // What is left in main units: input less output.
        double quantity = Common::sum2(stock.amount(2), -stock.amount(3));
        QString key;
        double price = 0;
        if (skuId > 0) {
            // An identifier not in the table gives the defaults: not removed, price 0.
            const Priced sku = skus.value(skuId);
            if (sku.removed || quantity <= 0)
                continue;
            key = Product::skuKey(skuId);
            price = sku.sellPrice;
        } else if (productId > 0) {
            const Priced product = products.value(productId);
            if (product.removed)
                continue;
            // With input 10, output 7, sub-unit output 6 and factor 12, the quantity is 3 - 6 / 12
            // = 2.5. The test for 0 also keeps the division defined.
            if (product.zarib != 0)
                quantity = Common::sum2(quantity, Common::sum2(stock.amount(4), -stock.amount(5)) / product.zarib);
            // Tested after the sub-units are added: 0 units and 6 sub-units at factor 12 make 0.5,
            // which still counts.
            if (quantity <= 0)
                continue;
            key = Product::productKey(productId);
            price = product.sellPrice;
        } else {
            // A stock row naming neither a SKU nor a product has no price to take.
            continue;
        }
        const double capital = price * quantity;
        if (totals)
            sum.add(capital);
        else if (run.isExcel)
            getSarmayeCusrorForExcel(run, key, capital);
        else
            getSarmayeCusrorForListArray(run, key, capital);
    }
    if (totals)
        run.totals.sarmayeSellTotal = sum.value();
    else if (run.isExcel)
        getSarmayeCusrorForExcel(run, QString(), 0);
}

ReportDetailStruct& BenefitHelper::getBenefitCusrorForListArray(ReportRun& run, const Benefit::Row& line,
                                                                double profit, LineNames& names)
{
    // A list may make hundreds of thousands of these: a row keeps the figures, and its texts
    // are written when shown. The red label lasts like a literal.
    static const QString loss = Test::red(QStringLiteral("ضرر: "));
    // A profit of 0 is shown as a gain. A loss has its sign turned, so -250 reads as the loss
    // label with 250.
    run.rows.append({.id = line.in_out_id,
                     .name = names.name(line),
                     .line1 = ReportText::priceAndCount(line.price, line.output, names.unit(line)),
                     .line2 = profit >= 0 ? ReportText::money(u"سود: ", profit)
                                          : ReportText::money(reinterpret_cast<const char16_t*>(loss.utf16()), -profit),
                     .imagePrefix = InOut::preImageName,
                     .view = InOut::TABLE,
                     .icon = ReportDetailStruct::Icon::Money});
    // The reference points into the run's list and may dangle once another row is appended.
    return run.rows.last();
}

void BenefitHelper::getBenefitCusrorForExcel(ReportRun& run, qint64 inOutId, double profit, LineNames& names)
{
    ExcelRow row;
    // The titles and the data cells below are matched by position alone: a column added, removed
    // or moved in one must be changed in the other.
    if (inOutId == 0) {
        row.addAll({"شناسه خروج", "نام کالا", "مقدار", "واحد", "قیمت فروش", "سود", "خریدار", "زمان", "اطلاعات بیشتر"});
        run.putHeader(std::move(row));
        return;
    }
    // The sorted line carries too little for an export row, so the record is read again for the
    // buyer, time and further information.
    const InOut_i stored = InOut::getInstance(inOutId);
    // Built from the stored record so that names and units come through the same caches as in the
    // list.
    const Benefit::Row line{.in_out_id = inOutId,
                            .product_id = stored.PRODUCT_ID,
                            .sku_id = stored.SKU_ID,
                            .service_id = stored.SERVICE_ID,
                            .is_sub = stored.IS_SUB == 1};
    row.set(InOut::TABLE, inOutId);
    row.addAll({QString::number(stored.ID), names.name(line), run.number(stored.OUTPUT), *names.unit(line),
                run.number(stored.PRICE), run.number(profit), Person::getName(stored.PERSON_ID), stored.DATE_TIME,
                stored.INFO});
    run.excel.append(std::move(row));
}

void BenefitHelper::getSarmayeCusrorForListArray(ReportRun& run, const QString& key, double capital)
{
    const qint64 id = Product::keyId(key);
    // Stops before a name is looked up for a key that holds no identifier.
    if (id < 1)
        return;
    const bool sku = Product::isSkuKey(key);
    run.rows.append({.id = id,
                     .name = sku ? SKU::getInstance(id).NAME : Product::getInstance(id).NAME,
                     .line1 = QStringLiteral("سرمایه: ") + run.number(std::abs(capital)) + u' ' + run.currency,
                     .imagePrefix = sku ? SKU::preImageName : Product::preImageName,
                     .view = sku ? SKU::TABLE : Product::TABLE,
                     .icon = ReportDetailStruct::Icon::Money});
}

void BenefitHelper::getSarmayeCusrorForExcel(ReportRun& run, const QString& key, double capital)
{
    ExcelRow row;
    // The currency stands in the title, so the capital cells hold bare numbers.
    if (key.isEmpty()) {
        row.addAll({"شناسه", "نام کالا", "سرمایه " + run.currency});
        run.putHeader(std::move(row));
        return;
    }
    const qint64 id = Product::keyId(key);
    const bool sku = Product::isSkuKey(key);
    // The table is kept with the identifier because a product and a SKU may have the same number.
    row.set(sku ? SKU::TABLE : Product::TABLE, id);
    row.addAll({QString::number(id), sku ? SKU::getInstance(id).NAME : Product::getInstance(id).NAME,
                run.number(capital)});
    run.excel.append(std::move(row));
}
