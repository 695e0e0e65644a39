#include "data/RecomputePass.h"

#include <QHash>
#include <QList>
#include <QSet>

#include <algorithm>
#include <array>
#include <functional>
#include <limits>

#include "core/Common.h"
#include "core/ExactSum.h"
#include "data/DB.h"
#include "data/DBHelper.h"
#include "data/DerivedWriter.h"
#include "data/G.h"
#include "data/product/InOut.h"
#include "data/product/LedgerQuery.h"

namespace {

// A cell that SQL's `column = n` matches for no n: text, null or bytes.
constexpr qint64 kNoKey = std::numeric_limits<qint64>::min();

qint64 keyOf(const LedgerQuery& q, int column)
{
    return q.key(column).value_or(kNoKey);
}

// The rows the per-record operations read: SQL's `remove = 0` and `year = ?`.
bool isLive(const LedgerQuery& q, int column)
{
    return keyOf(q, column) == 0;
}

// Record identifiers in the order first met, each once; 0 is no record.
class Targets {
public:
    void add(qint64 id)
    {
        if (id != 0 && !seen_.contains(id)) {
            seen_.insert(id);
            ids_ << id;
        }
    }
    bool contains(qint64 id) const { return seen_.contains(id); }
    const QList<qint64>& ids() const { return ids_; }

private:
    QSet<qint64> seen_;
    QList<qint64> ids_;
};

// A row whose recomputed columns the pass may write: its local key, its cells of those
// columns as read, and their fingerprint to know them again at write time.
template <int N>
struct Stored {
    qint64 rowid = 0;
    quint64 fingerprint = 0;
    std::array<DerivedCell, N> cells{};
};

// Columns [first, first + N) of the current row; `text` tells TEXT columns from INTEGER ones.
template <int N>
Stored<N> storedOf(const LedgerQuery& q, int first, const std::array<bool, N>& text)
{
    Stored<N> row{.rowid = q.integer(0)};
    QVariantList cells;
    for (int i = 0; i < N; ++i) {
        const QVariant cell = q.cell(first + i);
        row.cells[size_t(i)] = text[size_t(i)] ? DerivedCell::ofText(cell) : DerivedCell::ofNumber(cell);
        cells << cell;
    }
    row.fingerprint = DerivedWriter::fingerprint(cells);
    return row;
}

// Whether the per-record write of `totals` (as texts) and must_update 0 would leave the row as it is.
template <int N>
bool holds(const Stored<N>& row, const std::array<double, N - 1>& totals)
{
    for (size_t i = 0; i < totals.size(); ++i) {
        if (!row.cells[i].holdsText(totals[i]))
            return false;
    }
    return row.cells[N - 1].holdsNumber(0);
}

template <size_t N>
QVariantList texts(const std::array<double, N>& totals)
{
    QVariantList values;
    for (const double total : totals)
        values << DB::doubleText(total);
    return values;
}

// A live document of the selected year, as the person totals read it.
struct PartyRow {
    qint64 idKey = kNoKey;
    double storedAmount = 0;
    qint64 buyerKey = kNoKey;
    qint64 sellerKey = kNoKey;
    qint64 buyer = 0;
    qint64 seller = 0;
};

// Invoices (N = 3: amount, pay, must_update) or returns (N = 2: amount, must_update).
template <int N>
struct Documents {
    Targets targets;
    QHash<qint64, QList<Stored<N>>> rows;
    QList<PartyRow> party;
    QHash<qint64, ExactSum> lines;
    QHash<qint64, double> amounts;
};

struct Discount {
    double off = 0;
    double offPercent = 0;
};

// One store's quantities of an item.
struct Partials {
    ExactSum input, output, subInput, subOutput;
};
using StorePartials = QHash<qint64, Partials>;

// A stock row as read, keyed as SQL matches its identifiers.
struct StockRow {
    qint64 rowid = 0;
    qint64 sku = kNoKey;
    qint64 store = kNoKey;
    quint64 fingerprint = 0;
    // input, output, sub_input, sub_output, inventory_id, must_update
    std::array<DerivedCell, 6> cells{};
};

// A stock row as the rebuild leaves it; a SKU's row has no sub-unit quantities.
struct StockTarget {
    qint64 sku = 0;
    qint64 store = 0;
    double input = 0;
    double output = 0;
    double subInput = 0;
    double subOutput = 0;

