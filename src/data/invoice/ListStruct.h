#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <optional>

struct ListStruct;
// The lines of one document as its editor, its popups and its page share them: each
// line is one record that all of them change in place. Removed lines stay in the list.
using ListRows = QList<std::shared_ptr<ListStruct>>;

// What reading a stored list gives: every line, or the reason the text could not be
// read (then no line at all).
struct ListDecoded {
    ListRows rows;
    QString error;  // empty when the text was read
    bool ok() const { return error.isEmpty(); }
};

// One line of a trade document while it is edited: of a buy or sale invoice, a return, a
// pre-invoice, an online order, or one component of a production formula.
//
// Kinds, told apart in this order: product_id >= 1 a product line (with sku_id >= 1 a SKU
// line), else service_id >= 1 a service line, else invoice_cost_id >= 1 an invoice-cost
// line, else a free line. A line is new exactly when inout_id is 0.
//
// The two stored forms of a list of lines, and their only writer and reader:
// - the row-list form (25 keys a line): `pre_invoice`.`content`, `orderr`.`content` and the
//   setting `BuySellListCopy`: encode / decode;
// - the production-formula form (9 keys a component): `product`/`sku`.`formula` and a line's
//   own `formula`: encode4Production / decode4Production. decode reads it too, giving the
//   same nine values (the other keys at their defaults).
//
// The editor's cells show a line's values each time they are drawn, so a line carries no
// text editors or focus handles of its own: the editor keeps those by rowKey.
struct ListStruct {
    // Identity of the line for the editor's controls; a new one for every record made.
    qint64 rowKey;
    // Price hints of the price cell, unset until loaded.
    std::optional<double> historySellPrice;
    std::optional<double> historySellPrice2;
    std::optional<double> historyLastSalePrice;
    std::optional<double> historyLastPersonPrice;
    // The price column the fee came from ("buy_price", "sell_price", "sell_price2", their
    // "_sub" forms; "price" for services and invoice costs; empty for free lines).
    QString selectedPriceColumName;
    qint64 invoice_row_id = 0;  // 1-based among the lines not removed
    qint64 product_id = 0;      // of a SKU line: its product
    qint64 sku_id = 0;
    qint64 store_id = 0;        // the default store for a line made by the plain constructor
    QString name;
    double tax = 0;             // percent, counted only on a document that charges tax
    double fee = 0;             // one unit's price; in a formula -1 means the price at the time of use
    double count = 0;
    bool haveSubProduct = false;
    bool isSub = false;         // count and fee in the product's sub-unit
    double off = 0;             // discount per unit
    double off_percent = 0;     // above 0 it replaces `off`
    QString invoice_info;
    QString unit;
    QString sub_unit;
    QString expire_date;
    qint64 expire_date_type = 0;
    qint64 inout_id = 0;        // the stored `in_out` row; 0 for a new line
    bool is_remove = false;
    qint64 service_id = 0;
    double service_fix_price = 0;
    qint64 invoice_cost_id = 0;
    QString formula;            // production-formula text of a made item; not in the row-list form
    qint64 back_attach_id = 0;  // on a return: the `in_out` line it returns
    bool is_edited = false;     // carried through the row-list form, never acted on

    // Every field at its default and the store from Store::defStore().
    ListStruct();
    // A new shared line of that kind.
    static std::shared_ptr<ListStruct> make();

    // The row-list text of the lines, removed ones included; nothing when a real field is
    // not finite (such a list cannot be written).
    static std::optional<QString> encode(const ListRows& rows);
    // An empty text gives no lines. TAB, CR and LF become the escapes \t, \r and \n first,
    // so one left raw inside a string reads as itself, and one between values fails.
    static ListDecoded decode(const QString& text);
    static std::optional<QString> encode4Production(const ListRows& rows);
    static ListDecoded decode4Production(const QString& text);

    // A double quote becomes a backslash and a double quote, as names are stored; and back.
    static QString getFixString(const QString& text);
    static QString getForViewString(const QString& text);

private:
    struct Blank {};
    // The defaults without the store, for lines read from text.
    explicit ListStruct(Blank);
    static std::optional<QString> toJson(const ListStruct& row);
    static std::optional<QString> toJson4Fendrel(const ListStruct& row);
    static ListDecoded read(const QString& text, bool production);
};
