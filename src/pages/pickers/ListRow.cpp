#include "pages/pickers/ListRow.h"

QHash<QString, int> ListRow::positions(const QStringList& columns)
{
    QHash<QString, int> at;
    for (qsizetype i = 0; i < columns.size(); ++i)
        at.insert(columns[i], int(i));
    return at;
}

ListRow::ListRow(const RowSet& rows, qsizetype row, const QHash<QString, int>& at)
    : rows_(rows)
    , row_(row)
    , at_(at)
{
}

QString ListRow::text(const QString& column) const
{
    return rows_.text(row_, at_.value(column));
}

double ListRow::number(const QString& column) const
{
    return rows_.number(row_, at_.value(column));
}

qint64 ListRow::whole(const QString& column) const
{
    return rows_.whole(row_, at_.value(column));
}

QVariantMap ListRow::map() const
{
    QVariantMap row;
    for (auto it = at_.cbegin(); it != at_.cend(); ++it)
        row.insert(it.key(), rows_.value(row_, it.value()));
    return row;
}
