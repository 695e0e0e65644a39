#pragma once

#include <QFuture>
#include <QList>
#include <QString>

#include <functional>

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
    // One row of any statement.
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
        QString dateTime{};
        QString description{};
        qint64 dateLong{};      // yyyyMMdd
        qint64 dateTimeLong{};  // the digits of dateTime
        double saleAmount{};
        double buyAmount{};
        double receivedAmount{};
        double paidAmount{};
        double rowRemain{};     // a merged invoice's own net
        double balance{};       // person and staff statements
        int type{};
        qint64 personId{};
        double stock{};
        double subStock{};
        double count{};
        double subCount{};
        double price{};
        QString unit{};
        QString subUnit{};
        QString backMark{};
        bool isSub{};
        double fundBalance{};
        QString name{};
        // The moved item of a store statement, whose own stock in the store runs: its main
        // unit (`subUnit` its sub-unit) and the sub-units in its main unit (0 for a SKU,
        // counted in the main unit alone).
        qint64 productId{};
        qint64 skuId{};
        QString itemUnit{};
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
    // Every document of the person or the staff member, payments and cheques folded into
    // their invoices when merging.
    void readPersonDocuments(bool staff);
    void startProductReport();
    void startStoreReport();
    void startServiceReport();
    void startFundAccReport();

    // The common frame of the statements with a running value: arrayAll ordered oldest
    // first; with both period bounds set, the rows before the period carried in through
    // `step`, those after it dropped, and firstRow, of `openingKind`, put in front with the
    // carried-in value (no opening row for kind 0); then `step` and `store` on every other
    // row in turn.
    void runningValues(int openingKind, const std::function<void(const Struct&)>& step,
                       const std::function<void(Struct&)>& store);
    // Only the rows inside the period, with both bounds set.
    void keepPeriod();
    bool hasPeriod() const;
    // The last steps of every statement: sort, copy, filter.
    void finish();

    // A read of `table`'s live rows of the selected year whose `where` holds for ?1 = `key`.
    static LedgerQuery select(const QString& table, const QString& columns, const QString& where,
                              const QVariant& key);
    // A row of the columns every read starts with: the identifier, date_time and info.
    static Struct rowOf(const LedgerQuery& q);

    StatementParams params_;
    // Rows of a kind without a box: every one shown after a copy of arrayAll, none after
    // every box of a person statement was cleared.
    bool unboxedShown_ = true;
};

// Its members all move by their bytes: a list of them grows without moving each one.
Q_DECLARE_TYPEINFO(StatementReport::Struct, Q_RELOCATABLE_TYPE);
