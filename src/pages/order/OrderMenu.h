#pragma once

#include <functional>

#include "data/order/Order.h"

struct RecordMenuArgs;

// The row menu of an order: finalise, view, edit, remove (under "edit_order");
// args.onRemoved once it was removed. Also the order page's buttons.
class OrderMenu {
public:
    static void open(qint64 id, const RecordMenuArgs& args);
    // The sale made from the order; the order row stays as it is.
    static void finalise(const Order_i& order);
    static void edit(qint64 orderId);
    // True, with its message, when the user may not remove the order.
    static bool removalRefused(qint64 orderId);
    // The question; on yes the removal, then onRemoved.
    static void askRemove(const Order_i& order, std::function<void()> onRemoved);
};
