/*
 * Rewrites an amount after each edit: digits are converted and filtered, split at the point,
 * grouped and joined again, with the cursor put at the end. With two decimals, "0012345.678"
 * becomes "12,345.67".
 */
#include "kit/CustomTextInputFormatter.h"

#include "core/Common.h"
#include "data/Formater.h"

TextEditValue CustomTextInputFormatter::formatEditUpdate(const TextEditValue&, const TextEditValue& newValue,
                                                         int decimals)
{
    // With the selection at the very start, the edit is returned unformatted.
    if (newValue.selectionStart == 0)
        return newValue;

    const QString numbers = getNumbersASString(Common::faToEn(newValue.text));
    const qsizetype point = numbers.indexOf(u'.');
    QString decimal;
    if (point >= 0) {
        const qsizetype second = numbers.indexOf(u'.', point + 1);
        decimal = numbers.mid(point + 1, second < 0 ? -1 : second - point - 1);
        // The point stays even with no digits after it, so "12." can be typed on.
        decimal = QLatin1Char('.') + decimal.left(qMax(0, decimals));
    }
    const QString result = groupDigits(point < 0 ? numbers : numbers.left(point)) + decimal;
    return TextEditValue::atEnd(result);
}

QString CustomTextInputFormatter::getNumbersASString(const QString& text)
{
    QString kept;
    for (const QChar c : text) {
        if ((c >= u'0' && c <= u'9') || c == u'.')
            kept += c;
    }
    // Removes the last point and joins the digits around it: "1.2.3" gives "1.23".
    if (kept.count(u'.') >= 2)
        kept.remove(kept.lastIndexOf(u'.'), 1);
    return kept;
}

QString CustomTextInputFormatter::groupDigits(const QString& digits)
{
    qsizetype first = 0;
    // Stops before the last digit, so "000" gives "0"; an empty whole part makes ".5" into "0.5".
    while (first < digits.size() - 1 && digits[first] == u'0')
        ++first;
    return Formater::groupByThree(digits.isEmpty() ? QStringLiteral("0") : digits.mid(first), u',');
}
