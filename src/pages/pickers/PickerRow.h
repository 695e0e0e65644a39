#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "data/RowSet.h"

// One row of a long read, its values by column name: the pickers read
// thousands of rows, where a map per row would cost more than the read itself.
class PickerRow {
public:
    // `columns`: the statement's list, in its order.
    PickerRow(const RowSet& rows, qsizetype row, const QStringList& columns);

    QString text(const QString& column) const;
    // Test::tDouble of the value.
    double number(const QString& column) const;
    // Test::tInt of the value, without reading an integer the database hands over back from its text.
    qint64 whole(const QString& column) const;
    // The row as the table classes' record readers take it.
    QVariantMap map() const;

private:
    // The column's position; the first column for a name not in the list.
    int at(const QString& column) const;

    const RowSet& rows_;
    const qsizetype row_;
    const QStringList& columns_;
    mutable qsizetype last_ = -1;   // the column found last
};
