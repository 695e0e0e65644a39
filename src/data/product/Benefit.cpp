#include "data/product/Benefit.h"

#include <QThread>
#include <QtConcurrent/QtConcurrent>

#include <algorithm>
#include <utility>
#include <vector>

#include "data/G.h"
#include "core/login/Login.h"
#include "data/DB.h"
#include "data/MemorySnapshot.h"
#include "data/Tables.h"
#include "data/invoice/Buy_Sell.h"
#include "data/product/Product.h"
#include "data/product/InOut.h"
#include "data/product/LedgerQuery.h"
#include "core/Common.h"

namespace {

ExactDecimal exact(double value)
{
    return ExactDecimal::fromDouble(value);
}

ExactDecimal negated(const ExactDecimal& value)
{
    static const ExactDecimal minusOne = exact(-1);
    return value * minusOne;
}

const QString& rowColumns()
{
    static const QString columns = QStringList{InOut::ID, InOut::PRODUCT_ID, InOut::SKU_ID, InOut::SERVICE_ID,
                                               InOut::FROM_STORE_ID, InOut::BACK_BUY_SELL_ID,
                                               InOut::PRODUCTION_INOUT_ID, InOut::NO_BENEFIT, InOut::IS_SUB,
                                               InOut::INPUT, InOut::OUTPUT, InOut::PRICE, InOut::SERVICE_FIX_PRICE,
                                               Tables::DATE_TIME, InOut::PERSON_ID, InOut::BUY_SELL_ID}
                                       .join(QStringLiteral(", "));
    return columns;
}

Benefit::Row rowOf(const LedgerQuery& q)
{
    return {
        .in_out_id = q.integer(0),
        .product_id = q.integer(1),
        .sku_id = q.integer(2),
        .service_id = q.integer(3),
        .from_store_id = q.integer(4),
        .back_buy_sell_id = q.integer(5),
        .production_inout_id = q.integer(6),
        .no_benefit = q.integer(7) == 1,
        .is_sub = q.integer(8) == 1,
        .input = q.amount(9),
        .output = q.amount(10),
        .price = q.amount(11),
        .service_fix_price = q.amount(12),
        .date = q.longDate(13),
        .day = q.dateOnly(13),
        .person_id = q.integer(14),
        .buy_sell_id = q.integer(15),
    };
}

// The key of the ledger a product or SKU row is costed from.
QString itemKey(qint64 product_id, qint64 sku_id)
{
    return sku_id >= 1 ? Product::skuKey(sku_id) : Product::productKey(product_id);
}

QList<double> asList(const QList<ExactDecimal>& values)
{
    QList<double> out;
    out.reserve(values.size());
    for (const ExactDecimal& v : values)
        out << v.toDouble();
    return out;
}

// Runs `compute` on a worker thread over the in-memory copy of the account's database,
// through a connection of its own; the copy is made again only when the data changed.
// A caller that waits on the future may run the task itself: its own connection is not
// touched either way.
template <typename Compute>
QFuture<double> onWorker(Compute compute)
{
    const QString userName = Login::getLoginUserName();
    return QtConcurrent::run([userName, compute]() mutable {
        const DB::Handle snapshot = MemorySnapshot::open(userName);
        return snapshot ? compute(BenefitOptions{.conn = snapshot.get()}) : 0.0;
    });
}

} // namespace

Benefit::Benefit(const BenefitOptions& options)
    : options_(options)
{
}

sqlite3* Benefit::conn() const
{
    return options_.conn;
}

int Benefit::year() const
{
    return G::year();
}

void Benefit::forEachRow(const QString& where, std::initializer_list<qint64> params,
                         const std::function<void(const Row&)>& onRow) const
{
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4")
                            .arg(rowColumns(), InOut::TABLE, where, Tables::LOCAL_ID);
    for (LedgerQuery q(conn(), sql, params); q.next();)
        onRow(rowOf(q));
}

QList<Benefit::Row> Benefit::readRows(const QString& where, std::initializer_list<qint64> params) const
{
    QList<Row> rows;
    forEachRow(where, params, [&rows](const Row& row) { rows << row; });
    return rows;
}

