#pragma once

#include <QString>
#include <QVariantMap>

// Row record of a deposit or a withdrawal: the two tables are twins.
struct FundMove_i {
    qint64 ID{};
    qint64 FUND_ACC_ID{};
    double PRICE{};
    qint64 PERSON_ID{};
    qint64 PAIR_ID{};  // the transfer half on the other table
    QString INFO{};
    QString DATE_TIME{};
    qint64 INSERT_TIME_MILLI{};
};

// One of the two movement tables: its name, its identifier and the column that names
// the transfer half on the other table.
struct FundMoveSide {
    QString table{};
    QString idColumn{};
    QString pairColumn{};
};

// Shared behaviour of `Deposit` and `Withdrawal`.
class FundMove {
public:
    // The identifier of the first live row whose link column holds `value`; 0 when none.
    static qint64 firstLiveIdBy(const FundMoveSide& side, const QString& linkColumn, qint64 value);
    // The first live row with that identifier, keyed by column; empty when there is none.
    static QVariantMap liveRow(const FundMoveSide& side, qint64 id);
    // Removes the live rows with that identifier and their transfer half, then
    // recomputes the fund and the person. A row that is not live is left as it is.
    static void remove(const FundMoveSide& side, const FundMoveSide& other, qint64 id);
};
