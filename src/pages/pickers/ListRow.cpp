#include "pages/pickers/ListRow.h"

ListRow::ListRow(const RowSet& rows, qsizetype row, const QStringList& columns)
    : rows_(rows)
    , row_(row)
    , columns_(columns)
{
}

int ListRow::at(const QString& column) const
{
    // The loaders ask by the very names their statement was made of: the shared text is
    // found without comparing, or hashing, a character.
    for (qsizetype i = 0; i < columns_.size(); ++i) {
        if (columns_[i].constData() == column.constData() && columns_[i].size() == column.size())
            return int(i);
    }
    return int(qMax<qsizetype>(columns_.indexOf(column), 0));
}

QString ListRow::text(const QString& column) const
{
    return rows_.text(row_, at(column));
}

double ListRow::number(const QString& column) const
{
    return rows_.number(row_, at(column));
}

qint64 ListRow::whole(const QString& column) const
{
    return rows_.whole(row_, at(column));
}

QVariantMap ListRow::map() const
{
    QVariantMap row;
    for (qsizetype i = 0; i < columns_.size(); ++i)
        row.insert(columns_[i], rows_.value(row_, int(i)));
    return row;
}