    bool isSku() const { return sku != 0; }
    bool heldBy(const StockRow& row) const
    {
        const bool subs = isSku() ? row.cells[2].holdsNull() && row.cells[3].holdsNull()
                                  : row.cells[2].holdsNumber(subInput) && row.cells[3].holdsNumber(subOutput);
        return row.sku == sku && row.store == store && row.cells[0].holdsNumber(input)
            && row.cells[1].holdsNumber(output) && subs && row.cells[4].holdsNull() && row.cells[5].holdsNumber(0);
    }
};

const QString kStockColumns = QStringLiteral(
    "id, product_id, sku_id, store_id, input, output, sub_input, sub_output, inventory_id, must_update");

// The mark of a stock rebuild owed is kept in the database file itself, in the header's
// user version (which the schema does not use): every connection sees it, and it
// survives whatever stops the pass.
void owe(bool stockRebuild)
{
    DB::exec(QStringLiteral("PRAGMA user_version = %1").arg(stockRebuild ? 1 : 0));
}

} // namespace

struct RecomputePass::Data {
    int steps = 0;
    int year = 0;
    DerivedWriter writer;

    Documents<3> invoices;
    QHash<qint64, Discount> discounts;
    QHash<qint64, ExactSum> payments;
    Documents<2> returns;

    Targets persons;
    QHash<qint64, QList<Stored<7>>> personRows;
    // sell, buy, pay, receive, back_from_sell, back_from_buy
    QHash<qint64, std::array<ExactSum, 6>> personTotals;

    Targets funds;
    QHash<qint64, QList<Stored<3>>> fundRows;
    QHash<qint64, std::array<ExactSum, 2>> fundTotals;

    QList<qint64> products;                // live, in order
    QHash<qint64, bool> advanced;          // by product, from its first row
    QHash<qint64, QList<qint64>> skus;     // live SKUs by product
    QList<qint64> stores;                  // live, in order, as often as listed
    QHash<qint64, StorePartials> productStock;
    QHash<qint64, StorePartials> skuStock;
    QHash<qint64, QList<StockRow>> stockRows; // by product
    QList<StockRow> oddStockRows;             // rows no product identifier matches

    bool has(int step) const { return (steps & step) != 0; }

    void readPersons();
    void readFunds();
    void readStockRows();
    void readInvoices();
    void readReturns();
    template <int N>
    void readDocuments(Documents<N>& docs, const QString& sql, const std::array<bool, N>& text,
                       const std::function<void(const LedgerQuery&, qint64)>& onLive);
    void readItems();
    void readPayments();
    void readFundMoves(const QString& table, int side);
    void readLedger();

    void writeInvoices();
    void writeReturns();
    void writeStock();
    void writePersons();
    void writeFunds();

    template <int N>
    void writeTotals(const QString& table, const QStringList& columns, const QList<Stored<N>>& rows,
                     const std::array<double, N - 1>& totals);
    void computeInvoiceAmounts();
    QList<StockTarget> stockTargets(qint64 product) const;
    void writeProductStock(qint64 product, const QList<StockTarget>& targets);
    void addToPersons(const PartyRow& row, double amount, int first, int second);
};

