#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include "data/report/StatementReport.h"

// What the statement page writes where: its title, the header of its table and each row's
// cells, by the statement's subject.
class StatementCells {
public:
    enum class Group { None, Stock, Service, Party, Fund };

    // One row as drawn: the type column, columns 2 to 5 (column 5 empty where the group has
    // none) and the table of the page a tap opens (empty: the row is inert).
    struct Row {
        QString type;
        QColor strip;
        QString amount;
        QString value;
        QString time;
        QString last;
        QString table;
    };

    static Group groupOf(const StatementParams& params);
    static QString title(const StatementParams& params);
    // The titles of columns 1 to 4 and, where the group has one, 5.
    static QStringList headers(Group group);
    static Row row(const StatementReport& report, const StatementReport::Struct& row);
    // A stored date-time on two lines with how long ago it was under it; a text that does
    // not read as one is shown unchanged.
    static QString time(const QString& dateTime);
    // The table of a kind's document; empty for the opening rows and unknown kinds.
    static QString tableOf(int kind);
};
