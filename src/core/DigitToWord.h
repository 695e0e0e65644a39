#pragma once

#include <QString>

// Spells a number text in Persian words, for invoice totals and the number-to-words page.
class DigitToWord {
public:
    // Words of the number, or one of the fixed format messages; never fails.
    static QString toWord(const QString& number);
    // The text with every character other than 0-9 removed.
    static QString safeParseInt(const QString& text);

private:
    static QString convert(const QString& number);
    static QString wordsOfCount(int count);
    static QString fractionWords(const QString& fraction);
};
