/*
 * Reads the invoices table and derives the figures that rest on other tables. An invoice's amount
 * comes from its lines less the discount, and its pay from its payments; update stores both, and
 * getUpToDate runs it before reading. The value -1 as buyer or seller stands for the business,
 * which is how sales and purchases are told apart. Lists of lines, the text form and the export
 * share one SQL ending that works out each line's title and unit, and lineLabel picks them from
 * the row.
 */
#include "data/invoice/Buy_Sell.h"

#include "data/ColumnList.h"

#include <algorithm>
#include <limits>

#include "core/login/Login.h"
#include "data/Access.h"
#include "data/G.h"
#include "data/DB.h"
#include "data/DBBatch.h"
#include "data/IdList.h"
#include "data/RecomputePass.h"
#include "data/Settings.h"
#include "data/person/Pay_Recive.h"
#include "data/product/Product.h"
#include "data/product/InOut.h"
#include "data/product/InvoiceCost.h"
#include "data/product/Service.h"
#include "data/product/SKU.h"
#include "core/Common.h"
#include "data/Formater.h"
#include "core/Test.h"

namespace {

// The end of a read of lines after its own columns: each line's title and unit worked out
// in the read, so a list of lines needs no lookup per line. What the line sells names it,
// else its own text; services, invoice costs and free lines have no sub-unit.
const QString kLabelAndJoins = QStringLiteral(
    "CASE WHEN io.product_id >= 1 THEN COALESCE(p.name, '') || "
    "  CASE WHEN io.sku_id >= 1 THEN ' - ' || COALESCE(k.name, '') ELSE '' END "
    "WHEN io.service_id >= 1 THEN COALESCE(s.name, '') "
    "WHEN io.invoice_cost_id >= 1 THEN COALESCE(c.name, '') ELSE io.name END AS line_name, "
    "CASE WHEN io.product_id >= 1 THEN CASE WHEN io.is_sub = 1 THEN p.unit_sub ELSE p.unit END "
    "WHEN io.is_sub = 1 THEN '' WHEN io.service_id >= 1 THEN s.unit "
    "WHEN io.invoice_cost_id >= 1 THEN c.unit ELSE io.unit END AS line_unit "
    "FROM in_out io LEFT JOIN product p ON p.product_id = io.product_id LEFT JOIN sku k ON k.sku_id = io.sku_id "
    "LEFT JOIN service s ON s.service_id = io.service_id "
    "LEFT JOIN invoice_cost c ON c.invoice_cost_id = io.invoice_cost_id ");

// Values of the year placeholder of G::yearQuery(), appended after the others.
QVariantList withYear(QVariantList params)
{
    // The year is bound last, so this fits only queries where G::yearQuery() comes after the other
    // placeholders.
    params << G::year();
    return params;
}

// Sum of a money column over the rows of a query, exactly.
double exactSum(const QString& sql, const QVariantList& params)
{
    QList<double> values;
    for (const QVariantList& row : DB::queryLists(sql, params))
        values << Test::tDouble(row.value(0).toString());
    return Common::sum(values);
}

void runUpdates(const QList<qint64>& ids)
{
    DBBatch::forEach(ids, [](qint64 id) { Buy_Sell::update(id); });
}

} // namespace

const ColumnList<Buy_Sell_i>& Buy_Sell::columns()
{
    using L = ColumnList<Buy_Sell_i>;
    // The name column is declared without a member, so it belongs to the table but is not carried
    // in Buy_Sell_i.
    static const L list(TABLE, L::head(TABLE, &Buy_Sell_i::ID) + QList<L::Column>{
        L::bind(BUYER_ID, INT_TYPE, &Buy_Sell_i::BUYER_ID),
        L::bind(SELLER_ID, INT_TYPE, &Buy_Sell_i::SELLER_ID),
        L::bind(AMOUNT, TEXT_TYPE, &Buy_Sell_i::AMOUNT),
        L::plain(NAME, TEXT_TYPE),
        L::bind(PAY, TEXT_TYPE, &Buy_Sell_i::PAY),
        L::bind(OFF, TEXT_TYPE, &Buy_Sell_i::OFF),
        L::bind(OFF_PERCENT, TEXT_TYPE, &Buy_Sell_i::OFF_PERCENT),
        L::bind(HAVE_TAX, INT_TYPE, &Buy_Sell_i::HAVE_TAX),
        L::bind(INVOICE_NUMBER, INT_ZERO_TYPE, &Buy_Sell_i::INVOICE_NUMBER),
        L::bind(INVOICE_INFO, TEXT_TYPE, &Buy_Sell_i::INVOICE_INFO),
        L::bind(TRACKING_CODE, TEXT_TYPE, &Buy_Sell_i::TRACKING_CODE),
        L::bind(SEND_STATUS, INT_ZERO_TYPE, &Buy_Sell_i::SEND_STATUS),
    } + L::tail({.date = DateColume::AfterInfo, .year = true}));
    return list;
}

