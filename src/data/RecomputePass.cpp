#include "data/RecomputePass.h"

#include <QHash>
#include <QList>
#include <QSet>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "core/BigSlab.h"
#include "core/Common.h"
#include "core/ExactDecimal.h"
#include "core/ExactSum.h"
#include "core/IdTable.h"
#include "core/Test.h"
#include "data/DB.h"
#include "data/DBHelper.h"
#include "data/DerivedWriter.h"
#include "data/FlagWatch.h"
#include "data/G.h"
#include "data/PreparedWrite.h"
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

// The fingerprint of `count` cells of the current row from `first` on. Amounts, the
// usual text cells, are hashed from their characters in place.
quint64 fingerprintOf(const LedgerQuery& q, int first, int count)
{
    quint64 hash = 0;
    for (int c = first; c < first + count; ++c) {
        const std::optional<std::string_view> ascii = q.asciiText(c);
        hash = ascii ? DerivedWriter::fingerprint(hash, QLatin1StringView(ascii->data(), qsizetype(ascii->size())))
                     : DerivedWriter::fingerprint(hash, q.cell(c));
    }
    return hash;
}

// Totals as the per-record operations write them (DB::doubleText), held in place: their
// characters to bind, and the fingerprint of the row they leave.
template <size_t N>
class WrittenTotals {
public:
    explicit WrittenTotals(const std::array<double, N>& totals)
    {
        for (size_t t = 0; t < N; ++t)
            sizes_[t] = DB::doubleChars(totals[t], texts_[t]);
    }
    std::string_view text(size_t t) const { return {texts_[t], size_t(sizes_[t])}; }
    // The texts, then must_update 0.
    quint64 fingerprint() const
    {
        quint64 hash = 0;
        for (size_t t = 0; t < N; ++t)
            hash = DerivedWriter::fingerprint(hash, QLatin1StringView(texts_[t], sizes_[t]));
        return DerivedWriter::fingerprint(hash, QVariant(qint64(0)));
    }

private:
    char texts_[N][DB::kDoubleChars];
    std::array<int, N> sizes_{};
};

// A stock quantity bound for its INTEGER column. A whole number goes as an integer,
// which the column stores exactly as it stores the number's DB::doubleText, with no
// text made; any other goes as that text, laid out in `text` (kept until the run).
void bindQuantity(PreparedWrite& write, int index, double value, char (&text)[DB::kDoubleChars])
{
    if (std::fabs(value) < 0x1p53 && value == std::trunc(value))
        write.bind(index, qint64(value));
    else
        write.bind(index, std::string_view(text, size_t(DB::doubleChars(value, text))));
}

// A row to write: its local key, the fingerprint of its totals as read, whose totals go
// into it (an index into the pass's own lists), the record it belongs to when it was
// read flagged (0 when not), and whether its flag was read cleared already (then the
// write leaves the flag, and its index, alone).
struct Pending {
    qint64 rowid = 0;
    quint64 fingerprint = 0;
    qsizetype owner = 0;
    qint64 flagged = 0;
    bool cleared = false;
};

// A row's flag (must_update) as read: set, cleared, or neither (a cell no write leaves).
struct Flag {
    bool set = false;
    bool cleared = false;
};

Flag flagAt(const LedgerQuery& q, int column)
{
    const std::optional<qint64> flag = q.key(column);
    return {.set = flag == 1, .cleared = flag == 0};
}

// The current row (its local key first) of `record`, its flag at `flagColumn`.
Pending pendingAt(const LedgerQuery& q, quint64 fingerprint, qsizetype owner, qint64 record, int flagColumn)
{
    const Flag flag = flagAt(q, flagColumn);
    return {.rowid = q.integer(0),
            .fingerprint = fingerprint,
            .owner = owner,
            .flagged = flag.set ? record : 0,
            .cleared = flag.cleared};
}

// A row of an invoice or return table, kept from the one read of the table until it is
// written: what its write needs, and what its parties take from it. The table itself is
// the list of rows to write, so no second list is laid out for a large account; and a
// row is kept small, as a large account holds hundreds of thousands of them.
struct DocumentRow {
    qint64 rowid = 0;
    quint64 fingerprint = 0;   // of the cells the write looks at
    qint64 key = kNoKey;       // the record identifier, as SQL matches it
    qint64 buyer = 0;          // the parties, as the per-record pass reads them
    qint64 seller = 0;
    qint32 owner = -1;         // the index of its recomputed document; -1: none, no write
    Flag flag;
    bool live : 1 = false;     // remove = 0
    bool liveOfYear : 1 = false; // and year = the selected one
    bool aside : 1 = false;    // what its parties take is kept aside
};

// What a live row of the year needs besides, where it is not the usual: the parties as
// SQL matches them when that differs from how they read, and the row's own amount when
// its record identifier may find no document.
struct RowAside {
    qint64 buyerKey = kNoKey;
    qint64 sellerKey = kNoKey;
    double amount = 0;
};

// An invoice or return table as read: its rows, and in their order what the rows marked
// `aside` keep there.
struct DocumentTable {
    std::vector<DocumentRow> rows;
    std::vector<RowAside> aside;
};

Pending pendingOf(const Pending& row)
{
    return row;
}

Pending pendingOf(const DocumentRow& row)
{
    return {.rowid = row.rowid,
            .fingerprint = row.fingerprint,
            .owner = row.owner,
            .flagged = row.flag.set ? row.key : 0,
            .cleared = row.flag.cleared};
}

