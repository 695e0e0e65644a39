#pragma once

#include <QHash>
#include <QStringList>
#include <QVariantMap>

#include "data/Tables.h"

class QWidget;
struct Pay_Recive_i;

struct Buy_Sell_i {
    qint64 ID{};
    qint64 BUYER_ID{};
    qint64 SELLER_ID{};
    double AMOUNT{};
    double PAY{};
    double OFF{};
    double OFF_PERCENT{};
    qint64 HAVE_TAX{};
    qint64 INVOICE_NUMBER{};
    qint64 SEND_STATUS{};
    QString TRACKING_CODE{};
    QString DATE_TIME{};
    QString INFO{};
    QString INVOICE_INFO{};
    qint64 UPDATE_TIME_MILLI{};
    qint64 INSERT_TIME_MILLI{};
    QString INSERT_BY_USER{};
};

// What a document line sells, as the line lists show it.
struct InvoiceLineLabel {
    QString name{};
    QString unit{};  // the sub-unit when the line counts in it
};

struct InvoiceExport {
    qint64 number = 0;
    QList<QStringList> lines{};
};

// Table `buy_sell`: sale and purchase invoices.
class Buy_Sell : public Tables {
public:
    static inline const QString TABLE = QStringLiteral("buy_sell");
    static inline const QString ID = QStringLiteral("buy_sell_id");
    static inline const QString BUYER_ID = QStringLiteral("buyer_id");
    static inline const QString SELLER_ID = QStringLiteral("seller_id");
    static inline const QString AMOUNT = QStringLiteral("amount");
    static inline const QString NAME = QStringLiteral("name");
    static inline const QString PAY = QStringLiteral("pay");
    static inline const QString OFF = QStringLiteral("off");
    static inline const QString OFF_PERCENT = QStringLiteral("off_percent");
    static inline const QString HAVE_TAX = QStringLiteral("have_tax");
    static inline const QString INVOICE_NUMBER = QStringLiteral("invoice_number");
    static inline const QString INVOICE_INFO = QStringLiteral("invoice_info");
    static inline const QString TRACKING_CODE = QStringLiteral("tracking_code");
    static inline const QString SEND_STATUS = QStringLiteral("send_status");
    static inline const QString preImageName = QStringLiteral("buy_sell_");

    // The account setting that numbering of sales starts from.
    static inline const QString INVOICE_NUMBER_SETTING = QStringLiteral("invoice_number");

    // The table described once: columns, types and the members of Buy_Sell_i they fill.
    static const ColumnList<Buy_Sell_i>& columns();
    QList<Colume> first_columes() const override;

    // Removed rows and other years are found too; no row gives the empty record.
    static Buy_Sell_i getInstance(qint64 id);
    // The row with its totals recomputed from its lines and payments first.
    static Buy_Sell_i getUpToDate(qint64 id);

    // Recomputes `amount` and `pay` from the live lines and payments and clears
    // `must_update`, leaving change time and sync state alone.
    static void update(qint64 id);
    // `update` for the live invoices of the selected year: the flagged ones, or all.
    using Tables::mustUpdate;
    static void mustUpdate();
    static void updateAll();

    // The live invoices of the selected year with the person as buyer (asBuyer) or as
    // seller that the user may view (view_sell, view_buy; 1: only those they added),
    // newest first.
    static QList<Buy_Sell_i> viewableOfParty(qint64 personId, bool asBuyer);
    // The invoice's live payments of any year.
    static QList<Pay_Recive_i> payments(qint64 id);

    static qint64 getNextInvoiceNumber();
    // Whether a live sale of the selected year other than `id` carries `number`.
    static bool isInvoiceNumberExist(qint64 number, qint64 id);

    static inline const ColumnValue<double> getPayes{TABLE, PAY};
    // Rewrites `pay` from the live payments, as `update` counts them.
    static void checkPayes(qint64 id);
    static bool haveTax(qint64 id);
    static inline const ColumnValue<qint64> get_tax{TABLE, HAVE_TAX};
    static bool isBuy(qint64 id);
    static inline const ColumnValue<qint64> get_buyer_id{TABLE, BUYER_ID};
    static inline const ColumnValue<qint64> get_seller_id{TABLE, SELLER_ID};
    // Opens the invoice's page (a page of the pages layer); nothing while there is none.
    static void view(qint64 id);

    // A user change: stamped, unsent, starts a sync run. False when it could not be
    // written: the page says so, the change did not land.
    static bool setStatus(qint64 id, qint64 status);
    // Removes the invoice with its lines, payments and cheques of the selected year,
    // then recomputes its party.
    static void remove(qint64 id);

    // Every column of the live `in_out` rows of an invoice, or (with buySellId 0) of a
    // return, in line order, with the line's title and unit for lineLabel.
    static QList<QVariantMap> lineRows(qint64 buySellId, qint64 backBuySellId = 0);
    // The live lines of a document, in line order.
    static QString getBuyListAsText(qint64 id);
    // Each listed invoice's number and lines (per line: price, unit, quantity, name), in
    // two reads whatever the count; an id with no invoice is absent.
    static QHash<qint64, InvoiceExport> exportOf(const QList<qint64>& ids);
    // The table of lines of an invoice, or (with buySellId 0) of a return.
    static QWidget* getBuyListAsView(qint64 buySellId, qint64 backBuySellId, QWidget* context);

    // Name and unit of a row of lineRows, from what the row sells; empty when the
    // product, service or cost is gone.
    static InvoiceLineLabel lineLabel(const QVariantMap& lineRow);

private:
    // A purchase: the business buys from someone else.
    static bool isPurchase(qint64 id);
    static double livePayments(qint64 id);
};