RecomputePass::RecomputePass(int steps)
    : d_(std::make_unique<Data>())
{
    if (steps & Persons)
        steps |= Invoices | Returns;
    d_->steps = steps;
    d_->year = G::year();
    // A rebuild of the stock is owed from here on: if this pass never writes its last
    // product, the next flagged pass (at the next start at the latest) rebuilds it.
    if (d_->has(Stock))
        owe(true);
    // Rows that get written are read before the rows their values come from: a page that
    // saves a document and recomputes them in between changes what was read, and the
    // writer then leaves its values alone.
    if (d_->has(Persons))
        d_->readPersons();
    if (d_->has(Funds))
        d_->readFunds();
    if (d_->has(Stock))
        d_->readStockRows();
    if (d_->has(Invoices))
        d_->readInvoices();
    if (d_->has(Returns))
        d_->readReturns();
    if (d_->has(Stock))
        d_->readItems();
    if (d_->has(Invoices))
        d_->readPayments();
    if (d_->has(Funds)) {
        d_->readFundMoves(QStringLiteral("deposit"), 0);
        d_->readFundMoves(QStringLiteral("withdrawal"), 1);
    }
    if (d_->has(Invoices | Returns | Stock))
        d_->readLedger();
}

RecomputePass::~RecomputePass() = default;

void RecomputePass::run()
{
    if (d_->has(Invoices))
        d_->writeInvoices();
    if (d_->has(Returns))
        d_->writeReturns();
    if (d_->has(Stock))
        d_->writeStock();
    if (d_->has(Persons))
        d_->writePersons();
    if (d_->has(Funds))
        d_->writeFunds();
    d_->writer.finish();
}

void RecomputePass::everything()
{
    DBHelper::removeDrafts();
    RecomputePass(Everything).run();
}

bool RecomputePass::stockRebuildPending()
{
    return (DB::value(QStringLiteral("PRAGMA user_version")).toLongLong() & 1) != 0;
}

// ---- reads ----

void RecomputePass::Data::readPersons()
{
    LedgerQuery q(nullptr, QStringLiteral("SELECT id, person_id, remove, sell, buy, pay, receive, back_from_sell, "
                                          "back_from_buy, must_update FROM person ORDER BY id"));
    while (q.next()) {
        const qint64 key = keyOf(q, 1);
        if (key != kNoKey)
            personRows[key] << storedOf<7>(q, 3, {true, true, true, true, true, true, false});
        const qint64 id = q.integer(1);
        if (isLive(q, 2) && id != -1)
            persons.add(id);
    }
}

void RecomputePass::Data::readFunds()
{
    LedgerQuery q(nullptr, QStringLiteral("SELECT id, fund_acc_id, remove, deposit, withdrawal, must_update "
                                          "FROM fund_acc ORDER BY id"));
    while (q.next()) {
        const qint64 key = keyOf(q, 1);
        if (key != kNoKey)
            fundRows[key] << storedOf<3>(q, 3, {true, true, false});
        if (isLive(q, 2))
            funds.add(q.integer(1));
    }
}

void RecomputePass::Data::readStockRows()
{
    LedgerQuery q(nullptr, QStringLiteral("SELECT %1 FROM inventory ORDER BY id").arg(kStockColumns));
    while (q.next()) {
        StockRow row{.rowid = q.integer(0), .sku = keyOf(q, 2), .store = keyOf(q, 3)};
        QVariantList cells;
        for (int c = 0; c < 10; ++c)
            cells << q.cell(c);
        row.fingerprint = DerivedWriter::fingerprint(cells);
        for (int c = 0; c < 6; ++c)
            row.cells[size_t(c)] = DerivedCell::ofNumber(cells.at(4 + c));
        const qint64 product = keyOf(q, 1);
        if (product == kNoKey)
            oddStockRows << row;
        else
            stockRows[product] << row;
    }
}

void RecomputePass::Data::readInvoices()
{
    readDocuments(invoices, QStringLiteral("SELECT id, buy_sell_id, buyer_id, seller_id, remove, year, amount, pay, "
                                           "must_update, off, off_percent FROM buy_sell ORDER BY id"),
                  {true, true, false}, [this](const LedgerQuery& q, qint64 key) {
                      // The discount of the first live row of an invoice counts.
                      if (!discounts.contains(key))
                          discounts.insert(key, {.off = q.amount(9), .offPercent = q.amount(10)});
                  });
}

