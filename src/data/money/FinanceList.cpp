#include "data/money/FinanceList.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/Common.h"
#include "core/FarsiUtils.h"
#include "core/Test.h"
#include "data/Formater.h"
#include "data/Settings.h"
#include "data/money/FinanceCells.h"

namespace {

bool isDated(FinanceSegment segment)
{
    return segment == FinanceSegment::Costs || segment == FinanceSegment::Cheques;
}

// Sorts by a key read once per row, so that 100 000 dates are parsed once, not per
// comparison; the keys sort beside the rows' places, then each row moves once, in place.
template <typename Key, typename KeyOf, typename Less>
void sortByKey(QList<FinanceRow>& rows, KeyOf keyOf, Less less)
{
    std::vector<std::pair<Key, qsizetype>> keyed;
    keyed.reserve(size_t(rows.size()));
    for (qsizetype at = 0; at < rows.size(); ++at)
        keyed.emplace_back(keyOf(rows.at(at)), at);
    // Equal keys keep the read order by their places: a stable order without a stable sort's buffer.
    std::sort(keyed.begin(), keyed.end(), [&less](const auto& a, const auto& b) {
        return less(a.first, b.first) || (!less(b.first, a.first) && a.second < b.second);
    });
    // Each cycle of the order is followed once: a place takes the row its key names; a key
    // whose row is placed points at its own place.
    FinanceRow* const row = rows.data();
    for (qsizetype start = 0; start < rows.size(); ++start) {
        if (keyed[size_t(start)].second == start)
            continue;
        const FinanceRow first = row[start];
        qsizetype at = start;
        for (qsizetype from = keyed[size_t(at)].second; from != start; from = keyed[size_t(at)].second) {
            row[at] = row[from];
            keyed[size_t(at)].second = at;
            at = from;
        }
        row[at] = first;
        keyed[size_t(at)].second = at;
    }
}

QString money(double amount, const QString& currency)
{
    return Formater::formaterBold(amount) + u' ' + currency;
}

void add(ChequeTally& tally, double amount)
{
    tally.sum = Common::sum2(tally.sum, amount);
    ++tally.count;
}

void tally(ChequeSide& side, const FinanceRow& cheque, bool received)
{
    add(side.total, cheque.amount);
    if (received && cheque.transferTo > 0)
        add(side.endorsed, cheque.amount);
    if (cheque.state == 1)
        add(side.waiting, cheque.amount);
    else if (cheque.state == 2)
        add(side.passed, cheque.amount);
    else if (cheque.state == 3)
        add(side.notPassed, cheque.amount);
}

} // namespace

QString FinanceList::rightKey(FinanceSegment segment)
{
    switch (segment) {
    case FinanceSegment::Costs:
        return QStringLiteral("view_cost");
    case FinanceSegment::Cheques:
        return QStringLiteral("view_cheque");
    case FinanceSegment::Funds:
        return QStringLiteral("view_fund");
    case FinanceSegment::Accounts:
        return QStringLiteral("view_acc");
    }
    return {};
}

QString FinanceList::sortKey(FinanceSegment segment)
{
    switch (segment) {
    case FinanceSegment::Costs:
        return QStringLiteral("lastSortCost");
    case FinanceSegment::Cheques:
        return QStringLiteral("lastSortCheque");
    case FinanceSegment::Funds:
        return QStringLiteral("lastSortFund");
    case FinanceSegment::Accounts:
        return QStringLiteral("lastSortAcc");
    }
    return {};
}

QString FinanceList::defaultSort(FinanceSegment segment)
{
    return isDated(segment) ? QStringLiteral("new_to_old") : QString();
}

QString FinanceList::storedSort(FinanceSegment segment)
{
    return Settings::getString(sortKey(segment), defaultSort(segment));
}

void FinanceList::sort(QList<FinanceRow>& rows, FinanceSegment segment, const QString& sort, const FinanceCells& cells)
{
    const bool dated = isDated(segment);
    if (sort == u"most_to_least" || sort == u"least_to_most") {
        const bool most = sort == u"most_to_least";
        sortByKey<double>(rows, [](const FinanceRow& row) { return row.amount; }, [most](double a, double b) { return most ? a > b : a < b; });
    } else if (dated && (sort == u"new_to_old" || sort == u"old_to_new")) {
        // Costs show the latest registration first; cheques the nearest due date.
        const bool descending = (segment == FinanceSegment::Costs) == (sort == u"new_to_old");
        sortByKey<qint64>(rows, [](const FinanceRow& row) { return row.dateKey; },
                          [descending](qint64 a, qint64 b) { return descending ? a > b : a < b; });
    } else if (!dated && sort == u"alphabetic") {
        sortByKey<QString>(rows, [&cells](const FinanceRow& row) { return cells.name(row); },
                           [](const QString& a, const QString& b) { return FarsiUtils::comparePersianSmart(a, b) < 0; });
    }
}

