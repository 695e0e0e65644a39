#include "data/report/StatementReport.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "core/BigSlab.h"
#include "core/ExactSum.h"
#include "core/RadixOrder.h"
#include "core/StoredDateTime.h"
#include "core/Utf8.h"
#include "core/prefs/MyPreferences.h"
#include "data/DBHelper.h"
#include "data/G.h"
#include "data/person/Person.h"
#include "data/product/LedgerQuery.h"
#include "data/product/Product.h"
#include "data/product/SKU.h"

namespace {

using Struct = StatementReport::Struct;

bool oldestFirst()
{
    return MyPreferences::getPrefrences().getBool(QStringLiteral("report_list_sort_new_to_old")).value_or(true);
}

// The order of rows, and of their sort keys: by time, equal times by kind.
constexpr auto earlier = [](const auto& a, const auto& b) {
    return a.dateTimeLong != b.dateTimeLong ? a.dateTimeLong < b.dateTimeLong : a.type < b.type;
};

// Running values are summed in this order whatever the order shown, so that equal times
// add up in the order they are shown oldest first. The places of the rows in that order,
// or nothing when they stand in it already: only their keys are sorted, the rows
// themselves are then copied once, in order, into a new list (moving them about a list of
// a year of a store's movements costs more than the read).
template <typename Rows>
std::optional<std::vector<quint64>> oldestFirstOrder(const Rows& rows)
{
    constexpr int kKindBits = 6;
    bool sorted = true;
    bool kindsFit = true;
    qint64 least = std::numeric_limits<qint64>::max();
    qint64 greatest = std::numeric_limits<qint64>::min();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        sorted = sorted && (i == 0 || !earlier(rows[i], rows[i - 1]));
        kindsFit = kindsFit && rows[i].type >= 0 && rows[i].type < (1 << kKindBits);
        least = std::min(least, rows[i].dateTimeLong);
        greatest = std::max(greatest, rows[i].dateTimeLong);
    }
    if (sorted)
        return std::nullopt;
    std::vector<quint64> order;
    // The time above the kind in one number, when the times' span leaves room for the kinds
    // (a year of dated rows does): radix sorted, equal numbers in read order. A short
    // statement sorts faster than the radix's counts are laid out.
    constexpr qsizetype kRadixFrom = 2048;
    if (rows.size() >= kRadixFrom && kindsFit && quint64(greatest) - quint64(least) < (quint64(1) << (64 - kKindBits))
        && radixOrder(
            order, rows.size(),
            [&rows, least](qsizetype at) {
                return (quint64(rows[at].dateTimeLong) - quint64(least)) << kKindBits | quint64(rows[at].type);
            },
            false))
        return order;
    // The time, then the kind and the read position in one number: equal keys keep the
    // order they were read in.
    constexpr int kPositionBits = 40;
    constexpr quint64 kPosition = (quint64(1) << kPositionBits) - 1;
    struct Key {
        qint64 time;
        quint64 tie;
        bool operator<(const Key& other) const { return time != other.time ? time < other.time : tie < other.tie; }
    };
    std::vector<Key> keys;
    BigSlab::reserve(keys, size_t(rows.size()));
    for (qsizetype i = 0; i < rows.size(); ++i)
        keys.push_back({rows[i].dateTimeLong, quint64(quint32(rows[i].type)) << kPositionBits | quint64(i)});
    std::sort(keys.begin(), keys.end());
    order.clear();
    BigSlab::reserve(order, keys.size());
    for (const Key& key : keys)
        order.push_back(key.tie & kPosition);
    return order;
}

