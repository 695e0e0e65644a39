/*
 * Maps a flat list onto a table of fixed width, row by row: with ten columns, row 2 and column 3
 * show entry 23. The column count must be above zero, because rowCount() divides by it.
 */
#include "kit/emoji/EmojiModel.h"

EmojiModel::EmojiModel(int columns, QObject* parent)
    : QAbstractTableModel(parent)
    , columns_(columns)
{
}

void EmojiModel::setEmoji(const QStringList& emoji)
{
    beginResetModel();
    emoji_ = emoji;
    endResetModel();
}

QString EmojiModel::emojiAt(const QModelIndex& index) const
{
    if (!index.isValid())
        return {};
    return emoji_.value(index.row() * columns_ + index.column());
}

int EmojiModel::rowCount(const QModelIndex& parent) const
{
    // Rounds up, so 28 emoji in ten columns take 37 / 10 = 3 rows and an empty list takes none.
    return parent.isValid() ? 0 : int((emoji_.size() + columns_ - 1) / columns_);
}

int EmojiModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columns_;
}

QVariant EmojiModel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return emojiAt(index);
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return {};
}

Qt::ItemFlags EmojiModel::flags(const QModelIndex& index) const
{
    return emojiAt(index).isEmpty() ? Qt::NoItemFlags : Qt::ItemIsEnabled;
}
