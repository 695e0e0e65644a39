#pragma once

#include <QPointer>
#include <QWidget>

#include "pages/list_maker/ListMakerState.h"

class ItemSearchCell;
class LineTable;
class LineTableMobile;
class MobileEntryRow;
class MyBtn;
class MyExpandLayout;
class QVBoxLayout;

// The line-item editor of a trade document: the section "کالا یا خدمات" with the lines
// (a table on windows wider than 700, a narrow layout otherwise) and the buttons that add
// lines. It opens the pickers and the line popups itself.
//
// How a page hosts it:
//   auto* editor = new ListMaker({.buyer_id = b, .seller_id = s, .type = 2,
//                                 .rootRefresh = [this] { recomputeTotals(); }});
//   body->addWidget(editor);  // a plain part of the page: it takes a row of its own
// The page keeps the editor for its whole life and reads and sets the document through
// state():
// - loading: append lines to state().rows (ListStruct::make(), or ListStruct::decode of a
//   stored list), set state().haveTax, then refresh();
// - when its party changes: set state().buyer_id / seller_id;
// - on save: state().rows, removed lines included (is_remove; inout_id 0 means new), and
//   state().sum, the grand total of the last draw (rootRefresh runs after every draw).
class ListMaker : public QWidget {
    Q_OBJECT
public:
    explicit ListMaker(const ListMakerOptions& options = {}, QWidget* parent = nullptr);

    ListMakerState& state() { return state_; }
    const ListMakerState& state() const { return state_; }

    // Redraws the editor from its state (renumbering the lines and computing the grand
    // total), then runs the page's rootRefresh.
    void refresh();

    MyExpandLayout* section() const { return section_; }
    QList<MyBtn*> toolbarButtons() const;
    // The menu of the section's bar: copy, paste and clear the list.
    void showListMenu();

    // The layout the next draw picks: the table for a window wider than 700.
    bool isWide() const;
    // The desktop table and its search cell as last drawn; nullptr in the narrow layout.
    LineTable* lineTable() const;
    ItemSearchCell* searchCell() const;
    // The narrow layout's lines and entry row; nullptr in the desktop layout.
    LineTableMobile* mobileTable() const;
    MobileEntryRow* mobileEntry() const;
    // Gives the focus to a line's cell ("count", "fee", "off", …) with its text selected.
    void focusCell(qint64 rowKey, const QString& cell);
    // The edit cell the user last tapped into: a second tap there keeps the caret.
    QObject* lastFocused() const { return lastFocused_; }
    void setLastFocused(QObject* cell) { lastFocused_ = cell; }
    // Opens the line in the popup of its kind.
    void openLine(const std::shared_ptr<ListStruct>& row);
    // Opens the popup of a new line of a catalogue entry, without adding it yet.
    void openNew(const AllStruct& entry);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildToolbar();
    void copyList();
    void pasteList();
    void clearList();

    ListMakerState state_;
    MyExpandLayout* section_ = nullptr;
    QVBoxLayout* lines_ = nullptr;     // holds the drawn table or narrow layout
    QWidget* toolbar_ = nullptr;
    QPointer<QWidget> watchedWindow_;
    bool drawnWide_ = false;
    bool shownOnce_ = false;
    QPointer<LineTable> table_;
    QPointer<LineTableMobile> mobileTable_;
    MobileEntryRow* mobileEntry_ = nullptr;  // kept across draws: what is typed there stays
    QPointer<QObject> lastFocused_;
};
