#pragma once

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QString>

#include <functional>

#include "core/SlabList.h"

class ExactSum;
class LedgerQuery;
class QVariant;

// What a statement is of: the opener sets one of them.
struct StatementParams {
    qint64 productId{};
    qint64 skuId{};
    qint64 personId{};
    QString staffUserName{};
    qint64 serviceId{};
    qint64 storeId{};
    qint64 fundAccId{};
};

// The rows of one statement, with their running values: the documents of a person or of
// what a staff member entered, the stock movements of a product, a SKU, a store or a
// service, the deposits and withdrawals of a fund. No widgets: the statement page keeps
// one, sets its period and kind boxes, and reads it on a worker (readReport reads on the
// calling thread's connection).
class StatementReport {
public:
    // One row of any statement: numbers, identifiers and the order's key. A statement may
    // hold a year of a store's movements, so its texts live in the report (read through
    // dateTime(), description() and the item table) and are made when a row is drawn.
    struct Struct {
        static constexpr int TYPE_BUY = 1;
        static constexpr int TYPE_SELL = 2;
        static constexpr int TYPE_PAY = 3;
        static constexpr int TYPE_RECIVE = 4;
        static constexpr int TYPE_CHEQUE_PAY = 5;
        static constexpr int TYPE_CHEQUE_RECIVE = 6;
        static constexpr int TYPE_BACK_FROM_BUY = 7;
        static constexpr int TYPE_BACK_FROM_SELL = 8;
        static constexpr int TYPE_PERSON_FIRST_ROW = 40;
        static constexpr int TYPE_INPUT = 9;
        static constexpr int TYPE_OUTPUT = 10;
        static constexpr int TYPE_STOCK_FIRST_ROW = 11;
        static constexpr int TYPE_DEPOSIT = 14;
        static constexpr int TYPE_WITHDRAWAL = 15;
        static constexpr int TYPE_FUND_FIRST_ROW = 16;

        qint64 docId{};
        qint64 dateTimeLong{};  // the digits of the date-time
        qint64 dateLong{};      // yyyyMMdd
        // A staff member's party, a product movement's person.
        qint64 personId{};
        // A document's amount (in the field of its kind, see below), a movement's or a fund
        // row's price.
        double amount{};
        // A movement's quantity, in sub-units when isSub.
        double quantity{};
        // The running value after the row: a person's balance, the stock (its main units),
        // a fund's balance.
        double balance{};
        double subStock{};
        // The date-time's text (none for a plainDate), then the description's, in the
        // report's texts.
        qsizetype textAt{};
        qint32 dateSize{};
        qint32 infoSize{};
        qint32 item = -1;    // in the report's item table; -1 none
        // A merged invoice's payments and cheques folded into it, in the report's table of
        // them (only a merged person statement has any); -1 none.
        qint32 folded = -1;
        int type{};
        bool isSub{};
        bool inSubUnit{};    // a store row counted in its item's sub-unit
        bool back{};         // a product movement of a return
        // The date-time was stored as "dddd/dd/dd - dd:dd:dd": its text is the key's digits.
        bool plainDate{};

        // The amount in the field its kind fills (a merged invoice's folded payments are the
        // report's: paidAmount, receivedAmount).
        double saleAmount() const { return type == TYPE_SELL || type == TYPE_BACK_FROM_BUY ? amount : 0; }
        double buyAmount() const { return type == TYPE_BUY || type == TYPE_BACK_FROM_SELL ? amount : 0; }
        double price() const { return amount; }
        double count() const { return isSub ? 0 : quantity; }
        double subCount() const { return isSub ? quantity : 0; }
    };

    // What a store's row moves, or the SKU a product's row names.
    struct Item {
        qint64 productId{};
        qint64 skuId{};
        QString name{};
        QString unit{};     // the main unit
        QString subUnit{};
        // The sub-units in the main unit; 0 for a SKU, counted in its main unit alone.
        double zarib{};
    };

    explicit StatementReport(const StatementParams& params);

    const StatementParams& params() const { return params_; }
    // The product whose stock a product or SKU statement shows (a SKU's own product).
    qint64 stockProduct() const;
    bool isPersonStatement() const;

    // What a person or staff statement does on the UI thread before readReport: the
    // unsaved payment and cheque lines erased (an open invoice editor keeps its own) and
    // the person's totals recomputed on a worker, not awaited. The future ends with the
    // recomputation, true when the totals changed; a ready false for other statements.
    QFuture<bool> beforeReport() const;