// Identifiers given dense slots 0, 1, …: a flat table indexed by the identifier while
// they lie close together (as a shop's do), else a table by random ids. The ledger scan
// looks up a document, an item and a store for each of its rows.
class DenseIds {
public:
    // The first slot given an identifier stays its slot.
    void add(qint64 id, int slot) { hashed_.at(id, slot); }
    // Lays the flat table out once every identifier was added.
    void freeze()
    {
        if (hashed_.size() == 0)
            return;
        qint64 low = std::numeric_limits<qint64>::max();
        qint64 high = std::numeric_limits<qint64>::min();
        hashed_.forEach([&](const Slot& slot) {
            low = std::min(low, slot.id);
            high = std::max(high, slot.id);
        });
        if (!layOut(low, high, qsizetype(hashed_.size())))
            return;
        hashed_.forEach([this](const Slot& slot) { table_[size_t(slot.id - low_)] = slot.number; });
        hashed_ = {};
    }
    // Identifiers in any order and repeated, each given the next slot where it first
    // comes; 0 is none. The flat table is made at once when they lie close together.
    // Returns the identifiers in the order of their slots.
    std::vector<qint64> assignInOrder(const std::vector<qint64>& ids)
    {
        std::vector<qint64> ordered;
        qint64 low = std::numeric_limits<qint64>::max();
        qint64 high = std::numeric_limits<qint64>::min();
        for (const qint64 id : ids) {
            if (id != 0) {
                low = std::min(low, id);
                high = std::max(high, id);
            }
        }
        if (low > high)
            return ordered;
        BigSlab::reserve(ordered, ids.size());
        if (layOut(low, high, qsizetype(ids.size()))) {
            for (const qint64 id : ids) {
                if (id == 0)
                    continue;
                int& slot = table_[size_t(id - low_)];
                if (slot < 0) {
                    slot = int(ordered.size());
                    ordered.push_back(id);
                }
            }
            size_ = qsizetype(ordered.size());
            return ordered;
        }
        hashed_.reserve(ids.size());
        for (const qint64 id : ids) {
            const auto fresh = qint32(ordered.size());
            if (id != 0 && hashed_.at(id, fresh).number == fresh)
                ordered.push_back(id);
        }
        return ordered;
    }
    int slotOf(qint64 id) const
    {
        if (!flat_) {
            const Slot* slot = hashed_.find(id);
            return slot ? slot->number : -1;
        }
        const quint64 at = quint64(id) - quint64(low_);
        return at < table_.size() ? table_[at] : -1;
    }
    bool contains(qint64 id) const { return slotOf(id) >= 0; }
    qsizetype size() const { return flat_ ? size_ : qsizetype(hashed_.size()); }
    // Fetches the slot of `id` ahead of its look-up (inlined, as IdTable::prefetch).
    [[gnu::always_inline]] void prefetch(qint64 id) const
    {
        if (!flat_) {
            hashed_.prefetch(id);
            return;
        }
        const quint64 at = quint64(id) - quint64(low_);
        if (at < table_.size())
            __builtin_prefetch(&table_[at]);
    }

private:
    struct Slot {
        qint64 id{};
        qint32 number = -1;
    };

    // An empty flat table for `count` identifiers from `low` to `high`, when they lie
    // close enough together; false (and nothing laid out) when not.
    bool layOut(qint64 low, qint64 high, qsizetype count)
    {
        if (quint64(high) - quint64(low) > quint64(count) * 4 + 1024)
            return false;
        low_ = low;
        BigSlab::reserve(table_, size_t(high - low + 1));
        table_.assign(size_t(high - low + 1), -1);
        flat_ = true;
        size_ = count;
        return true;
    }

    IdTable<Slot> hashed_;
    qsizetype size_ = 0;
    std::vector<int> table_;
    qint64 low_ = 0;
    bool flat_ = false;
};

// Records found by their dense slot: a pass keeps one per invoice, and looks one up for
// each ledger row. A record's slot is where its identifier first comes among the rows
// it was built from, so that a walk over rows in their table's order (a ledger, or the
// table itself) meets the records in theirs too, whatever their identifiers.
template <typename Record>
class Records {
public:
    // Identifiers in the order of their rows, repeated; 0 is no record.
    void build(const std::vector<qint64>& ids)
    {
        const std::vector<qint64> ordered = slots_.assignInOrder(ids);
        BigSlab::reserve(records_, ordered.size());
        records_.resize(ordered.size());
        for (size_t i = 0; i < ordered.size(); ++i)
            records_[i].id = ordered[i];
        lastId_ = kNoKey;
        last_ = lookUp(kNoKey);
    }
    // The rows of one record come together (a document's lines), and the records mostly
    // in their order: the last one found is kept, and the one after it tried first.
    Record* find(qint64 id)
    {
        if (id == lastId_)
            return last_;
        lastId_ = id;
        const size_t next = last_ ? size_t(last_ - records_.data()) + 1 : 0;
        last_ = next < records_.size() && records_[next].id == id ? &records_[next] : lookUp(id);
        return last_;
    }
    [[gnu::always_inline]] void prefetch(qint64 id) const { slots_.prefetch(id); }
    qsizetype indexOf(const Record* record) const { return record - records_.data(); }
    Record& at(qsizetype i) { return records_[size_t(i)]; }
    std::vector<Record>& all() { return records_; }

private:
    Record* lookUp(qint64 id)
    {
        const int slot = slots_.slotOf(id);
        return slot < 0 ? nullptr : &records_[size_t(slot)];
    }

    std::vector<Record> records_;
    DenseIds slots_;
    qint64 lastId_ = kNoKey;
    Record* last_ = nullptr;
};

// An invoice or a return: the sum of its lines, and once they are all counted the
// amount written (an invoice's less its discount).
struct Document {
    qint64 id = 0;
    ExactSum lines;
    double amount = 0;
};

// A person: sell, buy, pay, receive, back_from_sell, back_from_buy.
struct Party {
    qint64 id = 0;
    std::array<ExactSum, 6> totals;
};

// A fund: deposit, withdrawal.
struct Fund {
    qint64 id = 0;
    std::array<ExactSum, 2> totals;
};

// The four quantities of a stock row.
enum Quantity { Input, Output, SubInput, SubOutput };

// The quantities of every item in every store, four to a slot, summed exactly. A shop's
// quantities have at most three decimals: those sum as whole thousandths in 8 bytes each,
// a flat table that the ledger scan walks at random; any other value goes to an ExactSum
// of the cell's own, kept aside.
class QuantitySums {
public:
    void resize(size_t slots)
    {
        BigSlab::reserve(thousandths_, slots * 4);
        thousandths_.assign(slots * 4, 0);
        BigSlab::reserve(asideAt_, slots * 4);
        asideAt_.assign(slots * 4, -1);
        // Room for a sum aside in every slot: only the part used is ever touched, and the
        // sums are never moved as they come.
        aside_.reserve(slots * 4);
    }

    // Added a few calls later: the ledger scan reaches its slots at random, and meanwhile
    // the slot is fetched. Exact sums come out the same in any order. A zero, the input
    // of a sale or the output of a purchase, changes no sum.
    void add(size_t slot, Quantity quantity, double value)
    {
        if (value == 0)
            return;
        const size_t at = slot * 4 + quantity;
        __builtin_prefetch(&thousandths_[at], 1);
        Deferred& next = deferred_[queued_++ % kDeferred];
        if (queued_ > kDeferred)
            addNow(next.at, next.value);
        next = {at, value};
    }

    // Adds what is still deferred; before the first value().
    void flush()
    {
        for (size_t i = queued_ > kDeferred ? queued_ - kDeferred : 0; i < queued_; ++i)
            addNow(deferred_[i % kDeferred].at, deferred_[i % kDeferred].value);
        queued_ = 0;
    }

    // The thousandths are folded into the exact sum in place, so a second call gives the same.
    double value(size_t slot, Quantity quantity)
    {
        const size_t at = slot * 4 + quantity;
        // Below 10^15 thousandths the division rounds once, to the double nearest the
        // decimal, and that double's shortest text is the decimal itself.
        const double own = double(thousandths_[at]) / 1000;
        if (asideAt_[at] < 0)
            return own;
        ExactSum& sum = aside_[size_t(asideAt_[at])];
        thousandths_[at] = 0;
        sum.add(own);
        return sum.value();
    }

private:
    static constexpr qint64 kLimit = 1'000'000'000'000'000; // thousandths, 10^15
    static constexpr size_t kDeferred = 16;

