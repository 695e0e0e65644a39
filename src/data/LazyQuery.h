#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

// One key of a list's order.
struct LazyQueryOrder {
    QString key;              // a column or expression of the query
    bool descending = false;
    // The key can be NULL. Unmarked keys are taken as never NULL: a descending page then
    // reads on with a plain range, which an index serves. Mark a nullable descending key,
    // or rows whose key is NULL are never reached.
    bool nullable = false;
};

// What a long list shows: the parts of one SELECT, made by the data layer's list functions
// (pages hold no SQL). The texts come from code (table and column names the code knows);
// every value goes in `params`, bound.
struct LazyQuery {
    QStringList columns;             // read for each row; "expression AS name" names a computed one
    QString from;                    // a table, or tables with their joins
    QString where{};                 // with a ? for each entry of params; empty: every row
    QVariantList params{};
    QList<LazyQueryOrder> orderBy;   // the last key tells any two rows apart (as a rule the table's id)
    QStringList tables{};            // a committed change to one of them reloads the model
    int pageSize = 200;              // the first page
};
