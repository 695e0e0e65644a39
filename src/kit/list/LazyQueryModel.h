#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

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
    // Reads the first `limit` rows and counts them all.
    void load(int limit);
    void count();
    void counted(qint64 total);
    // Appends up to `limit` rows after the last fetched one, each followed by the order keys
    // that are not shown columns, to the rows read; gives how many came.
    qsizetype readPage(int limit);
    void scheduleReload();

    LazyQuery query_;
    QStringList names_;
    // The order keys that are not shown columns, as read after them (", key" each), and
    // the column of each key in rows_.
    QString extraKeys_;
    QList<int> keyColumns_;
    // The shown columns, then the other order keys. Pages are read straight into it; the
    // model's rows are its first `shown_`, so that views hear of new rows before they count.
    RowSet rows_;
    qsizetype shown_ = 0;
    QVariantList lastKeys_;
    qint64 total_ = -1;
    quint64 counts_ = 0;   // the latest count asked for; an older one's answer is dropped
    bool counting_ = false;
    bool atEnd_ = true;
    bool reloadPending_ = false;
};