    struct Deferred {
        size_t at = 0;
        double value = 0;
    };

    // The value in whole thousandths, when it has at most three decimals and stays in range.
    static bool toThousandths(double value, qint64& thousandths)
    {
        if (std::fabs(value) < double(kLimit / 1000) && value == std::trunc(value)) {
            thousandths = qint64(value) * 1000;
            return true;
        }
        qint64 mantissa = 0;
        int exponent = 0;
        if (!std::isfinite(value) || !ExactDecimal::fromDouble(value).smallParts(mantissa, exponent) || exponent < -3
            || exponent > 0 || std::abs(mantissa) >= kLimit)
            return false;
        for (; exponent > -3; --exponent)
            mantissa *= 10;
        thousandths = mantissa;
        return std::abs(thousandths) < kLimit;
    }

    void addNow(size_t at, double value)
    {
        qint64 thousandths = 0;
        if (toThousandths(value, thousandths)) {
            // Both below 10^15: no overflow.
            const qint64 sum = thousandths_[at] + thousandths;
            if (std::abs(sum) < kLimit) {
                thousandths_[at] = sum;
                return;
            }
        }
        if (asideAt_[at] < 0) {
            asideAt_[at] = qint32(aside_.size());
            aside_.emplace_back();
        }
        aside_[size_t(asideAt_[at])].add(value);
    }

    std::vector<qint64> thousandths_;
    std::vector<qint32> asideAt_;
    std::vector<ExactSum> aside_;
    std::array<Deferred, kDeferred> deferred_{};
    size_t queued_ = 0;
};

// A live movement of the year, as the stock counts it.
struct Movement {
    qint64 product = kNoKey;
    qint64 sku = kNoKey;
    qint64 store = 0;
    qint64 from = 0;
    double input = 0;
    double output = 0;
    bool sub = false;
};

// A stock row as read, keyed as SQL matches its identifiers.
struct StockRow {
    qint64 product = kNoKey;
    qint64 rowid = 0;
    qint64 sku = kNoKey;
    qint64 store = kNoKey;
    quint64 fingerprint = 0;
    // input, output, sub_input, sub_output
    std::array<DerivedCell, 4> cells{};
    // inventory_id empty and must_update 0, as a fresh row has them.
    bool freshTail = false;
};

// A stock row as the rebuild leaves it; a SKU's row has no sub-unit quantities.
struct StockTarget {
    qint64 product = 0;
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
            && row.cells[1].holdsNumber(output) && subs && row.freshTail;
    }
};

// A write of the stock rebuild, in the order it runs.
struct StockWrite {
    enum Kind : quint8 { Remove, Insert, Update };
    Kind kind = Remove;
    qsizetype target = -1; // Insert, Update: the target written
    qint64 rowid = 0;      // Remove, Update
    bool freshTail = false; // Update: the row has inventory_id empty and must_update 0 already
};

// The statements of the stock rebuild, each prepared once for the whole pass. Runs of
// inserts of one kind go as one INSERT of many rows, so a product's fresh rows, and those
// of the products after it that had none, land by one statement with no savepoint around them.
class StockStatements {
public:
    // Well below SQLite's limit of bound values in one statement.
    static constexpr size_t kRowsPerInsert = 64;

    // Whether `writes` run as more than one statement.
    static bool several(const std::vector<StockTarget>& targets, const std::vector<StockWrite>& writes)
    {
        return !writes.empty() && statementRows(targets, writes, 0) < writes.size();
    }

    // Runs `writes` (of targets from `targets`) in order; false at the first that fails.
    bool run(const std::vector<StockTarget>& targets, const std::vector<StockWrite>& writes)
    {
        for (size_t w = 0; w < writes.size();) {
            const size_t rows = statementRows(targets, writes, w);
            if (!runOne(targets, &writes[w], rows))
                return false;
            w += rows;
        }
        return true;
    }

private:
    // How many of the writes from `w` on go in its statement.
    static size_t statementRows(const std::vector<StockTarget>& targets, const std::vector<StockWrite>& writes,
                                size_t w)
    {
        if (writes[w].kind != StockWrite::Insert)
            return 1;
        const bool sku = targets[writes[w].target].isSku();
        size_t rows = 1;
        while (w + rows < writes.size() && rows < kRowsPerInsert && writes[w + rows].kind == StockWrite::Insert
               && targets[writes[w + rows].target].isSku() == sku)
            ++rows;
        return rows;
    }

    static PreparedWrite& statement(std::optional<PreparedWrite>& write, const QString& sql)
    {
        if (!write)
            write.emplace(sql);
        return *write;
    }

    // One statement: a removal, an update, or the inserts of `rows` writes of one kind.
    bool runOne(const std::vector<StockTarget>& targets, const StockWrite* first, size_t rows)
    {
        if (first->kind == StockWrite::Remove) {
            PreparedWrite& remove = statement(remove_, QStringLiteral("DELETE FROM inventory WHERE id = ?"));
            remove.bind(1, first->rowid);
            return remove.run();
        }
        const StockTarget& target = targets[first->target];
        if (first->kind == StockWrite::Update) {
            PreparedWrite& update =
                first->freshTail
                    ? statement(updateFresh_, QStringLiteral("UPDATE inventory SET input = ?, output = ?, sub_input = ?, "
                                                             "sub_output = ? WHERE id = ?"))
                    : statement(update_, QStringLiteral("UPDATE inventory SET input = ?, output = ?, sub_input = ?, "
                                                        "sub_output = ?, inventory_id = NULL, must_update = 0 WHERE id = ?"));
            bindQuantity(update, 1, target.input, texts_[0]);
            bindQuantity(update, 2, target.output, texts_[1]);
            // A SKU's row has no sub-unit quantities: those stay unbound, NULL.
            if (!target.isSku()) {
                bindQuantity(update, 3, target.subInput, texts_[2]);
                bindQuantity(update, 4, target.subOutput, texts_[3]);
            }
            update.bind(5, first->rowid);
            return update.run();
        }
        const bool sku = target.isSku();
        std::optional<PreparedWrite>& slot = (sku ? skuInserts_ : inserts_)[rows - 1];
        if (!slot) {
            const QStringList values(qsizetype(rows),
                                     sku ? QStringLiteral("(?, ?, ?, ?, ?)") : QStringLiteral("(?, 0, ?, ?, ?, ?, ?)"));
            slot.emplace(QStringLiteral("INSERT INTO inventory (product_id, sku_id, store_id, input, output%1) VALUES %2")
                             .arg(sku ? QString() : QStringLiteral(", sub_input, sub_output"), values.join(u',')));
        }
        PreparedWrite& insert = *slot;
        int index = 1;
        for (size_t r = 0; r < rows; ++r) {
            const StockTarget& each = targets[first[r].target];
            char(*texts)[DB::kDoubleChars] = &texts_[r * 4];
            insert.bind(index++, each.product);
            if (sku)
                insert.bind(index++, each.sku);
            insert.bind(index++, each.store);
            bindQuantity(insert, index++, each.input, texts[0]);
            bindQuantity(insert, index++, each.output, texts[1]);
            if (!sku) {
                bindQuantity(insert, index++, each.subInput, texts[2]);
                bindQuantity(insert, index++, each.subOutput, texts[3]);
            }
        }
        return insert.run();
    }

