// Apart from FundMove.cpp: the removal recomputes the fund and the person, which are built on the movements.
#include "data/money/FundMove.h"

#include "data/DB.h"
#include "data/DBTransaction.h"
#include "data/money/FundAcc.h"
#include "data/person/Person.h"
#include "core/Test.h"

void FundMove::remove(const FundMoveSide& side, const FundMoveSide& other, qint64 id)
{
    const QVariantMap row = liveRow(side, id);
    // Rows already removed keep their change time and sync state: stamping them again
    // would upload them once more for nothing.
    if (row.isEmpty())
        return;
    const qint64 fund = Test::tInt(row, FundAcc::ID);
    const qint64 pair = Test::tInt(row.value(side.pairColumn).toString());
    const qint64 person = Test::tInt(row.value(QStringLiteral("person_id")).toString());

    DBTransaction transaction;
    DB::delete_(side.table, {{side.idColumn, id}, {Tables::REMOVE, 0}}, true);
    if (pair > 0)
        remove(other, side, pair);
    FundAcc::update(fund);
    if (person > 0)
        Person::update(person, {.deep_update = true});
    transaction.commit();
}
