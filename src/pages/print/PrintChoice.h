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
    // The papers a document prints on, captions with their paper keys: A4, A5, A6 where it
    // is offered, and the two receipt rolls.
    static QList<std::pair<QString, QVariant>> papers(bool withA6);
};
