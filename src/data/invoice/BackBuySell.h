#pragma once

#include <QList>

#include "data/Tables.h"

struct BackBuySell_i {
    qint64 ID{};
    qint64 BUYER_ID{};
    qint64 SELLER_ID{};
    double AMOUNT{};
    QString INVOICE_INFO{};
    QString INFO{};
    QString DATE_TIME{};
    qint64 INSERT_TIME_MILLI{};
};

// Table `back_buy_sell`: returns from sales and to suppliers.
class BackBuySell : public Tables {
public:
    static inline const QString TABLE = QStringLiteral("back_buy_sell");
    static inline const QString ID = QStringLiteral("back_buy_sell_id");
    static inline const QString BUYER_ID = QStringLiteral("buyer_id");
    static inline const QString SELLER_ID = QStringLiteral("seller_id");
    static inline const QString AMOUNT = QStringLiteral("amount");
    static inline const QString INVOICE_INFO = QStringLiteral("invoice_info");
    static inline const QString preImageName = QStringLiteral("back_buy_sell_");

    // The table described once: columns, types and the members of BackBuySell_i they fill.
    static const ColumnList<BackBuySell_i>& columns();
    QList<Colume> first_columes() const override;

    // The return of the selected year, removed or not; the empty record otherwise.
    static BackBuySell_i getInstance(qint64 id);
    // The row with its amount recomputed from its live lines first.
    static BackBuySell_i getUpToDate(qint64 id);

    // Recomputes `amount` from the live lines and clears `must_update`, leaving
    // change time and sync state alone.
    static void update(qint64 id);
    // `update` for the live returns of the selected year: the flagged ones, or all.
    using Tables::mustUpdate;
    static void mustUpdate();
    static void updateAll();

    static inline const ColumnValue<qint64> getBuyerId{TABLE, BUYER_ID};
    static inline const ColumnValue<qint64> getSellerId{TABLE, SELLER_ID};
    // The return reverses a sale.
    static bool isBackFromSell(qint64 id);
    // Return lines of the selected year whose returned movement belongs to no invoice.
    static QList<qint64> getBuySellBackIDs();

    // Opens the return's view page, once that page is built.
    static void view(qint64 id);

    // Removes the return and its lines of the selected year, recomputes its party and
    // starts the deferred pass for the stock.
    static void remove(qint64 id);
};
