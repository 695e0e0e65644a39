#include "data/money/Cheque.h"

#include "data/G.h"
#include "data/DB.h"
#include "data/DBTransaction.h"
#include "data/money/Deposit.h"
#include "data/money/Withdrawal.h"
#include "core/Clock.h"
#include "core/Common.h"
#include "core/Test.h"

namespace {

qint64 intOf(const QVariant& value)
{
    return Test::tInt(value.toString());
}

// A cheque row as (amount, payer_id, receiver_id, transfer_to_id): what it adds to one
// person's balance, appended to `terms`.
void addTerms(const QVariantList& row, qint64 personId, QList<double>& terms)
{
    const double amount = Test::tDouble(row[0].toString());
    // A received cheque passed on to the person: the business paid the person with it.
    if (intOf(row[3]) == personId) {
        terms << amount;
        return;
    }
    if (intOf(row[1]) == personId)
        terms << -amount;
    if (intOf(row[2]) == personId)
        terms << amount;
}

const QString kTermRows = QStringLiteral("SELECT amount, payer_id, receiver_id, transfer_to_id FROM cheque WHERE remove = 0"
                                         " AND is_passed IS NOT 3");

} // namespace

const ColumnList<Cheque_i>& Cheque::columns()
{
    static const ColumnList<Cheque_i> list = headedBy(TABLE, ColumnList<Cheque_i>::head(TABLE, &Cheque_i::ID));
    return list;
}

ColumnList<Cheque_i> Cheque::headedBy(const QString& table, const QList<ColumnList<Cheque_i>::Column>& head)
{
    using L = ColumnList<Cheque_i>;
    return L(table, head + QList<L::Column>{
        L::bind(ACCOUNT_ID, INT_TYPE, &Cheque_i::ACCOUNT_ID),
        L::bind(BUY_SELL_ID, INT_TYPE, &Cheque_i::BUY_SELL_ID),
        L::bind(CHEQUE_NUMBER, TEXT_TYPE, &Cheque_i::CHEQUE_NUMBER),
        L::bind(NAME, TEXT_TYPE, &Cheque_i::NAME),
        L::bind(BANK_NAME, TEXT_TYPE, &Cheque_i::BANK_NAME),
        L::bind(PAYER_ID, INT_TYPE, &Cheque_i::PAYER_ID),
        L::bind(RECEIVER_ID, INT_TYPE, &Cheque_i::RECEIVER_ID),
        L::bind(TRANSFER_TO_ID, INT_TYPE, &Cheque_i::TRANSFER_TO_ID),
        L::bind(PAY_FOR, TEXT_TYPE, &Cheque_i::PAY_FOR),
        L::bind(AMOUNT, TEXT_TYPE, &Cheque_i::AMOUNT),
        L::bind(TRANSFER_DATE_TIME, TEXT_TYPE, &Cheque_i::TRANSFER_DATE_TIME),
        L::bind(DUE_DATE, TEXT_TYPE, &Cheque_i::DUE_DATE),
        L::bind(IS_PASSED, INT_TYPE, &Cheque_i::IS_PASSED),
    } + L::tail({.date = DateColume::AfterInfo, .mustUpdate = false, .year = true}));
}

QList<Colume> Cheque::first_columes() const
{
    return columns().columes();
}

Cheque_i Cheque::getInstance(qint64 id)
{
    return recordById(columns(), id);
}

double Cheque::getPassedChequeSum(qint64 personId)
{
    const QList<QVariantList> rows =
        DB::queryLists(kTermRows + QStringLiteral(" AND (payer_id = ? OR receiver_id = ? OR transfer_to_id = ?)") + G::yearQuery(),
                       {personId, personId, personId, G::year()});
    QList<double> terms{0};
    for (const QVariantList& row : rows)
        addTerms(row, personId, terms);
    return Common::sum(terms);
}

QHash<qint64, double> Cheque::passedChequeSums()
{
    QHash<qint64, QList<double>> terms;
    for (const QVariantList& row : DB::queryLists(kTermRows + G::yearQuery(), {G::year()})) {
        QList<qint64> persons;
        for (int column = 1; column <= 3; ++column) {
            const qint64 person = intOf(row[column]);
            if (person > 0 && !persons.contains(person))
                persons << person;
        }
        for (const qint64 person : persons)
            addTerms(row, person, terms[person]);
    }
    QHash<qint64, double> sums;
    for (auto it = terms.cbegin(); it != terms.cend(); ++it)
        sums.insert(it.key(), Common::sum(it.value()));
    return sums;
}

double Cheque::getPassedChequeSumForBuySell(qint64 buySellId)
{
    const QList<QVariantList> rows = DB::queryLists(
        QStringLiteral("SELECT amount FROM cheque WHERE remove = 0 AND buy_sell_id = ? AND is_passed IS NOT 3")
            + G::yearQuery(),
        {buySellId, G::year()});
    QList<double> amounts{0};
    for (const QVariantList& row : rows)
        amounts << Test::tDouble(row[0].toString());
    return Common::sum(amounts);
}

QList<Cheque_i> Cheque::ofBuySell(qint64 buySellId)
{
    QList<Cheque_i> cheques;
    for (const QVariantMap& row :
         DB::query(QStringLiteral("SELECT * FROM cheque WHERE buy_sell_id = ? AND remove = 0") + G::yearQuery(),
                   {buySellId, G::year()}))
        cheques << columns().read(row);
    return cheques;
}

QList<qint64> Cheque::personByCheques()
{
    const QList<QVariantList> rows = DB::queryLists(
        QStringLiteral("SELECT payer_id, receiver_id, transfer_to_id FROM cheque WHERE remove = 0") + G::yearQuery(),
        {G::year()});
    QList<qint64> persons;
    for (const QVariantList& row : rows) {
        persons << qMax(intOf(row[0]), intOf(row[1]));
        if (const qint64 transferTo = intOf(row[2]); transferTo > 0)
            persons << transferTo;
    }
    return persons;
}

QStringList Cheque::chequeGroups()
{
    return {QStringLiteral("دریافتی"), QStringLiteral("پرداختی"), QStringLiteral("پاس شده"),
            QStringLiteral("در انتظار"), QStringLiteral("پاس نشده")};
}

bool Cheque::setPass(qint64 id, qint64 state)
{
    return DB::exec(QStringLiteral("UPDATE cheque SET is_passed = ?, update_time_milli = ?, send_to_server = 0 "
                            "WHERE cheque_id = ?"),
             {state, QString::number(Clock::nowMilli()), id});
}

void Cheque::remove(qint64 id)
{
    if (id == 0)
        return;
    // The cheque and the money its passing moved go together, or not at all.
    DBTransaction transaction;
    DB::delete_(TABLE, {{ID, id}}, true);
    if (const qint64 deposit = Deposit::getDepositIdByChequeId(id); deposit > 0)
        Deposit::remove(deposit);
    if (const qint64 withdrawal = Withdrawal::getWithdrawalIdByChequeId(id); withdrawal > 0)
        Withdrawal::remove(withdrawal);
    transaction.commit();
}