    // Computes the statement the parameters select into arrayAll and arrayToShow. False,
    // with nothing touched, for a custom range whose two dates are not both set.
    bool readReport();
    // arrayToShow anew from arrayAll and the kind boxes, in arrayAll's order.
    void applyCheckBox();

    // Oldest first, equal times by kind (report_list_sort_new_to_old yes or absent), or
    // the exact reverse; the preference is read on every call.
    static void sort(QList<Struct>& rows);
    // Where `row` stands once added to `rows` and the whole sorted.
    static int getIndex(const QList<Struct>& rows, const Struct& row);

    // A row's texts, as stored (a handed-on cheque's date, a cheque's made description).
    QString dateTime(const Struct& row) const;
    QString description(const Struct& row) const;
    // The row's item; nullptr for a row without one.
    const Item* item(const Struct& row) const;
    // The item's name: a store row's product (and SKU), an advanced product's SKU.
    QString name(const Struct& row) const;
    // The unit a row's quantity is in, and its item's sub-unit.
    QString unit(const Struct& row) const;
    QString subUnit(const Struct& row) const;
    // "برگشت کالا" on a product's movement of a return.
    QString backMark(const Struct& row) const;
    // What a row pays or receives: a payment's or cheque's amount, a merged invoice's
    // folded payments.
    double paidAmount(const Struct& row) const;
    double receivedAmount(const Struct& row) const;
    // A merged invoice's own net: what it adds to the balance with its folded payments.
    double rowRemain(const Struct& row) const;

    QList<Struct> arrayAll;
    QList<Struct> arrayToShow;
    Struct firstRow;
    int periodIndex = 0;  // 0 all, 1 today, 2 last week, 3 last month, 4 custom range
    qint64 fromDateLong = 0;
    qint64 toDateLong = 0;
    QString fromDateText;
    QString staffUserName;
    double zarib = 0;
    bool isAdvanced = false;
    QString currencySuffix;
    bool showAll = true;
    bool showBuy = true;
    bool showSell = true;
    bool showPay = true;
    bool showRecive = true;
    bool showBackFromBuy = true;
    bool showBackFromSell = true;
    bool showInput = true;
    bool showOutput = true;
    bool showDeposit = true;
    bool showWithdrawal = true;

private:
    void startPersonReport();
    // How a person's row moves the balance: what they owe the business counts up.
    void addSigned(ExactSum& sum, const Struct& row) const;
    // Every document of the person or the staff member, payments and cheques folded into
    // their invoices when merging.
    void readPersonDocuments(bool staff, SlabList<Struct>& rows);
    void startProductReport();
    void startStoreReport();
    void startServiceReport();
    void startFundAccReport();

    // The common frame of the statements: arrayAll made of `rows` oldest first; with both
    // period bounds set, the rows before the period carried in through `step`, those after
    // it dropped, and firstRow, of `openingKind`, put in front with the carried-in value (no
    // opening row for kind 0); then `step` and `store` on every other row in turn.
    void runningValues(const SlabList<Struct>& rows, int openingKind, const std::function<void(const Struct&)>& step,
                       const std::function<void(Struct&)>& store);
    bool hasPeriod() const;
    // The last steps of every statement: sort, copy, filter.
    void finish();

    // A read of `table`'s live rows of the selected year whose `where` holds for ?1 = `key`.
    static LedgerQuery select(const QString& table, const QString& columns, const QString& where,
                              const QVariant& key);
    // A row of the columns every read starts with: the identifier, date_time and info, its
    // texts kept in texts_.
    Struct rowOf(const LedgerQuery& q);
    // Its identifier and date numbers alone.
    static Struct keyOf(const LedgerQuery& q);
    // Texts made here (a cheque's) as the row's.
    void setTexts(Struct& row, const QString& dateTime, const QString& description);
    qsizetype addText(const LedgerQuery& q, int column);
    QString text(qsizetype at, qint32 size) const;

    StatementParams params_;
    // The rows' texts, UTF-8, one after another.
    QByteArray texts_;
    QList<Item> items_;
    // The payments and cheques folded into merged invoices, by Struct::folded.
    struct FoldedSums {
        double paid{};
        double received{};
    };
    QList<FoldedSums> folded_;
    // A product or service statement's units.
    QString unit_;
    QString subUnit_;
    // A store's rows each name their own item's units.
    bool storeRows_ = false;
    // Rows of a kind without a box: every one shown after a copy of arrayAll, none after
    // every box of a person statement was cleared.
    bool unboxedShown_ = true;
};

// Numbers only: a list of them grows by moving their bytes.
Q_DECLARE_TYPEINFO(StatementReport::Struct, Q_RELOCATABLE_TYPE);