std::optional<Benefit::Row> Benefit::readRow(qint64 in_out_id) const
{
    const QList<Row> rows = readRows(InOut::ID + QStringLiteral(" = ?"), {in_out_id});
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

double Benefit::zarib(qint64 product_id)
{
    const auto found = zaribs_.constFind(product_id);
    if (found != zaribs_.constEnd())
        return *found;
    const QString sql =
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(Product::ZARIB, Product::TABLE, Product::ID);
    LedgerQuery q(conn(), sql, {product_id});
    const double z = q.next() ? q.amount(0) : 0;
    zaribs_.insert(product_id, z);
    return z;
}

double Benefit::returnedInput(const Row& row)
{
    if (!returned_) {
        returned_.emplace();
        // "+" keeps the planner off the index on remove: the few returns are found by their own.
        const QString sql = QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 WHERE +%6 = 0 AND %1 > 0")
                                .arg(InOut::BACK_ATTACH_ID, InOut::PRODUCT_ID, InOut::SKU_ID, InOut::INPUT,
                                     InOut::TABLE, Tables::REMOVE);
        for (LedgerQuery q(conn(), sql); q.next();)
            (*returned_)[q.integer(0)] << Returned{.product_id = q.integer(1), .sku_id = q.integer(2),
                                                   .input = q.amount(3)};
    }
    const auto found = returned_->constFind(row.in_out_id);
    if (found == returned_->constEnd())
        return 0;
    ExactDecimal sum;
    for (const Returned& r : *found) {
        const bool sameItem = row.sku_id >= 1 ? r.sku_id == row.sku_id : r.product_id == row.product_id;
        if (sameItem)
            sum += exact(r.input);
    }
    return sum.toDouble();
}

ExactDecimal Benefit::ingredientCost(qint64 header_id) const
{
    if (ingredients_)
        return ingredients_->value(header_id);
    const QString sql = QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = 0 AND %5 = ?")
                            .arg(InOut::OUTPUT, InOut::PRICE, InOut::TABLE, Tables::REMOVE, InOut::PRODUCTION_INOUT_ID);
    ExactDecimal cost;
    for (LedgerQuery q(conn(), sql, {header_id}); q.next();)
        cost += exact(q.amount(0)) * exact(q.amount(1));
    return cost;
}

void Benefit::useLedger(const QString& key, qint64 product_id, qint64 sku_id)
{
    if (ledger_.key == key)
        return;
    const QString column = sku_id >= 1 ? InOut::SKU_ID : InOut::PRODUCT_ID;
    QList<BenefitStruct> entries;
    forEachRow(QStringLiteral("%1 = ? AND %2 = 0").arg(column, Tables::REMOVE) + G::yearQuery(),
               {sku_id >= 1 ? sku_id : product_id, year()}, [this, &entries](const Row& row) {
                   if (const std::optional<BenefitStruct> entry = entryOf(row))
                       entries << *entry;
               });
    buildLedger(key, std::move(entries));
}

std::optional<BenefitStruct> Benefit::entryOf(const Row& row)
{
    // A transfer moves stock between stores; it neither brings nor takes any.
    if (row.from_store_id >= 1)
        return std::nullopt;
    BenefitStruct entry{.in_out_id = row.in_out_id, .date = row.date, .price = row.price,
                        .input = row.input, .output = row.output, .is_sub = row.is_sub};
    const double z = row.is_sub ? zarib(row.product_id) : 0;
    if (z > 0) {
        entry.input = Common::devide(entry.input, z);
        entry.output = Common::devide(entry.output, z);
        entry.price = Common::multiply(entry.price, z);
    }
    return entry;
}

void Benefit::buildLedger(const QString& key, QList<BenefitStruct> entries)
{
    Ledger ledger{.key = key, .entries = std::move(entries)};
    const auto byDate = [](const BenefitStruct& a, const BenefitStruct& b) { return a.date < b.date; };
    // Most ledgers are read in date order already.
    if (!std::is_sorted(ledger.entries.cbegin(), ledger.entries.cend(), byDate))
        std::stable_sort(ledger.entries.begin(), ledger.entries.end(), byDate);

    const qsizetype n = ledger.entries.size();
    QList<ExactDecimal> inputs;
    inputs.reserve(n + 1);
    ledger.outputBefore.reserve(n + 1);
    ledger.costBefore.reserve(n + 1);
    ledger.indexOf.reserve(n);
    ExactDecimal in, out, cost;
    for (qsizetype i = 0; i < n; ++i) {
        const BenefitStruct& e = ledger.entries.at(i);
        ledger.indexOf.insert(e.in_out_id, i);
        inputs << in;
        ledger.outputBefore << out;
        ledger.costBefore << cost;
        if (e.input != 0) {
            const ExactDecimal input = exact(e.input);
            in += input;
            cost += input * exact(e.price);
        }
        if (e.output != 0)
            out += exact(e.output);
    }
    inputs << in;
    ledger.outputBefore << out;
    ledger.costBefore << cost;
    ledger.inputBefore = asList(inputs);
    ledger_ = std::move(ledger);
}

ExactDecimal Benefit::costOfFirst(double units) const
{
    const QList<double>& before = ledger_.inputBefore;
    if (units <= 0)
        return {};
    if (units >= before.last())
        return ledger_.costBefore.last();
    // The first entry whose inputs reach `units`: its price costs the part inside it.
    const qsizetype k = std::lower_bound(before.begin() + 1, before.end(), units) - (before.begin() + 1);
    const ExactDecimal inside = exact(units) + exact(-before.at(k));
    return ledger_.costBefore.at(k) + inside * exact(ledger_.entries.at(k).price);
}

double Benefit::rowBenefit(const Row& row)
{
    if (row.back_buy_sell_id >= 1 || row.no_benefit || row.output == 0 || (row.product_id < 1 && row.service_id < 1))
        return 0;
    if (row.service_id >= 1)
        return (exact(row.price) * exact(row.output) + negated(exact(row.output) * exact(row.service_fix_price)))
            .toDouble();
    if (row.from_store_id > 0)
        return 0;

    double q = row.output;
    const double returned = returnedInput(row);
    if (returned > 0) {
        if (row.output <= returned)
            return 0;
        q = Common::sum2(row.output, -returned);
    }
    double p = row.price;
    const double z = row.is_sub ? zarib(row.product_id) : 0;
    if (z > 0) {
        q = Common::devide(q, z);
        p = Common::multiply(p, z);
    }
    const ExactDecimal revenue = exact(p) * exact(q);

    if (row.production_inout_id == InOut::PRODUCTION_HEADER)
        return (revenue + negated(ingredientCost(row.in_out_id))).toDouble();

    useLedger(itemKey(row.product_id, row.sku_id), row.product_id, row.sku_id);
    const double h = getUntilOutputStart(row.in_out_id);
    const double end = Common::sum2(h, q);
    return (revenue + costOfFirst(h) + negated(costOfFirst(end))).toDouble();
}

double Benefit::getOutputBenefit(qint64 in_out_id)
{
    const std::optional<Row> row = readRow(in_out_id);
    return row ? rowBenefit(*row) : 0;
}

double Benefit::getUntilOutputStart(qint64 in_out_id)
{
    const qsizetype i = ledger_.indexOf.value(in_out_id, ledger_.entries.size());
    return ledger_.outputBefore.isEmpty() ? 0 : ledger_.outputBefore.at(i).toDouble();
}

double Benefit::getProductFundInventory(const QString& key)
{
    const bool isSku = Product::isSkuKey(key);
    const qint64 id = Product::keyId(key);
    if (id == 0 || (!isSku && !key.contains(QStringLiteral("product"))))
        return 0;
    useLedger(isSku ? Product::skuKey(id) : Product::productKey(id), isSku ? 0 : id, isSku ? id : 0);
    return remainingValue().toDouble();
}

ExactDecimal Benefit::remainingValue() const
{
    // What the outputs have not consumed yet, at the price each lot came in at.
    const double consumed = ledger_.outputBefore.last().toDouble();
    return ledger_.costBefore.last() + negated(costOfFirst(consumed));
}

QHash<QString, double> Benefit::getFundInventories()
{
    return forEachYearProfitAndInventory([](const Row&) { return false; }, [](const Row&, double) {});
}

namespace {

// The percentage of the line sum, held to 0–100, so 100 % (or a wrong figure above it)
// takes the whole line sum instead of dividing by zero.
double percentOff(const ExactDecimal& lines, double offPercent)
{
    const double percent = std::min(offPercent, 100.0);
    return Common::devide((lines * exact(percent)).toDouble(), 100);
}

} // namespace

double Benefit::invoiceDiscount(qint64 buy_sell_id, double offPercent, double off, sqlite3* conn)
{
    if (offPercent <= 0)
        return off;
    const QString sql = QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %5 = 0 AND %6 = ?")
                            .arg(InOut::INPUT, InOut::OUTPUT, InOut::PRICE, InOut::TABLE, Tables::REMOVE,
                                 InOut::BUY_SELL_ID);
    ExactDecimal lines;
    for (LedgerQuery q(conn, sql, {buy_sell_id}); q.next();)
        lines += exact(std::max(q.amount(0), q.amount(1))) * exact(q.amount(2));
    return percentOff(lines, offPercent);
}

QHash<qint64, double> Benefit::invoiceDiscounts(sqlite3* conn)
{
    QHash<qint64, double> discounts;
    QHash<qint64, double> percents;
    const QString invoicesSql = QStringLiteral("SELECT %1, %2, %3 FROM %4")
                                    .arg(Buy_Sell::ID, Buy_Sell::OFF_PERCENT, Buy_Sell::OFF, Buy_Sell::TABLE);
    for (LedgerQuery q(conn, invoicesSql); q.next();) {
        const qint64 id = q.integer(0);
        if (discounts.contains(id) || percents.contains(id))
            continue;
        if (q.amount(1) > 0)
            percents.insert(id, q.amount(1));
        else
            discounts.insert(id, q.amount(2));
    }
    // Only a percentage needs the line sums.
    if (percents.isEmpty())
        return discounts;
    QHash<qint64, ExactDecimal> lines;
    const QString linesSql = QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 WHERE %6 = 0 AND %1 != 0")
                                 .arg(InOut::BUY_SELL_ID, InOut::INPUT, InOut::OUTPUT, InOut::PRICE, InOut::TABLE,
                                      Tables::REMOVE);
    for (LedgerQuery q(conn, linesSql); q.next();)
        if (percents.contains(q.integer(0)))
            lines[q.integer(0)] += exact(std::max(q.amount(1), q.amount(2))) * exact(q.amount(3));
    for (auto it = percents.constBegin(); it != percents.constEnd(); ++it)
        discounts.insert(it.key(), percentOff(lines.value(it.key()), it.value()));
    return discounts;
}

double Benefit::sumOfRows(QList<qint64> in_out_ids)
{
    QList<Row> rows;
    rows.reserve(in_out_ids.size());
    for (const qint64 id : in_out_ids)
        if (const std::optional<Row> row = readRow(id))
            rows << *row;
    // Rows of one item together, so each ledger is built once.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return std::pair(a.product_id, a.sku_id) < std::pair(b.product_id, b.sku_id);
    });
    ExactDecimal sum;
    for (const Row& row : rows)
        sum += exact(rowBenefit(row));
    return sum.toDouble();
}