void RecomputePass::Data::readReturns()
{
    readDocuments(returns, QStringLiteral("SELECT id, back_buy_sell_id, buyer_id, seller_id, remove, year, amount, "
                                          "must_update FROM back_buy_sell ORDER BY id"),
                  {true, false}, [](const LedgerQuery&, qint64) {});
}

// Columns: local key, record identifier, buyer, seller, remove, year, then the N derived
// columns (amount first), then what `onLive` reads of a live row with an identifier.
template <int N>
void RecomputePass::Data::readDocuments(Documents<N>& docs, const QString& sql, const std::array<bool, N>& text,
                                        const std::function<void(const LedgerQuery&, qint64)>& onLive)
{
    LedgerQuery q(nullptr, sql);
    while (q.next()) {
        const qint64 key = keyOf(q, 1);
        const bool live = isLive(q, 4);
        if (key != kNoKey) {
            docs.rows[key] << storedOf<N>(q, 6, text);
            if (live)
                onLive(q, key);
        }
        if (!live || keyOf(q, 5) != year)
            continue;
        docs.targets.add(q.integer(1));
        docs.party << PartyRow{.idKey = key,
                               .storedAmount = q.amount(6),
                               .buyerKey = keyOf(q, 2),
                               .sellerKey = keyOf(q, 3),
                               .buyer = q.integer(2),
                               .seller = q.integer(3)};
    }
}

void RecomputePass::Data::readItems()
{
    Targets live;
    for (LedgerQuery q(nullptr, QStringLiteral("SELECT product_id, is_advanced_product, remove FROM product ORDER BY id"));
         q.next();) {
        // Whether a product has SKUs is read from its first row, removed or not.
        const qint64 key = keyOf(q, 0);
        if (key != kNoKey && !advanced.contains(key))
            advanced.insert(key, q.integer(1) == 1);
        if (isLive(q, 2))
            live.add(q.integer(0));
    }
    products = live.ids();
    QHash<qint64, Targets> liveSkus;
    for (LedgerQuery q(nullptr, QStringLiteral("SELECT product_id, sku_id, remove FROM sku ORDER BY id")); q.next();) {
        const qint64 product = keyOf(q, 0);
        if (product != kNoKey && isLive(q, 2))
            liveSkus[product].add(q.integer(1));
    }
    for (auto it = liveSkus.cbegin(); it != liveSkus.cend(); ++it)
        skus.insert(it.key(), it->ids());
    for (LedgerQuery q(nullptr, QStringLiteral("SELECT store_id FROM store WHERE remove = 0 ORDER BY id")); q.next();)
        stores << q.integer(0);
    // Only the items the rebuild covers collect their movements.
    for (const qint64 product : std::as_const(products)) {
        if (!advanced.value(product)) {
            productStock.insert(product, {});
            continue;
        }
        for (const qint64 sku : skus.value(product))
            skuStock.insert(sku, {});
    }
}

void RecomputePass::Data::readPayments()
{
    LedgerQuery q(nullptr, QStringLiteral("SELECT buy_sell_id, payer_id, receiver_id, amount, year FROM pay_recive "
                                          "WHERE remove = 0"));
    const bool forPersons = has(Persons);
    while (q.next()) {
        const double amount = q.amount(3);
        if (const qint64 invoice = keyOf(q, 0); invoices.targets.contains(invoice))
            payments[invoice].add(amount);
        if (!forPersons || keyOf(q, 4) != year)
            continue;
        // What the person paid is received by the business, and the reverse.
        const PartyRow row{.buyerKey = keyOf(q, 1), .sellerKey = keyOf(q, 2), .buyer = q.integer(1), .seller = q.integer(2)};
        addToPersons(row, amount, 3, 2);
    }
}

