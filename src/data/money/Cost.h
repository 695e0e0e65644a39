#pragma once

#include "data/Tables.h"

struct Cost_i {
    qint64 ID{};
    QString NAME{};
    qint64 GROUP_ID{};
    double PRICE{};
    QString FROM_DATE{};
    QString TO_DATE{};
    qint64 PAY_FROM_ID{};
    QString INFO{};
    QString DATE_TIME{};
    qint64 INSERT_TIME_MILLI{};
};

// Table `cost`: running costs of the business.
class Cost : public Tables {
public:
    static inline const QString TABLE = QStringLiteral("cost");
    static inline const QString ID = QStringLiteral("cost_id");
    static inline const QString NAME = QStringLiteral("name");
    static inline const QString GROUP_ID = QStringLiteral("cost_group_id");
    static inline const QString PRICE = QStringLiteral("price");
    static inline const QString FROM_DATE = QStringLiteral("from_date");
    static inline const QString TO_DATE = QStringLiteral("to_date");
    static inline const QString PAY_FROM_ID = QStringLiteral("pay_from_id");
    static inline const QString preImageName = QStringLiteral("cost_");

    // The table described once: columns, types and the members of Cost_i they fill.
    static const ColumnList<Cost_i>& columns();
    QList<Colume> first_columes() const override;

    // Removed rows are found too; no row gives the empty record.
    static Cost_i getInstance(qint64 id);
    // Removed rows keep their name; empty text when there is no row.
    static inline const ColumnValue<QString> getName{TABLE, NAME};
    // Opens the cost's page; nothing for 0 or while no page shows costs.
    static void view(qint64 id);
    // Soft-deletes the cost alone: its withdrawal stays.
    static void remove(qint64 id);
    // The cost page's removal: the cost, then the withdrawal that paid it, which
    // brings the paying fund up to date.
    static void removeWithWithdrawal(qint64 id);
};
