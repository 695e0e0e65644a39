#pragma once

#include <QString>

#include <functional>

class QWidget;

// The row of one catalogue item, for the editor and the view: a product key names the
// product when it holds "product" and a number of 1 or more, else a SKU. Only a product
// row takes onRemove, as its delete button; a SKU leaves a catalogue through the picker.
class CatalogItemRow {
public:
    static QWidget* build(const QString& key, std::function<void()> onRemove = {});
};
