#include "pages/pickers/PickerRow.h"

PickerRow::PickerRow(const RowSet& rows, qsizetype row, const QStringList& columns)
    : rows_(rows)
    , row_(row)
    , columns_(columns)
{
}

int PickerRow::at(const QString& column) const
{
    // The loaders ask by the very names their statement was made of, mostly in its order:
    // the shared text is found without comparing, or hashing, a character, from the column
    // after the one asked before.
    const qsizetype count = columns_.size();
    for (qsizetype step = 0, i = last_ + 1; step < count; ++step, ++i) {
        if (i == count)
            i = 0;
        if (columns_[i].constData() == column.constData() && columns_[i].size() == column.size())
            return int(last_ = i);
    }
    return int(qMax<qsizetype>(columns_.indexOf(column), 0));
}

QString PickerRow::text(const QString& column) const
{
    return rows_.text(row_, at(column));
}

double PickerRow::number(const QString& column) const
{
    return rows_.number(row_, at(column));
}

qint64 PickerRow::whole(const QString& column) const
{
    return rows_.whole(row_, at(column));
}

QVariantMap PickerRow::map() const
{
    QVariantMap row;
    for (qsizetype i = 0; i < columns_.size(); ++i)
        row.insert(columns_[i], rows_.value(row_, int(i)));
    return row;
}
