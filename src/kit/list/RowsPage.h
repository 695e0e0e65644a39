#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include "kit/list/ListPage.h"
#include "kit/list/RowsModel.h"

// A list page whose rows it holds in memory, over a RowsModel of its row type: the page
// gives the model's parts and builds one row's control (`buildRow`); the bar's search, when
// the parts search, goes to the model and the rows are drawn again. Its load hands a read
// to rowsModel()->setRows. When the parts read one row of their table, a burst of commits
// that wrote only rows of it named by identifier updates just those rows; any other reads
// the list again.
template <typename Row>
class RowsPage : public ListPage {
public:
    const QList<Row>& arrayAll() const { return rows_->all(); }
    const QList<Row>& arrayToShow() const { return rows_->shown(); }

protected:
    RowsPage(typename RowsModel<Row>::Parts parts, ListPageOptions options, QWidget* parent = nullptr)
        : RowsPage(new RowsModel<Row>(std::move(parts)), std::move(options), parent)
    {
    }
    // Rows the page shows as it reads them.
    explicit RowsPage(ListPageOptions options, QWidget* parent = nullptr)
        : RowsPage(typename RowsModel<Row>::Parts{}, std::move(options), parent)
    {
    }

    RowsModel<Row>* rowsModel() const { return rows_; }
    virtual QWidget* buildRow(const Row& row) = 0;
    // The place among the shown rows of the row being built, for a page shading every other row.
    int buildingAt() const { return buildingAt_; }

    bool takeRows(const QHash<QString, QList<qint64>>& written) override
    {
        if (denied() || written.size() != 1 || written.cbegin().key() != rows_->table())
            return false;
        const bool wasEmpty = rows_->shown().isEmpty();
        if (!rows_->update(written.cbegin().value()))
            return false;
        // The empty view and the list swap places.
        if (wasEmpty != rows_->shown().isEmpty())
            draw();
        return true;
    }

private:
    RowsPage(RowsModel<Row>* rows, ListPageOptions options, QWidget* parent)
        : ListPage(rows, [this](QWidget*, int index) { return shownRow(index); }, searching(std::move(options), rows, this), parent)
        , rows_(rows)
    {
    }

    // The bar's search handed to the model, when it searches.
    static ListPageOptions searching(ListPageOptions options, const RowsModel<Row>* rows, RowsPage* page)
    {
        if (rows->searches() && !options.bar.mChange)
            options.bar.mChange = [page] {
                page->rows_->setSearch(page->searchText());
                page->draw();
            };
        return options;
    }

    QWidget* shownRow(int index)
    {
        if (index < 0 || index >= rows_->shown().size())
            return nullptr;
        buildingAt_ = index;
        return buildRow(rows_->shown().at(index));
    }

    RowsModel<Row>* rows_;
    int buildingAt_ = 0;
};
