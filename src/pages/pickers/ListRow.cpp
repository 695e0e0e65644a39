#include "pages/pickers/ListRow.h"

#include "core/Test.h"

QHash<QString, int> ListRow::positions(const QStringList& columns)
{
    QHash<QString, int> at;
    for (qsizetype i = 0; i < columns.size(); ++i)
        at.insert(columns[i], int(i));
    return at;
}

ListRow::ListRow(const QVariantList& values, const QHash<QString, int>& at)
    : values_(values)
    , at_(at)
{
}

const QVariant& ListRow::value(const QString& column) const
{
    return values_[at_.value(column)];
}

QString ListRow::text(const QString& column) const
{
    return value(column).toString();
}

double ListRow::number(const QString& column) const
{
    return Test::tDouble(text(column));
}

qint64 ListRow::whole(const QString& column) const
{
    const QVariant& v = value(column);
    return v.typeId() == QMetaType::LongLong ? v.toLongLong() : Test::tInt(v.toString());
}

QVariantMap ListRow::map() const
{
    QVariantMap row;
    for (auto it = at_.cbegin(); it != at_.cend(); ++it)
        row.insert(it.key(), values_.value(it.value()));
    return row;
}
