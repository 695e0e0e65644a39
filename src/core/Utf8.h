#pragma once

#include <QByteArrayView>
#include <QString>

// UTF-8 bytes to text, every character kept: QString::fromUtf8 drops a leading
// U+FEFF, which is part of a stored text, not a marker of its encoding.
class Utf8 {
public:
    // Malformed sequences read as U+FFFD.
    static QString decode(QByteArrayView bytes);
};
