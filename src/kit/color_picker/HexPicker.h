#pragma once

#include <QColor>
#include <QWidget>
#include <functional>

class QLineEdit;

// The code field of the colour picker: the colour's six hexadecimal digits in capitals
// and a "#" at the end. Only Enter takes a typed code, read from its last six
// characters; a code that cannot be read hands back the colour shown, so the field
// turns back into its code.
class HexPicker : public QWidget {
    Q_OBJECT
public:
    HexPicker(const QColor& color, std::function<void(const QColor&)> onChanged, QWidget* parent = nullptr);

    // Shows the colour's code, dropping anything typed and not submitted.
    void setColor(const QColor& color);
    QLineEdit* editor() const { return editor_; }

    // The colour for a typed code; the shown colour when the code cannot be read.
    QColor textOnChenged(const QString& text) const;
    void textOnSubmitted(const QString& text);

    // Red, green and blue as six lower-case hexadecimal digits.
    static QString colorToString(const QColor& color);
    // Empty below six characters, else the last six.
    static QString textSubString(const QString& text);

private:
    QColor color_;
    std::function<void(const QColor&)> onChanged_;
    QLineEdit* editor_;
};
