#include "data/draft/Cheque_Draft.h"

#include "data/DB.h"

const ColumnList<Cheque_i>& Cheque_Draft::columns()
{
    using L = ColumnList<Cheque_i>;
    // The record's own head gives way to the local key and the link to the record.
    static const L list = headedBy(TABLE, {L::bind(ID, KEY_TYPE, &Cheque_i::ID), L::plain(CHEQUE_ID, INT_TYPE)});
    return list;
}

QList<Colume> Cheque_Draft::first_columes() const
{
    return columns().columes();
}

Cheque_i Cheque_Draft::getInstance(qint64 id)
{
    return recordById(columns(), id);
}

void Cheque_Draft::remove(qint64 id)
{
    DB::delete_(TABLE, {{ID, id}}, false);
}
