#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

#include <functional>

class QFrame;
class QWidget;

struct ListItemOptions {
    QString title{};
    QIcon icon;           // drawn in `color` on a light disc
    QColor color;         // the tile's ground
    std::function<void()> onTap;
};

struct ModuleItemOptions {
    QString title{};
    QString desc{};
    QString img{};        // assets/images/<img>.png
    QColor color;         // the edge bar and the picture's disc
    std::function<void()> onTap;
};

// The dashboard's two blocks of entries, made anew for the window's width at each redraw:
// the quick-entry tiles (new documents and the tools menu) and the lists block (the
// document lists, the pre-invoice list, the change log, the menu of other lists and the
// module column). An entry whose page has no role is left out and leaves no gap; so is a
// menu or a block without entries. The new sale and new buy first erase the unsaved
// payment and cheque lines of every invoice whose editor is not open.
class DashboardEntries {
public:
    static constexpr int kFourTilesWidth = 1050;  // wider: four tiles a row, else two
    static constexpr int kTwoColumnsWidth = 875;  // from here: lists and modules side by side
    static constexpr int kBesideWidth = 700;      // wider: the lists block beside the body
    static constexpr int kTableWidth = 350;       // the two-a-row table of tiles
    static constexpr int kColumnWidth = 220;      // a column of the lists block beside the body
    static constexpr int kLineWidth = 2;          // the upright grey line

    // The quick-entry tiles; nullptr when none can open anything.
    static QWidget* getIcons(int width);
    // The lists block; nullptr when it would be empty.
    static QWidget* getList(int width);
    // How wide the lists block stands beside the body of a window `width` wide with every
    // entry's role filled; 0 where it goes below the tiles.
    static int besideWidth(int width);

    static QWidget* createListItems(const ListItemOptions& options);
    static QWidget* createListItemsForMadual(const ModuleItemOptions& options);

    // The dashboard's thin grey line: 1 high across, or 2 wide upright.
    static QFrame* separator(Qt::Orientation orientation);
};
