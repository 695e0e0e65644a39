/*
 * Describes the table of payment drafts and reads either a whole draft or just its amount. As in
 * Cheque_Draft, the list begins with the draft's own key instead of head(), with PAY_RECIVE_ID as
 * a separate column.
 */
#include "db/draft/Pay_Recive_Draft.h"

#include "db/DB.h"
#include "tools/Test.h"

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
    // PAY_RECIVE_ID, OFF and IS_MARKETER are columns of the table but are not selected here. To
    // hand one of them to callers, extend both the SELECT and the initializer below.
    const QList<QVariantMap> rows = DB::query(
        QStringLiteral("SELECT pay_recive_draft_id, buy_sell_id, fund_acc_id, payer_id, receiver_id, amount, method, "
                       "info, date_time, update_time_milli, insert_time_milli FROM pay_recive_draft "
                       "WHERE pay_recive_draft_id = ? LIMIT 1"),
        {id});
    if (rows.isEmpty())
        return {};
    const QVariantMap& row = rows.first();
    const auto text = [&row](const QString& column) { return row.value(column).toString(); };
    return {
        .ID = Test::tInt(text(ID)),
        .BUY_SELL_ID = Test::tInt(text(BUY_SELL_ID)),
        .FUND_ACC_ID = Test::tInt(text(FUND_ACC_ID)),
        .PAYER_ID = Test::tInt(text(PAYER_ID)),
        .RECEIVER_ID = Test::tInt(text(RECEIVER_ID)),
        .AMOUNT = Test::tDouble(text(AMOUNT)),
        .METHOD = text(METHOD),
        .INFO = text(INFO),
        .DATE_TIME = text(DATE_TIME),
        .UPDATE_TIME_MILLI = Test::tInt(text(UPDATE_TIME_MILLI)),
        .INSERT_TIME_MILLI = Test::tInt(text(INSERT_TIME_MILLI)),
    };
}

// getDoubleValue() finds the row by the table name plus _id, which is the pay_recive_draft_id key
// that getInstance() also uses.
double Pay_Recive_Draft::getAmount(qint64 id)
{
    return getDoubleValue(TABLE, AMOUNT, id);
}
