#include "data/report/StatementReport.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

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
// add up in the order they are shown oldest first. The keys are sorted and the rows moved
// to their places in the list itself: a statement may hold a year of a store's movements,
// and a second list of them would double what the statement holds.
void orderOldestFirst(QList<Struct>& rows)
{
    if (std::is_sorted(rows.cbegin(), rows.cend(), earlier))
        return;
    struct Key {
        qint64 dateTimeLong;
        int type;
        qsizetype row;
    };
    std::vector<Key> keys;
    keys.reserve(size_t(rows.size()));
    for (qsizetype i = 0; i < rows.size(); ++i)
        keys.push_back({rows.at(i).dateTimeLong, rows.at(i).type, i});
    // Equal keys keep the order they were read in: the position breaks the tie.
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        return earlier(a, b) || (!earlier(b, a) && a.row < b.row);
    });
    // Place i takes row keys[i].row: each cycle of that permutation is walked once, each
    // row moved by its bytes (the type is relocatable), not member by member.
    static_assert(QTypeInfo<Struct>::isRelocatable);
    Struct* const data = rows.data();
    std::vector<bool> placed(keys.size());
    alignas(Struct) unsigned char held[sizeof(Struct)];
    for (size_t start = 0; start < keys.size(); ++start) {
        if (placed[start])
            continue;
        std::memcpy(held, static_cast<void*>(data + start), sizeof(Struct));
        size_t to = start;
        for (size_t from = size_t(keys[to].row); from != start; from = size_t(keys[to].row)) {
            std::memcpy(static_cast<void*>(data + to), static_cast<const void*>(data + from), sizeof(Struct));
            placed[to] = true;
            to = from;
        }
        std::memcpy(static_cast<void*>(data + to), held, sizeof(Struct));
        placed[to] = true;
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

void StatementReport::runningValues(int openingKind, const std::function<void(const Struct&)>& step,
                                    const std::function<void(Struct&)>& store)
{
    orderOldestFirst(arrayAll);
    if (hasPeriod()) {
        for (const Struct& row : std::as_const(arrayAll)) {
            if (row.dateLong < fromDateLong)
                step(row);
        }
        keepPeriod();
        if (openingKind != 0) {
            firstRow = Struct{.dateTime = QStringLiteral("تا: ") + fromDateText, .type = openingKind};
            store(firstRow);
            arrayAll.prepend(firstRow);
        }
    }
    for (Struct& row : arrayAll) {
        if (openingKind != 0 && row.type == openingKind)
            continue;
        step(row);
        store(row);
    }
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
    return {.docId = q.integer(0),
            .dateTime = q.string(1),
            .description = q.string(2),
            .dateLong = q.dateOnly(1),
            .dateTimeLong = q.longDate(1)};
}

void StatementReport::keepPeriod()
{
    if (!hasPeriod())
        return;
    arrayAll.removeIf([this](const Struct& row) { return row.dateLong < fromDateLong || row.dateLong > toDateLong; });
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
    orderOldestFirst(rows);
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
