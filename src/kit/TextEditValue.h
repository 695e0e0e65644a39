#pragma once

#include <QString>

// A text with its selection, as an input formatter sees the field before and after an edit.
struct TextEditValue {
    QString text{};
    int selectionStart = 0;
    int selectionEnd = 0;

    static TextEditValue collapsed(const QString& text, int caret) { return {text, caret, caret}; }
    static TextEditValue atEnd(const QString& text) { return collapsed(text, int(text.size())); }
    bool operator==(const TextEditValue&) const = default;
};
