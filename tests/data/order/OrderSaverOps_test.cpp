/*
 * Feeds the shared saver cases with what removing an order takes: a seed that saves an order, the
 * operation, a check of the written row, the expected event and the statement to fail.
 */
#include <gtest/gtest.h>

#include "data/order/Order.h"
#include "data/order/OrderSave.h"
#include "support/AccountFixture.h"
#include "support/SaverCases.h"

namespace {

using OrderSaverOpsTest = AccountFixture;

TEST_F(OrderSaverOpsTest, RemovalWritesAllOrNothingUnderItsRight)
{
    SaverCases::run({.name = "order removal",
                     .seed = [] { return OrderSave::save({.TITLE = QStringLiteral("سفارش")}, {}).id; },
                     .op = &OrderSave::remove,
                     .writes = [](qint64 id) {
                         // Removal marks the row instead of deleting it, so the check reads the
                         // column.
                         return QList<bool>{DB::value("SELECT remove FROM orderr WHERE orderr_id = ?", {id}).toInt() == 1};
                     },
                     .event = [](qint64 id) { return std::pair(Order::TABLE, id); },
                     .failing = "UPDATE ON orderr"});
}

} // namespace
