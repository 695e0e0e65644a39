#pragma once

#include <QStringList>

#include "data/order/OrderLines.h"
#include "kit/Activity.h"
#include "kit/NaviPages.h"

class MyEditText;


// The second step of taking an order: the offered products one a page, large, with their
// price and a quantity the user sets on each. "ذخیره لیست" writes the order with the lines
// above 0 and closes the pager; the close button leaves it without writing. The arrow keys
// leaf through the pages (the right arrow to the next).
class ActivityCatalog : public Activity {
    Q_OBJECT
public:
    explicit ActivityCatalog(CatalogPagerArgs args, QWidget* parent = nullptr);

    const OrderLines& lines() const { return lines_; }
    int index() const { return index_; }
    bool showsBuyPrice() const { return args_.showBuyPrice; }
    bool showsStock() const { return args_.showStock; }
    MyEditText* quantity() const { return quantity_; }

    void moveTo(int index);
    void plusOne();
    void minusOne();
    void save();
    void close();

protected:
    QWidget* frame() override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool wide() const;
    int pictureSide() const;
    QWidget* emptyFrame();
    QWidget* navigation();
    QList<QWidget*> infoRows(const ListStruct& line);
    QWidget* priceBox(const ListStruct& line);
    QWidget* quantityRow();
    QWidget* totals();
    QWidget* closeButton();
    void setCount(double count);
    void typed(const QString& text);

    CatalogPagerArgs args_;
    OrderLines lines_;
    int index_ = 0;
    int shownIndex_ = -1;  // the page whose count the field was last set to
    bool drawing_ = false;
    bool wide_ = false;
    int side_ = 0;  // the picture's side as last drawn
    MyEditText* quantity_;
};
