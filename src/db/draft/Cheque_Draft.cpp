/*
 * Describes the table of cheque drafts, reads one draft into a Cheque_i and deletes drafts by key.
 * The column list begins with the draft's own key instead of head(), and CHEQUE_ID is a separate
 * column beside it. Both getInstance() and remove() go by the draft key.
 */
#include "db/draft/Cheque_Draft.h"

#include "db/DB.h"
#include "tools/Test.h"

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
    const QList<QVariantMap> rows = DB::query(
        QStringLiteral("SELECT cheque_draft_id, fund_acc_id, buy_sell_id, cheque_number, name, bank_name, payer_id, "
                       "receiver_id, transfer_to_id, pay_for, amount, transfer_date_time, due_date, is_passed, "
                       "info, date_time, insert_time_milli FROM cheque_draft WHERE cheque_draft_id = ? LIMIT 1"),
        {id});
    // An id without a row gives a default Cheque_i, so a caller that must tell the cases apart has
    // to look at its fields.
    if (rows.isEmpty())
        return {};
    const QVariantMap& row = rows.first();
    // Values are fetched by name, so the order of the SELECT list does not matter. A column left
    // out of the SELECT would read as an empty string, not as an error.
    const auto text = [&row](const QString& column) { return row.value(column).toString(); };
    // ID receives the draft key. Designated initializers must keep the order in which Cheque_i
    // declares its members.
    return {
        .ID = Test::tInt(text(ID)),
        .ACCOUNT_ID = Test::tInt(text(FUND_ACC_ID)),
        .BUY_SELL_ID = Test::tInt(text(BUY_SELL_ID)),
        .CHEQUE_NUMBER = text(CHEQUE_NUMBER),
        .NAME = text(NAME),
        .BANK_NAME = text(BANK_NAME),
        .PAYER_ID = Test::tInt(text(PAYER_ID)),
        .RECEIVER_ID = Test::tInt(text(RECEIVER_ID)),
        .TRANSFER_TO_ID = Test::tInt(text(TRANSFER_TO_ID)),
        .PAY_FOR = text(PAY_FOR),
        .AMOUNT = Test::tDouble(text(AMOUNT)),
        .TRANSFER_DATE_TIME = text(TRANSFER_DATE_TIME),
        .DUE_DATE = text(DUE_DATE),
        .IS_PASSED = Test::tInt(text(IS_PASSED)),
        .INFO = text(INFO),
        .DATE_TIME = text(DATE_TIME),
        .INSERT_TIME_MILLI = Test::tInt(text(INSERT_TIME_MILLI)),
    };
}

void Cheque_Draft::remove(qint64 id)
{
    DB::delete_(TABLE, {{ID, id}}, false);
}
