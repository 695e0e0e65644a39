/*
 * Turns the shown rows of a statement into tables for export. rows() picks one builder by the
 * statement's group, and each builder writes a title row and then one line per entry of
 * arrayToShow, in that order. Cells are matched to titles by position alone, so a column added to
 * a title row needs its cell at the same place in the data rows. goods() takes another path: it
 * sums the goods moved by the shown invoices into ranked entries, which goodsRows() lays out as a
 * table.
 */
#include "pages/report/StatementSheet.h"

#include <algorithm>

#include "core/prefs/MyPreferences.h"
#include "data/Formater.h"
#include "data/G.h"
#include "data/invoice/Buy_Sell.h"
#include "data/money/Deposit.h"
#include "data/money/Withdrawal.h"
#include "data/person/Person.h"
#include "data/product/Product.h"
#include "data/product/SKU.h"
#include "data/report/StatementGoods.h"
#include "pages/report/ActivityTops.h"
#include "pages/report/StatementCells.h"

namespace {

using Struct = StatementReport::Struct;
using Group = StatementCells::Group;

// The word has to be UTF-8, since it arrives as plain bytes; the currency follows it in brackets.
QString currency(const char* word)
{
    return QString::fromUtf8(word) + QStringLiteral(" (") + G::currency() + u')';
}

QString number(double value)
{
    return Formater::formater(value);
}

ExcelRow titleRow(const QStringList& titles)
{
    ExcelRow row;
    for (const QString& title : titles)
        row.add(title);
    return row;
}

// Ties the sheet row to its document by table name and id. With an empty table name the row stays
// plain text, since there is no document to name.
ExcelRow dataRow(const Struct& row, const QString& table, const QStringList& cells)
{
    ExcelRow sheet = titleRow(cells);
    if (!table.isEmpty())
        sheet.set(table, row.docId);
    return sheet;
}

QString partyKind(int type)
{
    switch (type) {
    case Struct::TYPE_BUY: return QStringLiteral("خرید");
    case Struct::TYPE_SELL: return QStringLiteral("فروش");
    case Struct::TYPE_PAY: return QStringLiteral("پرداخت");
    case Struct::TYPE_RECIVE: return QStringLiteral("دریافت");
    case Struct::TYPE_CHEQUE_PAY: return QStringLiteral("چک پرداختی");
    case Struct::TYPE_CHEQUE_RECIVE: return QStringLiteral("چک دریافتی");
    case Struct::TYPE_BACK_FROM_BUY: return QStringLiteral("برگشت از خرید");
    case Struct::TYPE_BACK_FROM_SELL: return QStringLiteral("برگشت از فروش");
    case Struct::TYPE_PERSON_FIRST_ROW: return QStringLiteral("مانده");
    default: return QStringLiteral("-");
    }
}

// A returned sale brings goods in, so it is valued like a purchase, and a returned purchase like a
// sale. Types without an amount of their own, such as the opening balance, get an empty cell.
QString partyAmount(const StatementReport& report, const Struct& row)
{
    switch (row.type) {
    case Struct::TYPE_BUY:
    case Struct::TYPE_BACK_FROM_SELL: return number(row.buyAmount());
    case Struct::TYPE_SELL:
    case Struct::TYPE_BACK_FROM_BUY: return number(row.saleAmount());
    case Struct::TYPE_PAY:
    case Struct::TYPE_CHEQUE_PAY: return number(report.paidAmount(row));
    case Struct::TYPE_RECIVE:
    case Struct::TYPE_CHEQUE_RECIVE: return number(report.receivedAmount(row));
    default: return {};
    }
}

// What was settled on the invoice itself: the paid sum for a purchase, the received sum for a
// sale. The word after the number appears only above 0. Returns leave the cell empty, while
// payments, cheques and the opening balance show a plain 0.
QString attached(const StatementReport& report, const Struct& row)
{
    switch (row.type) {
    case Struct::TYPE_BUY:
        return number(report.paidAmount(row)) + (report.paidAmount(row) > 0 ? QStringLiteral(" پرداخت شده") : QString());
    case Struct::TYPE_SELL:
        return number(report.receivedAmount(row)) + (report.receivedAmount(row) > 0 ? QStringLiteral(" دریافت شده") : QString());
    case Struct::TYPE_BACK_FROM_BUY:
    case Struct::TYPE_BACK_FROM_SELL: return {};
    default: return QStringLiteral("0");
    }
}

bool isInvoice(const Struct& row)
{
    return row.type == Struct::TYPE_BUY || row.type == Struct::TYPE_SELL;
}

// The columns vary: seven at the least, two more when payments are merged into their documents,
// one more when staffUserName is set. Both flags are read once and tested in the same order for
// the titles and for the cells; testing them differently would shift every later column.
void partySheet(const StatementReport& report, QList<ExcelRow>& sheet)
{
    const bool merge = MyPreferences::getPrefrences().getBool(QStringLiteral("merge_pay_cheque_to_own_doc")).value_or(false);
    const bool staff = !report.staffUserName.isEmpty();
    QStringList titles{QStringLiteral("زمان"), QStringLiteral("نوع ردیف"), currency("مبلغ")};
    if (merge)
        titles << currency("ضمیمه شده") << currency("مانده این ردیف");
    titles << currency("مانده کل");
    if (staff)
        titles << QStringLiteral("شخص");
    titles << QStringLiteral("اطلاعات بیشتر") << QStringLiteral("شماره فاکتور") << QStringLiteral("کالاها و خدمات");
    sheet.append(titleRow(titles));
    // The ids are gathered first so that one exportOf call serves the whole sheet instead of one
    // call per row.
    QList<qint64> invoiceIds;
    for (const Struct& row : report.arrayToShow)
        if (isInvoice(row))
            invoiceIds << row.docId;
    const QHash<qint64, InvoiceExport> invoices = Buy_Sell::exportOf(invoiceIds);
    for (const Struct& row : report.arrayToShow) {
        const bool invoice = isInvoice(row);
        // Each hyphen becomes a line break, which stacks the parts of the date and time inside one
        // cell; trimmed() then drops blanks or breaks left at the ends.
        QStringList cells{report.dateTime(row).replace(u'-', u'\n').trimmed(), partyKind(row.type), partyAmount(report, row)};
        if (merge)
            cells << attached(report, row) << number(report.rowRemain(row));
        cells << number(row.balance);
        if (staff)
            cells << Person::getName(row.personId);
        // Rows that are not invoices get an empty InvoiceExport, and so does an invoice whose id
        // is absent from the hash, because value() falls back to a default one.
        const InvoiceExport doc = invoice ? invoices.value(row.docId) : InvoiceExport{};
        cells << report.description(row) << (invoice ? QString::number(doc.number) : QString());
        ExcelRow line = dataRow(row, StatementCells::tableOf(row.type), cells);
        // Added for every row, with empty lines where there is no invoice, so the goods column
        // exists throughout.
        line.add({}, doc.lines);
        sheet.append(line);
    }
}

// The sheet of one product or SKU, with its balance after each row. Whatever is neither input nor
// output is labelled as stock on hand. The discount column is a fixed 0.
void stockSheet(const StatementReport& report, QList<ExcelRow>& sheet)
{
    sheet.append(titleRow({QStringLiteral("نوع ردیف"), QStringLiteral("زمان"), QStringLiteral("تعداد"), QStringLiteral("واحد"),
                           currency("تخفیف"), currency("قیمت"), QStringLiteral("خریدار یا فروشنده"), QStringLiteral("موجودی"),
                           QStringLiteral("اطلاعات بیشتر")}));
    for (const Struct& row : report.arrayToShow) {
        const QString kind = row.type == Struct::TYPE_INPUT    ? QStringLiteral("ورودی")
                             : row.type == Struct::TYPE_OUTPUT ? QStringLiteral("خروجی")
                                                               : QStringLiteral("موجودی");
        // A row entered in sub-units shows them, as the page does.
        sheet.append(dataRow(row, QStringLiteral("in_out"),
                             {kind, report.dateTime(row), number(row.isSub ? row.subCount() : row.count()),
                              row.isSub ? report.subUnit(row) : report.unit(row), number(0), number(row.price()),
                              Person::getName(row.personId), number(row.balance), report.description(row)}));
    }
}

// Cost and discount are fixed at 0 here, and every type other than an input reads as a service
// provided.
void serviceSheet(const StatementReport& report, QList<ExcelRow>& sheet)
{
    sheet.append(titleRow({QStringLiteral("نوع ردیف"), QStringLiteral("زمان"), currency("هزینه تمام شده"), currency("قیمت"),
                           QStringLiteral("تعداد"), currency("تخفیف"), QStringLiteral("اطلاعات بیشتر")}));
    for (const Struct& row : report.arrayToShow) {
        const QString kind = row.type == Struct::TYPE_INPUT ? QStringLiteral("دریافت خدمت") : QStringLiteral("ارایه خدمت");
        sheet.append(dataRow(row, QStringLiteral("in_out"),
                             {kind, report.dateTime(row), number(0), number(row.price()), number(row.count()), number(0),
                              report.description(row)}));
    }
}

// The sheet for a whole store: rows of different products mix, so each one carries its product's
// name, and there is no balance column.
void storeSheet(const StatementReport& report, QList<ExcelRow>& sheet)
{
    sheet.append(titleRow({QStringLiteral("نوع ردیف"), QStringLiteral("نام کالا"), QStringLiteral("زمان"), QStringLiteral("تعداد"),
                           QStringLiteral("واحد"), currency("قیمت"), QStringLiteral("اطلاعات بیشتر")}));
    for (const Struct& row : report.arrayToShow) {
        const QString kind = row.type == Struct::TYPE_INPUT ? QStringLiteral("ورودی") : QStringLiteral("خروجی");
        sheet.append(dataRow(row, QStringLiteral("in_out"),
                             {kind, report.name(row), report.dateTime(row), number(row.count()), report.unit(row),
                              number(row.price()), report.description(row)}));
    }
}

// The reason is looked up by document id, in deposits or in withdrawals according to the row's
// type. A row of any other type keeps its date, amount and balance but has an empty kind and
// reason.
void fundSheet(const StatementReport& report, QList<ExcelRow>& sheet)
{
    sheet.append(titleRow({QStringLiteral("نوع ردیف"), QStringLiteral("زمان"), currency("مقدار"), currency("موجودی"),
                           QStringLiteral("علت"), QStringLiteral("اطلاعات بیشتر")}));
    for (const Struct& row : report.arrayToShow) {
        const bool deposit = row.type == Struct::TYPE_DEPOSIT;
        const bool withdrawal = row.type == Struct::TYPE_WITHDRAWAL;
        const QString kind = deposit ? QStringLiteral("واریزی") : withdrawal ? QStringLiteral("برداشت") : QString();
        const QString reason = deposit ? Deposit::getResion(row.docId) : withdrawal ? Withdrawal::getResion(row.docId) : QString();
        sheet.append(dataRow(row, StatementCells::tableOf(row.type),
                             {kind, report.dateTime(row), number(row.price()), number(row.balance), reason,
                              report.description(row)}));
    }
}

} // namespace