double Benefit::getPersonBenefit(qint64 person_id)
{
    const QString invoicesSql = QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %5 = 0 AND %6 = ?")
                                    .arg(Buy_Sell::ID, Buy_Sell::OFF_PERCENT, Buy_Sell::OFF, Buy_Sell::TABLE,
                                         Tables::REMOVE, Buy_Sell::BUYER_ID) +
                                G::yearQuery() + QStringLiteral(" ORDER BY ") + Tables::LOCAL_ID;
    const QString linesSql = QStringLiteral("SELECT l.%1 FROM %2 l LEFT JOIN %3 p ON p.%4 = l.%5 "
                                            "WHERE l.%6 = 0 AND l.%7 = ? AND l.%8 = ? "
                                            "AND (l.%5 < 1 OR p.%6 = 0) ORDER BY l.%5")
                                 .arg(InOut::ID, InOut::TABLE, Product::TABLE, Product::ID, InOut::PRODUCT_ID,
                                      Tables::REMOVE, InOut::BUY_SELL_ID, Tables::YEAR);
    ExactDecimal discounts;
    QList<qint64> rows;
    for (LedgerQuery invoice(conn(), invoicesSql, {person_id, year()}); invoice.next();) {
        const qint64 id = invoice.integer(0);
        discounts += exact(invoiceDiscount(id, invoice.amount(1), invoice.amount(2), conn()));
        for (LedgerQuery line(conn(), linesSql, {id, year()}); line.next();)
            rows << line.integer(0);
    }
    return (exact(sumOfRows(rows)) + negated(discounts)).toDouble();
}

