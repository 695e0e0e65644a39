#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "core/KeyValue.h"
#include "data/invoice/ItemCatalogue.h"
#include "data/invoice/ListStruct.h"

struct ListMakerOptions {
    qint64 buyer_id = 0;   // -1: the shop itself
    qint64 seller_id = 0;  // -1: the shop itself
    // 0 pre-invoice, 1 buy, 2 sale, 4 return to a supplier, 5 return from a customer.
    int type = 0;
};

// What Enter on a scanned barcode finds: one item to take, or the items for the chooser.
struct BarcodeMatch {
    std::optional<AllStruct> take;
    QList<AllStruct> chooser;  // the first ten exact matches, when two or more match exactly
};

// The totals row of the line tables, over the lines not removed.
struct ListTotals {
    double count = 0;
    double discount = 0;  // each line's discount of one unit times its count
    double sum = 0;       // the grand total as last computed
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
// totals, its search catalogue and the queues of picked items, changed in place and telling
// no one (LineDocument tells its views); tests drive it without any widget.
class ListMakerState {
public:
    explicit ListMakerState(const ListMakerOptions& options = {});

    // ---- the document, read and set by the owning page ----
    ListRows rows;              // display order, removed lines included
    bool haveTax = false;       // the document charges tax
    qint64 buyer_id = 0;
    qint64 seller_id = 0;
    const int type;
    double sum = 0;             // grand total, as computeSum last found it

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
    ListTotals totals() const;
    // The lines not removed, in display order.
    ListRows liveRows() const;
    // The lines not removed numbered 1, 2, 3 … in list order; removed ones keep theirs.
    void checkRowIds();

    // Reads the catalogue again (ItemCatalogue).
    void loadArray();

    // The list menu. Copy writes every line, removed ones included, to the setting
    // BuySellListCopy (synced to the account's other devices); paste appends the copy's
    // live lines as new ones; clear marks every line removed.
    ListTransfer copyList() const;
    ListTransfer pasteList();
    void clearList();
    // Empties both queues: a new pick starts.
    void clearQueues();

    // ---- rows ----
    // The discount of one unit as shown: the percent's part of the price, or the amount.
    static double discountOf(const ListStruct& row);
    // Moves a line among the lines not removed, `from` and `to` counted among them: it takes
    // the place of the line at `to`, those between shift by one. Out of range: nothing.
    void moveLive(int from, int to);
    // Makes the line the n-th line not removed; false (nothing moved) outside 1 … their count.
    bool moveToRowNumber(const std::shared_ptr<ListStruct>& row, qint64 n);
    // The whole list by price, highest first, or by name in Persian order; then renumbered.
    void sortByPrice();
    void sortByName();
    static void countUp(ListStruct& row);
    // One less, but a count of 1 stays 1 and a count below 1 becomes 0.
    static void countDown(ListStruct& row);
    // Main unit <-> sub-unit of a product whose zarib is not 0, priced from the unit's column;
    // false (nothing changed) for any other line.
    bool switchUnit(ListStruct& row) const;
    // Marks the line removed; the entry row keeps no pending focus.
    void removeLine(ListStruct& row);

    // ---- prices ----
    // The sell price column of a new line: the user's preference "sell_price" or
    // "sell_price2" (any other value reads as "sell_price"), or its sub-unit form.
    static QString sellPriceColumName(bool isSub = false);
    // The column a new product or SKU line is priced from: the buy price on the buy side.
    QString startColumn(bool isSub = false) const;
    // The buyer chosen on the buy/sell entry page, one for the whole program; that page
    // sets it whenever its buyer changes.
    static inline std::optional<qint64> selectedBuyerId;
    // Whose last sale price "آخرین فروش به شخص" shows: on a buy or sale the buy/sell page's
    // buyer, on the other documents the editor's own party; none without one.
    std::optional<qint64> historyPersonId() const;
    // Fills the four price hints of a product or SKU line: its product's two sell prices in
    // the line's unit and the newest sale prices in that unit, to anyone and to the person.
    // A hint with no sale behind it keeps its value.
    void loadHistoryPrice(ListStruct& row) const;
    // The price cell's list for the typed text: the hidden typed price first, then the
    // hints by label ("قیمت دوم" only above 0); nothing on the buy side.
    QList<KeyValue> priceSuggestions(ListStruct& row, const QString& typed) const;
    // Whether a staff login may not see the buy price of that product.
    bool buyPriceHidden(qint64 productId) const;

    // ---- search and adding ----
    // The catalogue entries matching the text, best first; each entry keeps its score.
    QList<AllStruct> getSuggestionArray(const QString& text);
    // A new line of a catalogue entry with count 1, priced from its catalogue row (or
    // `price` when given); nothing when the row is gone.
    std::shared_ptr<ListStruct> lineFor(const AllStruct& entry, std::optional<double> price = {}) const;
    // The barcode path of Enter in the search cell.
    BarcodeMatch findBarcode(const QString& query) const;
    // Adds one to the first live line of the item, or adds the item; the snack bar's text.
    QString checkSelectedItem(const AllStruct& entry);
    // The first live line of a product or SKU entry; nullptr when none.
    std::shared_ptr<ListStruct> liveLineOf(const AllStruct& entry) const;
    // Appends a count-1 line for a product key ("product" or "sku" and the id), or for the
    // item of a stored movement (inoutId >= 1; the key is then ignored), and renumbers.
    // Nothing when the row is gone.
    std::shared_ptr<ListStruct> loadProductToListFast(const QString& key, qint64 inoutId);
    // A count-1 line of a product key priced from the starting column, not yet in the list; a
    // SKU's unit is its product's or skuUnit, a product's its own or productUnit. Nothing
    // when the row is gone.
    std::shared_ptr<ListStruct> keyLine(const QString& key, const QString& skuUnit, const QString& productUnit) const;

    // ---- the narrow entry row ----
    std::optional<AllStruct> selected_item;  // picked in its search field, until added
    double loaded_price = 0;                 // the price a product pick filled in
    // The price a pick fills in: the item's starting column, or its price; none when the
    // buy price is hidden from this user.
    std::optional<double> pickPrice(const AllStruct& entry) const;
    // Adds the picked item as a new line of that price and count, never merged with another;
    // the pick is cleared. Nothing when nothing is picked or its row is gone.
    std::shared_ptr<ListStruct> finalizeAddToList(double fee, double count);

private:
    static bool isBuyType(int type) { return type == 1 || type == 4; }
    static bool isBackType(int type) { return type == 4 || type == 5; }
};
