/*
 * Keeps the field's text in one fixed shape. A change arrives through textChanged, is rebuilt by
 * reformat and is written back if the result differs; lastAccepted_ holds the text to return to
 * when a change is refused.
 */
#include "kit/calculator/NumericTextField.h"

#include "kit/CustomTextInputFormatter.h"

NumericTextField::NumericTextField(QWidget* parent) : QLineEdit(parent)
{
    setReadOnly(true);
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QLineEdit::textChanged, this, &NumericTextField::onTextChanged);
}

QString NumericTextField::reformat(const QString& text)
{
    const qsizetype point = text.indexOf(u'.');
    const QString integer = point < 0 ? text : text.left(point);
    QString sign;
    QString digits;
    for (const QChar c : integer) {
        // A minus anywhere in the integer part ends up as a single one in front.
        if (c == u'-')
            sign = QStringLiteral("-");
        else if (c >= u'0' && c <= u'9')
            digits += c;
    }
    const QString grouped = digits.isEmpty() ? QString() : CustomTextInputFormatter::groupDigits(digits);
    if (point < 0)
        return sign + grouped;
    // Extra decimals are cut, not rounded: "12.349" becomes "12.34".
    return sign + grouped + u'.' + text.mid(point + 1).left(2);
}

void NumericTextField::onTextChanged(const QString& text)
{
    if (rewriting_)
        return;
    // setText emits textChanged synchronously, so the flag stops the rewrite from entering this
    // slot again.
    rewriting_ = true;
    if (text.count(u'.') >= 2) {
        setText(lastAccepted_);
        setCursorPosition(int(lastAccepted_.size()));
    } else if (text.isEmpty()) {
        lastAccepted_.clear();
    } else {
        lastAccepted_ = reformat(text);
        if (lastAccepted_ != text)
            setText(lastAccepted_);
    }
    rewriting_ = false;
}
