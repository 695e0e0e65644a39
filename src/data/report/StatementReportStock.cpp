// The statements of the stock ledger (a product, a SKU, a store, a service) and of a fund.
#include "data/report/StatementReport.h"

#include <QHash>

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "core/Common.h"
#include "core/IdTable.h"
#include "core/ExactSum.h"
#include "data/money/Deposit.h"
#include "data/money/Withdrawal.h"
#include "data/product/InOut.h"
#include "data/product/ItemNames.h"
#include "data/product/LedgerQuery.h"
#include "data/product/Product.h"
#include "data/product/SKU.h"
#include "data/product/Service.h"

namespace {

using Struct = StatementReport::Struct;

// The columns of a movement: the identifier, date_time, info, price, input, output,
// is_sub, then `more`.
QString movementColumns(const QStringList& more)
{
    return (QStringList{InOut::ID, Tables::DATE_TIME, Tables::INFO, InOut::PRICE, InOut::INPUT, InOut::OUTPUT,
                        InOut::IS_SUB}
            + more)
        .join(QStringLiteral(", "));
}

// Kind 9 for an input, else 10 for an output; 0 for neither.
int kindOf(double input, double output)
{
    return input > 0 ? Struct::TYPE_INPUT : output > 0 ? Struct::TYPE_OUTPUT : 0;
}

} // namespace

void StatementReport::startProductReport()
{
    SlabList<Struct> rows;
    const bool bySku = params_.skuId >= 1;
    const qint64 product = stockProduct();
    unit_ = Product::getUnit(product, {});
    subUnit_ = Product::getSubUnit(product, {});
    // An advanced product's rows name their SKU, each read once.
    QHash<qint64, qint32> skus;
    for (LedgerQuery q = select(InOut::TABLE,
                                movementColumns({InOut::FROM_STORE_ID, InOut::PERSON_ID, InOut::BACK_BUY_SELL_ID,
                                                 InOut::SKU_ID}),
                                (bySku ? InOut::SKU_ID : InOut::PRODUCT_ID) + QStringLiteral(" = ?1"),
                                bySku ? params_.skuId : params_.productId);
         q.next();) {
        // A transfer between stores leaves the product's stock as it is.
        if (q.integer(7) >= 1)
            continue;
        const double input = q.amount(4);
        const int kind = kindOf(input, q.amount(5));
        if (kind == 0)
            continue;
        Struct row = rowOf(q);
        row.type = kind;
        row.amount = q.amount(3);
        row.quantity = kind == Struct::TYPE_INPUT ? input : q.amount(5);
        row.isSub = q.integer(6) == 1;
        row.personId = q.integer(8);
        row.back = q.integer(9) > 0;
        if (isAdvanced) {
            const qint64 sku = q.integer(10);
            auto found = skus.find(sku);
            if (found == skus.end()) {
                found = skus.insert(sku, qint32(items_.size()));
                items_.append({.productId = product, .skuId = sku, .name = SKU::getName(sku)});
            }
            row.item = *found;
        }
        rows.append(row);
    }
    // Main and sub-units are never converted into each other here.
    ExactSum stock;
    ExactSum subStock;
    runningValues(
        rows, Struct::TYPE_STOCK_FIRST_ROW,
        [&stock, &subStock](const Struct& row) {
            const double sign = row.type == Struct::TYPE_INPUT ? 1 : -1;
            stock.add(sign * row.count());
            subStock.add(sign * row.subCount());
        },
        [&stock, &subStock](Struct& row) {
            row.balance = stock.value();
            row.subStock = subStock.value();
        });
    finish();
}

