#include "data/draft/Pay_Recive_Draft.h"

#include "data/DB.h"

QList<Colume> Pay_Recive_Draft::first_columes() const
{
    return QList<Colume>{
        {ID, KEY_TYPE},
        {PAY_RECIVE_ID, INT_TYPE},
        {BUY_SELL_ID, INT_TYPE},
        {FUND_ACC_ID, INT_TYPE},
        {PAYER_ID, INT_TYPE},
        {RECEIVER_ID, INT_TYPE},
        {AMOUNT, TEXT_TYPE},
        {OFF, TEXT_TYPE},
        {METHOD, TEXT_TYPE},
        {IS_MARKETER, INT_ZERO_TYPE},
    } + tail({.date = DateColume::AfterInfo, .year = true});
}

Pay_Recive_i Pay_Recive_Draft::getInstance(qint64 id)
{
    const std::optional<QVariantMap> found = DB::queryRow(
        QStringLiteral("SELECT pay_recive_draft_id, buy_sell_id, fund_acc_id, payer_id, receiver_id, amount, method, "
                       "info, date_time, update_time_milli, insert_time_milli FROM pay_recive_draft "
                       "WHERE pay_recive_draft_id = ? LIMIT 1"),
        {id});
    return found ? Pay_Recive::fromRow(*found, ID) : Pay_Recive_i{};
}

double Pay_Recive_Draft::getAmount(qint64 id)
{
    return getDoubleValue(TABLE, AMOUNT, id);
}
