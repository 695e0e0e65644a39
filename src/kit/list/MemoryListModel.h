#pragma once

#include <QAbstractListModel>

// The model of a list whose rows a page keeps in memory (a picker's filtered rows): it
// holds only their number, and MyList's item builder reads the row from the page's own
// list. After the page changes that list it tells the model, so MyList builds again only
// the rows in view.
class MemoryListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The page's list has new content, `count` rows long, showing `entries` entries (a row
    // may hold several, as a line of cards; below 0: one a row). MyList's count box tells
    // the entries.
    void reset(int count, int entries = -1);
    int entries() const { return entries_ >= 0 ? entries_ : count_; }
    // The look of every row may have changed (a selection): the rows in view are built again.
    void refresh();

private:
    int count_ = 0;
    int entries_ = -1;
};