void RecomputePass::Data::readFundMoves(const QString& table, int side)
{
    LedgerQuery q(nullptr, QStringLiteral("SELECT fund_acc_id, price FROM \"%1\" WHERE remove = 0 AND year = ?").arg(table),
                  {year});
    while (q.next()) {
        const qint64 fund = keyOf(q, 0);
        if (funds.contains(fund))
            fundTotals[fund][size_t(side)].add(q.amount(1));
    }
}

void RecomputePass::Data::readLedger()
{
    LedgerQuery q(nullptr, QStringLiteral("SELECT buy_sell_id, back_buy_sell_id, product_id, sku_id, store_id, "
                                          "from_store_id, production_inout_id, input, output, price, fee, is_sub, "
                                          "year FROM in_out WHERE remove = 0"));
    const bool forStock = has(Stock);
    while (q.next()) {
        const double input = q.amount(7);
        const double output = q.amount(8);
        const double count = std::max(input, output);
        if (const qint64 invoice = keyOf(q, 0); invoices.targets.contains(invoice))
            invoices.lines[invoice].add(Common::multiply(count, q.amount(9)));
        if (const qint64 back = keyOf(q, 1); returns.targets.contains(back))
            returns.lines[back].add(Common::multiply(count, q.amount(10)));
        // Production headers are no movement: their ingredient rows are.
        if (!forStock || keyOf(q, 12) != year || q.integer(6) == InOut::PRODUCTION_HEADER)
            continue;
        const qint64 store = q.integer(4);
        const qint64 from = q.integer(5);
        if (const auto product = productStock.find(keyOf(q, 2)); product != productStock.end()) {
            const bool sub = q.integer(11) == 1;
            Partials& to = (*product)[store];
            (sub ? to.subInput : to.input).add(input);
            if (from != 0) {
                // A transfer moves stock: what arrives here left the source store.
                Partials& source = (*product)[from];
                (sub ? source.subInput : source.input).add(-input);
            } else {
                (sub ? to.subOutput : to.output).add(output);
            }
        }
        if (const auto sku = skuStock.find(keyOf(q, 3)); sku != skuStock.end()) {
            // A SKU counts in its product's main unit only.
            (*sku)[store].input.add(input);
            (*sku)[store].output.add(output);
            if (from != 0)
                (*sku)[from].input.add(-input);
        }
    }
}

// ---- invoices and returns ----

// Writes totals (as texts) into `columns` and must_update 0, into each row that does not
// hold them yet, as the per-record operations write them.
template <int N>
void RecomputePass::Data::writeTotals(const QString& table, const QStringList& columns, const QList<Stored<N>>& rows,
                                      const std::array<double, N - 1>& totals)
{
    for (const Stored<N>& row : rows) {
        if (holds(row, totals))
            continue;
        const QString read = (columns + QStringList{QStringLiteral("must_update")}).join(QStringLiteral(", "));
        const QString update = QStringLiteral("UPDATE %1 SET %2 = ?, must_update = 0 WHERE id = ?")
                                   .arg(table, columns.join(QStringLiteral(" = ?, ")));
        writer.unit([&] { return DerivedWriter::rowAsRead(table, read, row.rowid, row.fingerprint); },
                    {{update, texts(totals) << row.rowid}});
    }
}


void RecomputePass::Data::computeInvoiceAmounts()
{
    for (const qint64 id : invoices.targets.ids()) {
        const double lineTotal = invoices.lines.value(id).value();
        double discount = 0;
        if (const auto own = discounts.constFind(id); own != discounts.constEnd()) {
            discount = own->offPercent > 0 ? Common::devide(Common::multiply(lineTotal, own->offPercent), 100)
                                           : own->off;
        }
        invoices.amounts.insert(id, Common::sum2(lineTotal, -discount));
    }
}

void RecomputePass::Data::writeInvoices()
{
    computeInvoiceAmounts();
    for (const qint64 id : invoices.targets.ids()) {
        const std::array<double, 2> totals{invoices.amounts.value(id), payments.value(id).value()};
        writeTotals(QStringLiteral("buy_sell"), {QStringLiteral("amount"), QStringLiteral("pay")}, invoices.rows.value(id),
                    totals);
    }
}

