#include "pages/print/PrintChoice.h"

#include <QComboBox>

#include <algorithm>

QComboBox* PrintChoice::make(const QString& name, const QList<std::pair<QString, QVariant>>& items, const QVariant& current)
{
    auto* box = new QComboBox;
    box->setObjectName(name);
    for (const auto& [caption, value] : items)
        box->addItem(caption, value);
    box->setCurrentIndex(std::max(0, box->findData(current)));
    return box;
}
