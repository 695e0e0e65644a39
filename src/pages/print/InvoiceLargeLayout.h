#pragma once

#include <QStringList>

#include "kit/print/PrintDocument.h"
#include "pages/print/InvoicePrintModel.h"

// The printed invoice on sheets (A4, A5, A6): header by theme, line table over as many
// pages as it needs, payment details, summary and closing boxes. Plain data in and out,
// so it is built on any thread; it reads the model's state and changes nothing.
class InvoiceLargeLayout {
public:
    InvoiceLargeLayout(const InvoicePrintOptions& options, const InvoicePrintDocument& document,
                       const InvoicePrintSelection& selection);

    PrintDocument getLargeInvoice() const;
    PrintNode getHeader() const;
    PrintNode getHeader0() const;
    PrintNode getHeader1() const;
    PrintNode getHeader2() const;
    // The line table with its columns, right to left, as the document's kind and flags want.
    PrintTable lineTable() const;
    PrintNode summary() const;

    // Columns by their titles, right to left: the row number 20 points, the image 50 when
    // shown, the rest shares of what they leave.
    static QList<PrintColumn> getColumeWidth(const QStringList& titles, bool image);
    // Black on a light theme colour, white on a dark one.
    static QColor contrast(const QColor& theme, const InvoicePrintOptions& options);

    // Pieces the roll prints too, at its own text size.
    static PrintNode receiptBox(const InvoicePrintOptions& options, int size);
    // The previous balance with its sign, and the payable without it, each labelled by its sign.
    static QString previousLine(const QString& previous);
    static QString payableLine(const QString& payable);

private:
    struct Column;
    QList<Column> columns() const;
    PrintNode text(const QString& text, const PrintTextStyle& style) const;
    PrintNode text(const QString& text) const;
    PrintNode picture(const std::optional<QByteArray>& bytes) const;
    PrintNode titleRow(const QColor& ink, qreal gap) const;
    PrintNode numberAndDate(const QColor& ink, const QString& lead) const;
    PrintNode partyTable() const;
    PrintNode partyRow(bool sellerCodesOnNotes) const;
    PrintNode partyBox(const QList<PrintNode>& lines) const;
    PrintNode textBox(const QString& text) const;
    bool codesShown() const;
    bool isReturn() const;

    InvoicePrintOptions options_;
    InvoicePrintDocument document_;
    InvoicePrintSelection selection_;
};
