#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>

#include "data/product/Product.h"

struct ProductListItemOptions {
    bool card = false;             // a card of the grid; else a row of the list
    bool showCategory = true;      // the group and tag chips
    QString search{};              // marked in red in the name
    QStringList lines{};           // stock, price and expiry lines, in order
    std::function<void()> onTap{};
    std::function<void()> onMenu{};  // none: no menu button
};

// One product of the product list: its picture, chips, kind and name, its lines and the
// menu button. A tap opens the product; a right click opens its menu like the button.
class ProductListItem : public QWidget {
    Q_OBJECT
public:
    ProductListItem(const Product_i& product, const ProductListItemOptions& options, QWidget* parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    ProductListItemOptions options_;
};