QFuture<double> Benefit::getPersonBenefitByThread(qint64 person_id) const
{
    // The worker reads its own copy; the caller's connection never leaves its thread.
    return onWorker([engine = *this, person_id](const BenefitOptions& options) mutable {
        engine.options_ = options;
        return engine.getPersonBenefit(person_id);
    });
}

QFuture<double> Benefit::getOutputBenefitByThread(qint64 in_out_id)
{
    return onWorker([in_out_id](const BenefitOptions& options) { return Benefit(options).getOutputBenefit(in_out_id); });
}

double Benefit::getPersonBuyBenefit(qint64 buy_sell_id, const BenefitOptions& options)
{
    Benefit engine(options);
    const QString linesSql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = 0 AND %4 = ?")
                                 .arg(InOut::ID, InOut::TABLE, Tables::REMOVE, InOut::BUY_SELL_ID) +
                             G::yearQuery();
    QList<qint64> rows;
    for (LedgerQuery line(options.conn, linesSql, {buy_sell_id, engine.year()}); line.next();)
        rows << line.integer(0);
    LedgerQuery invoice(options.conn,
                        QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ?")
                            .arg(Buy_Sell::OFF_PERCENT, Buy_Sell::OFF, Buy_Sell::TABLE, Buy_Sell::ID),
                        {buy_sell_id});
    const double discount =
        invoice.next() ? invoiceDiscount(buy_sell_id, invoice.amount(0), invoice.amount(1), options.conn) : 0;
    return Common::sum2(engine.sumOfRows(rows), -discount);
}