void StatementReport::startStoreReport()
{
    SlabList<Struct> rows;
    storeRows_ = true;
    // Each item's place in items_: a product and SKU whose ids fit one word together are
    // found in one read of a flat table (a year of a store's rows asks on every row), any
    // other pair by the pair.
    struct ItemSlot {
        qint64 id{};
        qint32 number = -1;
    };
    IdTable<ItemSlot> packedItems;
    QHash<QPair<qint64, qint64>, qint32> otherItems;
    // A store holds thousands of items: their tables read once.
    ItemNames names;
    const qint64 store = params_.storeId;
    for (LedgerQuery q = select(InOut::TABLE,
                                movementColumns({InOut::PRODUCT_ID, InOut::SKU_ID, InOut::STORE_ID, InOut::FROM_STORE_ID,
                                                 InOut::PRODUCTION_INOUT_ID}),
                                QStringLiteral("(%1 = ?1 OR %2 = ?1)").arg(InOut::STORE_ID, InOut::FROM_STORE_ID), store);
         q.next();) {
        const qint64 productId = q.integer(7);
        const qint64 skuId = q.integer(8);
        // A service or cost line is no stock.
        if (productId == 0 && skuId == 0)
            continue;
        const qint64 from = q.integer(10);
        const bool arrives = q.integer(9) == store;
        double input = q.amount(4);
        double output = q.amount(5);
        // What the row does to the item's stock here, as the per-store stock counts it: a
        // transfer takes what it moves out of its source, a production header moves nothing
        // (its ingredient rows do).
        double moved = 0;
        if (q.integer(11) != InOut::PRODUCTION_HEADER)
            moved = from >= 1 ? (arrives ? input : 0) - (from == store ? input : 0) : Common::sum2(input, -output);
        // In its source store a transfer is an output of what it moved.
        if (!arrives) {
            output = input;
            input = 0;
        }
        const int kind = kindOf(input, output);
        if (kind == 0)
            continue;
        // The item's slot is asked for from memory before the row's other cells are read.
        std::optional<qint64> packed;
        if (productId >= 0 && productId <= std::numeric_limits<qint32>::max() && skuId >= 0
            && skuId <= std::numeric_limits<quint32>::max()) {
            packed = productId << 32 | skuId;
            packedItems.prefetch(*packed);
        }
        Struct row = rowOf(q);
        row.type = kind;
        row.amount = q.amount(3);
        row.quantity = std::max(input, output);
        row.inSubUnit = q.integer(6) == 1;
        const qint32 fresh = qint32(items_.size());
        qint32 item = fresh;
        if (packed) {
            item = packedItems.at(*packed, fresh).number;
        } else {
            auto found = otherItems.find({productId, skuId});
            item = found == otherItems.end() ? *otherItems.insert({productId, skuId}, fresh) : *found;
        }
        if (item == fresh) {
            const qint64 product = productId >= 1 ? productId : names.skuProduct(skuId);
            const QString& name = names.product(product);
            items_.append({.productId = productId,
                           .skuId = skuId,
                           .name = skuId >= 1 ? name + QLatin1Char(' ') + names.sku(skuId) : name,
                           .unit = names.productUnit(product, false),
                           .subUnit = names.productUnit(product, true),
                           .zarib = skuId >= 1 ? 0.0 : names.productZarib(product)});
        }
        row.item = item;
        // The movement itself until the running pass puts the stock after it in its place;
        // a SKU counts in the main unit alone.
        (skuId == 0 && row.inSubUnit ? row.subStock : row.balance) = moved;
        rows.append(row);
    }
    // Each item's stock in the store runs on its own; main and sub-units stay apart.
    std::vector<std::pair<ExactSum, ExactSum>> stocks(size_t(items_.size()));
    runningValues(
        rows, 0,
        [&stocks](const Struct& row) {
            auto& [stock, subStock] = stocks[size_t(row.item)];
            stock.add(row.balance);
            subStock.add(row.subStock);
        },
        [&stocks](Struct& row) {
            const auto& [stock, subStock] = stocks[size_t(row.item)];
            row.balance = stock.value();
            row.subStock = subStock.value();
        });
    finish();
}

void StatementReport::startServiceReport()
{
    SlabList<Struct> rows;
    unit_ = Service::getUnit(params_.serviceId, {});
    for (LedgerQuery q = select(InOut::TABLE, movementColumns({}), InOut::SERVICE_ID + QStringLiteral(" = ?1"),
                                params_.serviceId);
         q.next();) {
        const double input = q.amount(4);
        // A movement with neither counts as an output of nothing.
        const bool in = input > 0;
        Struct row = rowOf(q);
        row.type = in ? Struct::TYPE_INPUT : Struct::TYPE_OUTPUT;
        row.amount = q.amount(3);
        row.quantity = in ? input : q.amount(5);
        rows.append(row);
    }
    // No running value: the rows inside the period, ordered.
    runningValues(rows, 0, [](const Struct&) {}, [](Struct&) {});
    finish();
}

void StatementReport::startFundAccReport()
{
    SlabList<Struct> rows;
    struct Side {
        QString table;
        QString id;
        int kind;
    };
    for (const Side& side : {Side{Deposit::TABLE, Deposit::ID, Struct::TYPE_DEPOSIT},
                             Side{Withdrawal::TABLE, Withdrawal::ID, Struct::TYPE_WITHDRAWAL}}) {
        for (LedgerQuery q = select(side.table,
                                    QStringList{side.id, Tables::DATE_TIME, Tables::INFO, Deposit::PRICE}.join(
                                        QStringLiteral(", ")),
                                    Deposit::FUND_ACC_ID + QStringLiteral(" = ?1"), params_.fundAccId);
             q.next();) {
            Struct row = rowOf(q);
            row.type = side.kind;
            row.amount = q.amount(3);
            rows.append(row);
        }
    }
    ExactSum balance;
    runningValues(
        rows, Struct::TYPE_FUND_FIRST_ROW,
        [&balance](const Struct& row) { balance.add(row.type == Struct::TYPE_DEPOSIT ? row.amount : -row.amount); },
        [&balance](Struct& row) { row.balance = balance.value(); });
    finish();
}
