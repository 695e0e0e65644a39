#include "data/product/Benefit.h"

#include <QThread>
#include <QtConcurrent/QtConcurrent>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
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
#include "core/BlockLists.h"
#include "core/Common.h"
#include "core/ExactSum.h"
#include "core/IdTable.h"

namespace {

ExactDecimal exact(double value)
{
    return ExactDecimal::fromDouble(value);
}

// Adds as `sum += exact(value)` would: a value without a decimal (NaN, infinite) adds nothing.
void addExactly(ExactSum& sum, double value)
{
    if (std::isfinite(value))
        sum.add(value);
}

ExactDecimal negated(const ExactDecimal& value)
{
    static const ExactDecimal minusOne = exact(-1);
    return value * minusOne;
}

// The columns a row is read from. Costing needs all but the last two, which only say whom
// and which invoice a listed profit belongs to.
constexpr int kCostingColumns = 14;

const QString& rowColumns(bool listed)
{
    static const QStringList names{InOut::ID, InOut::PRODUCT_ID, InOut::SKU_ID, InOut::SERVICE_ID,
                                   InOut::FROM_STORE_ID, InOut::BACK_BUY_SELL_ID, InOut::PRODUCTION_INOUT_ID,
                                   InOut::NO_BENEFIT, InOut::IS_SUB, InOut::INPUT, InOut::OUTPUT, InOut::PRICE,
                                   InOut::SERVICE_FIX_PRICE, Tables::DATE_TIME, InOut::PERSON_ID, InOut::BUY_SELL_ID};
    static const QString all = names.join(QStringLiteral(", "));
    static const QString costing = names.first(kCostingColumns).join(QStringLiteral(", "));
    return listed ? all : costing;
}

// Every field is written, so that one row read over and over needs no clearing between reads.
void fillRow(const LedgerQuery& q, bool listed, Benefit::Row& row)
{
    row.product_id = q.integer(1);
    row.sku_id = q.integer(2);
    row.service_id = q.integer(3);
    row.from_store_id = q.integer(4);
    row.is_sub = q.integer(8) == 1;
    row.input = q.amount(9);
    row.output = q.amount(10);
    row.price = q.amount(11);
    row.date = q.longDate(13);
    // Only a sale needs the rest: a row that takes nothing out has none, nor a product a fixed price.
    const bool sold = listed || row.output != 0;
    row.in_out_id = sold ? q.integer(0) : 0;
    row.back_buy_sell_id = sold ? q.integer(5) : 0;
    row.production_inout_id = sold ? q.integer(6) : 0;
    row.no_benefit = sold && q.integer(7) == 1;
    row.service_fix_price = sold && (listed || row.service_id >= 1) ? q.amount(12) : 0;
    row.day = listed ? q.dateOnly(13) : 0;
    row.person_id = listed ? q.integer(14) : 0;
    row.buy_sell_id = listed ? q.integer(15) : 0;
}

// The key of the ledger a product or SKU row is costed from.
QString itemKey(qint64 product_id, qint64 sku_id)
{
    return sku_id >= 1 ? Product::skuKey(sku_id) : Product::productKey(product_id);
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
                         const std::function<void(const Row&)>& onRow, bool listed) const
{
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4")
                            .arg(rowColumns(listed), InOut::TABLE, where, Tables::LOCAL_ID);
    Row row;
    for (LedgerQuery q(conn(), sql, params); q.next();) {
        fillRow(q, listed, row);
        onRow(row);
    }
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
                   if (const std::optional<BenefitStruct> entry = entryOf(row, factorOf(row)))
                       entries << *entry;
               });
    buildLedger(key, std::move(entries));
}

double Benefit::factorOf(const Row& row)
{
    return row.is_sub ? zarib(row.product_id) : 0;
}

