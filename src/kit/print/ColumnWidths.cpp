/*
 * Divides a table's width among its columns: the fixed ones are taken off first, one kind of floor
 * is chosen for the flexible ones, and the rest is shared out again and again until none lies
 * under its floor. A separate helper measures a text's widest word with the caller's function.
 */
#include "kit/print/ColumnWidths.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// Sums of points carry rounding; a part that fits exactly must fit.
constexpr qreal kEpsilon = 1e-6;

} // namespace

QList<qreal> ColumnWidths::of(const QList<ColumnNeed>& columns, qreal width)
{
    qreal fixed = 0;
    for (const ColumnNeed& column : columns)
        fixed += std::max<qreal>(0, column.fixed);
    const qreal rest = std::max<qreal>(0, width - fixed);
    QList<qsizetype> shared;
    qreal naturals = 0;
    qreal words = 0;
    for (qsizetype c = 0; c < columns.size(); ++c) {
        // A column with neither a fixed width nor a share takes no part and ends with width 0.
        if (columns.at(c).fixed > 0 || columns.at(c).share <= 0)
            continue;
        shared.append(c);
        naturals += columns.at(c).natural;
        words += columns.at(c).least;
    }
    // All flexible columns use the same floor. With naturals 90 and words 60, a rest of 80 selects
    // least; a rest of 50 selects none, leaving plain shares.
    const qreal ColumnNeed::*floor = naturals <= rest + kEpsilon ? &ColumnNeed::natural
                                     : words <= rest + kEpsilon  ? &ColumnNeed::least
                                                                 : nullptr;
    QList<qreal> widths;
    widths.reserve(columns.size());
    for (const ColumnNeed& column : columns)
        widths.append(column.fixed > 0 ? column.fixed : 0);
    // Columns whose share falls short of their floor take the floor, the others share
    // what is left, until none falls short.
    qreal free = rest;
    // With 100 free, equal shares and floors 70 and 20, the first column would get 50, so it takes
    // 70 and leaves. The next pass gives the other all 30 left. Each unsettled pass removes one
    // column, so the loop ends.
    for (bool settled = false; !settled && !shared.isEmpty();) {
        qreal shares = 0;
        for (const qsizetype c : shared)
            shares += columns.at(c).share;
        settled = true;
        for (qsizetype i = 0; i < shared.size(); ++i) {
            const qsizetype c = shared.at(i);
            widths[c] = free * columns.at(c).share / shares;
            if (floor != nullptr && widths.at(c) < columns.at(c).*floor) {
                widths[c] = columns.at(c).*floor;
                free -= widths.at(c);
                shared.removeAt(i);
                settled = false;
                break;
            }
        }
    }
    return widths;
}

qreal ColumnWidths::longestWord(const QString& text, const std::function<qreal(const QString&)>& measure)
{
    // Greedy matching gives the blanks between two words to the earlier one; only the first match
    // can begin with blanks.
    static const QRegularExpression words(QStringLiteral("\\s*\\S+\\s*"));
    qreal widest = 0;
    for (QRegularExpressionMatchIterator it = words.globalMatch(text); it.hasNext();)
        widest = std::max(widest, measure(it.next().captured()));
    return widest;
}
