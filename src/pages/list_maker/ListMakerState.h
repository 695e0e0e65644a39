#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "data/invoice/ListStruct.h"

// One entry of the editor's search catalogue.
struct AllStruct {
    qint64 id = 0;    // product_id, sku_id, service_id or invoice_cost_id
    QString name;
    QString barCode;  // products and SKUs only; a stored "null" stays as it is
    QString code;     // product_code or sku_code
    QString type;     // "product", "sku", "service" or "invoice_cost"
    int score = 0;    // set by the search
};

struct ListMakerOptions {
    qint64 buyer_id = 0;   // -1: the shop itself
    qint64 seller_id = 0;  // -1: the shop itself
    // 0 pre-invoice, 1 buy, 2 sale, 4 return to a supplier, 5 return from a customer.
    int type = 0;
    // The owning page's own totals, run after every redraw of the editor.
    std::function<void()> rootRefresh{};
};

// What the list menu's copy and paste came to.
enum class ListTransfer {
    Done,
    Empty,       // nothing to copy, or nothing live to paste
    Unreadable,  // the stored copy is not a list of lines
    Unwritable,  // a line holds a number that is not finite
    Failed,      // the setting could not be written
};

// Everything of the line-item editor that is not a widget: the document's lines and
// totals, its search catalogue and the queues of picked items. The editor control
// (ListMaker) draws it; tests drive it without any widget.
class ListMakerState {
public:
    explicit ListMakerState(const ListMakerOptions& options = {});

    // ---- the document, read and set by the owning page ----
    ListRows rows;              // display order, removed lines included
    bool haveTax = false;       // the document charges tax
    qint64 buyer_id = 0;
    qint64 seller_id = 0;
    const int type;
    double sum = 0;             // grand total of the last draw
    std::function<void()> rootRefresh;

    // ---- derived from the type ----
    const bool is_buy;   // buy prices: types 1 and 4
    const bool is_back;  // lines tied to past invoice lines: types 4 and 5

    // ---- picks waiting for their popups ----
    QStringList selected_products;  // product keys, in picking order
    QList<qint64> selected_inouts;  // stored movements to return

    // The search catalogue, read once by loadArray.
    QList<AllStruct> product_service_cost_array;
    // The entry row's search cell takes the focus at the next draw.
    bool focus_new_row = false;

    // A line's total: the price less its discount (a percent above 0 wins over the amount),
    // plus its tax percent when the document charges tax, times the count. In doubles,
    // uncut; negative when the discount is above the price.
    double rowSum(const ListStruct& row) const;
    // The grand total over the lines not removed, kept in `sum`.
    double computeSum();
    // The lines not removed, in display order.
    ListRows liveRows() const;
    // The lines not removed numbered 1, 2, 3 … in list order; removed ones keep theirs.
    void checkRowIds();

    // Rebuilds the catalogue from the database under the view_product and view_service
    // rights: simple products, SKUs of live products, services and invoice costs; archived
    // and removed items left out.
    void loadArray();

    // The list menu. Copy writes every line, removed ones included, to the setting
    // BuySellListCopy (synced to the account's other devices); paste appends the copy's
    // live lines as new ones; clear marks every line removed.
    ListTransfer copyList() const;
    ListTransfer pasteList();
    void clearList();
    // Empties both queues: a new pick starts.
    void clearQueues();

private:
    static bool isBuyType(int type) { return type == 1 || type == 4; }
    static bool isBackType(int type) { return type == 4 || type == 5; }
};
