#pragma once

#include "data/SaveResult.h"
#include "data/order/Order.h"
#include "data/order/OrderLines.h"

// What the order pager and the order's removal write. The right is checked again before the write (`add_order`
// for a new order, `edit_order` for a stored one), as a sync may have changed it while
// the pages were open.
class OrderSave {
public:
    // The lines with a count above 0, in their order, as the order's content, with its title,
    // buyer, date and info: over the row of order.ID, or a new row under a fresh identifier
    // for 0. A stored line the pager does not offer (a SKU, service or free line) is kept
    // unchanged after them.
    static SaveResult save(const Order_i& order, const OrderLines& lines);

    static bool denied(qint64 orderId);
    // Whether the user may not remove order `id` ("edit_order").
    static bool removalDenied(qint64 id);
    // Soft removal under "edit_order".
    static SaveResult remove(qint64 id);
};
