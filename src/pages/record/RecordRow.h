#pragma once

#include <QIcon>
#include <QString>

#include <functional>

#include "pages/record/TapRow.h"

struct RecordRowOptions {
    QString key{};           // the row's object name
    QString imagePath{};     // the record's picture file
    QIcon icon{};            // drawn while the record has no picture
    QString title{};         // drawn bold
    QString subtitle{};      // markup under the title; none when empty
    std::function<void()> onTap{};
    std::function<void()> onMenu{};  // the menu button and a secondary click
    std::function<void()> onRemove{};  // a delete button in place of the menu button
};

// One listed store, service, invoice cost or catalogue item: its picture, its name, a line
// under it and, at the end, the menu button or the delete button (none without either).
class RecordRow : public TapRow {
    Q_OBJECT
public:
    explicit RecordRow(const RecordRowOptions& options, QWidget* parent = nullptr);

    // "قیمت: " with the price and the currency word.
    static QString priceLine(double price);
};
