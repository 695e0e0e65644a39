#pragma once

#include <functional>

#include "data/invoice/ListStruct.h"
#include "data/order/Order.h"
#include "kit/Activity.h"

// The page of one order: its header (the buyer's mobile offers a call or a text message,
// the address copies), the buttons that finalise it as a sale, edit it or remove it, and
// its lines, each opening its product, all in one scrolling body (an order has few
// lines). Every drawing reads the order again.
class ActivityViewOrder : public Activity {
    Q_OBJECT
public:
    explicit ActivityViewOrder(qint64 orderId, QWidget* parent = nullptr);

    qint64 orderId() const { return orderId_; }
    const Order_i& order() const { return order_; }
    const ListRows& lines() const { return lines_; }

protected:
    bool denied() const override;
    void load() override;
    QWidget* frame() override;

private:
    QWidget* information();
    QWidget* buttons();
    QWidget* line(const ListStruct& item, int index);
    void callOrMessage();
    // Closes the page, then runs `open` (it may open the next page).
    void leaveFor(std::function<void()> open);

    const qint64 orderId_;
    Order_i order_;
    ListRows lines_;
};
