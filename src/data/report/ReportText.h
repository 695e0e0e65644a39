#pragma once

#include <QString>

// Texts shared by the report classes' rows.
class ReportText {
public:
    // An amount and the account's currency word: "1,200 تومان".
    static QString money(double amount);
    // A heading followed by the currency in parentheses: "قیمت (تومان)".
    static QString withCurrency(const QString& heading);
};