std::optional<BenefitStruct> Benefit::entryOf(const Row& row, double z)
{
    // A transfer moves stock between stores; it neither brings nor takes any.
    if (row.from_store_id >= 1)
        return std::nullopt;
    BenefitStruct entry{.in_out_id = row.in_out_id, .date = row.date, .price = row.price,
                        .input = row.input, .output = row.output, .is_sub = row.is_sub};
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
    ledger.outputBefore.reserve(n + 1);
    ledger.indexOf.reserve(n);
    ExactDecimal out;
    for (qsizetype i = 0; i < n; ++i) {
        const BenefitStruct& e = ledger.entries.at(i);
        ledger.indexOf.insert(e.in_out_id, i);
        ledger.outputBefore << out;
        if (e.input != 0)
            ledger.lots.add(e.input, e.price);
        if (e.output != 0)
            out += exact(e.output);
    }
    ledger.outputBefore << out;
    ledger_ = std::move(ledger);
}

Benefit::Sale Benefit::saleOf(const Row& row, double z)
{
    if (row.back_buy_sell_id >= 1 || row.no_benefit || row.output == 0 || (row.product_id < 1 && row.service_id < 1))
        return {};
    if (row.service_id >= 1)
        return {.profit = (exact(row.price) * exact(row.output) +
                           negated(exact(row.output) * exact(row.service_fix_price)))
                              .toDouble()};
    if (row.from_store_id > 0)
        return {};

    double q = row.output;
    const double returned = returnedInput(row);
    if (returned > 0) {
        if (row.output <= returned)
            return {};
        q = Common::sum2(row.output, -returned);
    }
    double p = row.price;
    if (z > 0) {
        q = Common::devide(q, z);
        p = Common::multiply(p, z);
    }
    if (row.production_inout_id == InOut::PRODUCTION_HEADER)
        return {.profit = (exact(p) * exact(q) + negated(ingredientCost(row.in_out_id))).toDouble()};
    // An unreadable quantity sells nothing: it would earn and cost 0.
    if (std::isnan(q))
        return {};
    return {.units = q, .price = p, .fromLedger = true};
}

double Benefit::rowBenefit(const Row& row)
{
    const Sale sale = saleOf(row, row.product_id >= 1 ? factorOf(row) : 0);
    if (!sale.fromLedger)
        return sale.profit;
    useLedger(itemKey(row.product_id, row.sku_id), row.product_id, row.sku_id);
    return ledger_.lots.saleProfit(getUntilOutputStart(row.in_out_id), sale.units, sale.price);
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
    return ledger_.lots.remainingAfter(ledger_.outputBefore.last().toDouble());
}

QHash<QString, double> Benefit::getFundInventories()
{
    QHash<QString, double> inventories;
    yearProfit([](const Row&) { return false; }, {}, &inventories);
    return inventories;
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

void Benefit::readYearAside()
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
}

void Benefit::forEachYearRow(const std::function<void(const Row&)>& onRow, bool listed)
{
    forEachRow(Tables::REMOVE + QStringLiteral(" = 0") + G::yearQuery(), {year()}, onRow, listed);
}

double Benefit::getYearBenefit()
{
    // A row that takes nothing out has no profit.
    return yearProfit([](const Row& row) { return row.output != 0; }, {}, nullptr);
}

// The year read once, each row kept with its item as the few figures costing needs, in the
// order read; then each item costed on its own. An output's cost depends on the outputs
// before it and on all the year's inputs, not on which inputs came before it, so inputs and
// outputs are kept apart and each put in date order alone (as read, when read in order).
class Benefit::YearPass {
public:
    YearPass(Benefit& engine, const std::function<bool(const Row&)>& chosen,
             const std::function<void(const Row&, double profit)>& onProfit, QHash<QString, double>* inventories)
        : engine_(engine), chosen_(chosen), onProfit_(onProfit), inventories_(inventories)
    {
    }

