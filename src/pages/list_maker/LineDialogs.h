#pragma once

#include <memory>

class LineDocument;
class LineEditorHost;
struct ListStruct;

// The small dialogs of the line tables (desktop and narrow): moving a line to a typed row
// number, a new price or count for one line, the two sorts, removing a line, and the row
// menu of a line's name cell. Each works on the document; a dialog is the window's and may
// outlive the editor's page, so its answers check that the document is still there.
class LineDialogs {
public:
    static void changeRowIdPopup(LineDocument& document, const std::shared_ptr<ListStruct>& row);
    static void updateFeePopup(LineDocument& document, const std::shared_ptr<ListStruct>& row);
    static void updateCountPopup(LineDocument& document, const std::shared_ptr<ListStruct>& row);
    static void sortByPrice(LineDocument& document);
    static void sortByName(LineDocument& document);
    static void askRemove(LineDocument& document, const std::shared_ptr<ListStruct>& row);
    static void rowMenu(LineDocument& document, LineEditorHost& host, const std::shared_ptr<ListStruct>& row);
    // Opens the view page of the line's item; false when there is none for its kind.
    static bool viewItem(const ListStruct& row, bool dryRun = false);
};
