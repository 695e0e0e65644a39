#pragma once

#include <QStringList>

#include "pages/print/InvoicePrintModel.h"

// A sale as the print model holds it, and the texts a layout makes of it.
namespace PrintedInvoice {

// `lines` lines of fee 1000, count 2, between the title row and the totals row.
inline InvoicePrintDocument sale(int lines)
{
    InvoicePrintDocument document{.title = QStringLiteral("فاکتور فروش"), .invoiceNumber = 7};
    document.rows << InvoicePrintModel::getFirstRow();
    for (int i = 0; i < lines; ++i) {
        RowStruct row;
        row.product_id = 1;
        row.name = QStringLiteral("کالای %1").arg(i + 1);
        row.count = QStringLiteral("2");
        row.fee = QStringLiteral("1,000");
        row.total = QStringLiteral("2,000");
        document.rows << row;
    }
    RowStruct totals;
    totals.name = QStringLiteral("مجموع");
    document.rows << totals;
    document.payable = QStringLiteral("2,000");
    document.paid = QStringLiteral("0");
    document.discount = QStringLiteral("0");
    return document;
}

// Every text of a node, depth first, table cells included.
inline void textsOf(const PrintNode& node, QStringList& texts)
{
    if (node.kind == PrintNode::Kind::Text)
        texts << node.content;
    for (const PrintNode& child : node.children)
        textsOf(child, texts);
    if (node.table) {
        for (const PrintTableRow& row : node.table->rows) {
            for (const PrintNode& cell : row.cells)
                textsOf(cell, texts);
        }
    }
}

inline QStringList textsOf(const QList<PrintNode>& nodes)
{
    QStringList texts;
    for (const PrintNode& node : nodes)
        textsOf(node, texts);
    return texts;
}

} // namespace PrintedInvoice
