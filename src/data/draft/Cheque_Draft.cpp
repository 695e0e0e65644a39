#include "data/draft/Cheque_Draft.h"

#include "data/DB.h"

QList<Colume> Cheque_Draft::first_columes() const
{
    return QList<Colume>{
        {ID, KEY_TYPE},
        {CHEQUE_ID, INT_TYPE},
        {FUND_ACC_ID, INT_TYPE},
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

Cheque_i Cheque_Draft::getInstance(qint64 id)
{
    const std::optional<QVariantMap> found = DB::queryRow(
        QStringLiteral("SELECT cheque_draft_id, fund_acc_id, buy_sell_id, cheque_number, name, bank_name, payer_id, "
                       "receiver_id, transfer_to_id, pay_for, amount, transfer_date_time, due_date, is_passed, "
                       "info, date_time, insert_time_milli FROM cheque_draft WHERE cheque_draft_id = ? LIMIT 1"),
        {id});
    return found ? Cheque::fromRow(*found, ID) : Cheque_i{};
}

void Cheque_Draft::remove(qint64 id)
{
    DB::delete_(TABLE, {{ID, id}}, false);
}
