/*
 * Works in memory on the rows of one finance segment: filters and orders them, words them for
 * display and adds them up. The functions keep no state between calls; what differs by segment is
 * chosen from the segment passed in. Names and due dates are not in the rows but are made from the
 * FinanceCells filled by the same read, so the two must be passed together. A party id of -1
 * stands for the business, and that is how a cheque's direction is told.
 */
#include "data/money/FinanceList.h"

#include <cmath>
#include <functional>

#include "core/Common.h"
#include "core/FarsiUtils.h"
#include "core/KeyOrder.h"
#include "core/Test.h"
#include "data/Formater.h"
#include "data/Settings.h"
#include "data/money/FinanceCells.h"

namespace {

// Decides which sorts apply besides those by amount: by date for these two segments, by name for
// the others.
bool isDated(FinanceSegment segment)
{
    return segment == FinanceSegment::Costs || segment == FinanceSegment::Cheques;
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

// The tallies overlap, so the partial ones can add up to more than the total: a received cheque of
// 100 in state 1 with transferTo 5 adds 100 to total, endorsed and waiting alike.
void tally(ChequeSide& side, const FinanceRow& cheque, bool received)
{
    add(side.total, cheque.amount);
    if (received && cheque.transferTo > 0)
        add(side.endorsed, cheque.amount);
    // A NULL is_passed has already become 1 when the row was read. A state outside 1 to 3 is
    // counted in none of these three.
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
    // The empty sort of funds and accounts matches no branch of sort(), so their rows stay as
    // read, newest inserted first.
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
        orderByKeys(rows, [](const FinanceRow& row) { return row.amount; }, [most](double a, double b) { return most ? a > b : a < b; });
    } else if (dated && (sort == u"new_to_old" || sort == u"old_to_new")) {
        // Costs show the latest registration first; cheques the nearest due date.
        const bool descending = (segment == FinanceSegment::Costs) == (sort == u"new_to_old");
        // For costs dateKey is the registration date, for cheques the due date. With new_to_old,
        // costs give true == true and run descending, cheques give false == true and run
        // ascending; old_to_new turns both round.
        const auto date = [](const FinanceRow& row) { return row.dateKey; };
        if (descending)
            orderByKeys(rows, date, std::greater<>());
        else
            orderByKeys(rows, date, std::less<>());
    } else if (!dated && sort == u"alphabetic") {
        // A row holds just its place in `cells`, so cells of another read would order the rows by
        // the wrong names.
        orderByKeys(rows, [&cells](const FinanceRow& row) { return cells.name(row); },
                    [](const QString& a, const QString& b) { return FarsiUtils::comparePersianSmart(a, b) < 0; });
    }
}

bool FinanceList::isOfKinds(const FinanceRow& cheque, const QList<qint64>& kinds)
{
    const bool received = kinds.contains(Received);
    const bool paid = kinds.contains(Paid);
    // With a direction chosen, the business must be on that side of the cheque. Kinds {1, 4} keep
    // received cheques that are waiting; {1, 2, 4} keep waiting ones of both directions.
    if ((received || paid) && !((received && cheque.receiver == -1) || (paid && cheque.payer == -1)))
        return false;
    const bool passed = kinds.contains(Passed);
    const bool waiting = kinds.contains(Waiting);
    const bool notPassed = kinds.contains(NotPassed);
    // No state chosen: the direction test above has already decided.
    if (!passed && !waiting && !notPassed)
        return true;
    return (passed && cheque.state == 2) || (waiting && cheque.state == 1) || (notPassed && cheque.state == 3);
}

bool FinanceList::keeps(const FinanceRow& row, FinanceSegment segment, const QList<qint64>& groups, const QList<qint64>& kinds)
{
    // Groups count for costs alone and kinds for cheques alone, so a choice made for one segment
    // does not narrow another.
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
        // Neither 0 nor the business's -1 adds this line.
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
        // A negative balance is shown as a shortfall without its sign: -250 puts 250 after the red
        // label, which is why `amount` is not used there.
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
    // Overdrawn balances lower the sum, so funds of 300 and -300 give 0 and no text.
    const double sum = Common::sum(amounts);
    // The negated test also turns away a NaN sum, which `sum <= 0` would let through.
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
        // The receiver alone picks the side, so each cheque is tallied on one side: -1 as
        // received, any other as paid.
        const bool received = cheque.receiver == -1;
        tally(received ? summary.received : summary.paid, cheque, received);
    }
    return summary;
}
