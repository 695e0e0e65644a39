#include "data/draft/Pay_Recive_Draft.h"

#include "data/DB.h"

QList<Colume> Pay_Recive_Draft::first_columes() const
{
    // The record's own head gives way to the local key and the link to the record.
    return QList<Colume>{{ID, KEY_TYPE}, {PAY_RECIVE_ID, INT_TYPE}} + Pay_Recive::first_columes().mid(2);
}

Pay_Recive_i Pay_Recive_Draft::getInstance(qint64 id)
{
    const std::optional<QVariantMap> found = rowById(TABLE, id);
    return found ? Pay_Recive::fromRow(*found, ID) : Pay_Recive_i{};
}

double Pay_Recive_Draft::getAmount(qint64 id)
{
    return getDoubleValue(TABLE, AMOUNT, id);
}
