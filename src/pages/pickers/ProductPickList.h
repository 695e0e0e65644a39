#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include "pages/pickers/ProductPickFilter.h"
#include "pages/pickers/ProductPickRow.h"

// The rows of the product picker and what its list shows of them, without a widget: the top
// level (flat, grouped, filtered or found by a search) and, under each open header, its
// rows, nested. Everything works on the rows in memory.
class ProductPickList {
public:
    // A line of the list: a row and how deep it stands under open headers.
    struct Line {
        int row = 0;
        int depth = 0;
    };

    // The rows of a load; the top level becomes the flat or the grouped view, every header
    // closed, in the list order.
    void setLoaded(QList<ProductPickRow> rows, bool groupView);

    // The search and filter step. An empty text shows the loaded view again (headers closed)
    // narrowed by the group filter, the tags and the type choice (-1 all, 0 raw, 1 made);
    // any other text shows every row it scores above 0, best first, whatever the filters say.
    void filter(const QString& search, const ProductPickFilter& filter, int typeChoice);

    const QList<ProductPickRow>& rows() const { return rows_; }
    const ProductPickRow& row(int index) const { return rows_[index]; }
    const QList<int>& topLevel() const { return top_; }
    const QList<Line>& lines() const { return lines_; }

    // The rows under a header, in the list order: a product's SKUs; a main group's
    // sub-group headers and its products without a sub-group (save those on the top level);
    // a sub-group's products.
    QList<int> children(int row) const;
    void setExpanded(int row, bool open);

    // The keys "همه" of a group header ticks: every product and SKU of its main group (its
    // sub-groups' too), or of its sub-group.
    QStringList groupKeys(int row) const;
    // Whether the header's group has a product or SKU and all their keys are selected.
    bool isCheckAll(int row, const QSet<QString>& selected) const;

private:
    void rebuild();
    void flatten();
    void addLines(int row, int depth);
    bool inGroup(const ProductPickRow& header, const ProductPickRow& row) const;

    QList<ProductPickRow> loaded_;
    bool groupView_ = false;
    QList<ProductPickRow> rows_;
    QList<int> top_;
    QList<Line> lines_;
};
