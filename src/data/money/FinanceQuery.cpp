#include "data/money/FinanceQuery.h"

#include <QVariantList>

#include <algorithm>
#include <utility>

#include "core/Common.h"
#include "data/DB.h"
#include "data/G.h"
#include "data/money/Cheque.h"
#include "data/money/Cost.h"
#include "data/money/FundAcc.h"
#include "data/person/Person.h"
#include "data/product/LedgerQuery.h"

namespace {

// The rows reserved at most before a read, whatever the table holds.
constexpr qsizetype kMostReserved = qsizetype(1) << 20;

struct Read {
    QString columns;
    QString table;
    QString conditions;   // besides the live rows'
    QVariantList params;
    QString sql() const
    {
        return QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + table + QStringLiteral(" t WHERE t.remove = 0")
               + conditions + QStringLiteral(" ORDER BY t.id DESC");
    }
};

// The segment's statement: its live rows, the user's own at right 1, newest inserted first.
Read readOf(FinanceSegment segment, const FinanceLoad& load)
{
    Read read;
    switch (segment) {
    case FinanceSegment::Costs:
        read.columns = QStringLiteral("t.cost_id, t.name, t.cost_group_id, t.price, t.date_time, t.info");
        read.table = Cost::TABLE;
        read.conditions = G::yearQuery();
        read.params << load.year;
        break;
    case FinanceSegment::Cheques:
        read.columns = QStringLiteral("t.cheque_id, t.payer_id, t.receiver_id, t.is_passed, t.transfer_to_id, t.amount, "
                                      "t.due_date, t.date_time, t.cheque_number, t.bank_name, t.info");
        read.table = Cheque::TABLE;
        read.conditions = G::yearQuery();
        read.params << load.year;
        break;
    case FinanceSegment::Funds:
    case FinanceSegment::Accounts:
        read.columns = QStringLiteral("t.fund_acc_id, t.name, t.deposit, t.withdrawal, t.account_number, t.card_number, "
                                      "t.bank_branch, t.info");
        read.table = FundAcc::TABLE;
        read.conditions = QStringLiteral(" AND t.type = ?");
        read.params << qint64(segment == FinanceSegment::Funds ? FundAcc::TYPE_FUND : FundAcc::TYPE_ACC);
        break;
    }
    if (load.right == 1) {
        read.conditions += QStringLiteral(" AND t.insert_by_user = ?");
        read.params << load.user;
    }
    return read;
}

// The cells each row keeps are in the order FinanceCells reads them.
FinanceRow costOf(const LedgerQuery& row, FinanceCells& cells)
{
    const qint64 date = row.longDate(4);
    return {.id = row.integer(0),
            .amount = row.amount(3),
            .group = row.integer(2),
            .dateKey = date,
            .cells = cells.add(row, {1, 4, 5}, date)};
}

FinanceRow chequeOf(const LedgerQuery& row, FinanceCells& cells)
{
    const qint64 due = row.longDate(6);
    return {.id = row.integer(0),
            .amount = row.amount(5),
            .payer = row.integer(1),
            .receiver = row.integer(2),
            .transferTo = row.integer(4),
            .dateKey = due,
            .state = row.isNull(3) ? 1 : int(row.integer(3)),
            .cells = cells.add(row, {7, 6, 8, 9, 10}, due)};
}

FinanceRow fundOf(const LedgerQuery& row, FinanceCells& cells, bool account)
{
    // A cash fund is found by its name alone.
    return {.id = row.integer(0),
            .amount = Common::sum2(row.amount(2), -row.amount(3)),
            .cells = account ? cells.add(row, {1, 4, 5, 6, 7}) : cells.add(row, {1})};
}

} // namespace

FinanceRead FinanceQuery::load(FinanceSegment segment, const FinanceLoad& load)
{
    FinanceRead read;
    if (load.right == 0)
        return read;
    // The balances of the funds the writers flagged, before any is read.
    FundAcc::mustUpdate();
    const Read statement = readOf(segment, load);
    auto cells = segment == FinanceSegment::Cheques ? std::make_shared<FinanceCells>(segment, Person::names(), load.business)
                                                    : std::make_shared<FinanceCells>(segment);
    // Room for every row of the table, counted at once: the rows and their texts are laid
    // out once, not grown and copied; what the year's rows leave unused is never touched.
    LedgerQuery count(nullptr, QStringLiteral("SELECT COUNT(*) FROM ") + statement.table, QVariantList{});
    const qsizetype rows = std::min<qsizetype>(count.next() ? count.integer(0) : 0, kMostReserved);
    read.rows.reserve(rows);
    cells->reserve(rows);
    LedgerQuery query(nullptr, statement.sql(), statement.params);
    while (query.next()) {
        switch (segment) {
        case FinanceSegment::Costs:
            read.rows.append(costOf(query, *cells));
            break;
        case FinanceSegment::Cheques:
            read.rows.append(chequeOf(query, *cells));
            break;
        case FinanceSegment::Funds:
        case FinanceSegment::Accounts:
            read.rows.append(fundOf(query, *cells, segment == FinanceSegment::Accounts));
            break;
        }
    }
    read.cells = std::move(cells);
    return read;
}