QList<Colume> Buy_Sell::first_columes() const
{
    return columns().columes();
}

Buy_Sell_i Buy_Sell::getInstance(qint64 id)
{
    return recordById(columns(), id);
}

Buy_Sell_i Buy_Sell::getUpToDate(qint64 id)
{
    update(id);
    return getInstance(id);
}

// Payments count in every fiscal year, like the lines: an invoice's totals must not
// depend on which year happens to be selected.
// The "+" keeps the planner on the invoice's index (here and below): the `remove` index
// would walk nearly every row for one invoice.
double Buy_Sell::livePayments(qint64 id)
{
    return exactSum(QStringLiteral("SELECT amount FROM pay_recive WHERE buy_sell_id = ? AND +remove = 0"), {id});
}

// Works out the line total, takes off the discount and stores the result with the paid sum. Lines
// of 2 at 500 and 1 at 300 make 1300; with off_percent 10 the discount is 130 and the amount 1170.
void Buy_Sell::update(qint64 id)
{
    if (id == 0)
        return;
    // Read and written under one lock: a line saved in between would be lost, flag and all.
    DBTransaction transaction;
    QList<double> lines;
    for (const QVariantList& row : DB::queryLists(
             QStringLiteral("SELECT input, output, price FROM in_out WHERE buy_sell_id = ? AND +remove = 0"), {id})) {
        // A line is counted in either input or output, so the larger of the two is its quantity
        // whichever way the goods move.
        const double count = std::max(Test::tDouble(row.value(0).toString()), Test::tDouble(row.value(1).toString()));
        lines << Common::multiply(count, Test::tDouble(row.value(2).toString()));
    }
    const double lineTotal = Common::sum(lines);

    // Stays 0 when the read below finds no live invoice.
    double discount = 0;
    const QList<QVariantList> own = DB::queryLists(
        QStringLiteral("SELECT off, off_percent FROM buy_sell WHERE buy_sell_id = ? AND +remove = 0 LIMIT 1"), {id});
    if (!own.isEmpty()) {
        const double offPercent = Test::tDouble(own.first().value(1).toString());
        // A percentage above 0 wins over the fixed discount, and it is taken from the fresh line
        // total, so it follows later changes to the lines. The fixed `off` counts only without
        // one.
        discount = offPercent > 0 ? Common::devide(Common::multiply(lineTotal, offPercent), 100)
                                  : Test::tDouble(own.first().value(0).toString());
    }
    const double amount = Common::sum2(lineTotal, -discount);

    // Derived totals: a plain statement, so change time and sync state stay as they are.
    DB::exec(QStringLiteral("UPDATE buy_sell SET amount = ?, pay = ?, must_update = 0 WHERE buy_sell_id = ?"),
             {DB::doubleText(amount), DB::doubleText(livePayments(id)), id});
    transaction.commit();
}

void Buy_Sell::mustUpdate()
{
    runUpdates(IdList::read(QStringLiteral("SELECT buy_sell_id FROM buy_sell WHERE must_update = 1 AND remove = 0") + G::yearQuery(),
                     withYear({})));
}

void Buy_Sell::updateAll()
{
    RecomputePass(RecomputePass::Invoices).run();
}

