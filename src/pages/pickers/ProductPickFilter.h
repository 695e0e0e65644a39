#pragma once

#include <QList>

// The product picker's filter by group, sub-group and tags: one for the whole run of the
// program, shared by every opening of the picker, whoever opens it.
struct ProductPickFilter {
    qint64 mainGroup = 0;            // 0: none
    qint64 subGroup = 0;             // 0: none
    QList<qint64> selected_tags{};   // products with at least one of them

    bool any() const { return mainGroup > 0 || subGroup > 0 || !selected_tags.isEmpty(); }
};
