#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QVariantList>

#include "core/Common.h"

// The cells of one sheet, read from its part: only the cells that hold a value cost
// anything, wherever they sit, and of those only the ones in the first `width` columns
// are kept, each as its type says (a number, a yes/no, a text: shared, held in the cell,
// a formula's result, an error's or a date's). A value past the row or the column cap
// refuses the sheet; a value that cannot be taken as its type says (a number that is
// none, a shared text that is not there, a formula without its result) damages it.
class SheetCells {
public:
    static constexpr int maxRows = 100000;
    static constexpr int maxColumns = 1024;

    // The read stops at a cap, with the reason.
    struct Refused {
        QString reason;
    };

    // From the first row to the last one that holds a value in any column, each row up to
    // its last kept value (null where a cell holds none). Throws Refused past a cap and
    // std::runtime_error when the part or a kept cell is damaged.
    static QList<QVariantList> read(QByteArrayView part, const QList<QString>& sharedTexts, int width);
    // The refusal of a sheet past the row cap, which is also what a file too large to
    // read at all is told.
    static QString tooManyRows()
    {
        return QStringLiteral("تعداد ردیف های فایل بیش از حد مجاز (%1 ردیف) است.").arg(Common::enToFa(QString::number(maxRows)));
    }
};