QFuture<double> Benefit::getPersonBuyBenefitByThread(const QList<qint64>& buy_sell_ids)
{
    return onWorker([buy_sell_ids](const BenefitOptions& options) {
        ExactDecimal sum;
        for (const qint64 id : buy_sell_ids)
            sum += exact(getPersonBuyBenefit(id, options));
        return sum.toDouble();
    });
}

double Benefit::getProductBenefit(qint64 id, const QString& kind, const BenefitOptions& options)
{
    Benefit engine(options);
    const QString column = kind == u"sku" ? InOut::SKU_ID : InOut::PRODUCT_ID;
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = 0 AND %4 = ?")
                            .arg(InOut::ID, InOut::TABLE, Tables::REMOVE, column) +
                        G::yearQuery();
    QList<qint64> rows;
    for (LedgerQuery line(options.conn, sql, {id, engine.year()}); line.next();)
        rows << line.integer(0);
    return engine.sumOfRows(rows);
}

QFuture<double> Benefit::getProductBenefitByThread(qint64 id, const QString& kind)
{
    return onWorker([id, kind](const BenefitOptions& options) { return getProductBenefit(id, kind, options); });
}

void Benefit::forEachYearRow(const std::function<void(const Row&)>& onRow)
{
    ingredients_.emplace();
    // As for returns, the few ingredient rows are found by their own index.
    const QString ingredientsSql = QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE +%5 = 0 AND %1 > 0")
                                       .arg(InOut::PRODUCTION_INOUT_ID, InOut::OUTPUT, InOut::PRICE, InOut::TABLE,
                                            Tables::REMOVE);
    for (LedgerQuery q(conn(), ingredientsSql); q.next();)
        (*ingredients_)[q.integer(0)] += exact(q.amount(1)) * exact(q.amount(2));
    const QString zaribsSql = QStringLiteral("SELECT %1, %2 FROM %3").arg(Product::ID, Product::ZARIB, Product::TABLE);
    for (LedgerQuery q(conn(), zaribsSql); q.next();)
        zaribs_.insert(q.integer(0), q.amount(1));
    forEachRow(Tables::REMOVE + QStringLiteral(" = 0") + G::yearQuery(), {year()}, onRow);
}

double Benefit::getYearBenefit()
{
    ExactDecimal sum;
    // A row that takes nothing out has no profit.
    forEachYearProfit([](const Row& row) { return row.output != 0; },
                      [&sum](const Row&, double profit) { sum += exact(profit); });
    return sum.toDouble();
}

namespace {

// The places of values grouped by their item (0 … items − 1), each item's in the order given.
QList<qsizetype> byItem(const std::vector<qsizetype>& itemOf, qsizetype items, QList<qsizetype>& start)
{
    start.fill(0, items + 1);
    for (const qsizetype item : itemOf)
        ++start[item + 1];
    for (qsizetype i = 0; i < items; ++i)
        start[i + 1] += start[i];
    QList<qsizetype> order(qsizetype(itemOf.size()));
    QList<qsizetype> place = start;
    for (size_t i = 0; i < itemOf.size(); ++i)
        order[place[itemOf[i]]++] = qsizetype(i);
    return order;
}

// The rows of in_out, other years' and removed ones too: more than the year has.
size_t tableRows(sqlite3* conn)
{
    LedgerQuery count(conn, QStringLiteral("SELECT count(*) FROM ") + InOut::TABLE);
    return count.next() ? size_t(std::max<qint64>(count.integer(0), 0)) : 0;
}

} // namespace

