#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>

// The texts a workbook shares among its cells (its shared texts part), by their index.
class SharedTexts {
public:
    // Throws std::runtime_error when the part is damaged.
    static QList<QString> read(QByteArrayView part);
};
