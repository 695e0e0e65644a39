#pragma once

#include <memory>

class ListMaker;
struct ListStruct;

// The small dialogs of the line tables (desktop and narrow): moving a line to a typed row
// number, a new price or count for one line, the two sorts, removing a line, and the row
// menu of a line's name cell.
class LineDialogs {
public:
    static void changeRowIdPopup(ListMaker& editor, const std::shared_ptr<ListStruct>& row);
    static void updateFeePopup(ListMaker& editor, const std::shared_ptr<ListStruct>& row);
    static void updateCountPopup(ListMaker& editor, const std::shared_ptr<ListStruct>& row);
    static void sortByPrice(ListMaker& editor);
    static void sortByName(ListMaker& editor);
    static void askRemove(ListMaker& editor, const std::shared_ptr<ListStruct>& row);
    static void rowMenu(ListMaker& editor, const std::shared_ptr<ListStruct>& row);
    // Opens the view page of the line's item; false when there is none for its kind.
    static bool viewItem(const ListStruct& row, bool dryRun = false);
};
