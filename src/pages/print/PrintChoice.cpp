/*
 * Builds the filled drop-downs of the print pages and the list of papers they can offer, pairing
 * each caption with the value kept as its item data.
 */
#include "pages/print/PrintChoice.h"

#include <QComboBox>

#include <algorithm>

QComboBox* PrintChoice::make(const QString& name, const QList<std::pair<QString, QVariant>>& items, const QVariant& current)
{
    auto* box = new QComboBox;
    box->setObjectName(name);
    for (const auto& [caption, value] : items)
        box->addItem(caption, value);
    // findData answers -1 for an unlisted value and max lifts that to 0; an empty box stays
    // without a choice.
    box->setCurrentIndex(std::max(0, box->findData(current)));
    return box;
}

QList<std::pair<QString, QVariant>> PrintChoice::papers(bool withA6)
{
    QList<std::pair<QString, QVariant>> list{{QStringLiteral("A4"), QStringLiteral("A4")}, {QStringLiteral("A5"), QStringLiteral("A5")}};
    if (withA6)
        list.append({QStringLiteral("A6"), QStringLiteral("A6")});
    list.append({{QStringLiteral("پرینتر 8 سانتی"), QStringLiteral("8cm")}, {QStringLiteral("پرینتر 5 سانتی"), QStringLiteral("5cm")}});
    return list;
}