    std::optional<PreparedWrite> remove_;
    std::optional<PreparedWrite> update_;
    std::optional<PreparedWrite> updateFresh_;
    std::array<std::optional<PreparedWrite>, kRowsPerInsert> inserts_;
    std::array<std::optional<PreparedWrite>, kRowsPerInsert> skuInserts_;
    // The texts of the quantities bound in one statement, four to a row.
    char texts_[kRowsPerInsert * 4][DB::kDoubleChars];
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
    // First: it watches before anything is read.
    FlagWatch flags;
    int steps = 0;
    int year = 0;
    DerivedWriter writer;

    Records<Document> invoices;
    // Only some invoices have payments: their sums are kept apart, found by the invoice's index.
    std::vector<qint32> paidAt; // by invoice; -1: none
    std::vector<ExactSum> paidSums;
    QHash<qint64, std::pair<double, double>> discounts; // off, off_percent of a first live row that has one
    DocumentTable invoiceTable;
    Records<Document> returns;
    DocumentTable returnTable;

    Records<Party> persons;
    std::vector<Pending> personRows; // owner: the person's local key until the totals are known
    Records<Fund> funds;
    std::vector<Pending> fundRows;

    QList<qint64> products;          // live, in order
    QList<qint64> stores;            // live, in order, as often as listed
    DenseIds storeSlot;
    QHash<qint64, bool> advanced;    // by product, from its first row
    // The items the rebuild covers: simple products and the SKUs of the others.
    DenseIds productSlot;
    DenseIds skuSlot;
    QuantitySums partials;           // a store's slot of each item's slots
    // Movements counted a few rows after they are read, their items' slots fetched ahead
    // meanwhile: items come at random, from tables too large to stay at hand.
    std::array<Movement, 8> movements;
    size_t movementsQueued = 0;
    QHash<qint64, QList<qint64>> skusOf;
    std::vector<StockRow> stockRows; // by product, then local key
    // Of one product, reused from product to product.
    std::vector<StockTarget> stockTargets;
    std::vector<qsizetype> stockMatches; // the row each target keeps; -1: none
    std::vector<bool> stockRowsUsed;
    std::vector<StockWrite> stockWrites;
    StockStatements stockStatements;
    // Products that had no stock rows, held so that the new rows of several go by one
    // statement: the products in their order, and their targets one after another.
    std::vector<qint64> freshProducts;
    std::vector<StockTarget> freshTargets;

    bool has(int step) const { return (steps & step) != 0; }

    void readDocuments(const QString& table, Records<Document>& documents, DocumentTable& read);
    void readPersons();
    void readFunds();
    void readItems();
    void readPayments();
    void readFundMoves(const QString& table, size_t side);
    void readLedger();
    void readStockLedger();
    void settleDocuments(Records<Document>& documents, DocumentTable& read, bool invoice);
    void readStockRows();

    double invoiceAmount(const Document& invoice) const;
    double paidFor(qsizetype invoice) const;
    // The slot of an item in a store; -1 for a store that is not live.
    qsizetype slot(int item, qint64 store) const;
    void queueMovement(const Movement& movement);
    void flushMovements();
    void addMovement(const Movement& movement);
    void addToPersons(qint64 buyerKey, qint64 sellerKey, qint64 buyer, qint64 seller, double amount, size_t first,
                      size_t second);
    void settlePersons();

    // `totalsOf(owner)`: the std::array<double, N> of totals of the row's owner.
    // `rows`: Pending or DocumentRow, those without an owner left alone.
    template <size_t N, typename Row, typename TotalsOf>
    void writeRows(const QString& table, const QStringList& columns, const std::vector<Row>& rows,
                   const TotalsOf& totalsOf, bool flagChanged = false);
    // Lays the targets of `product` out in stockTargets.
    void targetStock(qint64 product);
    void writeProductStock(qint64 product, const std::vector<StockRow>::const_iterator& first,
                           const std::vector<StockRow>::const_iterator& last, const std::vector<StockTarget>& targets);
    // Whether the product's stock rows are still those read, from `first` to `last`.
    bool stockAsRead(qint64 product, const std::vector<StockRow>::const_iterator& first,
                     const std::vector<StockRow>::const_iterator& last) const;
    void holdFresh(qint64 product, const std::vector<StockTarget>& targets);
    void writeFresh();
    void writeStock();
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
    // Every read in one read transaction, so they all see the data of one moment; a row
    // that a page writes after it is told by its fingerprint at write time. (Inside a
    // caller's transaction the reads share that one.)
    const bool reading = sqlite3_get_autocommit(DB::db()) && DB::exec(QStringLiteral("BEGIN"));
    if (d_->has(Persons))
        d_->readPersons();
    if (d_->has(Funds))
        d_->readFunds();
    if (d_->has(Invoices))
        d_->readDocuments(QStringLiteral("buy_sell"), d_->invoices, d_->invoiceTable);
    if (d_->has(Returns))
        d_->readDocuments(QStringLiteral("back_buy_sell"), d_->returns, d_->returnTable);
    if (d_->has(Stock))
        d_->readItems();
    if (d_->has(Invoices))
        d_->readPayments();
    if (d_->has(Funds)) {
        d_->readFundMoves(QStringLiteral("deposit"), 0);
        d_->readFundMoves(QStringLiteral("withdrawal"), 1);
    }
    if (d_->has(Invoices | Returns))
        d_->readLedger();
    else if (d_->has(Stock))
        d_->readStockLedger();
    d_->partials.flush();
    if (d_->has(Invoices))
        d_->settleDocuments(d_->invoices, d_->invoiceTable, true);
    if (d_->has(Returns))
        d_->settleDocuments(d_->returns, d_->returnTable, false);
    if (d_->has(Stock))
        d_->readStockRows();
    d_->writer.readAt(DerivedWriter::dataVersion());
    if (reading)
        DB::exec(QStringLiteral("COMMIT"));
    if (d_->has(Persons))
        d_->settlePersons();
}

RecomputePass::~RecomputePass() = default;

