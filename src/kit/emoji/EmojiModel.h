#pragma once

#include <QAbstractTableModel>
#include <QStringList>

// Emoji laid out in rows of a fixed number of cells, for a table view without headers:
// a long list stays one model, drawn only where it is seen.
class EmojiModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit EmojiModel(int columns, QObject* parent = nullptr);

    void setEmoji(const QStringList& emoji);
    const QStringList& emoji() const { return emoji_; }
    // The emoji in that cell; empty past the end of the last row.
    QString emojiAt(const QModelIndex& index) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    int columns_;
    QStringList emoji_;
};
