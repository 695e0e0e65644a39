#pragma once

#include "kit/TextEditValue.h"

// Puts a space after every four digits of a bank-card number as it is typed at the end.
class CardNumberFormatter {
public:
    static TextEditValue formatEditUpdate(const TextEditValue& oldValue, const TextEditValue& newValue);
};
