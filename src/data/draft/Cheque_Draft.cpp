#include "data/draft/Cheque_Draft.h"

#include "data/DB.h"

QList<Colume> Cheque_Draft::first_columes() const
{
    // The record's own head gives way to the local key and the link to the record.
    return QList<Colume>{{ID, KEY_TYPE}, {CHEQUE_ID, INT_TYPE}} + Cheque::first_columes().mid(2);
}

Cheque_i Cheque_Draft::getInstance(qint64 id)
{
    const std::optional<QVariantMap> found = rowById(TABLE, id);
    return found ? Cheque::fromRow(*found, ID) : Cheque_i{};
}

void Cheque_Draft::remove(qint64 id)
{
    DB::delete_(TABLE, {{ID, id}}, false);
}
