#pragma once

#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "kit/list/RowsPage.h"
#include "pages/pickers/ProductPickFilter.h"
#include "pages/pickers/ProductPickList.h"

class MyBtn;
class MySegmented;

// The page on which other pages let the user choose products and SKUs: every live product
// with its stock and prices, a product with variants holding its SKUs, optionally grouped
// by main group and sub-group. A choice is a list of product keys (Product::productKey,
// Product::skuKey); a product with variants is never chosen itself, its SKUs are.
//
// How a caller opens it and gets the choice back: through the role selectProduct of
// MyNavi::knownPages(), with a working selection shared with the page when it wants one:
//   Common::openActivity(MyNavi::knownPages().selectProduct({.multi = true, .onChosen = callback, .selection = keys}));
// The opener returns at once; the choice comes later, through the callback, after the
// page has closed:
// - single choice: a tap on a product or SKU appends its key to the working selection,
//   closes the page and calls callback(selection): the keys handed in, then the tapped one;
// - multiple choice: the confirm button calls callback(selection) when it holds a key,
//   else says "موردی انتخاب نشده است." and stays;
// - leaving the page in any other way calls the left callback when given, once the page
//   is gone, with the working selection.
// The callback runs at most once, with the working selection itself. That selection is
// selected_ids: every tick, untick and tap changes that very list, so the opener's list
// keeps the changes even when the user leaves without confirming. Page and opener share
// it, so it outlives whichever goes first. The products are read again after a commit to
// the products or the SKUs, as when one is added from the page. The lines are the page's
// rows: a search flattens the tree, so ProductPickList searches, and the model shows its lines.
class ActivitySelectProduct : public RowsPage<ProductPickList::Line> {
    Q_OBJECT
public:
    using Callback = std::function<void(const QStringList& keys)>;
    struct Callbacks {
        Callback chosen;
        Callback left{};
    };

    // Built by the selectProduct role, which its opener pushes (Common::openActivity).
    ActivitySelectProduct(Callbacks callbacks, std::shared_ptr<QStringList> selected, bool multi,
                          const QString& table_name = {}, QWidget* parent = nullptr);
    ~ActivitySelectProduct() override;

    // The group and tag filter every opening of the page shares for the program's run. A
    // page shows it from the start but lists every row until its next filter step.
    static ProductPickFilter& sharedFilter();

    // The search and filter step.
    void filter();
    // The dialog "تنظیمات نمایش".
    void settingsPopup();
    void confirm();

    const ProductPickList& list() const { return list_; }
    const QStringList& selectedKeys() const { return *selected_; }
    MyList* listView() const { return ListPage::list(); }
    // The widget of a line of the list when it is built, else nullptr.
    QWidget* lineWidget(int line) const;
    bool showsList() const { return !list_.lines().isEmpty(); }
    MySegmented* typeChoice() const { return typeChoice_; }   // nullptr with a table_name
    QWidget* filterStrip() const { return strip_; }           // nullptr without a filter
    MyBtn* confirmButton() const { return confirm_; }

protected:
    // Reads the products again: every header closed, no filter applied.
    void load() override;
    QWidget* frame() override;
    // The type strip, and the filter strip when a filter applies.
    QList<QWidget*> header() override;
    QWidget* buildRow(const ProductPickList::Line& line) override;

private:
    QWidget* buildHeader(const ProductPickRow& row, int index, int depth);
    static ListPageOptions pageOptions(ActivitySelectProduct* page);
    QWidget* buildFilterStrip();
    // The lines changed: the list shows them anew.
    void showLines();
    // The selection changed: the rows and the confirm button show it.
    void showSelection();
    void tap(int index);
    void toggle(const QString& key);
    void checkAll(int index, bool on);
    void openCategoryFilter();
    void openNewProduct();
    void finish();
    void placeConfirm();

    Callbacks callbacks_;
    std::shared_ptr<QStringList> selected_;
    QSet<QString> selectedSet_;   // the same keys, for the rows to look up
    bool multi_;
    QString tableName_;
    bool stockShown_ = true;
    bool buyPriceShown_ = true;
    bool groupView_ = false;
    int type_ = -1;            // the type choice: -1 all, 1 made products, 0 raw materials
    bool finished_ = false;
    ProductPickList list_;

    // Kept through the drawings: the type strip.
    QWidget* typeStrip_ = nullptr;
    MySegmented* typeChoice_ = nullptr;
    QPointer<QWidget> strip_;
    MyBtn* confirm_ = nullptr;
};
