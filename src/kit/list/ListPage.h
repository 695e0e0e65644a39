#pragma once

#include <QIcon>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

#include "kit/Activity.h"
#include "kit/MyAppBar.h"
#include "kit/list/MyList.h"

class PullToSync;
class QAbstractButton;

// One choice of a list's sort dialog.
struct ListSort {
    QString title;
    int code = 0;
};

// Named parameters of a list page.
struct ListPageOptions {
    // The bar above the list: its title, the buttons (sortButton, filterButton) and, with
    // mChange, the search, whose text the template keeps (searchText).
    MyAppBarOptions bar{};
    QString addText{};                 // the add button at the bottom; empty: none
    QString addKey{};                  // the add button's object name
    bool addRound = false;             // a round button with its icon alone, the text its tooltip
    QIcon addIcon{};                   // the add button's icon; none: the plus
    std::function<void()> onAdd{};
    QStringList watched{};             // commits to these tables read the list again
    bool pullToSync = false;           // pulling the list down at its top starts a sync run
    bool pullToReload = false;         // pulling it down only reads again (rows the server gives)
    QString emptyTitle{};              // the empty view's title; empty: its default
};

// The template of the pages that list rows (the persons and products tabs, the archive,
// the pre-invoices, the SKUs, the sessions, the questions, the fiscal years, the pickers;
// a page that holds its rows in memory is a RowsPage):
// - the app bar, kept through the drawings so its search stays open;
// - the rows: the list (MyList over the page's model, rows built by the page), or the
//   empty view when a read found none; above them the page's header parts, never
//   squeezed by the rows, beside both at the end side its side panel, under all its footer;
// - the add button floating at the bottom, at the end side of the list's own column;
// - the read on a worker (Activity::loadOnWorker: the latest wins, nothing is applied once
//   the page is gone), read again once after a burst of commits to the watched tables;
// - pulling the list down at its top starts a sync run and reads again when it ends (or,
//   for rows the server gives, only reads again).
// The page's load() starts its read; when the read is applied the page fills its model and
// calls draw(). The template owns the model.
class ListPage : public Activity {
    Q_OBJECT
public:
    static constexpr int kButtonMargin = 16;

    MyAppBar* appBar() const { return bar_; }
    const QString& searchText() const { return search_; }
    QAbstractItemModel* model() const { return model_; }
    // Made at the first drawing, once the page is whole (its rows are the page's to build).
    MyList* list() const { return list_; }
    QAbstractButton* addButton() const { return add_; }
    // The pull of the list; nullptr without one (and before the first drawing).
    PullToSync* pullToSync() const { return pull_; }

    // The bar's sort and filter buttons.
    static QAbstractButton* sortButton(std::function<void()> onTap);
    static QAbstractButton* filterButton(std::function<void()> onTap);
    // A side panel of sections one under another, `width` wide; taller than the page, it
    // scrolls on its own (wheel included) and keeps each section whole.
    static QWidget* sidePanel(const QList<QWidget*>& sections, int width, const QString& name);
    // The sort dialog: one row per choice, the current one marked; `pick` gets the code.
    static void sortDialog(const QList<ListSort>& sorts, int current, std::function<void(int code)> pick,
                           const QString& title = QStringLiteral("مرتب سازی براساس: "));

protected:
    ListPage(QAbstractItemModel* model, MyList::ItemBuilder row, ListPageOptions options, QWidget* parent = nullptr);

    QWidget* frame() override;
    // Parts above the rows (a count, the filter chips); none by default.
    virtual QList<QWidget*> header() { return {}; }
    // A panel beside the rows at the end side; none by default.
    virtual QWidget* side() { return nullptr; }
    // What shows the rows when there are some: the list unless the page has another view.
    virtual QWidget* rowsView() { return list_; }
    virtual bool isEmpty() const;
    // What stands in for the rows when there are none.
    virtual QWidget* emptyView();
    // A bar under the rows and the side panel (an apply button); none by default.
    virtual QWidget* footer() { return nullptr; }
    // Reads again after a pull's sync run has ended.
    virtual void pulled() { refresh(); }

    void resizeEvent(QResizeEvent* event) override;

private:
    void placeAddButton();

    void makeList();

    QString search_;
    MyAppBar* bar_;
    QAbstractItemModel* model_;
    MyList::ItemBuilder row_;
    bool pullToSync_;
    bool pullToReload_;
    QString emptyTitle_;
    bool read_ = false;  // a read of the rows has been applied
    MyList* list_ = nullptr;
    QAbstractButton* add_ = nullptr;
    PullToSync* pull_ = nullptr;
    QPointer<QWidget> side_;
};
