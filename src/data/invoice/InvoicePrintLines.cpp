/*
 * Loads the lines of a printed document together with what the catalogue says about each item. One
 * list of ten subqueries fetches the item texts, and both queries can use it because they name
 * their row source `io`: the in_out table for stored invoices and returns, a list of bound values
 * for lines held in memory. Results are read by column position, so the column list, the readers
 * and the order of PrintLineItem's fields have to stay in step.
 */
#include "data/invoice/InvoicePrintLines.h"

#include "data/invoice/ListStruct.h"
#include "data/product/LedgerQuery.h"

namespace {

// Subqueries rather than joins: an item is the first row with its identifier, as the
// single-value getters read it, and a doubled row never doubles a line.
const QString kItemColumns = QStringLiteral(
    "(SELECT name FROM product WHERE product_id = io.product_id LIMIT 1), "
    "(SELECT product_code FROM product WHERE product_id = io.product_id LIMIT 1), "
    "(SELECT unit FROM product WHERE product_id = io.product_id LIMIT 1), "
    "(SELECT unit_sub FROM product WHERE product_id = io.product_id LIMIT 1), "
    "(SELECT name FROM sku WHERE sku_id = io.sku_id LIMIT 1), "
    "(SELECT sku_code FROM sku WHERE sku_id = io.sku_id LIMIT 1), "
    "(SELECT name FROM service WHERE service_id = io.service_id LIMIT 1), "
    "(SELECT unit FROM service WHERE service_id = io.service_id LIMIT 1), "
    "(SELECT name FROM invoice_cost WHERE invoice_cost_id = io.invoice_cost_id LIMIT 1), "
    "(SELECT unit FROM invoice_cost WHERE invoice_cost_id = io.invoice_cost_id LIMIT 1)");

// Takes ten columns from `first` on, in the order of kItemColumns.
PrintLineItem itemAt(const LedgerQuery& q, int first)
{
    return {q.string(first), q.string(first + 1), q.string(first + 2), q.string(first + 3), q.string(first + 4),
            q.string(first + 5), q.string(first + 6), q.string(first + 7), q.string(first + 8), q.string(first + 9)};
}

QList<PrintLine> linesWhere(const QString& documentColumn, qint64 id)
{
    // The document column is put into the text because SQL cannot bind a column name; the id is
    // bound.
    const QString sql = QStringLiteral(
                            "SELECT product_id, sku_id, service_id, invoice_cost_id, fee, off, off_percent, tax, "
                            "invoice_info, is_sub, input, output, unit, name, %1 FROM in_out io "
                            "WHERE remove = 0 AND %2 = ? ORDER BY invoice_row_id")
                            .arg(kItemColumns, documentColumn);
    QList<PrintLine> lines;
    // The numbers follow the SELECT and not the struct. The line's own fourteen columns take 0 to
    // 13, which puts the item's first text at 14.
    for (LedgerQuery q(nullptr, sql, {id}); q.next();)
        lines << PrintLine{.product_id = q.integer(0),
                           .sku_id = q.integer(1),
                           .service_id = q.integer(2),
                           .invoice_cost_id = q.integer(3),
                           .fee = q.amount(4),
                           .off = q.amount(5),
                           .off_percent = q.amount(6),
                           .tax = q.amount(7),
                           .input = q.amount(10),
                           .output = q.amount(11),
                           .is_sub = q.integer(9) == 1,
                           .invoice_info = q.string(8),
                           .unit = q.string(12),
                           .name = q.string(13),
                           .item = itemAt(q, 14)};
    return lines;
}

} // namespace

QList<PrintLine> InvoicePrintLines::ofInvoice(qint64 buySellId)
{
    return linesWhere(QStringLiteral("buy_sell_id"), buySellId);
}

QList<PrintLine> InvoicePrintLines::ofReturn(qint64 backBuySellId)
{
    return linesWhere(QStringLiteral("back_buy_sell_id"), backBuySellId);
}

QList<PrintLineItem> InvoicePrintLines::itemsOf(const QList<const ListStruct*>& lines)
{
    // VALUES without a single row is not valid SQL.
    if (lines.isEmpty())
        return {};
    QStringList values;
    QList<qint64> params;
    // The position travels with each line so that the answer can be sorted back. Two lines bind
    // ten values and are numbered 0 and 1; each gives one row even when its item is not found, so
    // result i belongs to line i.
    qint64 n = 0;
    for (const ListStruct* line : lines) {
        values << QStringLiteral("(?, ?, ?, ?, ?)");
        params << n++ << line->product_id << line->sku_id << line->service_id << line->invoice_cost_id;
    }
    const QString sql = QStringLiteral("WITH io(n, product_id, sku_id, service_id, invoice_cost_id) AS (VALUES %1) "
                                       "SELECT %2 FROM io ORDER BY n")
                            .arg(values.join(QStringLiteral(", ")), kItemColumns);
    QList<PrintLineItem> items;
    for (LedgerQuery q(nullptr, sql, params); q.next();)
        items << itemAt(q, 0);
    return items;
}
