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

QList<Colume> Cheque::first_columes() const
{
    return head(TABLE) + QList<Colume>{
        {ACCOUNT_ID, INT_TYPE},
        {BUY_SELL_ID, INT_TYPE},
        {CHEQUE_NUMBER, TEXT_TYPE},
        {NAME, TEXT_TYPE},
        {BANK_NAME, TEXT_TYPE},
        {PAYER_ID, INT_TYPE},
        {RECEIVER_ID, INT_TYPE},
        {TRANSFER_TO_ID, INT_TYPE},
        {PAY_FOR, TEXT_TYPE},
        {AMOUNT, TEXT_TYPE},
        {TRANSFER_DATE_TIME, TEXT_TYPE},
        {DUE_DATE, TEXT_TYPE},
        {IS_PASSED, INT_TYPE},
    } + tail({.date = DateColume::AfterInfo, .mustUpdate = false, .year = true});
}

Cheque_i Cheque::getInstance(qint64 id)
{
    const std::optional<QVariantMap> found = rowById(TABLE, id);
    return found ? fromRow(*found, ID) : Cheque_i{};
}

Cheque_i Cheque::fromRow(const QVariantMap& row, const QString& idColumn)
{
    return {
        .ID = intOf(row.value(idColumn)),
        .ACCOUNT_ID = intOf(row.value(ACCOUNT_ID)),
        .BUY_SELL_ID = intOf(row.value(BUY_SELL_ID)),
        .CHEQUE_NUMBER = Test::tString(row, CHEQUE_NUMBER),
        .NAME = Test::tString(row, NAME),
        .BANK_NAME = Test::tString(row, BANK_NAME),
        .PAYER_ID = intOf(row.value(PAYER_ID)),
        .RECEIVER_ID = intOf(row.value(RECEIVER_ID)),
        .TRANSFER_TO_ID = intOf(row.value(TRANSFER_TO_ID)),
        .PAY_FOR = Test::tString(row, PAY_FOR),
        .AMOUNT = Test::tDouble(row, AMOUNT),
        .TRANSFER_DATE_TIME = Test::tString(row, TRANSFER_DATE_TIME),
        .DUE_DATE = Test::tString(row, DUE_DATE),
        .IS_PASSED = intOf(row.value(IS_PASSED)),
        .INFO = Test::tString(row, INFO),
        .DATE_TIME = Test::tString(row, DATE_TIME),
        .INSERT_TIME_MILLI = intOf(row.value(INSERT_TIME_MILLI)),
    };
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
        QStringLiteral("SELECT amount FROM cheque WHERE remove = 0 AND buy_sell_id = ? AND is_passed IS NOT 3"),
        {buySellId});
    QList<double> amounts{0};
    for (const QVariantList& row : rows)
        amounts << Test::tDouble(row[0].toString());
    return Common::sum(amounts);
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

qint64 Cheque::pass_state(qint64 id)
{
    return getIntValue(TABLE, IS_PASSED, id);
}

qint64 Cheque::getPayerId(qint64 id)
{
    return getIntValue(TABLE, PAYER_ID, id);
}

qint64 Cheque::getReciverId(qint64 id)
{
    return getIntValue(TABLE, RECEIVER_ID, id);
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
