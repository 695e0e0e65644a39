#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <functional>

#include "data/product/Product.h"
#include "kit/Activity.h"
#include "pages/product/ProductListLoader.h"

class MemoryListModel;
class MyAppBar;
class MyBtn;
class MyList;
class PullToSync;
class QHBoxLayout;
class QStackedWidget;
class QTimer;
class QVBoxLayout;

// The products tab of the main page: every live, unarchived product as a list, or as a
// grid of cards on wide windows, with search, sorts, the shared group, tag and store
// filter, the kind choice, display settings and, for admins, the latest stock moves.
class ActivityListProduct : public Activity {
    Q_OBJECT
public:
    // Wider than this (945 exactly is narrow) the grid and its toggle appear.
    static constexpr double wideWidth = 945.0000000000001;
    static constexpr int searchDelayMs = 200;

    // refresh runs after a change made through a row menu, before the page reloads.
    explicit ActivityListProduct(std::function<void()> refresh = {}, QWidget* parent = nullptr);
    ~ActivityListProduct() override;

    // Asks simple or with variants, opens the form and, when it closes, hands done the
    // new product's identifier or 0.
    static void startCreateNewPoroduct(std::function<void(qint64 productId)> done);

    // Reads, sorts and filters the products on a worker; the page fills when it is back.
    void loadData();
    void filter();
    static int getLastSort();
    void setLastSort(int sort);
    void viewSettingPopup();
    void openFilterCategory();
    void openSortPopup();
    void openFilterPopup();
    void openMorePopup();
    void setKind(int kind);

    bool loading() const { return loading_; }
    const QList<Product_i>& shown() const { return shown_; }
    const QList<Product_i>& loaded() const { return loaded_; }
    bool isWide() const;
    bool showsGrid() const;
    int gridColumns() const;
    MyAppBar* appBar() const { return bar_; }
    MyList* listView() const { return view_; }
    QWidget* sidePanel() const { return side_; }
    QWidget* header() const { return header_; }
    QWidget* filterBar() const { return filterBar_; }
    MyBtn* newButton() const { return new_; }
    PullToSync* pullToSync() const { return pull_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void onResume() override;

private:
    void build();
    void redraw();
    void buildChrome();
    QWidget* buildHeader();
    QWidget* buildFilterBar();
    QWidget* buildKindChoice();
    QWidget* buildRow(int index);
    QWidget* buildItem(const Product_i& product, bool card);
    void rebuildSidePanel();
    QWidget* lastInOut();
    void open(const Product_i& product);
    void openMenu(const Product_i& product);
    void toggleGrid();
    void scheduleReload();

    std::function<void()> refresh_;
    ProductListRights rights_;
    QList<Product_i> loaded_;
    QList<Product_i> shown_;
    QString search_;
    QString applied_;
    int kind_ = -1;
    int sort_ = 1;
    bool loading_ = false;
    bool waiting_ = false;  // the wait overlay is this page's
    int generation_ = 0;
    bool lastWide_ = false;
    int lastColumns_ = 0;

    QVBoxLayout* column_ = nullptr;
    MyAppBar* bar_ = nullptr;
    QWidget* chrome_ = nullptr;
    QWidget* header_ = nullptr;
    QWidget* filterBar_ = nullptr;
    QHBoxLayout* bodyRow_ = nullptr;
    QStackedWidget* body_ = nullptr;
    MemoryListModel* model_ = nullptr;
    MyList* view_ = nullptr;
    PullToSync* pull_ = nullptr;
    QWidget* side_ = nullptr;
    MyBtn* new_ = nullptr;
    QTimer* searchTimer_ = nullptr;
    QTimer* reloadTimer_ = nullptr;
};