bool FinanceList::isOfKinds(const FinanceRow& cheque, const QList<qint64>& kinds)
{
    const bool received = kinds.contains(Received);
    const bool paid = kinds.contains(Paid);
    if ((received || paid) && !((received && cheque.receiver == -1) || (paid && cheque.payer == -1)))
        return false;
    const bool passed = kinds.contains(Passed);
    const bool waiting = kinds.contains(Waiting);
    const bool notPassed = kinds.contains(NotPassed);
    if (!passed && !waiting && !notPassed)
        return true;
    return (passed && cheque.state == 2) || (waiting && cheque.state == 1) || (notPassed && cheque.state == 3);
}

bool FinanceList::keeps(const FinanceRow& row, FinanceSegment segment, const QList<qint64>& groups, const QList<qint64>& kinds)
{
    if (segment == FinanceSegment::Costs && !groups.isEmpty())
        return groups.contains(row.group);
    if (segment == FinanceSegment::Cheques && !kinds.isEmpty())
        return isOfKinds(row, kinds);
    return true;
}

FinanceLines FinanceList::lines(const FinanceCells& cells, const FinanceRow& row, FinanceSegment segment, const QString& currency,
                                qint64 defaultFund)
{
    const QString amount = money(row.amount, currency);
    switch (segment) {
    case FinanceSegment::Costs:
        return {.title = {Test::bold(cells.name(row))}, .subtitle = {QStringLiteral("مبلغ هزینه: ") + amount}};
    case FinanceSegment::Cheques: {
        FinanceLines lines{.title = {QStringLiteral("پرداخت کننده: ") + Test::bold(cells.payerName(row)),
                                     QStringLiteral("دریافت کننده: ") + Test::bold(cells.receiverName(row))},
                           .subtitle = {QStringLiteral("مبلغ چک: ") + amount}};
        if (const QString due = cells.dueDate(row); !due.isEmpty())
            lines.subtitle << QStringLiteral("تاریخ سررسید: ") + due;
        if (row.transferTo > 0)
            lines.subtitle << QStringLiteral("واگذار شده به: ") + cells.transferName(row);
        return lines;
    }
    case FinanceSegment::Funds:
    case FinanceSegment::Accounts: {
        const bool fund = segment == FinanceSegment::Funds;
        QString title = Test::bold(cells.name(row));
        if (row.id == defaultFund)
            title += fund ? QStringLiteral(" (صندوق پیش فرض) ") : QStringLiteral(" (حساب پیش فرض) ");
        return {.title = {title},
                .subtitle = {row.amount < 0 ? Test::red(QStringLiteral("کسری: ")) + money(std::abs(row.amount), currency)
                                            : QStringLiteral("موجودی: ") + amount}};
    }
    }
    return {};
}

QString FinanceList::totals(FinanceSegment segment, const QList<FinanceRow>& rows, const QString& currency)
{
    if (segment == FinanceSegment::Cheques)
        return {};
    QList<double> amounts;
    amounts.reserve(rows.size());
    for (const FinanceRow& row : rows)
        amounts.append(row.amount);
    const double sum = Common::sum(amounts);
    if (!(sum > 0))
        return {};
    if (segment == FinanceSegment::Costs)
        return FinanceTexts::costsTotal + Formater::formaterBold(sum) + u' ' + currency + u'\n' + QStringLiteral("تعداد: ")
               + Test::bold(Formater::formater_int(rows.size()));
    return FinanceTexts::balancesTotal + Formater::formaterBold(sum) + u' ' + currency;
}

ChequeSummary FinanceList::summary(const QList<FinanceRow>& cheques)
{
    ChequeSummary summary;
    for (const FinanceRow& cheque : cheques) {
        const bool received = cheque.receiver == -1;
        tally(received ? summary.received : summary.paid, cheque, received);
    }
    return summary;
}