// Each row in turn, oldest first.
template <typename Rows, typename Visit>
void visitOldestFirst(const Rows& rows, const std::optional<std::vector<quint64>>& order, Visit visit)
{
    if (!order) {
        for (qsizetype i = 0; i < rows.size(); ++i)
            visit(rows[i]);
        return;
    }
    // Rows in time order lie anywhere in a long read: each is asked for from memory a few
    // rows ahead, so that its wait overlaps the work on those before it.
    constexpr size_t kAhead = 8;
    const std::vector<quint64>& places = *order;
    for (size_t i = 0; i < places.size(); ++i) {
        if (i + kAhead < places.size()) {
            const auto* ahead = reinterpret_cast<const char*>(&rows[qsizetype(places[i + kAhead])]);
            for (size_t line = 0; line < sizeof(rows[0]); line += 64)
                __builtin_prefetch(ahead + line);
        }
        visit(rows[qsizetype(places[i])]);
    }
}

} // namespace

StatementReport::StatementReport(const StatementParams& params)
    : currencySuffix(QLatin1Char(' ') + G::currency()), params_(params)
{
    staffUserName = params.staffUserName;
}

bool StatementReport::isPersonStatement() const
{
    return params_.personId > 0 || !staffUserName.isEmpty();
}

QFuture<bool> StatementReport::beforeReport() const
{
    if (params_.productId > 0 || params_.skuId > 0 || !isPersonStatement())
        return QtFuture::makeReadyFuture(false);
    DBHelper::removeDrafts();
    return Person::update_by_thread(params_.personId);
}

qint64 StatementReport::stockProduct() const
{
    return params_.skuId >= 1 ? SKU::getProuctId(params_.skuId) : params_.productId;
}

bool StatementReport::readReport()
{
    if (periodIndex == 4 && (fromDateLong == 0 || toDateLong == 0))
        return false;
    arrayAll.clear();
    arrayToShow.clear();
    texts_.clear();
    items_.clear();
    folded_.clear();
    unit_.clear();
    subUnit_.clear();
    storeRows_ = false;
    if (params_.productId > 0 || params_.skuId > 0) {
        // A SKU counts in its product's units.
        zarib = Product::getZarib(stockProduct());
        isAdvanced = params_.productId > 0 && Product::isAdvanced(params_.productId);
        startProductReport();
    } else if (isPersonStatement()) {
        startPersonReport();
    } else if (params_.fundAccId > 0) {
        startFundAccReport();
    } else if (params_.serviceId > 0) {
        startServiceReport();
    } else if (params_.storeId > 0) {
        startStoreReport();
    }
    return true;
}

bool StatementReport::hasPeriod() const
{
    return fromDateLong >= 1 && toDateLong >= 1;
}

void StatementReport::runningValues(const SlabList<Struct>& rows, int openingKind,
                                    const std::function<void(const Struct&)>& step,
                                    const std::function<void(Struct&)>& store)
{
    const std::optional<std::vector<quint64>> order = oldestFirstOrder(rows);
    QList<Struct> ordered;
    BigSlab::reserve(ordered, size_t(rows.size()) + 1);
    const bool period = hasPeriod();
    if (period) {
        visitOldestFirst(rows, order, [this, &step](const Struct& row) {
            if (row.dateLong < fromDateLong)
                step(row);
        });
        if (openingKind != 0) {
            firstRow = Struct{.type = openingKind};
            setTexts(firstRow, QStringLiteral("تا: ") + fromDateText, {});
            store(firstRow);
            ordered.append(firstRow);
        }
    }
    visitOldestFirst(rows, order, [&](const Struct& row) {
        if (period && (row.dateLong < fromDateLong || row.dateLong > toDateLong))
            return;
        ordered.append(row);
        step(ordered.last());
        store(ordered.last());
    });
    arrayAll = std::move(ordered);
}

LedgerQuery StatementReport::select(const QString& table, const QString& columns, const QString& where,
                                    const QVariant& key)
{
    // The "+" keeps the planner off the remove and year indexes, which match nearly every row.
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 AND +remove = 0 AND +year = ?2");
    return LedgerQuery(nullptr, sql.arg(columns, table, where), QVariantList{key, qint64(G::year())});
}