void RecomputePass::Data::writeReturns()
{
    for (const qint64 id : returns.targets.ids()) {
        const std::array<double, 1> totals{returns.lines.value(id).value()};
        returns.amounts.insert(id, totals[0]);
        writeTotals(QStringLiteral("back_buy_sell"), {QStringLiteral("amount")}, returns.rows.value(id), totals);
    }
}

// ---- stock ----

QList<StockTarget> RecomputePass::Data::stockTargets(qint64 product) const
{
    QList<StockTarget> targets;
    if (product == 0)
        return targets;
    if (!advanced.value(product)) {
        const StorePartials partials = productStock.value(product);
        for (const qint64 store : stores) {
            const Partials sums = partials.value(store);
            targets << StockTarget{.store = store,
                                   .input = sums.input.value(),
                                   .output = sums.output.value(),
                                   .subInput = sums.subInput.value(),
                                   .subOutput = sums.subOutput.value()};
        }
        return targets;
    }
    for (const qint64 sku : skus.value(product)) {
        const StorePartials partials = skuStock.value(sku);
        for (const qint64 store : stores) {
            const Partials sums = partials.value(store);
            targets << StockTarget{.sku = sku, .store = store, .input = sums.input.value(), .output = sums.output.value()};
        }
    }
    return targets;
}

void RecomputePass::Data::writeProductStock(qint64 product, const QList<StockTarget>& targets)
{
    const QList<StockRow> rows = stockRows.value(product);
    // Each target takes the first unused row of its item and store. Kept in place, the
    // rows must stay in the order the rebuild makes them, new ones after: readers take a
    // product's rows in that order.
    QList<bool> used(rows.size(), false);
    QList<DerivedWriter::Statement> statements;
    bool inOrder = true;
    bool inserted = false;
    qsizetype lastKept = -1;
    QList<qsizetype> matchOf;
    for (const StockTarget& target : targets) {
        qsizetype match = -1;
        for (qsizetype i = 0; i < rows.size() && match < 0; ++i) {
            if (!used[i] && rows[i].sku == target.sku && rows[i].store == target.store)
                match = i;
        }
        matchOf << match;
        if (match < 0) {
            inserted = true;
            continue;
        }
        used[match] = true;
        inOrder = inOrder && !inserted && match > lastKept;
        lastKept = match;
    }
    const auto quantity = [](double value) { return QVariant(DB::doubleText(value)); };
    const auto insert = [&](const StockTarget& target) {
        if (target.isSku())
            statements << DerivedWriter::Statement{
                QStringLiteral("INSERT INTO inventory (product_id, sku_id, store_id, input, output) VALUES (?, ?, ?, ?, ?)"),
                {product, target.sku, target.store, quantity(target.input), quantity(target.output)}};
        else
            statements << DerivedWriter::Statement{
                QStringLiteral("INSERT INTO inventory (product_id, sku_id, store_id, input, output, sub_input, "
                               "sub_output) VALUES (?, 0, ?, ?, ?, ?, ?)"),
                {product, target.store, quantity(target.input), quantity(target.output), quantity(target.subInput),
                 quantity(target.subOutput)}};
    };
    const auto remove = [&](const StockRow& row) {
        statements << DerivedWriter::Statement{QStringLiteral("DELETE FROM inventory WHERE id = ?"), {row.rowid}};
    };
    if (!inOrder) {
        for (const StockRow& row : rows)
            remove(row);
        for (const StockTarget& target : targets)
            insert(target);
    } else {
        for (qsizetype i = 0; i < rows.size(); ++i) {
            if (!used[i])
                remove(rows[i]);
        }
        for (qsizetype t = 0; t < targets.size(); ++t) {
            const StockTarget& target = targets[t];
            if (matchOf[t] < 0) {
                insert(target);
                continue;
            }
            const StockRow& row = rows[matchOf[t]];
            if (target.heldBy(row))
                continue;
            statements << DerivedWriter::Statement{
                QStringLiteral("UPDATE inventory SET input = ?, output = ?, sub_input = ?, sub_output = ?, "
                               "inventory_id = NULL, must_update = 0 WHERE id = ?"),
                {quantity(target.input), quantity(target.output), target.isSku() ? QVariant() : quantity(target.subInput),
                 target.isSku() ? QVariant() : quantity(target.subOutput), row.rowid}};
        }
    }
    if (statements.isEmpty())
        return;
    // The product's rows as read, all of them: a recomputation by a page meanwhile
    // changed or added some.
    const auto asRead = [&] {
        const QList<QVariantList> now = DB::queryLists(
            QStringLiteral("SELECT %1 FROM inventory WHERE product_id = ? ORDER BY id").arg(kStockColumns), {product});
        if (now.size() != rows.size())
            return false;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            if (DerivedWriter::fingerprint(now[i]) != rows[i].fingerprint)
                return false;
        }
        return true;
    };
    writer.unit(asRead, statements);
}

