#include "data/invoice/PreInvoice.h"

#include "data/DB.h"
#include "core/Test.h"

QList<Colume> PreInvoice::first_columes() const
{
    return head(TABLE) + QList<Colume>{
        {CONTENT, TEXT_TYPE},
        {SUM, TEXT_TYPE},
        {HAVE_TAX, TEXT_TYPE},
        {PERSON_ID, INT_TYPE},
        {NAME, TEXT_TYPE},
        {PHONE, TEXT_TYPE},
        {ADDRESS, TEXT_TYPE},
    } + tail({.date = DateColume::BeforeInfo});
}

PreInvoice_i PreInvoice::getInstance(qint64 id)
{
    return recordById<PreInvoice_i>(TABLE, id, [](const QVariantMap& row) -> PreInvoice_i {
        return {
            .ID = Test::tInt(row, ID),
            .CONTENT = Test::tString(row, CONTENT),
            .SUM = Test::tDouble(row, SUM),
            .HAVE_TAX = Test::tInt(row, HAVE_TAX) == 1,
            .PERSON_ID = Test::tInt(row, PERSON_ID),
            .NAME = Test::tString(row, NAME),
            .PHONE = Test::tString(row, PHONE),
            .ADDRESS = Test::tString(row, ADDRESS),
            .INFO = Test::tString(row, INFO),
            .DATE_TIME = Test::tString(row, DATE_TIME),
        };
    });
}

QString PreInvoice::getContent(qint64 id)
{
    return getStringValue(TABLE, CONTENT, id);
}

QString PreInvoice::getDateTime(qint64 id)
{
    return getStringValue(TABLE, DATE_TIME, id);
}

bool PreInvoice::haveTax(qint64 id)
{
    return Test::tInt(getStringValue(TABLE, HAVE_TAX, id)) == 1;
}

qint64 PreInvoice::getPersonId(qint64 id)
{
    return getIntValue(TABLE, PERSON_ID, id);
}

void PreInvoice::remove(qint64 id)
{
    DB::delete_(TABLE, {{ID, id}}, true);
}
