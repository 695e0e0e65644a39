#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "data/money/FinanceRow.h"

class FinanceCells;

// The lines a row shows, each one markup text.
struct FinanceLines {
    QStringList title;
    QStringList subtitle;
};

struct ChequeTally {
    double sum = 0;
    int count = 0;
};

// The cheques of one direction by state; endorsed counts received cheques passed on.
struct ChequeSide {
    ChequeTally waiting;
    ChequeTally passed;
    ChequeTally notPassed;
    ChequeTally endorsed;
    ChequeTally total;
};

struct ChequeSummary {
    ChequeSide received;
    ChequeSide paid;
};

// The finance tab's texts that join their words with a zero-width non-joiner.
namespace FinanceTexts {
inline const QString costsTotal = QStringLiteral(u"مجموع هزینه\u200cها: ");
inline const QString balancesTotal = QStringLiteral(u"مجموع موجودی\u200cها: ");
inline const QString receivedCheques = QStringLiteral(u"چک\u200cهای دریافتی");
inline const QString paidCheques = QStringLiteral(u"چک\u200cهای پرداختی");
} // namespace FinanceTexts

// What the finance tab does in memory with the rows of a segment: the stored sorts, what
// its search and its cost-group and cheque-kind filters keep, the totals and the cheque summary.
class FinanceList {
public:
    // Cheque kinds, the values of the cheque filter (Cheque::chequeGroups, from 1).
    enum ChequeKind { Received = 1, Paid = 2, Passed = 3, Waiting = 4, NotPassed = 5 };

    // The right that shows the segment's rows.
    static QString rightKey(FinanceSegment segment);
    // The account setting of the segment's sort, its default and its stored value.
    static QString sortKey(FinanceSegment segment);
    static QString defaultSort(FinanceSegment segment);
    static QString storedSort(FinanceSegment segment);

    // Orders the rows by a sort value; an unknown one (or one the segment does not offer)
    // keeps their order. The alphabetic sort reads the names from `cells`.
    static void sort(QList<FinanceRow>& rows, FinanceSegment segment, const QString& sort, const FinanceCells& cells);
    // A cheque of the chosen kinds: the kinds of one group widen, the two groups narrow.
    static bool isOfKinds(const FinanceRow& cheque, const QList<qint64>& kinds);
    // A row of the chosen cost groups or cheque kinds; none chosen, or another segment: every row.
    static bool keeps(const FinanceRow& row, FinanceSegment segment, const QList<qint64>& groups, const QList<qint64>& kinds);

    // What a row of the segment shows; `defaultFund` is marked as the default one.
    static FinanceLines lines(const FinanceCells& cells, const FinanceRow& row, FinanceSegment segment, const QString& currency,
                              qint64 defaultFund);

    // The text above the list: costs and balances whose exact sum is above 0, else "".
    static QString totals(FinanceSegment segment, const QList<FinanceRow>& rows, const QString& currency);
    static ChequeSummary summary(const QList<FinanceRow>& cheques);
};