void RecomputePass::run()
{
    if (d_->has(Invoices)) {
        d_->writeRows<2>(QStringLiteral("buy_sell"), {QStringLiteral("amount"), QStringLiteral("pay")},
                         d_->invoiceTable.rows, [this](qsizetype i) {
                             const Document& invoice = d_->invoices.at(i);
                             return std::array<double, 2>{invoice.amount, d_->paidFor(i)};
                         });
    }
    if (d_->has(Returns)) {
        d_->writeRows<1>(QStringLiteral("back_buy_sell"), {QStringLiteral("amount")}, d_->returnTable.rows,
                         [this](qsizetype i) { return std::array<double, 1>{d_->returns.at(i).amount}; });
    }
    if (d_->has(Stock))
        d_->writeStock();
    if (d_->has(Persons)) {
        d_->writeRows<6>(QStringLiteral("person"),
                         {QStringLiteral("sell"), QStringLiteral("buy"), QStringLiteral("pay"), QStringLiteral("receive"),
                          QStringLiteral("back_from_sell"), QStringLiteral("back_from_buy")},
                         d_->personRows,
                         [this](qsizetype i) {
                             std::array<double, 6> totals{};
                             for (size_t t = 0; t < totals.size(); ++t)
                                 totals[t] = d_->persons.at(i).totals[t].value();
                             return totals;
                         },
                         true);
    }
    if (d_->has(Funds)) {
        d_->writeRows<2>(QStringLiteral("fund_acc"), {QStringLiteral("deposit"), QStringLiteral("withdrawal")},
                         d_->fundRows, [this](qsizetype i) {
                             const Fund& fund = d_->funds.at(i);
                             return std::array<double, 2>{fund.totals[0].value(), fund.totals[1].value()};
                         });
    }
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

// Every row of an invoice or return table, from one read, kept for their writes; the
// documents recomputed: the live ones of the selected year, as their record identifiers
// read. An invoice's discount is that of its first live row (of any year), when it has one.
void RecomputePass::Data::readDocuments(const QString& table, Records<Document>& documents, DocumentTable& read)
{
    std::vector<DocumentRow>& rows = read.rows;
    const bool invoice = table == QStringLiteral("buy_sell");
    // A live row with a discount, at its place among the rows.
    struct Discounted {
        size_t at;
        double off;
        double offPercent;
    };
    // Laid out once: the rows of a large account would otherwise be moved again and again.
    const auto count = size_t(DB::value(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table)).toLongLong());
    BigSlab::reserve(rows, count);
    std::vector<qint64> ids;
    BigSlab::reserve(ids, count);
    std::vector<Discounted> discounted;
    // amount[, pay], must_update: the cells the write looks at.
    const int totals = invoice ? 3 : 2;
    LedgerQuery q(nullptr, QStringLiteral("SELECT id, %1_id, buyer_id, seller_id, remove, year, amount, %2must_update%3 "
                                          "FROM \"%1\" ORDER BY id")
                               .arg(table, invoice ? QStringLiteral("pay, ") : QString(),
                                    invoice ? QStringLiteral(", off, off_percent") : QString()));
    while (q.next()) {
        DocumentRow row{.rowid = q.integer(0),
                        .fingerprint = fingerprintOf(q, 6, totals),
                        .key = keyOf(q, 1),
                        .flag = flagAt(q, 5 + totals)};
        row.live = isLive(q, 4);
        row.liveOfYear = row.live && keyOf(q, 5) == year;
        if (row.liveOfYear) {
            const qint64 id = q.integer(1);
            ids.push_back(id);
            row.buyer = q.integer(2);
            row.seller = q.integer(3);
            const qint64 buyerKey = keyOf(q, 2);
            const qint64 sellerKey = keyOf(q, 3);
            // The usual row: its parties stored as integers, and a document found by its
            // identifier, which is among those just listed.
            row.aside = buyerKey != row.buyer || sellerKey != row.seller || row.key != id || id == 0;
            if (row.aside)
                read.aside.push_back({.buyerKey = buyerKey, .sellerKey = sellerKey, .amount = q.amount(6)});
        }
        if (invoice && row.live) {
            const double off = q.amount(9);
            const double offPercent = q.amount(10);
            if (off != 0 || offPercent != 0)
                discounted.push_back({rows.size(), off, offPercent});
        }
        rows.push_back(row);
    }
    documents.build(ids);
    if (discounted.empty())
        return;
    std::vector<bool> seen(documents.all().size(), false);
    auto next = discounted.cbegin();
    for (size_t at = 0; at < rows.size() && next != discounted.cend(); ++at) {
        const DocumentRow& row = rows[at];
        const Document* document = row.live ? documents.find(row.key) : nullptr;
        const bool hasDiscount = next->at == at;
        if (hasDiscount)
            ++next;
        if (!document || seen[size_t(documents.indexOf(document))])
            continue;
        seen[size_t(documents.indexOf(document))] = true;
        if (hasDiscount)
            discounts.insert(document->id, {(next - 1)->off, (next - 1)->offPercent});
    }
}

void RecomputePass::Data::readPersons()
{
    std::vector<qint64> ids;
    for (LedgerQuery q(nullptr, QStringLiteral("SELECT person_id FROM person WHERE remove = 0")); q.next();) {
        if (q.integer(0) != -1)
            ids.push_back(q.integer(0));
    }
    persons.build(ids);
    LedgerQuery q(nullptr, QStringLiteral("SELECT id, person_id, sell, buy, pay, receive, back_from_sell, back_from_buy, "
                                          "must_update FROM person ORDER BY id"));
    while (q.next()) {
        if (const Party* person = persons.find(keyOf(q, 1)))
            personRows.push_back(pendingAt(q, fingerprintOf(q, 2, 7), persons.indexOf(person), person->id, 8));
    }
}

void RecomputePass::Data::readFunds()
{
    std::vector<qint64> ids;
    for (LedgerQuery q(nullptr, QStringLiteral("SELECT fund_acc_id FROM fund_acc WHERE remove = 0")); q.next();)
        ids.push_back(q.integer(0));
    funds.build(ids);
    LedgerQuery q(nullptr, QStringLiteral("SELECT id, fund_acc_id, deposit, withdrawal, must_update FROM fund_acc "
                                          "ORDER BY id"));
    while (q.next()) {
        if (const Fund* fund = funds.find(keyOf(q, 1)))
            fundRows.push_back(pendingAt(q, fingerprintOf(q, 2, 3), funds.indexOf(fund), fund->id, 4));
    }
}

