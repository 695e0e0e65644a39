#pragma once

#include <QString>

#include "data/Formater.h"

// The balance lines of a list, with the digit style and the currency read once for it.
class BalanceTexts {
public:
    BalanceTexts();
    // The second line of a person: what the person owes, or what is owed to the person in red.
    QString person(double balance) const;
    // The line of a fund: its balance, or its deficit with the minus kept.
    QString fund(double balance) const;

private:
    FormaterStyle style_;
    QString currency_;
    QString smallCurrency_;
};
