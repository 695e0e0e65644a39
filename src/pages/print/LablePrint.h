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
class LablePrint {
public:
    // `currency` follows the price.
    static PrintDocument getPdf(const MyPaper& paper, const QStringList& keys, const QString& currency);
    static bool isSinglePage(const QString& paperType);
};