void RecomputePass::Data::readItems()
{
    QSet<qint64> seen;
    for (LedgerQuery q(nullptr, QStringLiteral("SELECT product_id, is_advanced_product, remove FROM product ORDER BY id"));
         q.next();) {
        // Whether a product has SKUs is read from its first row, removed or not.
        const qint64 key = keyOf(q, 0);
        if (key != kNoKey && !advanced.contains(key))
            advanced.insert(key, q.integer(1) == 1);
        const qint64 id = q.integer(0);
        if (isLive(q, 2) && id != 0 && !seen.contains(id)) {
            seen.insert(id);
            products << id;
        }
    }
    for (LedgerQuery q(nullptr, QStringLiteral("SELECT product_id, sku_id, remove FROM sku ORDER BY id")); q.next();) {
        const qint64 product = keyOf(q, 0);
        const qint64 sku = q.integer(1);
        if (product != kNoKey && isLive(q, 2) && sku != 0 && !skusOf.value(product).contains(sku))
            skusOf[product] << sku;
    }
    for (LedgerQuery q(nullptr, QStringLiteral("SELECT store_id FROM store WHERE remove = 0 ORDER BY id")); q.next();) {
        stores << q.integer(0);
        storeSlot.add(stores.last(), int(storeSlot.size()));
    }
    storeSlot.freeze();
    // Only the items the rebuild covers collect their movements, each in its own slot.
    int items = 0;
    for (const qint64 product : std::as_const(products)) {
        if (!advanced.value(product)) {
            productSlot.add(product, items++);
            continue;
        }
        for (const qint64 sku : skusOf.value(product)) {
            if (!skuSlot.contains(sku))
                skuSlot.add(sku, items++);
        }
    }
    productSlot.freeze();
    skuSlot.freeze();
    partials.resize(size_t(items * storeSlot.size()));
}

void RecomputePass::Data::readPayments()
{
    LedgerQuery q(nullptr, QStringLiteral("SELECT buy_sell_id, payer_id, receiver_id, amount, year FROM pay_recive "
                                          "WHERE remove = 0"));
    const bool forPersons = has(Persons);
    BigSlab::reserve(paidAt, invoices.all().size());
    paidAt.assign(invoices.all().size(), -1);
    // Payments come in their own order and reach their invoices at random: a batch of
    // them is looked up in rounds, each fetching ahead what the next one reads.
    struct Payment {
        qint64 invoice = kNoKey;
        double amount = 0;
        qsizetype index = -1;
    };
    std::array<Payment, 64> batch;
    size_t batched = 0;
    const auto addBatch = [&] {
        for (size_t i = 0; i < batched; ++i) {
            const Document* invoice = invoices.find(batch[i].invoice);
            batch[i].index = invoice ? invoices.indexOf(invoice) : -1;
            if (invoice)
                __builtin_prefetch(&paidAt[size_t(batch[i].index)], 1);
        }
        for (size_t i = 0; i < batched; ++i) {
            if (batch[i].index < 0)
                continue;
            qint32& at = paidAt[size_t(batch[i].index)];
            if (at < 0) {
                at = qint32(paidSums.size());
                paidSums.emplace_back();
            }
            paidSums[size_t(at)].add(batch[i].amount);
        }
        batched = 0;
    };
    while (q.next()) {
        const double amount = q.amount(3);
        const qint64 invoice = keyOf(q, 0);
        invoices.prefetch(invoice);
        batch[batched++] = {.invoice = invoice, .amount = amount};
        if (batched == batch.size())
            addBatch();
        // What a person pays is received from them; what they are paid, paid to them.
        if (forPersons && keyOf(q, 4) == year)
            addToPersons(keyOf(q, 1), keyOf(q, 2), q.integer(1), q.integer(2), amount, 3, 2);
    }
    addBatch();
}

void RecomputePass::Data::readFundMoves(const QString& table, size_t side)
{
    LedgerQuery q(nullptr, QStringLiteral("SELECT fund_acc_id, price FROM \"%1\" WHERE remove = 0 AND year = ?").arg(table),
                  {year});
    while (q.next()) {
        if (Fund* fund = funds.find(keyOf(q, 0)))
            fund->totals[side].add(q.amount(1));
    }
}

qsizetype RecomputePass::Data::slot(int item, qint64 store) const
{
    const int storeAt = storeSlot.slotOf(store);
    // Quantities of stores that are not live are dropped.
    if (item < 0 || storeAt < 0)
        return -1;
    return item * storeSlot.size() + storeAt;
}

void RecomputePass::Data::queueMovement(const Movement& movement)
{
    productSlot.prefetch(movement.product);
    if (movement.sku != 0)
        skuSlot.prefetch(movement.sku);
    Movement& next = movements[movementsQueued++ % movements.size()];
    if (movementsQueued > movements.size())
        addMovement(next);
    next = movement;
}

// Counts the movements still queued, in their order.
void RecomputePass::Data::flushMovements()
{
    for (size_t i = movementsQueued > movements.size() ? movementsQueued - movements.size() : 0; i < movementsQueued; ++i)
        addMovement(movements[i % movements.size()]);
    movementsQueued = 0;
}

// One live movement of the year, on the item it counts for.
void RecomputePass::Data::addMovement(const Movement& movement)
{
    const auto add = [this](qsizetype at, Quantity quantity, double value) {
        if (at >= 0)
            partials.add(size_t(at), quantity, value);
    };
    const auto& [product, sku, store, from, input, output, sub] = movement;
    const int simple = productSlot.slotOf(product);
    if (simple >= 0) {
        const qsizetype to = slot(simple, store);
        add(to, sub ? SubInput : Input, input);
        // A transfer moves stock: what arrives here left the source store.
        if (from != 0)
            add(slot(simple, from), sub ? SubInput : Input, -input);
        else
            add(to, sub ? SubOutput : Output, output);
    }
    const int variant = sku == 0 ? -1 : skuSlot.slotOf(sku);
    if (variant < 0)
        return;
    // A SKU counts in its product's main unit only.
    const qsizetype to = slot(variant, store);
    add(to, Input, input);
    add(to, Output, output);
    if (from != 0)
        add(slot(variant, from), Input, -input);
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
        if (Document* invoice = invoices.find(keyOf(q, 0)))
            invoice->lines.add(Common::multiply(count, q.amount(9)));
        if (Document* back = returns.find(keyOf(q, 1)))
            back->lines.add(Common::multiply(count, q.amount(10)));
        // Production headers are no movement: their ingredient rows are.
        if (forStock && keyOf(q, 12) == year && q.integer(6) != InOut::PRODUCTION_HEADER)
            queueMovement({.product = keyOf(q, 2),
                           .sku = keyOf(q, 3),
                           .store = q.integer(4),
                           .from = q.integer(5),
                           .input = input,
                           .output = output,
                           .sub = q.integer(11) == 1});
    }
    flushMovements();
}

// The stock alone reads only the movements of the year, and only what they move.
void RecomputePass::Data::readStockLedger()
{
    LedgerQuery q(nullptr, QStringLiteral("SELECT product_id, sku_id, store_id, from_store_id, production_inout_id, "
                                          "input, output, is_sub FROM in_out WHERE remove = 0 AND year = ?"),
                  {year});
    while (q.next()) {
        if (q.integer(4) != InOut::PRODUCTION_HEADER)
            queueMovement({.product = keyOf(q, 0),
                           .sku = keyOf(q, 1),
                           .store = q.integer(2),
                           .from = q.integer(3),
                           .input = q.amount(5),
                           .output = q.amount(6),
                           .sub = q.integer(7) == 1});
    }
    flushMovements();
}

