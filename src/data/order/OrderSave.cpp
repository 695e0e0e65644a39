/*
 * Checks the rights for an order and writes or removes it. A save builds the content from the
 * counted lines and the stored lines the pager cannot show, then updates the order's row or
 * inserts a new one.
 */
#include "data/order/OrderSave.h"

#include "data/Access.h"
#include "data/ColumnList.h"
#include "data/DB.h"
#include "data/WholeSave.h"

bool OrderSave::denied(qint64 orderId)
{
    // add_order is asked for every order and edit_order only for a stored one, so a stored order
    // is denied when either of them denies it.
    if (Access::isDeny(QStringLiteral("add_order"), orderId))
        return true;
    return orderId > 0 && Access::isDeny(QStringLiteral("edit_order"), orderId);
}

SaveResult OrderSave::save(const Order_i& order, const OrderLines& lines)
{
    if (denied(order.ID))
        return SaveResult::refused();
    ListRows kept = lines.counted();
    if (order.ID > 0) {
        for (const auto& stored : ListStruct::decode(Order::getInstance(order.ID).CONTENT).rows) {
            // Product lines come from `lines` alone; taking them from the old content too would
            // store them twice. With counts 2, 0 and 1 and a stored SKU line, the new content
            // holds the first line, the third, then the SKU line.
            if (!OrderLines::isOffered(*stored))
                kept.append(stored);
        }
    }
    const std::optional<QString> content = ListStruct::encode(kept);
    if (!content)
        return SaveResult::failed();
    Order_i written = order;
    written.CONTENT = *content;
    // Mobile, note and address are not listed, so an update leaves them as stored.
    const KeyValues values = Order::columns().values(
        written, {Order::CONTENT, Order::TITLE, Order::PERSON_ID, Tables::DATE_TIME, Tables::INFO});
    if (order.ID > 0) {
        if (!DB::update(Order::TABLE, values, {{Order::ID, order.ID}}, true))
            return SaveResult::failed();
        return SaveResult::saved(order.ID);
    }
    const qint64 id = DB::generateRandomNumber(Order::TABLE);
    if (id == 0 || DB::insert(Order::TABLE, values + KeyValues{{Order::ID, id}}, true) == 0)
        return SaveResult::failed();
    return SaveResult::saved(id);
}

bool OrderSave::removalDenied(qint64 id)
{
    return Access::isDeny(QStringLiteral("edit_order"), id);
}

SaveResult OrderSave::remove(qint64 id)
{
    if (removalDenied(id))
        return SaveResult::refused();
    return WholeSave::run(id, [id] { Order::remove(id); });
}