    double run()
    {
        engine_.readYearAside();
        // Every product has its slot from the start, so the table is made once.
        products_.reserve(size_t(engine_.zaribs_.size()));
        // Rows given to no one need only what costs them.
        engine_.forEachYearRow([this](const Row& row) { read(row); }, bool(onProfit_));
        // The last batch, then the one waiting behind it.
        flush();
        flush();
        // Item by item in the order first read.
        std::vector<Item*> items(size_t(itemCount_), nullptr);
        const auto place = [&items](Item& item) { items[size_t(item.number)] = &item; };
        products_.forEach(place);
        skus_.forEach(place);
        for (size_t i = 0; i < items.size(); ++i) {
            // The next items' lists lie anywhere among the others': ask for them ahead.
            if (i + 2 < items.size())
                __builtin_prefetch(items[i + 2]);
            if (i + 1 < items.size()) {
                inputs_.prefetchHead(items[i + 1]->inputs);
                outputs_.prefetchHead(items[i + 1]->outputs);
            }
            Item& item = *items[i];
            if (item.costed > 0 || item.chosen.size > 0 || inventories_)
                cost(item);
        }
        return total_.value();
    }

private:
    struct Input {
        qint64 date;
        double units;
        double price;
    };
    // `sold` and `price` are the sale's when the item's ledger costs this output (`sold` NaN otherwise).
    struct Output {
        qint64 date;
        double units;
        double sold;
        double price;
    };
    // A chosen row and its profit, or the place among its item's outputs that gives it.
    struct Chosen {
        Row row;
        qint32 output;
        double profit;
    };
    struct Item {
        qint64 id = 0;
        qint32 number = -1;
        bool sku = false;
        // A product's zarib, read at its first sub-unit row.
        bool factorRead = false;
        double factor = 0;
        qint32 costed = 0;
        BlockLists<Input>::List inputs;
        BlockLists<Output>::List outputs;
        BlockLists<Chosen>::List chosen;
    };
    // A value with its place in the order read, which breaks ties of date.
    template <typename T>
    struct Placed {
        T value;
        qint32 at;
    };

    Item& itemOf(IdTable<Item>& items, qint64 id, bool sku)
    {
        Item& item = items.at(id, itemCount_);
        if (item.number == itemCount_) {
            item.sku = sku;
            ++itemCount_;
        }
        return item;
    }

    double factorOf(Item& product)
    {
        if (!product.factorRead) {
            product.factor = engine_.zarib(product.id);
            product.factorRead = true;
        }
        return product.factor;
    }

    void emit(const Row& row, double profit)
    {
        if (onProfit_)
            onProfit_(row, profit);
        else
            addExactly(total_, profit);
    }

    void read(const Row& row)
    {
        // Services, invoice costs and free lines have no ledger: costed as read.
        if (row.product_id < 1) {
            if (chosen_(row))
                emit(row, engine_.rowBenefit(row));
            return;
        }
        // Rows wait in a small batch while their items are brought from memory together.
        batches_[filling_][size_t(batched_++)] = row;
        products_.prefetch(row.product_id);
        if (row.sku_id >= 1)
            skus_.prefetch(row.sku_id);
        if (batched_ == kBatch)
            flush();
    }

    // Adds the batch before this one, whose lists' ends came to the cache while this one filled;
    // then asks for this one's, its items having come while it filled.
    void flush()
    {
        for (int i = 0; i < waiting_; ++i)
            add(batches_[1 - filling_][size_t(i)]);
        filling_ = 1 - filling_;
        waiting_ = batched_;
        batched_ = 0;
        for (int i = 0; i < waiting_; ++i) {
            const Row& row = batches_[1 - filling_][size_t(i)];
            prefetchTails(products_.find(row.product_id));
            if (row.sku_id >= 1)
                prefetchTails(skus_.find(row.sku_id));
        }
    }

    void prefetchTails(const Item* item)
    {
        if (!item)
            return;
        inputs_.prefetchTail(item->inputs);
        outputs_.prefetchTail(item->outputs);
    }

