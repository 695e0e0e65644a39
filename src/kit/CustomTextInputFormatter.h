#pragma once

#include "kit/TextEditValue.h"

// Keeps an amount grouped in threes while it is typed: Latin digits, one point, at most
// `decimals` places. Grouping works on the digit string, so long amounts stay exact.
class CustomTextInputFormatter {
public:
    static TextEditValue formatEditUpdate(const TextEditValue& oldValue, const TextEditValue& newValue, int decimals);
    // Only digits and points, a second point dropped.
    static QString getNumbersASString(const QString& text);
    // "1234567" -> "1,234,567"; leading zeros go, nothing gives "0".
    static QString groupDigits(const QString& digits);
};
