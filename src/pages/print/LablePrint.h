#pragma once

#include <QString>
#include <QStringList>

#include "kit/MyPaper.h"
#include "kit/print/PrintDocument.h"

// The product labels of a template: `repeat` cells per key, key after key, laid side by side
// right to left within the template's own paper margins. Rolls and a custom paper without a
// height are one page as long as the rows; sheets flow over as many pages as the rows need,
// and so does a custom paper with a height rather than lose the cells past its foot. Reads
// its products itself, so a print job may build it on its worker.
//
// Laying out takes time and memory with every cell, so one document holds one part of the
// labels: at most maxCells cells, on sheets at most maxPages sheets of them, and a page that
// grows with its cells at most maxRun millimetres long. The labels past it are the next parts,
// each a document of its own.
class LablePrint {
public:
    // A hundred of the common A4 sheet of 24 labels (3 × 8): a couple of seconds to lay out.
    static constexpr qint64 maxCells = 2400;
    static constexpr qint64 maxPages = 100;
    // PDF readers show no page longer than 200 inches (5,080 mm).
    static constexpr double maxRun = 5000;

    // The cells one part holds: 0 when the cells have no size or there are no copies.
    static qint64 partSize(const MyPaper& paper);
    // The parts the labels of that many keys take; 1 when there are none.
    static qint64 parts(const MyPaper& paper, qsizetype keys);
    // Part `part` of the labels (from 0; past either end, the part at that end); `currency`
    // follows the price.
    static PrintDocument getPdf(const MyPaper& paper, const QStringList& keys, const QString& currency, qint64 part = 0);
    static bool isSinglePage(const QString& paperType);
};
