/*
 * Turns the loaded product rows into the lines a list shows. loaded_ stays as read, rows_ is the
 * working copy carrying scores and open states, and top_ holds the positions in rows_ of the
 * top-level rows. flatten walks top_ and the open headers to fill lines_, so it has to run after
 * every change to top_ or to an open state. Group ticks are worked out from rows_, not from the
 * lines.
 */
#include "pages/pickers/ProductPickList.h"

#include <algorithm>

#include "core/SearchEngin.h"
#include "pages/pickers/ProductPickLoader.h"

void ProductPickList::setLoaded(QList<ProductPickRow> rows, bool groupView)
{
    loaded_ = std::move(rows);
    groupView_ = groupView;
    rebuild();
    flatten();
}

void ProductPickList::rebuild()
{
    // The loaded rows come back as a load leaves them: closed and unscored.
    rows_ = loaded_;
    // Positions in top_ mean nothing for another rows_, so both are renewed together. The caller
    // still has to flatten.
    top_ = groupView_ ? ProductPickLoader::finalizeGrouping(rows_) : ProductPickLoader::flatTopLevel(rows_);
}

void ProductPickList::filter(const QString& search, const ProductPickFilter& filter, int typeChoice)
{
    if (!search.isEmpty()) {
        // A search looks at every row and sets the filters aside.
        top_.clear();
        for (qsizetype i = 0; i < rows_.size(); ++i) {
            ProductPickRow& row = rows_[i];
            row.score = SearchEngin::scoreItem(row.name, search, {.details = row.code});
            if (row.score > 0)
                top_.append(int(i));
        }
        // Best score first, equal scores in row order: scores 5, 9, 5 in rows 0, 1, 2 give top_ 1,
        // 0, 2.
        std::stable_sort(top_.begin(), top_.end(), [this](int a, int b) { return rows_[a].score > rows_[b].score; });
        flatten();
        return;
    }
    // Starting again from the loaded rows brings back what an earlier search or filter took out of
    // top_; it also closes the headers.
    rebuild();
    top_.removeIf([&](int index) {
        const ProductPickRow& row = rows_[index];
        // SKU and header rows carry no filter fields, so any group filter drops them.
        if (filter.mainGroup > 0 && row.filter_main_group != filter.mainGroup)
            return true;
        if (filter.subGroup > 0 && row.filter_sub_group != filter.subGroup)
            return true;
        const auto tagged = [&row](qint64 tag) { return row.tags.contains(tag); };
        // One shared tag is enough: a row tagged 3 and 5 passes a filter of 5 and 8.
        if (!filter.selected_tags.isEmpty() && std::none_of(filter.selected_tags.begin(), filter.selected_tags.end(), tagged))
            return true;
        return typeChoice >= 0 && row.type != typeChoice;
    });
    flatten();
}

bool ProductPickList::inGroup(const ProductPickRow& header, const ProductPickRow& row) const
{
    if (row.kind != ProductPickRow::Product && row.kind != ProductPickRow::Sku)
        return false;
    if (header.kind == ProductPickRow::MainGroup)
        return row.main_group == header.main_group;
    if (header.kind == ProductPickRow::SubGroup)
        return row.sub_group == header.sub_group;
    return false;
}

QList<int> ProductPickList::children(int index) const
{
    const ProductPickRow& header = rows_[index];
    // A set, because the loop may ask for each row whether it is already at the top level.
    const QSet<int> top(top_.begin(), top_.end());
    QList<int> found;
    for (qsizetype i = 0; i < rows_.size(); ++i) {
        const ProductPickRow& row = rows_[i];
        const bool product = row.kind == ProductPickRow::Product || row.kind == ProductPickRow::Variants;
        bool under = false;
        switch (header.kind) {
        case ProductPickRow::Variants:
            under = row.kind == ProductPickRow::Sku && row.product_id == header.product_id;
            break;
        case ProductPickRow::MainGroup:
            // A product with a sub-group is left to that sub-group's header, and a row already at
            // the top level is not repeated here.
            under = row.main_group == header.main_group && !top.contains(int(i))
                 && (row.kind == ProductPickRow::SubGroup || (product && row.sub_group <= 0));
            break;
        case ProductPickRow::SubGroup:
            under = product && row.main_group == header.main_group && row.sub_group == header.sub_group;
            break;
        default:
            break;
        }
        if (under)
            found.append(int(i));
    }
    ProductPickLoader::sortByListOrder(found, rows_);
    return found;
}

void ProductPickList::setExpanded(int row, bool open)
{
    // The index is a position in rows_, not a line number. Headers nested inside keep their own
    // state, so they reappear open when this one is reopened.
    rows_[row].expanded = open;
    flatten();
}

void ProductPickList::flatten()
{
    lines_.clear();
    for (const int row : top_)
        addLines(row, 0);
}

void ProductPickList::addLines(int row, int depth)
{
    lines_.append({row, depth});
    if (!rows_[row].isHeader() || !rows_[row].expanded)
        return;
    // Depth grows by one per open header: main group 0, sub-group 1, product with variants 2, its
    // SKU 3.
    for (const int child : children(row))
        addLines(child, depth + 1);
}

QStringList ProductPickList::groupKeys(int index) const
{
    const ProductPickRow& header = rows_[index];
    QStringList keys;
    for (const ProductPickRow& row : rows_) {
        // Rows under closed headers count too; a product with variants adds no key of its own, its
        // SKUs do.
        if (inGroup(header, row))
            keys.append(row.key());
    }
    return keys;
}

bool ProductPickList::isCheckAll(int index, const QSet<QString>& selected) const
{
    const QStringList keys = groupKeys(index);
    // all_of is true for an empty list, so without the first test a group with no keys would show
    // as ticked.
    return !keys.isEmpty() && std::all_of(keys.begin(), keys.end(), [&selected](const QString& key) { return selected.contains(key); });
}
