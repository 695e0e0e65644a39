#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <vector>

#include "data/LazyQuery.h"
#include "data/RowSet.h"

// The kit's one model of a long list over the account database, on the calling thread's
// connection. Contract:
// - Opening reads the first page and counts the rows (totalCount): a list of fewer than
//   10 000 rows at once, a longer one on a worker (totalCount -1 meanwhile, or
//   the last count on a reload, then totalCountChanged), or by its last page if that
//   comes first.
// - Rows arrive page by page as the view asks (canFetchMore/fetchMore); each page reads
//   on from the last row's order keys (keyset), so a page costs the same at the end of a
//   100 000-row list as at its start when an index serves the order. Later pages grow
//   with the rows read (each as long as all before it, up to 64 first pages). No statement
//   stays open between pages, so writes and other connections are never held up.
// - Only the last pages read or looked at hold their rows; a row of another page reads its
//   page again, so memory stays that of a few pages however far the list is read.
// - Column i of the model is columns[i]; record(row) gives a row keyed by column name,
//   for the record readers' typed reads (Test::tInt(row, COL)).
// - After a commit to one of `tables` (DataEvents) the model reloads once as many rows
//   as it had, with a model reset; a failed read is logged and ends the list.
class LazyQueryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit LazyQueryModel(LazyQuery query, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent = {}) const override;
    void fetchMore(const QModelIndex& parent = {}) override;

    // Every row of the query, fetched or not; -1 while a long list is first counted.
    qint64 totalCount() const { return total_; }
    QVariantMap record(int row) const;
    QVariant value(int row, const QString& column) const;
    const QStringList& names() const { return names_; }

    // Reads the count and as many rows as are fetched (at least a page) again.
    void reload();

Q_SIGNALS:
    void totalCountChanged(qint64 total);

private:
    // A stretch of rows read by one statement. Only the last few pages read or looked at
    // hold their rows; another is read again from the keys before it when it is looked at,
    // into the memory of the page held longest, so a list read to its end over a million
    // rows writes no more memory than a few pages.
    struct Page {
        QVariantList after;   // the order keys of the row before it; empty for the first page
        qsizetype first = 0;  // the model's row of its first row
        qsizetype count = 0;  // rows it had when first read
        RowSet rows;          // empty while not held
        bool held = false;
        quint64 used = 0;     // when last read or looked at
    };

    // Reads the first `limit` rows and counts them all.
    void load(int limit);
    void count();
    void counted(qint64 total);
    // Appends a page of up to `limit` rows after the last fetched one; gives how many came.
    qsizetype readPage(int limit);
    // Reads up to `limit` rows after the row whose order keys were `after` into `rows`, each
    // followed by the order keys that are not shown columns.
    void read(RowSet& rows, const QVariantList& after, int limit) const;
    // The held rows of the page with `row`, read again if it is not held; nullptr for a row
    // the page no longer has.
    const RowSet* rowsOf(qsizetype row, qsizetype& inPage) const;
    // Memory for a page about to be read: a spare set, else the rows of the page held longest.
    RowSet takeRows() const;
    void scheduleReload();

    LazyQuery query_;
    QStringList names_;
    // The order keys that are not shown columns, as read after them (", key" each), and
    // the column of each key in a page's rows.
    QString extraKeys_;
    QList<int> keyColumns_;
    // The model's rows are the pages' rows up to `shown_`, so that views hear of new rows
    // before they count. Reading a page again on a look is no change to the model.
    mutable std::vector<Page> pages_;
    mutable std::vector<RowSet> spare_;
    mutable quint64 clock_ = 0;
    qsizetype shown_ = 0;
    QVariantList lastKeys_;
    qint64 total_ = -1;
    quint64 counts_ = 0;   // the latest count asked for; an older one's answer is dropped
    bool counting_ = false;
    bool atEnd_ = true;
    bool reloadPending_ = false;
};