    void add(const Row& row)
    {
        Item& product = itemOf(products_, row.product_id, false);
        Item* const sku = row.sku_id >= 1 ? &itemOf(skus_, row.sku_id, true) : nullptr;
        Item& own = sku ? *sku : product;
        const bool chosen = chosen_(row);
        const double z = row.is_sub ? factorOf(product) : 0;
        const Sale sale = chosen ? engine_.saleOf(row, z) : Sale{};
        const qint32 place = own.outputs.size;
        if (const std::optional<BenefitStruct> entry = engine_.entryOf(row, z)) {
            // A SKU's entry goes in its product's ledger too.
            for (Item* const into : {&product, sku}) {
                if (!into)
                    continue;
                if (entry->input != 0)
                    inputs_.add(into->inputs, {entry->date, entry->input, entry->price});
                const bool sold = sale.fromLedger && into == &own;
                if (entry->output != 0 || sold)
                    outputs_.add(into->outputs, {entry->date, entry->output, sold ? sale.units : kNotSold,
                                                 sold ? sale.price : 0});
                into->costed += sold ? 1 : 0;
            }
        }
        if (!chosen)
            return;
        if (onProfit_)
            chosenRows_.add(own.chosen, {row, sale.fromLedger ? place : -1, sale.profit});
        else if (!sale.fromLedger)
            addExactly(total_, sale.profit);
    }

    // Sorts by date, ties in the order read, unless the item was read in date order.
    template <typename T>
    static void byDate(std::vector<Placed<T>>& values)
    {
        const auto earlier = [](const Placed<T>& a, const Placed<T>& b) { return a.value.date < b.value.date; };
        if (!std::is_sorted(values.begin(), values.end(), earlier))
            std::sort(values.begin(), values.end(), [](const Placed<T>& a, const Placed<T>& b) {
                return std::pair(a.value.date, a.at) < std::pair(b.value.date, b.at);
            });
    }

    void cost(Item& item)
    {
        ins_.clear();
        inputs_.forEach(item.inputs, [this](const Input& in) { ins_.push_back({in, qint32(ins_.size())}); });
        byDate(ins_);
        lots_.clear();
        for (const Placed<Input>& in : ins_)
            lots_.add(in.value.units, in.value.price);

        outs_.clear();
        outputs_.forEach(item.outputs, [this](const Output& out) { outs_.push_back({out, qint32(outs_.size())}); });
        byDate(outs_);
        profitAt_.resize(outs_.size());
        // Each output takes the units after those of the outputs before it.
        ExactSum taken;
        for (const Placed<Output>& out : outs_) {
            if (!std::isnan(out.value.sold)) {
                const double profit = lots_.saleProfit(taken.value(), out.value.sold, out.value.price);
                if (onProfit_)
                    profitAt_[size_t(out.at)] = profit;
                else
                    addExactly(total_, profit);
            }
            if (out.value.units != 0)
                addExactly(taken, out.value.units);
        }
        if (inventories_)
            inventories_->insert(item.sku ? Product::skuKey(item.id) : Product::productKey(item.id),
                                 lots_.remainingAfter(taken.value()));
        chosenRows_.forEach(item.chosen, [this](const Chosen& c) {
            onProfit_(c.row, c.output >= 0 ? profitAt_[size_t(c.output)] : c.profit);
        });
    }

    static constexpr double kNotSold = std::numeric_limits<double>::quiet_NaN();
    static constexpr int kBatch = 32;

    Benefit& engine_;
    const std::function<bool(const Row&)>& chosen_;
    const std::function<void(const Row&, double profit)>& onProfit_;
    QHash<QString, double>* inventories_;
    IdTable<Item> products_;
    IdTable<Item> skus_;
    qint32 itemCount_ = 0;
    // The batch filling and the one waiting to be added.
    std::array<std::array<Row, kBatch>, 2> batches_;
    int filling_ = 0;
    int batched_ = 0;
    int waiting_ = 0;
    BlockLists<Input> inputs_;
    BlockLists<Output> outputs_;
    BlockLists<Chosen> chosenRows_;
    ExactSum total_;
    // One item's at a time, kept for the next.
    std::vector<Placed<Input>> ins_;
    std::vector<Placed<Output>> outs_;
    std::vector<double> profitAt_;
    FifoLots lots_;
};

double Benefit::yearProfit(const std::function<bool(const Row&)>& chosen,
                           const std::function<void(const Row&, double profit)>& onProfit,
                           QHash<QString, double>* inventories)
{
    const double total = YearPass(*this, chosen, onProfit, inventories).run();
    ingredients_.reset();
    return total;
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
