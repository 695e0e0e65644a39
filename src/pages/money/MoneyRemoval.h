#pragma once

#include <QList>
#include <QString>

#include <functional>

#include "data/SaveResult.h"
#include "kit/BottomSheetStruct.h"

// The removal entry that the menus of funds, bank accounts, deposits and withdrawals share:
// the checks, then a question with the one button "بله"; dismissing it removes nothing.
class MoneyRemoval {
public:
    struct Removal {
        QString caption;                    // the entry, and the question's title before the subject
        QString subject;                    // what goes (markup allowed)
        QString question;
        std::function<bool()> refused;      // says why and answers true when the removal stops; the sheet stays
        std::function<SaveResult()> remove;
        std::function<void()> onRemoved;    // once the removal landed
    };
    static void entry(QList<BottomSheetStruct>& rows, const Removal& removal);
};
