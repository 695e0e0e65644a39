#pragma once

#include <QRect>
#include <QWidget>

#include <functional>

#include "pages/report/StatementCells.h"

// One line of the statement's table, painted: a white card with the kind's strips at its two
// edges, the narrow type column, the columns that share the rest and the menu button (⋮).
// The header line is the same layout without the card: its time title flips the order.
class StatementRow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 65;
    static constexpr int kHeaderHeight = 25;
    static constexpr int kTypeWidth = 50;
    static constexpr int kMenuWidth = 32;

    struct Options {
        bool header = false;
        bool fifth = true;                 // the group has a fifth column
        std::function<void()> onTap{};     // a row: the tap; the header: its time title
        std::function<void()> onMenu{};    // the menu button and a right-click
    };

    StatementRow(StatementCells::Row cells, Options options, QWidget* parent = nullptr);

    const StatementCells::Row& cells() const { return cells_; }
    // Where the time title (header) and the menu button are.
    QRect timeRect() const;
    QRect menuRect() const;
    bool hasActions() const { return !options_.header && !cells_.table.isEmpty(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Column i (0 the type column) from the right edge.
    QRect column(int i) const;
    int columnCount() const { return options_.fifth ? 5 : 4; }

    StatementCells::Row cells_;
    Options options_;
};
