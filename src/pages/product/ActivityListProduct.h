#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <functional>

#include "data/product/Product.h"
#include "kit/list/ListPage.h"
#include "kit/list/RowsModel.h"
#include "pages/product/ProductListLoader.h"

class MemoryListModel;
class QTimer;

// The products tab of the main page: every live, unarchived product as a list, or as a
// grid of cards on wide windows, with search, sorts, the shared group, tag and store
// filter, the kind choice, display settings and, for admins, the latest stock moves.
class ActivityListProduct : public ListPage {
    Q_OBJECT
public:
    // Wider than this (945 exactly is narrow) the grid and its toggle appear.
    static constexpr double wideWidth = 945.0000000000001;
    static constexpr int searchDelayMs = 200;

    explicit ActivityListProduct(QWidget* parent = nullptr);

    // Asks simple or with variants, opens the form and, when it closes, hands done the
    // new product's identifier or 0.
    static void startCreateNewPoroduct(std::function<void(qint64 productId)> done);

    void filter();
    static int getLastSort();
    void setLastSort(int sort);
    void viewSettingPopup();
    void openFilterCategory();
    void openSortPopup();
    void openFilterPopup();
    void openMorePopup();
    void setKind(int kind);

    using Activity::loading;
    const QList<Product_i>& shown() const { return rows_->shown(); }
    const QList<Product_i>& loaded() const { return loaded_; }
    bool isWide() const;
    bool showsGrid() const;
    int gridColumns() const;
    QWidget* sidePanel() const { return side_; }
    // The line with the count and the grid toggle; none while nothing is shown.
    QWidget* countBar() const { return countBar_; }
    QWidget* filterBar() const { return filterBar_; }

protected:
    bool denied() const override;
    // The bar stays above the no-permission view, for the side menu.
    QWidget* deniedView() const override;
    // Reads, sorts and filters the products on a worker; the page fills when it is back.
    void load() override;
    QWidget* frame() override;
    QList<QWidget*> header() override;
    QWidget* side() override;
    bool isEmpty() const override { return rows_->shown().isEmpty(); }
    void resizeEvent(QResizeEvent* event) override;

private:
    static ListPageOptions pageOptions(ActivityListProduct* page);
    QWidget* buildCountBar();
    QWidget* buildFilterBar();
    QWidget* buildKindChoice();
    // The read narrowed to the chosen store, handed to the rows.
    void showStore();
    QWidget* buildRow(int index);
    QWidget* buildItem(const Product_i& product, bool card);
    bool wantsSidePanel() const;
    void open(const Product_i& product);
    void openMenu(const Product_i& product);
    void openSideMenu();
    void toggleGrid();

    ProductListRights rights_;
    // The list counts lines: a product each, or a line of cards.
    MemoryListModel* model_;
    RowsModel<Product_i>* rows_;
    QList<Product_i> loaded_;
    QString applied_;
    int kind_ = -1;
    int sort_ = 1;
    bool lastWide_ = false;
    int lastColumns_ = 0;

    QTimer* searchTimer_;
    QPointer<QWidget> countBar_;
    QPointer<QWidget> filterBar_;
    QPointer<QWidget> side_;
};
