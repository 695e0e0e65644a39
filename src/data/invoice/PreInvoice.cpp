#include "data/invoice/PreInvoice.h"

#include "data/ColumnList.h"

#include "data/DB.h"
#include "core/Test.h"

const ColumnList<PreInvoice_i>& PreInvoice::columns()
{
    using L = ColumnList<PreInvoice_i>;
    static const L list(TABLE, L::head(TABLE, &PreInvoice_i::ID) + QList<L::Column>{
        L::bind(CONTENT, TEXT_TYPE, &PreInvoice_i::CONTENT),
        L::bind(SUM, TEXT_TYPE, &PreInvoice_i::SUM),
        L::bind(HAVE_TAX, TEXT_TYPE, &PreInvoice_i::HAVE_TAX),
        L::bind(PERSON_ID, INT_TYPE, &PreInvoice_i::PERSON_ID),
        L::bind(NAME, TEXT_TYPE, &PreInvoice_i::NAME),
        L::bind(PHONE, TEXT_TYPE, &PreInvoice_i::PHONE),
        L::bind(ADDRESS, TEXT_TYPE, &PreInvoice_i::ADDRESS),
    } + L::tail({.date = DateColume::BeforeInfo}));
    return list;
}

QList<Colume> PreInvoice::first_columes() const
{
    return columns().columes();
}

PreInvoice_i PreInvoice::getInstance(qint64 id)
{
    return recordById(columns(), id);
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
