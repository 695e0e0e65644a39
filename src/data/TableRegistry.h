#pragma once

#include <QList>
#include <QString>

#include "data/Colume.h"

// One table of the account database as the schema set-up needs it.
struct TableEntry {
    QString table;
    QList<Colume> columes;
};

// The work over the tables that the schema set-up and the table base start: they are
// built on the table classes, which are built on Tables.
struct TablePasses {
    // The default rows, in order, once every table and index is made.
    QList<void (*)()> seeds;
    void (*flagged)() = nullptr;
    void (*everything)() = nullptr;
    void (*restore)(const QString& table, qint64 id) = nullptr;
};

// The tables of the account database and the passes over them, filled once at start by
// DataLayer::install, so that the table base and the schema set-up reach every table
// class without including one (each includes them).
class TableRegistry {
public:
    // Adds a table in creation order and tells the engine its column names.
    static void add(const TableEntry& entry);
    // A table class by its name and column list.
    template <typename Table>
    static void add()
    {
        add({Table::TABLE, Table().first_columes()});
    }
    // Every table in creation order.
    static const QList<TableEntry>& all();

    static void setPasses(const TablePasses& passes);
    static const TablePasses& passes();
};
