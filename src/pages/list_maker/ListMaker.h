#pragma once

#include <QPointer>
#include <QWidget>

#include "pages/list_maker/LineDocument.h"
#include "pages/list_maker/LineEditorHost.h"

class ItemSearchCell;
class LineTable;
class LineTableMobile;
class MobileEntryRow;
class MyBtn;
class MyExpandLayout;
class QVBoxLayout;

// The line-item editor of a trade document: the section "کالا یا خدمات" with the lines
// (a table on windows wider than 700, a narrow layout otherwise) and the buttons that add
// lines. It owns the document (LineDocument) that its views draw and change, and opens the
// pickers and the line popups.
//
// How a page hosts it:
//   auto* editor = new ListMaker({.buyer_id = b, .seller_id = s, .type = 2});
//   connect(&editor->state(), &LineDocument::totalsChanged, this, &Page::recomputeTotals);
//   body->addWidget(editor);  // a plain part of the page: it takes a row of its own
// The page keeps the editor for its whole life and reads and sets the document through
// state():
// - loading: state().load(lines, tax) with the stored or converted lines (ListStruct::make(),
//   or ListStruct::decode of a stored list); the tax switched: state().setTax(on);
// - a line the page changed itself: state().changeLine(row); one it adds:
//   state().loadProductToListFast(…) or state().addLine(row);
// - when its party changes: set state().buyer_id / seller_id;
// - on save: state().rows, removed lines included (is_remove; inout_id 0 means new), and
//   state().sum, the grand total.
class ListMaker : public QWidget, public LineEditorHost {
    Q_OBJECT
public:
    explicit ListMaker(const ListMakerOptions& options = {}, QWidget* parent = nullptr);
    ~ListMaker() override;

    LineDocument& state() { return document_; }
    const LineDocument& state() const { return document_; }

    // Lines changed in place: the document renumbers, the editor draws it anew and its
    // totals are signalled.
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
    void focusCell(qint64 rowKey, const QString& cell) override;
    void openLine(const std::shared_ptr<ListStruct>& row) override;
    void openNew(const AllStruct& entry) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Draws the lines anew in the layout the window's width picks.
    void draw();
    QWidget* buildToolbar();
    void copyList();
    void pasteList();
    void clearList();

    LineDocument document_;
    MyExpandLayout* section_ = nullptr;
    QVBoxLayout* lines_ = nullptr;     // holds the drawn table or narrow layout
    QWidget* toolbar_ = nullptr;
    QPointer<QWidget> watchedWindow_;
    bool drawnWide_ = false;
    bool shownOnce_ = false;
    LineTable* table_ = nullptr;
    LineTableMobile* mobileTable_ = nullptr;
    MobileEntryRow* mobileEntry_ = nullptr;  // kept across draws: what is typed there stays
};
