#pragma once

#include <QString>

#include <optional>

struct FormaterOptions {
    bool alwaysEn{};                // Latin digits whatever the digit style
    std::optional<int> decimal_count;     // places shown; the account's choice when unset
};

// The device's digit style and decimal places, read once for a run of many amounts.
struct FormaterStyle {
    int places = 2;
    bool persian = false;
};

struct FormaterBoldOptions {
    std::optional<int> decimal_count;
};

// Amounts for the screen and for printing: grouped by threes, at most the chosen
// number of decimals, in the digit style the user picked.
class Formater {
public:
    static QString formater(double x, const FormaterOptions& options = {});
    // A long list reads the style once instead of once per amount.
    static FormaterStyle style();
    static QString formater(double x, const FormaterStyle& style);
    static QString formater_int(qint64 n);
    static QString formaterBold(double x, const FormaterBoldOptions& options = {});
    static QString generatePriceNoMinuse(double x);
    static QString redIfMinus(double x);
    // Puts `separator` between groups of three, counted from the right, in a run of digits.
    static QString groupByThree(const QString& digits, QChar separator);

private:
    static bool showFaNum();
    static int defaultDecimals();
    // Groups a plain Latin number text ("-1234.5") and gives it in the chosen digits.
    static QString present(const QString& plain, bool persian);
};