double RecomputePass::Data::invoiceAmount(const Document& invoice) const
{
    const double lineTotal = invoice.lines.value();
    double discount = 0;
    if (const auto own = discounts.constFind(invoice.id); own != discounts.constEnd())
        discount = own->second > 0 ? Common::devide(Common::multiply(lineTotal, own->second), 100) : own->first;
    return Common::sum2(lineTotal, -discount);
}

double RecomputePass::Data::paidFor(qsizetype invoice) const
{
    const qint32 at = paidAt[size_t(invoice)];
    return at < 0 ? ExactSum().value() : paidSums[size_t(at)].value();
}

// The documents' amounts; every row of a document recomputed goes to its write (which
// leaves those whose totals are as written); the live rows of the year add to their parties.
void RecomputePass::Data::settleDocuments(Records<Document>& documents, DocumentTable& read, bool invoice)
{
    for (Document& document : documents.all())
        document.amount = invoice ? invoiceAmount(document) : document.lines.value();
    const bool forPersons = has(Persons);
    auto aside = read.aside.cbegin();
    for (DocumentRow& row : read.rows) {
        const Document* document = documents.find(row.key);
        if (document)
            row.owner = qint32(documents.indexOf(document));
        const RowAside* besides = row.aside ? &*aside++ : nullptr;
        if (!forPersons || !row.liveOfYear)
            continue;
        // The amount the per-record pass reads back: the one just computed for the row's
        // document, else the row's own.
        const double amount = document ? document->amount : besides ? besides->amount : 0;
        addToPersons(besides ? besides->buyerKey : row.buyer, besides ? besides->sellerKey : row.seller, row.buyer,
                     row.seller, amount, invoice ? 0 : 4, invoice ? 1 : 5);
    }
}

void RecomputePass::Data::readStockRows()
{
    LedgerQuery q(nullptr, QStringLiteral("SELECT %1 FROM inventory ORDER BY product_id, id").arg(kStockColumns));
    while (q.next()) {
        StockRow row{.product = keyOf(q, 1), .rowid = q.integer(0), .sku = keyOf(q, 2), .store = keyOf(q, 3),
                     .fingerprint = fingerprintOf(q, 0, 10)};
        for (int c = 0; c < 4; ++c)
            row.cells[size_t(c)] = DerivedCell::ofNumber(q.cell(4 + c));
        row.freshTail = q.isNull(8) && q.key(9) == 0;
        stockRows.push_back(row);
    }
    // SQL puts rows without a product identifier at both ends; they go together first.
    std::stable_sort(stockRows.begin(), stockRows.end(),
                     [](const StockRow& a, const StockRow& b) { return a.product < b.product; });
}

// ---- persons ----

// Adds a document's amount to its parties, as Person::update does: to the `first` total
// of the person on its first side, else to the `second` of the person on its other.
void RecomputePass::Data::addToPersons(qint64 buyerKey, qint64 sellerKey, qint64 buyer, qint64 seller, double amount,
                                       size_t first, size_t second)
{
    const auto add = [&](qint64 id) {
        Party* person = persons.find(id);
        if (!person)
            return;
        if (buyer == id)
            person->totals[first].add(amount);
        else if (seller == id)
            person->totals[second].add(amount);
    };
    add(buyerKey);
    if (sellerKey != buyerKey)
        add(sellerKey);
}

// The person rows whose totals differ, once every document was counted.
void RecomputePass::Data::settlePersons()
{
    std::vector<Pending> differing;
    for (const Pending& row : personRows) {
        const Party& person = persons.at(row.owner);
        std::array<double, 6> totals{};
        for (size_t t = 0; t < totals.size(); ++t)
            totals[t] = person.totals[t].value();
        if (WrittenTotals<6>(totals).fingerprint() != row.fingerprint)
            differing.push_back(row);
    }
    personRows = std::move(differing);
}

// ---- writes ----

// Writes totals (as texts) into `columns` and must_update 0, into each row, as the
// per-record operations write them, when the row still holds what was read and, read
// flagged, was not flagged again meanwhile. With `flagChanged` a row that did not is
// flagged instead: a person's totals rest on the documents this pass rewrote, and a page
// that recomputed the person meanwhile read the documents as they stood.
template <size_t N, typename Row, typename TotalsOf>
void RecomputePass::Data::writeRows(const QString& table, const QStringList& columns, const std::vector<Row>& rows,
                                    const TotalsOf& totalsOf, bool flagChanged)
{
    if (rows.empty())
        return;
    const QString read = (columns + QStringList{QStringLiteral("must_update")}).join(QStringLiteral(", "));
    const QString set = columns.join(QStringLiteral(" = ?, ")) + QStringLiteral(" = ?");
    PreparedWrite update(QStringLiteral("UPDATE %1 SET %2, must_update = 0 WHERE id = ?").arg(table, set));
    PreparedWrite updateTotals(QStringLiteral("UPDATE %1 SET %2 WHERE id = ?").arg(table, set));
    std::optional<PreparedWrite> flag;
    for (const Row& each : rows) {
        const Pending row = pendingOf(each);
        if (row.owner < 0)
            continue;
        const WrittenTotals<N> totals(totalsOf(row.owner));
        if (totals.fingerprint() == row.fingerprint)
            continue;
        PreparedWrite& write = row.cleared ? updateTotals : update;
        const bool landed = writer.unit(
            [&] {
                return (row.flagged == 0 || !flags.flagged(table, row.flagged))
                    && DerivedWriter::rowAsRead(table, read, row.rowid, row.fingerprint);
            },
            false,
            [&] {
                for (size_t t = 0; t < N; ++t)
                    write.bind(int(t) + 1, totals.text(t));
                write.bind(int(N) + 1, row.rowid);
                return write.run();
            });
        if (landed || !flagChanged)
            continue;
        if (!flag)
            flag.emplace(QStringLiteral("UPDATE %1 SET must_update = 1 WHERE id = ?").arg(table));
        writer.unit([] { return true; }, false, [&] {
            flag->bind(1, row.rowid);
            return flag->run();
        });
    }
}

void RecomputePass::Data::targetStock(qint64 product)
{
    std::vector<StockTarget>& targets = stockTargets;
    targets.clear();
    if (!advanced.value(product)) {
        const int item = productSlot.slotOf(product);
        for (const qint64 store : std::as_const(stores)) {
            const auto at = size_t(slot(item, store));
            targets.push_back({.product = product,
                               .store = store,
                               .input = partials.value(at, Input),
                               .output = partials.value(at, Output),
                               .subInput = partials.value(at, SubInput),
                               .subOutput = partials.value(at, SubOutput)});
        }
        return;
    }
    for (const qint64 sku : skusOf.value(product)) {
        const int item = skuSlot.slotOf(sku);
        for (const qint64 store : std::as_const(stores)) {
            const auto at = size_t(slot(item, store));
            targets.push_back({.product = product,
                               .sku = sku,
                               .store = store,
                               .input = partials.value(at, Input),
                               .output = partials.value(at, Output)});
        }
    }
}