QList<ExcelRow> StatementSheet::rows(const StatementReport& report)
{
    QList<ExcelRow> sheet;
    const StatementParams& params = report.params();
    switch (StatementCells::groupOf(params)) {
    case Group::Party: partySheet(report, sheet); break;
    case Group::Stock:
        // Stock splits in two: with a product or SKU chosen the rows belong to that one item and
        // can show a balance, otherwise the store layout is used.
        if (params.productId > 0 || params.skuId > 0)
            stockSheet(report, sheet);
        else
            storeSheet(report, sheet);
        break;
    case Group::Service: serviceSheet(report, sheet); break;
    case Group::Fund: fundSheet(report, sheet); break;
    // No group gives an empty list, without even a title row.
    case Group::None: break;
    }
    return sheet;
}

// Walks the invoices of one kind only, so returns are not subtracted. Moves of the same product
// and SKU fold into one entry: quantities 3 and 5 give a total of 8 and a count of 2. The count is
// of moves, so a product standing twice on one invoice counts twice.
QList<StructTop> StatementSheet::goods(const StatementReport& report, bool sold)
{
    const int kind = sold ? Struct::TYPE_SELL : Struct::TYPE_BUY;
    QList<StructTop> entries;
    for (const Struct& row : report.arrayToShow) {
        if (row.type != kind)
            continue;
        for (const StatementGoods::Move& move : StatementGoods::moves(row.docId, sold)) {
            // A negative index means this product and SKU pair has no entry yet; names are looked
            // up only then, once per entry.
            const int at = ActivityTops::checkArrayHaveValue(entries, move.productId, move.skuId);
            if (at >= 0) {
                entries[at].count += 1;
                entries[at].total += move.quantity;
                continue;
            }
            QString name = Product::getName(move.productId);
            if (move.skuId >= 1)
                name += QStringLiteral(" - ") + SKU::getName(move.skuId);
            entries.append({.id = move.productId, .name = name, .total = move.quantity, .count = 1,
                            .sku_id = std::max<qint64>(move.skuId, 0)});
        }
    }
    // Stable, so entries with equal totals stay in the order in which they first appeared.
    std::stable_sort(entries.begin(), entries.end(), [](const StructTop& a, const StructTop& b) { return a.total > b.total; });
    return entries;
}

// Keeps the order of the entries it is given; an empty list still yields the title row.
QList<ExcelRow> StatementSheet::goodsRows(const QList<StructTop>& entries)
{
    QList<ExcelRow> sheet{titleRow({QStringLiteral("عنوان"), QStringLiteral("مقدار"), QStringLiteral("تکرار")})};
    for (const StructTop& entry : entries)
        sheet.append(titleRow({entry.name, number(entry.total), number(entry.count)}));
    return sheet;
}