void RecomputePass::Data::writeStock()
{
    QSet<qint64> done;
    for (const qint64 product : std::as_const(products)) {
        writeProductStock(product, stockTargets(product));
        done.insert(product);
    }
    // What the emptied table would not have: rows of products that are not live.
    for (auto it = stockRows.cbegin(); it != stockRows.cend(); ++it) {
        if (!done.contains(it.key()))
            writeProductStock(it.key(), {});
    }
    for (const StockRow& row : std::as_const(oddStockRows)) {
        writer.unit([&] { return DerivedWriter::rowAsRead(QStringLiteral("inventory"), kStockColumns, row.rowid, row.fingerprint); },
                    {{QStringLiteral("DELETE FROM inventory WHERE id = ?"), {row.rowid}}});
    }
    writer.finish();
    owe(false);
}

// ---- persons and funds ----

// Adds a document's amount to its parties: to the `first` total of the person on its first
// side, else to the `second` total of the person on its other side, as Person::update does.
void RecomputePass::Data::addToPersons(const PartyRow& row, double amount, int first, int second)
{
    const auto add = [&](qint64 person) {
        if (!persons.contains(person))
            return;
        if (row.buyer == person)
            personTotals[person][size_t(first)].add(amount);
        else if (row.seller == person)
            personTotals[person][size_t(second)].add(amount);
    };
    add(row.buyerKey);
    if (row.sellerKey != row.buyerKey)
        add(row.sellerKey);
}

void RecomputePass::Data::writePersons()
{
    for (const PartyRow& row : std::as_const(invoices.party))
        addToPersons(row, invoices.amounts.value(row.idKey, row.storedAmount), 0, 1);
    for (const PartyRow& row : std::as_const(returns.party))
        addToPersons(row, returns.amounts.value(row.idKey, row.storedAmount), 4, 5);
    for (const qint64 id : persons.ids()) {
        const std::array<ExactSum, 6> sums = personTotals.value(id);
        std::array<double, 6> totals{};
        for (size_t i = 0; i < totals.size(); ++i)
            totals[i] = sums[i].value();
        writeTotals(QStringLiteral("person"),
                    {QStringLiteral("sell"), QStringLiteral("buy"), QStringLiteral("pay"), QStringLiteral("receive"),
                     QStringLiteral("back_from_sell"), QStringLiteral("back_from_buy")},
                    personRows.value(id), totals);
    }
}

void RecomputePass::Data::writeFunds()
{
    for (const qint64 id : funds.ids()) {
        const std::array<ExactSum, 2> sums = fundTotals.value(id);
        const std::array<double, 2> totals{sums[0].value(), sums[1].value()};
        writeTotals(QStringLiteral("fund_acc"), {QStringLiteral("deposit"), QStringLiteral("withdrawal")},
                    fundRows.value(id), totals);
    }
}
