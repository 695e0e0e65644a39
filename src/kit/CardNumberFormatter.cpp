/*
 * Adds or drops the separating space of a card number by comparing the text before and after an
 * edit; other edits pass unchanged.
 */
#include "kit/CardNumberFormatter.h"

namespace {
QString withoutSpaces(QString text)
{
    return text.remove(u' ');
}
}  // namespace

TextEditValue CardNumberFormatter::formatEditUpdate(const TextEditValue& oldValue, const TextEditValue& newValue)
{
    const QString& before = oldValue.text;
    const QString& after = newValue.text;
    if (before.size() < after.size()) {
        const qsizetype digits = withoutSpaces(after).size();
        // Typing 5 after "1234" makes five digits, and 5 % 4 is 1, so the text becomes "1234 5"
        // and the caret moves from 5 to 6.
        if (!after.chopped(1).endsWith(u' ') && digits > 1 && digits % 4 == 1) {
            const QString text = after.chopped(1) + u' ' + after.back();
            return TextEditValue::collapsed(text, newValue.selectionEnd + 1);
        }
        return newValue;
    }
    if (after.size() < before.size()) {
        const QString shortened = before.chopped(1);
        const qsizetype digits = withoutSpaces(shortened).size();
        // Deleting the 5 of "1234 5" leaves "1234 ", whose trailing space goes too.
        if (shortened.endsWith(u' ') && digits > 0 && digits % 4 == 0 && !after.isEmpty())
            return TextEditValue::collapsed(after.chopped(1), qMax(0, newValue.selectionEnd - 1));
        return newValue;
    }
    return newValue;
}