StatementReport::Struct StatementReport::rowOf(const LedgerQuery& q)
{
    Struct row = keyOf(q);
    // A date in the stored form is written again from its digits when drawn.
    row.textAt = row.plainDate ? texts_.size() : addText(q, 1);
    row.dateSize = qint32(texts_.size() - row.textAt);
    const qsizetype infoAt = addText(q, 2);
    row.infoSize = qint32(texts_.size() - infoAt);
    return row;
}

StatementReport::Struct StatementReport::keyOf(const LedgerQuery& q)
{
    Struct row{.docId = q.integer(0)};
    // The stored form "1403/01/10 - 10:00:00" read once for both numbers; any other goes
    // to the readers of each.
    const std::optional<std::string_view> text = q.utf8(1);
    if (const std::optional<qint64> digits = text ? StoredDateTime::digitsOf(*text) : std::nullopt) {
        row.dateTimeLong = *digits;
        row.dateLong = row.dateTimeLong / 1000000;
        row.plainDate = true;
    } else {
        row.dateLong = q.dateOnly(1);
        row.dateTimeLong = q.longDate(1);
    }
    return row;
}

void StatementReport::setTexts(Struct& row, const QString& dateTime, const QString& description)
{
    row.plainDate = false;
    row.textAt = texts_.size();
    texts_ += dateTime.toUtf8();
    row.dateSize = qint32(texts_.size() - row.textAt);
    texts_ += description.toUtf8();
    row.infoSize = qint32(texts_.size() - row.textAt - row.dateSize);
}

qsizetype StatementReport::addText(const LedgerQuery& q, int column)
{
    const qsizetype at = texts_.size();
    if (const std::optional<std::string_view> bytes = q.utf8(column))
        texts_.append(bytes->data(), qsizetype(bytes->size()));
    else if (!q.isNull(column))
        texts_ += q.string(column).toUtf8();
    return at;
}

QString StatementReport::text(qsizetype at, qint32 size) const
{
    if (size == 0)
        return {};
    return Utf8::decode(QByteArrayView(texts_.constData() + at, size));
}

QString StatementReport::dateTime(const Struct& row) const
{
    if (!row.plainDate)
        return text(row.textAt, row.dateSize);
    const StoredDateTime::Chars written = StoredDateTime::textOf(row.dateTimeLong);
    return QLatin1StringView(written.data(), qsizetype(written.size())).toString();
}

QString StatementReport::description(const Struct& row) const
{
    return text(row.textAt + row.dateSize, row.infoSize);
}

const StatementReport::Item* StatementReport::item(const Struct& row) const
{
    return row.item >= 0 && row.item < items_.size() ? &items_.at(row.item) : nullptr;
}

QString StatementReport::name(const Struct& row) const
{
    const Item* of = item(row);
    return of ? of->name : QString();
}

QString StatementReport::unit(const Struct& row) const
{
    // The opening row names no unit.
    if (row.type == Struct::TYPE_STOCK_FIRST_ROW)
        return {};
    if (storeRows_) {
        const Item* of = item(row);
        return !of ? QString() : row.inSubUnit ? of->subUnit : of->unit;
    }
    return unit_;
}

QString StatementReport::subUnit(const Struct& row) const
{
    if (row.type == Struct::TYPE_STOCK_FIRST_ROW)
        return {};
    if (storeRows_) {
        const Item* of = item(row);
        return of ? of->subUnit : QString();
    }
    return subUnit_;
}

QString StatementReport::backMark(const Struct& row) const
{
    return row.back ? QStringLiteral("برگشت کالا") : QString();
}

double StatementReport::paidAmount(const Struct& row) const
{
    if (row.folded >= 0)
        return folded_.at(row.folded).paid;
    return row.type == Struct::TYPE_PAY || row.type == Struct::TYPE_CHEQUE_PAY ? row.amount : 0;
}

double StatementReport::receivedAmount(const Struct& row) const
{
    if (row.folded >= 0)
        return folded_.at(row.folded).received;
    return row.type == Struct::TYPE_RECIVE || row.type == Struct::TYPE_CHEQUE_RECIVE ? row.amount : 0;
}

