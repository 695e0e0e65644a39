/*
 * Keeps a row count and signals its changes; data() yields nothing.
 */
#include "kit/list/MemoryListModel.h"

int MemoryListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count_;
}

QVariant MemoryListModel::data(const QModelIndex&, int) const
{
    return {};
}

void MemoryListModel::reset(int count, int entries)
{
    beginResetModel();
    count_ = qMax(0, count);
    entries_ = entries;
    endResetModel();
}

void MemoryListModel::refresh()
{
    // An empty list has no valid index to name, so nothing is emitted.
    if (count_ > 0)
        Q_EMIT dataChanged(index(0), index(count_ - 1));
}