void RecomputePass::Data::writeProductStock(qint64 product, const std::vector<StockRow>::const_iterator& first,
                                            const std::vector<StockRow>::const_iterator& last,
                                            const std::vector<StockTarget>& targets)
{
    if (first == last) {
        if (!targets.empty())
            holdFresh(product, targets);
        return;
    }
    writeFresh();
    const qsizetype count = last - first;
    // Each target takes the first unused row of its item and store. Kept in place, the
    // rows must stay in the order the rebuild makes them, new ones after: readers take a
    // product's rows in that order.
    std::vector<bool>& used = stockRowsUsed;
    used.assign(size_t(count), false);
    std::vector<qsizetype>& matchOf = stockMatches;
    matchOf.clear();
    bool inOrder = true;
    bool inserted = false;
    qsizetype lastKept = -1;
    for (const StockTarget& target : targets) {
        qsizetype match = -1;
        for (qsizetype i = 0; i < count && match < 0; ++i) {
            const StockRow& row = *(first + i);
            if (!used[size_t(i)] && row.sku == target.sku && row.store == target.store)
                match = i;
        }
        matchOf.push_back(match);
        if (match < 0) {
            inserted = true;
            continue;
        }
        used[size_t(match)] = true;
        inOrder = inOrder && !inserted && match > lastKept;
        lastKept = match;
    }
    std::vector<StockWrite>& writes = stockWrites;
    writes.clear();
    const auto remove = [&](const StockRow& row) { writes.push_back({.kind = StockWrite::Remove, .rowid = row.rowid}); };
    if (!inOrder) {
        for (qsizetype i = 0; i < count; ++i)
            remove(*(first + i));
        for (size_t t = 0; t < targets.size(); ++t)
            writes.push_back({.kind = StockWrite::Insert, .target = qsizetype(t)});
    } else {
        for (qsizetype i = 0; i < count; ++i) {
            if (!used[size_t(i)])
                remove(*(first + i));
        }
        for (size_t t = 0; t < targets.size(); ++t) {
            if (matchOf[t] < 0) {
                writes.push_back({.kind = StockWrite::Insert, .target = qsizetype(t)});
                continue;
            }
            const StockRow& row = *(first + matchOf[t]);
            if (targets[t].heldBy(row))
                continue;
            // A row already fresh at the tail keeps it, and its index entries, as they are.
            writes.push_back(
                {.kind = StockWrite::Update, .target = qsizetype(t), .rowid = row.rowid, .freshTail = row.freshTail});
        }
    }
    if (writes.empty())
        return;
    writer.unit([&] { return stockAsRead(product, first, last); }, StockStatements::several(targets, writes),
                [&] { return stockStatements.run(targets, writes); });
}

bool RecomputePass::Data::stockAsRead(qint64 product, const std::vector<StockRow>::const_iterator& first,
                                      const std::vector<StockRow>::const_iterator& last) const
{
    // All the product's rows: a recomputation by a page meanwhile changed or added some.
    // Rows no product identifier matches are looked at one by one.
    if (product == kNoKey)
        return std::all_of(first, last, [](const StockRow& row) {
            return DerivedWriter::rowAsRead(QStringLiteral("inventory"), kStockColumns, row.rowid, row.fingerprint);
        });
    const QList<QVariantList> now = DB::queryLists(
        QStringLiteral("SELECT %1 FROM inventory WHERE product_id = ? ORDER BY id").arg(kStockColumns), {product});
    return now.size() == last - first
        && std::equal(now.begin(), now.end(), first, [](const QVariantList& cells, const StockRow& row) {
               return DerivedWriter::fingerprint(cells) == row.fingerprint;
           });
}

void RecomputePass::Data::holdFresh(qint64 product, const std::vector<StockTarget>& targets)
{
    // Held while the rows go by one statement with those held before.
    if (!freshTargets.empty()
        && (freshTargets.front().isSku() != targets.front().isSku()
            || freshTargets.size() + targets.size() > StockStatements::kRowsPerInsert))
        writeFresh();
    freshProducts.push_back(product);
    freshTargets.insert(freshTargets.end(), targets.cbegin(), targets.cend());
}

void RecomputePass::Data::writeFresh()
{
    if (freshProducts.empty())
        return;
    const auto none = stockRows.cend();
    const auto write = [&](const std::vector<StockTarget>& targets, const auto& asRead) {
        std::vector<StockWrite>& writes = stockWrites;
        writes.clear();
        for (size_t t = 0; t < targets.size(); ++t)
            writes.push_back({.kind = StockWrite::Insert, .target = qsizetype(t)});
        return writer.unit(asRead, StockStatements::several(targets, writes),
                           [&] { return stockStatements.run(targets, writes); });
    };
    const bool landed = write(freshTargets, [&] {
        return std::all_of(freshProducts.cbegin(), freshProducts.cend(),
                           [&](qint64 product) { return stockAsRead(product, none, none); });
    });
    // Refused whole (a page gave one of them rows meanwhile): each product on its own.
    if (!landed && freshProducts.size() > 1) {
        for (auto from = freshTargets.cbegin(); from != freshTargets.cend();) {
            const qint64 product = from->product;
            const auto to = std::find_if(from, freshTargets.cend(), [&](const StockTarget& t) { return t.product != product; });
            write(std::vector<StockTarget>(from, to), [&] { return stockAsRead(product, none, none); });
            from = to;
        }
    }
    freshProducts.clear();
    freshTargets.clear();
}

void RecomputePass::Data::writeStock()
{
    // The rows read are ordered by product; products without rows have none.
    const auto rowsOf = [this](qint64 product) {
        return std::equal_range(stockRows.cbegin(), stockRows.cend(), StockRow{.product = product},
                                [](const StockRow& a, const StockRow& b) { return a.product < b.product; });
    };
    for (const qint64 product : std::as_const(products)) {
        const auto [first, last] = rowsOf(product);
        targetStock(product);
        writeProductStock(product, first, last, stockTargets);
    }
    writeFresh();
    // What the emptied table would not have: rows of products that are not live.
    std::vector<qint64> done(products.cbegin(), products.cend());
    std::sort(done.begin(), done.end());
    for (auto first = stockRows.cbegin(); first != stockRows.cend();) {
        const auto last = rowsOf(first->product).second;
        if (!std::binary_search(done.cbegin(), done.cend(), first->product))
            writeProductStock(first->product, first, last, {});
        first = last;
    }
    writer.finish();
    owe(false);
}