void StatementReport::addSigned(ExactSum& sum, const Struct& row) const
{
    sum.add(row.saleAmount());
    sum.add(-row.buyAmount());
    sum.add(paidAmount(row));
    sum.add(-receivedAmount(row));
}

double StatementReport::rowRemain(const Struct& row) const
{
    if (row.folded < 0)
        return 0;
    ExactSum remain;
    addSigned(remain, row);
    return remain.value();
}

void StatementReport::finish()
{
    sort(arrayAll);
    arrayToShow = arrayAll;
    unboxedShown_ = true;
    applyCheckBox();
}

void StatementReport::sort(QList<Struct>& rows)
{
    if (const std::optional<std::vector<quint64>> order = oldestFirstOrder(rows)) {
        QList<Struct> ordered;
        ordered.reserve(rows.size());
        visitOldestFirst(rows, order, [&ordered](const Struct& row) { ordered.append(row); });
        rows = std::move(ordered);
    }
    if (!oldestFirst())
        std::reverse(rows.begin(), rows.end());
}

int StatementReport::getIndex(const QList<Struct>& rows, const Struct& row)
{
    // Added last, the row follows its equals oldest first and so leads them newest first.
    if (oldestFirst())
        return int(std::count_if(rows.cbegin(), rows.cend(), [&row](const Struct& r) { return !earlier(row, r); }));
    return int(std::count_if(rows.cbegin(), rows.cend(), [&row](const Struct& r) { return earlier(row, r); }));
}

void StatementReport::applyCheckBox()
{
    // Every box reads the same: a row of a boxed kind is shown when its box is ticked, any
    // other row as unboxedShown_ says. The rows keep arrayAll's (sorted) order.
    std::function<std::optional<bool>(int)> boxOf;
    if (isPersonStatement()) {
        const QList<bool> boxes{showBuy, showSell, showRecive, showPay, showBackFromBuy, showBackFromSell};
        if (!boxes.contains(false)) {
            arrayToShow = arrayAll;
            unboxedShown_ = true;
            return;
        }
        if (!boxes.contains(true)) {
            arrayToShow.clear();
            unboxedShown_ = false;
            return;
        }
        boxOf = [this](int type) -> std::optional<bool> {
            switch (type) {
            case Struct::TYPE_BUY: return showBuy;
            case Struct::TYPE_SELL: return showSell;
            case Struct::TYPE_PAY:
            case Struct::TYPE_CHEQUE_PAY: return showPay;
            case Struct::TYPE_RECIVE:
            case Struct::TYPE_CHEQUE_RECIVE: return showRecive;
            case Struct::TYPE_BACK_FROM_BUY: return showBackFromBuy;
            case Struct::TYPE_BACK_FROM_SELL: return showBackFromSell;
            case Struct::TYPE_PERSON_FIRST_ROW: return true;
            default: return std::nullopt;
            }
        };
    } else {
        boxOf = [this](int type) -> std::optional<bool> {
            switch (type) {
            case Struct::TYPE_INPUT: return showInput;
            case Struct::TYPE_OUTPUT: return showOutput;
            case Struct::TYPE_DEPOSIT: return showDeposit;
            case Struct::TYPE_WITHDRAWAL: return showWithdrawal;
            default: return true;
            }
        };
    }
    const auto shown = [&boxOf, this](const Struct& row) { return boxOf(row.type).value_or(unboxedShown_); };
    // Nothing hidden, as with every box ticked: the same rows, shared.
    if (std::all_of(arrayAll.cbegin(), arrayAll.cend(), shown)) {
        arrayToShow = arrayAll;
        return;
    }
    QList<Struct> kept;
    kept.reserve(arrayAll.size());
    std::copy_if(arrayAll.cbegin(), arrayAll.cend(), std::back_inserter(kept), shown);
    arrayToShow = std::move(kept);
}
