#pragma once

#include <QList>
#include <QString>

#include <functional>

// One column of a table as its width is settled: `fixed` points, or (fixed 0) `share` of
// what the fixed columns leave; `natural` is its widest cell set on one line and `least`
// its longest word, padding counted.
struct ColumnNeed {
    qreal fixed = 0;
    qreal share = 1;
    qreal natural = 0;
    qreal least = 0;
};

// How the columns of a printed table share its width: the invoice prints and the PDF lists
// alike.
class ColumnWidths {
public:
    // Fixed columns their width; the others share the rest by their shares, yet none is
    // narrower than its widest cell where all of them fit so, else than its longest word
    // where all of those fit (a date or an amount never breaks in two while another column
    // has room).
    static QList<qreal> of(const QList<ColumnNeed>& columns, qreal width);
    // The widest of the text's words as `measure` sizes them, each with the blanks around it:
    // those before the first word and those after any word stay on its line.
    static qreal longestWord(const QString& text, const std::function<qreal(const QString&)>& measure);
};
