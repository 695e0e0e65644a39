#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "kit/list/RowsPage.h"
#include "pages/pickers/SelectKind.h"
#include "pages/pickers/SelectStruct.h"

class MyBtn;
class SalesPanel;

struct SelectOptions {
    QList<qint64> hide_ids{};      // never listed, for the kinds that honour them
    bool is_multi_select = false;
    qint64 product_id = 0;         // kind "sku": the product whose SKUs are listed
    // The working selection, shared with the opener (see ActivitySelect); none: a new
    // empty list.
    std::shared_ptr<QList<qint64>> selected_ids{};
};

// The one page on which document, list, report and print pages let the user choose
// records of one kind, named by its key: "person", "person_group", "fund_acc" (cash funds
// and bank accounts), "acc" (bank accounts), "service", "invoice_cost", "cost_group",
// "cheque_groups" (1 to 5), "sku" (of options.product_id), "store", "lable_settings",
// "sells" (of the selected fiscal year) and "catalog".
//
// How a caller opens it and gets the choice back: through the roles select and selectRecord
// of MyNavi::knownPages(), with a working selection shared with the page when it wants one:
//   Common::openActivity(MyNavi::knownPages().select({.kind = "person", .onPicked = callback}));
//   Common::openActivity(MyNavi::knownPages().select(
//       {.kind = "person_group", .is_multi_select = true, .onPicked = callback, .selection = groups}));
// The opener returns at once; the choice comes later, through the callback, after the
// page has closed:
// - single choice: a tap on a row calls callback({id}) with that row's identifier
//   (selected_ids are only drawn highlighted);
// - multiple choice: the confirm button calls callback with a copy of the selected
//   identifiers, in their list's order; with none selected it says
//   "موردی انتخاب نشده است." and stays;
// - a person added on the page in single choice ends it with callback({new id});
// - leaving the page in any other way calls nothing.
// The callback runs at most once. In multiple choice selected_ids is the working
// selection itself: each tick appends the identifier to that very list and each untick
// removes it, so the opener's list keeps the last ticked state even when the user
// leaves without confirming. Page and opener share the list, so it outlives whichever
// goes first. The rows are read again after a commit to the kind's table, as when a
// record is added or edited from the page.
class ActivitySelect : public RowsPage<SelectStruct> {
    Q_OBJECT
public:
    // The choice: one identifier in single choice, the selected ones in multiple choice.
    using Callback = std::function<void(const QList<qint64>& choice)>;


    // A page built by its opener, who pushes it (Common::openActivity); it behaves as select's.
    ActivitySelect(Callback callback, const QString& kind, const SelectOptions& options = {}, QWidget* parent = nullptr);

    // The sort stored for a kind, shared by every account of the device.
    static QString sortPreference(const QString& kind);

    // Applies the search text and the send-status boxes, then draws.
    void filter();
    // The dialog "ترتیب".
    void openSortDialog();
    void confirm();

    const QList<SelectStruct>& allRows() const { return rowsModel()->all(); }
    // The rows shown, their texts made.
    const QList<SelectStruct>& shownRows() const;
    bool refused() const { return refused_; }
    const QList<qint64>& selectedIds() const { return *selected_; }
    const SelectKind& kind() const { return kind_; }
    // The view shown in place of an empty list: the empty view or the no-permission view.
    QWidget* placeholder() const { return placeholder_; }
    bool showsList() const { return !rowsModel()->shown().isEmpty(); }
    SalesPanel* salesPanel() const { return panel_; }
    MyBtn* confirmButton() const { return confirm_; }

protected:
    // Reads the kind again (a refused kind reads nothing), orders by the stored sort and filters.
    void load() override;
    QWidget* frame() override;
    QList<QWidget*> header() override;
    QWidget* emptyView() override;
    QWidget* buildRow(const SelectStruct& row) override;

private:
    ActivitySelect(Callback callback, const QString& key, SelectKind kind, const SelectOptions& options, QWidget* parent);
    static ListPageOptions pageOptions(const SelectKind& kind, ActivitySelect* page);
    static RowsModel<SelectStruct>::Parts parts(const QString& key, ActivitySelect* page);
    void tap(qint64 id);
    void toggle(qint64 id);
    void openAddNew();
    void finish(const QList<qint64>& choice);
    // Shows the count on the confirm button and keeps it at the bottom, in the middle.
    void placeConfirm();
    QString confirmText() const;

    Callback callback_;
    QString key_;
    SelectKind kind_;
    bool multi_;
    std::shared_ptr<QList<qint64>> selected_;
    SelectLoadContext context_;
    QString sortName_;
    bool finished_ = false;
    bool refused_ = false;

    // Kept through the drawings.
    SalesPanel* panel_ = nullptr;
    QPointer<QWidget> placeholder_;
    MyBtn* confirm_ = nullptr;
};
