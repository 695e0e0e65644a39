#include "data/money/FinanceQuery.h"

#include <QHash>
#include <QVariantList>

#include <initializer_list>

#include "core/Common.h"
#include "core/MyDate.h"
#include "data/DB.h"
#include "data/G.h"
#include "data/money/FundAcc.h"
#include "data/person/Person.h"
#include "data/product/LedgerQuery.h"

namespace {

// The words joined by a blank, in one allocation.
QString joined(std::initializer_list<QString> parts)
{
    qsizetype size = qsizetype(parts.size());
    for (const QString& part : parts)
        size += part.size();
    QString text;
    text.reserve(size);
    for (const QString& part : parts) {
        if (&part != parts.begin())
            text.append(u' ');
        text.append(part);
    }
    return text;
}

struct Read {
    QString sql;
    QVariantList params;
};

// The segment's statement: its live rows, the user's own at right 1, newest inserted first.
Read readOf(FinanceSegment segment, const FinanceLoad& load)
{
    Read read;
    switch (segment) {
    case FinanceSegment::Costs:
        read.sql = QStringLiteral("SELECT t.cost_id, t.name, t.cost_group_id, t.price, t.date_time, t.info FROM cost t "
                                  "WHERE t.remove = 0")
                   + G::yearQuery();
        read.params << load.year;
        break;
    case FinanceSegment::Cheques:
        read.sql = QStringLiteral("SELECT t.cheque_id, t.payer_id, t.receiver_id, t.is_passed, t.transfer_to_id, t.amount, "
                                  "t.due_date, t.date_time, t.cheque_number, t.bank_name, t.info FROM cheque t WHERE t.remove = 0")
                   + G::yearQuery();
        read.params << load.year;
        break;
    case FinanceSegment::Funds:
    case FinanceSegment::Accounts:
        read.sql = QStringLiteral("SELECT t.fund_acc_id, t.name, t.deposit, t.withdrawal, t.account_number, t.card_number, "
                                  "t.bank_branch, t.info FROM fund_acc t WHERE t.remove = 0 AND t.type = ?");
        read.params << qint64(segment == FinanceSegment::Funds ? FundAcc::TYPE_FUND : FundAcc::TYPE_ACC);
        break;
    }
    if (load.right == 1) {
        read.sql += QStringLiteral(" AND t.insert_by_user = ?");
        read.params << load.user;
    }
    read.sql += QStringLiteral(" ORDER BY t.id DESC");
    return read;
}

FinanceRow costOf(const LedgerQuery& row)
{
    FinanceRow cost;
    cost.id = row.integer(0);
    cost.name = row.string(1);
    cost.group = row.integer(2);
    cost.amount = row.amount(3);
    const QString date = row.string(4);
    const QString amount = DB::doubleText(cost.amount);
    cost.search = joined({amount, date, row.string(5)});
    cost.dateKey = MyDate::convertDateToLongDate(date);
    cost.dateAt = int(amount.size()) + 1;
    cost.dateSize = int(date.size());
    return cost;
}

// The parties of the cheques, named once per load: the business, else the oldest row of each person.
struct PartyNames {
    QHash<qint64, QString> persons;
    QString business;
    QString of(qint64 id) const { return id == -1 ? business : persons.value(id); }
};

FinanceRow chequeOf(const LedgerQuery& row, const PartyNames& names)
{
    FinanceRow cheque;
    cheque.id = row.integer(0);
    cheque.payer = row.integer(1);
    cheque.receiver = row.integer(2);
    cheque.state = row.isNull(3) ? 1 : row.integer(3);
    cheque.transferTo = row.integer(4);
    cheque.amount = row.amount(5);
    const QString due = row.string(6);
    const QString date = row.string(7);
    cheque.payerName = names.of(cheque.payer);
    cheque.receiverName = names.of(cheque.receiver);
    cheque.transferName = names.of(cheque.transferTo);
    // Named after the party other than the business.
    cheque.name = cheque.payer > cheque.receiver ? cheque.payerName : cheque.receiverName;
    const QString amount = DB::doubleText(cheque.amount);
    cheque.search = joined({amount, date, due, row.string(8), row.string(9), row.string(10)});
    cheque.dateKey = MyDate::convertDateToLongDate(due);
    cheque.dateAt = int(amount.size()) + 1;
    cheque.dateSize = int(date.size());
    cheque.dueSize = int(due.size());
    return cheque;
}

FinanceRow fundOf(const LedgerQuery& row, bool account)
{
    FinanceRow fund;
    fund.id = row.integer(0);
    fund.name = row.string(1);
    fund.amount = Common::sum2(row.amount(2), -row.amount(3));
    // A cash fund is found by its name alone.
    if (account)
        fund.search = joined({DB::doubleText(fund.amount), row.string(4), row.string(5), row.string(6), row.string(7)});
    return fund;
}

} // namespace

QList<FinanceRow> FinanceQuery::load(FinanceSegment segment, const FinanceLoad& load)
{
    QList<FinanceRow> rows;
    if (load.right == 0)
        return rows;
    // The balances of the funds the writers flagged, before any is read.
    FundAcc::mustUpdate();
    const Read read = readOf(segment, load);
    PartyNames names;
    if (segment == FinanceSegment::Cheques)
        names = {.persons = Person::names(), .business = load.business};
    LedgerQuery query(nullptr, read.sql, read.params);
    while (query.next()) {
        switch (segment) {
        case FinanceSegment::Costs:
            rows.append(costOf(query));
            break;
        case FinanceSegment::Cheques:
            rows.append(chequeOf(query, names));
            break;
        case FinanceSegment::Funds:
        case FinanceSegment::Accounts:
            rows.append(fundOf(query, segment == FinanceSegment::Accounts));
            break;
        }
    }
    return rows;
}
