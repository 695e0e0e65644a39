#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <utility>

class QComboBox;

// A drop-down of a print page's bar: captions with their values, the current value chosen
// (the first entry when it is not among them), named for tests.
class PrintChoice {
public:
    static QComboBox* make(const QString& name, const QList<std::pair<QString, QVariant>>& items, const QVariant& current);
};
