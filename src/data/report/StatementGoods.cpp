/*
 * Reads the stock movements of one invoice within the year G::year() gives and returns them as a
 * list in main units. Movements are not merged, so a product on two lines appears twice.
 */
#include "data/report/StatementGoods.h"

#include <QHash>

#include "data/G.h"
#include "data/product/InOut.h"
#include "data/product/LedgerQuery.h"
#include "data/product/Product.h"

QList<StatementGoods::Move> StatementGoods::moves(qint64 buySellId, bool sold)
{
    const QString sql = QStringLiteral("SELECT %1, %2, %3, %4, %5 FROM %6 WHERE remove = 0 AND %7 = ?1 AND year = ?2")
                            .arg(InOut::PRODUCT_ID, InOut::SKU_ID, sold ? InOut::OUTPUT : InOut::INPUT, InOut::IS_SUB,
                                 InOut::FROM_STORE_ID, InOut::TABLE, InOut::BUY_SELL_ID);
    QList<Move> moves;
    QHash<qint64, double> zaribs;
    for (LedgerQuery q(nullptr, sql, {buySellId, qint64(G::year())}); q.next();) {
        if (q.integer(4) >= 1)
            continue;
        const Move move{.productId = q.integer(0), .skuId = q.integer(1), .quantity = q.amount(2)};
        if (move.quantity == 0 || (move.skuId < 1 && move.productId < 1))
            continue;
        // The factor is looked up once per product and remembered for its later lines.
        auto zarib = zaribs.find(move.productId);
        if (zarib == zaribs.end())
            zarib = zaribs.insert(move.productId, Product::getZarib(move.productId));
        moves.append(move);
        // A quantity in sub-units is divided by the factor: 24 with a factor of 12 becomes 2. A
        // factor of 0 or less leaves it unchanged, which avoids dividing by zero.
        if (q.integer(3) == 1 && *zarib > 0)
            moves.last().quantity /= *zarib;
    }
    return moves;
}