void Benefit::forEachYearItem(const std::function<bool(const Row&)>& chosen,
                              const std::function<void(const Row&)>& onLoose, const std::function<void(Item&)>& onItem)
{
    // Entries and chosen rows are kept in one flat array each with their item's number and
    // taken item by item through a counting sort, so that no list grows per item.
    QStringList keys;
    QHash<qint64, qsizetype> products;
    QHash<qint64, qsizetype> skus;
    std::vector<BenefitStruct> entries;
    std::vector<qsizetype> entryItem;
    std::vector<Row> sold;
    std::vector<qsizetype> soldItem;
    // At most every row of the table: the arrays never move while the year is read, and
    // what is reserved beyond the year is never touched.
    const size_t rows = tableRows(conn());
    // A SKU's entry goes in its product's ledger too.
    entries.reserve(rows * 2);
    entryItem.reserve(rows * 2);
    const auto itemOf = [&keys](QHash<qint64, qsizetype>& index, qint64 id, QString (*key)(qint64)) {
        auto found = index.constFind(id);
        if (found == index.constEnd()) {
            found = index.insert(id, keys.size());
            keys << key(id);
        }
        return *found;
    };
    forEachYearRow([&](const Row& row) {
        if (row.product_id < 1) {
            onLoose(row);
            return;
        }
        const qsizetype product = itemOf(products, row.product_id, &Product::productKey);
        const qsizetype sku = row.sku_id >= 1 ? itemOf(skus, row.sku_id, &Product::skuKey) : -1;
        if (const std::optional<BenefitStruct> entry = entryOf(row)) {
            entries.push_back(*entry);
            entryItem.push_back(product);
            if (sku >= 0) {
                entries.push_back(*entry);
                entryItem.push_back(sku);
            }
        }
        if (chosen(row)) {
            if (sold.empty()) {
                sold.reserve(rows);
                soldItem.reserve(rows);
            }
            sold.push_back(row);
            soldItem.push_back(sku >= 0 ? sku : product);
        }
    });
    QList<qsizetype> entryStart;
    QList<qsizetype> soldStart;
    const QList<qsizetype> entryOrder = byItem(entryItem, keys.size(), entryStart);
    const QList<qsizetype> soldOrder = byItem(soldItem, keys.size(), soldStart);
    for (qsizetype i = 0; i < keys.size(); ++i) {
        Item item{.key = keys.at(i)};
        item.entries.reserve(entryStart.at(i + 1) - entryStart.at(i));
        for (qsizetype k = entryStart.at(i); k < entryStart.at(i + 1); ++k)
            item.entries << entries[size_t(entryOrder.at(k))];
        item.sold.reserve(soldStart.at(i + 1) - soldStart.at(i));
        for (qsizetype k = soldStart.at(i); k < soldStart.at(i + 1); ++k)
            item.sold << &sold[size_t(soldOrder.at(k))];
        onItem(item);
    }
    ingredients_.reset();
}

void Benefit::forEachYearProfit(const std::function<bool(const Row&)>& chosen,
                                const std::function<void(const Row&, double profit)>& onProfit)
{
    yearProfit(chosen, onProfit, nullptr);
}

QHash<QString, double> Benefit::forEachYearProfitAndInventory(
    const std::function<bool(const Row&)>& chosen, const std::function<void(const Row&, double profit)>& onProfit)
{
    QHash<QString, double> inventories;
    yearProfit(chosen, onProfit, &inventories);
    return inventories;
}

void Benefit::yearProfit(const std::function<bool(const Row&)>& chosen,
                         const std::function<void(const Row&, double profit)>& onProfit,
                         QHash<QString, double>* inventories)
{
    // Services, invoice costs and free lines have no ledger: costed as read.
    forEachYearItem(
        chosen,
        [&](const Row& row) {
            if (chosen(row))
                onProfit(row, rowBenefit(row));
        },
        [&](Item& item) {
            if (item.sold.isEmpty() && !inventories)
                return;
            buildLedger(item.key, std::move(item.entries));
            // Costing a row reads the ledger and leaves it as built.
            for (const Row* row : item.sold)
                onProfit(*row, rowBenefit(*row));
            if (inventories)
                inventories->insert(item.key, remainingValue().toDouble());
        });
}