// Filters in two steps: the query picks the party's live invoices of the year, then the user's
// rights are applied to each row.
QList<Buy_Sell_i> Buy_Sell::viewableOfParty(qint64 personId, bool asBuyer)
{
    const QString user = Login::getLoginUserName();
    // Both rights are read once before the loop, as the list may mix sales and purchases.
    const int viewSell = Access::getValue(QStringLiteral("view_sell"));
    const int viewBuy = Access::getValue(QStringLiteral("view_buy"));
    QList<Buy_Sell_i> invoices;
    // The column name is set into the text because a placeholder can bind only values; the person
    // and the year are bound.
    for (const QVariantMap& row : DB::query(QStringLiteral("SELECT * FROM buy_sell WHERE remove = 0 AND %1 = ?")
                                                    .arg(asBuyer ? BUYER_ID : SELLER_ID)
                                                + G::yearQuery() + QStringLiteral(" ORDER BY id DESC"),
                                            withYear({personId}))) {
        const Buy_Sell_i invoice = columns().read(row);
        // A buyer other than the business makes the invoice a sale, so view_sell decides;
        // otherwise view_buy does.
        const int right = invoice.BUYER_ID != -1 ? viewSell : viewBuy;
        // A right of 0 hides the invoice, 1 shows it only to the user who added it, and other
        // values show it to the user regardless.
        if (right != 0 && (right != 1 || invoice.INSERT_BY_USER == user))
            invoices << invoice;
    }
    return invoices;
}

QList<Pay_Recive_i> Buy_Sell::payments(qint64 id)
{
    QList<Pay_Recive_i> payments;
    for (const qint64 payment :
         IdList::read(QStringLiteral("SELECT pay_recive_id FROM pay_recive WHERE buy_sell_id = ? AND remove = 0"), {id}))
        payments << Pay_Recive::getInstance(payment);
    return payments;
}

// Takes the highest number among the live sales of the selected year plus one, but never less than
// the starting number in the settings. With a start of 100, a highest of 57 gives 100 and a
// highest of 120 gives 121.
qint64 Buy_Sell::getNextInvoiceNumber()
{
    const qint64 start = Settings::getInt(INVOICE_NUMBER_SETTING, 1);
    // Only sales are looked at, with seller -1, so numbers on purchases do not push the sequence.
    // The cast orders by value; as text, 9 would rank above 10.
    const QVariant highest = DB::value(QStringLiteral("SELECT invoice_number FROM buy_sell WHERE remove = 0") + G::yearQuery()
                                           + QStringLiteral(" AND seller_id = -1 ORDER BY CAST(invoice_number AS INTEGER) DESC LIMIT 1"),
                                       withYear({}));
    // No row means no live sale in the selected year, so numbering begins at the start.
    if (!highest.isValid())
        return start;
    const qint64 number = Test::tInt(highest.toString());
    if (number < start)
        return start;
    // A stored number at the top of the range has no successor; stepping past it would overflow.
    return number == std::numeric_limits<qint64>::max() ? number : number + 1;
}

bool Buy_Sell::isInvoiceNumberExist(qint64 number, qint64 id)
{
    // The year's placeholder stands between the other two here, so the values are listed by hand
    // instead of through withYear. Leaving out `id` lets an invoice keep its own number when it is
    // saved again.
    return DB::value(QStringLiteral("SELECT 1 FROM buy_sell WHERE invoice_number = ? AND remove = 0") + G::yearQuery()
                         + QStringLiteral(" AND seller_id = -1 AND buy_sell_id <> ? LIMIT 1"),
                     {number, G::year(), id})
        .isValid();
}

// Touches `pay` alone: the amount is not recomputed and `must_update` stays raised if it was, so a
// pending update still runs.
void Buy_Sell::checkPayes(qint64 id)
{
    if (id == 0)
        return;
    DB::exec(QStringLiteral("UPDATE buy_sell SET pay = ? WHERE buy_sell_id = ?"), {DB::doubleText(livePayments(id)), id});
}

bool Buy_Sell::haveTax(qint64 id)
{
    return get_tax(id) == 1;
}

bool Buy_Sell::isBuy(qint64 id)
{
    // Looks at the buyer only, unlike isPurchase, so a row with the business on both sides counts
    // as a buy here but not there.
    return get_buyer_id(id) == -1;
}

bool Buy_Sell::setStatus(qint64 id, qint64 status)
{
    // With no invoice there is nothing to write, which counts as success, so the caller reports no
    // failure.
    if (id == 0)
        return true;
    return DB::update(TABLE, {{SEND_STATUS, status}}, {{ID, id}}, true);
}

bool Buy_Sell::isPurchase(qint64 id)
{
    // The seller has to be someone else: with -1 on both sides this is false, and the line lists
    // then show the output quantity.
    return get_buyer_id(id) == -1 && get_seller_id(id) != -1;
}

InvoiceLineLabel Buy_Sell::lineLabel(const QVariantMap& lineRow)
{
    // The row has to come from a read that ends in kLabelAndJoins, which names these two columns;
    // from another row both texts come out empty.
    return {lineRow.value(QStringLiteral("line_name")).toString(), lineRow.value(QStringLiteral("line_unit")).toString()};
}

