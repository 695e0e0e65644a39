#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "data/RowSet.h"

// One row of a long read, its values by column name: the pickers read
// thousands of rows, where a map per row would cost more than the read itself.
class ListRow {
public:
    // The position of each column of a statement's list.
    static QHash<QString, int> positions(const QStringList& columns);

    ListRow(const RowSet& rows, qsizetype row, const QHash<QString, int>& at);

    QString text(const QString& column) const;
    // Test::tDouble of the value.
    double number(const QString& column) const;
    // Test::tInt of the value, without reading an integer the database hands over back from its text.
    qint64 whole(const QString& column) const;
    // The row as the table classes' record readers take it.
    QVariantMap map() const;

private:
    const RowSet& rows_;
    const qsizetype row_;
    const QHash<QString, int>& at_;
};
