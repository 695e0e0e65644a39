#pragma once

#include <QList>

// The goods of one sale or purchase as its summary adds them: each stock movement of the
// invoice with its product, its SKU and its quantity in main units; transfers, empty
// quantities and lines of no product (services, costs) left out.
class StatementGoods {
public:
    struct Move {
        qint64 productId{};
        qint64 skuId{};
        double quantity{};
    };

    // sold: the output of a sale's movements; else the input of a purchase's.
    static QList<Move> moves(qint64 buySellId, bool sold);
};