QList<QVariantMap> Buy_Sell::lineRows(qint64 buySellId, qint64 backBuySellId)
{
    // An invoice identifier of 1 or more takes precedence, and backBuySellId is then ignored.
    const bool invoice = buySellId >= 1;
    // The "+" keeps the planner on the document's index: by `remove` or by the order it
    // would walk the whole ledger for each invoice.
    return DB::query(QStringLiteral("SELECT io.*, ") + kLabelAndJoins +
                         QStringLiteral("WHERE io.%1 = ? AND +io.remove = 0 ORDER BY +io.invoice_row_id")
                             .arg(invoice ? InOut::BUY_SELL_ID : InOut::BACK_BUY_SELL_ID),
                     {invoice ? buySellId : backBuySellId});
}

namespace {

// A line ready for display, shared by the text form and the export so that both format alike.
struct ListLine {
    InvoiceLineLabel label;
    QString count;
    QString price;
};

// The caller passes the direction and the style, so neither is looked up again for each line.
ListLine listLine(const QVariantMap& row, bool purchase, const FormaterStyle& style)
{
    // Goods come in on a purchase and go out on a sale, so the direction tells which column holds
    // the quantity.
    const double count = Test::tDouble(row, purchase ? InOut::INPUT : InOut::OUTPUT);
    return {Buy_Sell::lineLabel(row), Formater::formater(count, style),
            Formater::formater(Test::tDouble(row, InOut::PRICE), style)};
}

} // namespace

QString Buy_Sell::getBuyListAsText(qint64 id)
{
    const bool purchase = isPurchase(id);
    const FormaterStyle style = Formater::style();
    QString text;
    for (const QVariantMap& row : lineRows(id)) {
        const ListLine line = listLine(row, purchase, style);
        // Each line reads name, quantity, unit and price, and ends with a line break, the last one
        // too.
        text += line.label.name + u' ' + line.count + u' ' + line.label.unit + QStringLiteral(" فی ") + line.price + u'\n';
    }
    return text;
}

// Two passes over the same identifiers: the first collects numbers and directions, the second the
// lines. The order matters, since the second needs the direction to choose between input and
// output.
QHash<qint64, InvoiceExport> Buy_Sell::exportOf(const QList<qint64>& ids)
{
    QHash<qint64, InvoiceExport> invoices;
    QHash<qint64, bool> purchases;
    // The identifiers travel as one JSON text that json_each unpacks, so the statement keeps a
    // single placeholder however long the list is.
    const QString idList = IdList::json(ids);
    for (const QVariantMap& row :
         DB::query(QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 WHERE %1 IN (SELECT value FROM json_each(?))")
                       .arg(ID, INVOICE_NUMBER, BUYER_ID, SELLER_ID, TABLE),
                   {idList})) {
        const qint64 id = Test::tInt(row, ID);
        // The entry is created here, so an invoice without lines still appears in the result, with
        // an empty list.
        invoices[id].number = Test::tInt(row, INVOICE_NUMBER);
        // The same rule as isPurchase, worked out from the row already read to spare two lookups
        // per invoice.
        purchases[id] = Test::tInt(row, BUYER_ID) == -1 && Test::tInt(row, SELLER_ID) != -1;
    }
    const QString lines = QStringLiteral("SELECT io.%1, io.%2, io.%3, io.%4, ")
                              .arg(InOut::BUY_SELL_ID, InOut::INPUT, InOut::OUTPUT, InOut::PRICE) +
                          kLabelAndJoins +
                          QStringLiteral("WHERE io.%1 IN (SELECT value FROM json_each(?)) AND +io.remove = 0 "
                                         "ORDER BY +io.invoice_row_id")
                              .arg(InOut::BUY_SELL_ID);
    const FormaterStyle style = Formater::style();
    // Rows of different invoices may be interleaved, as they are sorted by line position alone;
    // appending by invoice identifier still keeps each invoice's own order.
    for (const QVariantMap& row : DB::query(lines, {idList})) {
        const qint64 id = Test::tInt(row, InOut::BUY_SELL_ID);
        const ListLine line = listLine(row, purchases.value(id), style);
        // The order price, unit, quantity, name is the one ExcelCell lays down for product lines,
        // so changing it would shift the exported columns.
        invoices[id].lines << QStringList{line.price, line.label.unit, line.count, line.label.name};
    }
    return invoices;
}
