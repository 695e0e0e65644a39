/*
 * Lays out a pay/receive or cheque receipt as a PrintDocument. getPdf picks the kind through
 * isCheque; the chosen builder loads its record, turns it into label and value rows that end with
 * a person's balance, and hands them with a footer to withBlock. That puts title, rows, signature
 * table and footer inside a border and varies the layout by paper type. waiting shares the page
 * setup but loads no record. Nothing is kept between calls, so each receipt is built from records
 * read at that moment.
 */
#include "pages/print/ReceiptPrint.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

#include "core/Common.h"
#include "core/MyDate.h"
#include "core/S.h"
#include "core/login/Login.h"
#include "data/Formater.h"
#include "data/G.h"
#include "data/Settings.h"
#include "data/money/Cheque.h"
#include "data/person/Pay_Recive.h"
#include "data/person/Person.h"

namespace {

const QColor kInk = Qt::black;
constexpr qreal kLargeSheetBox = 250;
const PrintPen kBorder{0.6, kInk};

// One line of the receipt before layout; details() decides whether its two texts stand side by
// side or one under the other.
struct Detail {
    QString label;
    QString value;
};

// One text of the block: the ink, right to left, with 2 points of room on every side.
PrintNode text(const QString& content, int size = 10, Qt::Alignment align = Qt::AlignRight)
{
    return PrintNode::boxed({.padding = {2, 2, 2, 2}},
                            PrintNode::text(content, {.size = size, .colour = kInk, .align = align}));
}

// Only the number passes through Common::enToFa; the currency is added after it as it stands.
QString amount(double value)
{
    return QStringLiteral(" ") + Common::enToFa(Formater::formater(value)) + QStringLiteral(" ") + G::currency();
}

QString spaced(const QString& value)
{
    return QStringLiteral(" ") + Common::enToFa(value) + QStringLiteral(" ");
}

// The sign picks the caption and is then dropped from the figure: a balance of -5000 prints as a
// credit of 5000, while 5000 and also 0 print under the debt caption.
Detail balance(qint64 personId)
{
    const double b = Person::getDebitOnly(personId);
    return {b >= 0 ? QStringLiteral(" بدهی کلی:") : QStringLiteral(" طلب کلی:"), amount(std::abs(b))};
}

// The text ends with a space, so the cheque footer can append its time stamp directly.
QString printedBy()
{
    return QStringLiteral("چاپ توسط اپلیکیشن # در ").replace(QLatin1Char('#'), S::app_name());
}

// Label beside value; on the narrowest roll, where a date beside its label would break in
// two, the value under its label.
PrintNode details(const QList<Detail>& rows, bool stacked)
{
    // Two equal shares for label and value. Stacking leaves one column and spends two table rows
    // on each detail, so the five details of a pay/receive receipt take ten rows.
    PrintTable table{.columns = {{.share = 1}, {.share = 1}}, .outer = kBorder, .across = kBorder, .between = kBorder};
    if (stacked)
        table.columns = {{.share = 1}};
    for (const Detail& row : rows) {
        if (stacked)
            table.rows << PrintTableRow{{text(row.label)}} << PrintTableRow{{text(row.value)}};
        else
            table.rows.append({{text(row.label), text(row.value)}});
    }
    return PrintNode::tabled(table);
}

PrintNode signatures()
{
    PrintTable table{.columns = {{.share = 1}, {.share = 1}}, .outer = kBorder, .across = kBorder, .between = kBorder};
    table.rows.append({{text(QStringLiteral("مهر و امضای پرداخت کننده"), 8, Qt::AlignHCenter),
                        text(QStringLiteral("مهر و امضای دریافت کننده"), 8, Qt::AlignHCenter)}});
    // The blank cell, 70 high, keeps the room under the two captions for stamps and signatures.
    table.rows.append({{PrintNode::space(0, 70)}});
    return PrintNode::tabled(table);
}

PrintDocument page(const ReceiptLook& look)
{
    PrintDocument document{.title = QStringLiteral("Receipt"), .format = look.paper.getPageFromat()};
    // Replaces whatever margins the paper's own format came with by the one chosen margin.
    document.format.margins = QMarginsF(look.margin, look.margin, look.margin, look.margin);
    return document;
}

// The block in its white surround, on its own page or pages.
PrintDocument withBlock(const ReceiptLook& look, const QString& title, const QList<Detail>& rows, PrintNode footer)
{
    const bool stacked = look.paper.paper_type == u"4cm";
    const PrintNode block = PrintNode::column({PrintNode::space(0, 6), text(title, 13, Qt::AlignHCenter), details(rows, stacked),
                                               signatures(), PrintNode::space(0, 2), footer, PrintNode::space(0, 2)});
    const bool large = ReceiptPrint::isLargeSheet(look.paper.paper_type);
    // A4 and A5 get the fixed width of 250; the other papers pass 0 here.
    const PrintNode box = PrintNode::boxed(
        {.width = large ? kLargeSheetBox : 0, .border = kBorder, .radius = 2, .fill = {.colour = Qt::white}}, block);
    const PrintNode surround = PrintNode::boxed({.padding = {4, 4, 4, 4}, .fill = {.colour = Qt::white}}, box);
    PrintDocument document = page(look);
    // On a roll the block and its blank tail of 20 are joined into one body node. On sheets the
    // block and the gap of 30 stay separate nodes of the body.
    if (ReceiptPrint::isRoll(look.paper.paper_type))
        document.body = {PrintNode::column({surround, PrintNode::space(0, 20)})};
    else
        document.body = {surround, PrintNode::space(0, 30)};
    return document;
}

// The business by the account's seller name on a pay/receive receipt; a person by name.
QString partyName(qint64 id)
{
    if (id == Pay_Recive::BUSINESS)
        return Settings::getString(QStringLiteral("seller_name"), Login::getLoginStoreName());
    return Person::getName(id);
}

} // namespace

bool ReceiptPrint::isCheque(const ReceiptArgs& args)
{
    // The pay/receive document wins when both identifiers are set: payReciveId 5 with chequeId 9
    // is no cheque receipt, payReciveId 0 with chequeId 9 is one. With neither set the answer is
    // false and getPdf takes the pay/receive path.
    return args.payReciveId < 1 && args.chequeId > 0;
}

PrintDocument ReceiptPrint::getPdf(const ReceiptArgs& args, const ReceiptLook& look)
{
    if (isCheque(args))
        return getChequeReceipt(args.chequeId, look);
    return getPayReciveReceipt(args.payReciveId, args.personId, look);
}

PrintDocument ReceiptPrint::getPayReciveReceipt(qint64 payReciveId, qint64 personId, const ReceiptLook& look)
{
    const Pay_Recive_i record = Pay_Recive::getInstance(payReciveId);
    // The balance row belongs to the personId passed in, which is not checked against the payer or
    // receiver of the record.
    const QList<Detail> rows{{QStringLiteral(" پرداخت کننده:"), spaced(partyName(record.PAYER_ID))},
                             {QStringLiteral(" دریافت کننده:"), spaced(partyName(record.RECEIVER_ID))},
                             {QStringLiteral(" مبلغ:"), amount(record.AMOUNT)},
                             {QStringLiteral(" تاریخ پرداخت:"), spaced(record.DATE_TIME)},
                             balance(personId)};
    // On a narrow roll the date and time go under the line rather than off the paper.
    const PrintNode footer = PrintNode::wrap({text(printedBy(), 6, Qt::AlignHCenter),
                                              text(Common::enToFa(MyDate::currentDateTime()), 6, Qt::AlignHCenter)});
    return withBlock(look, QStringLiteral("رسید پرداخت"), rows, footer);
}

PrintDocument ReceiptPrint::getChequeReceipt(qint64 chequeId, const ReceiptLook& look)
{
    const Cheque_i cheque = Cheque::getInstance(chequeId);
    // Not const, unlike the pay/receive rows: the transfer row joins only when there is one, and
    // the balance is appended after it to stay last.
    QList<Detail> rows{{QStringLiteral(" پرداخت کننده:"), spaced(Person::getName(cheque.PAYER_ID))},
                       {QStringLiteral(" دریافت کننده:"), spaced(Person::getName(cheque.RECEIVER_ID))},
                       {QStringLiteral(" مبلغ:"), amount(cheque.AMOUNT)},
                       {QStringLiteral(" تاریخ پرداخت:"), spaced(cheque.DATE_TIME)},
                       {QStringLiteral(" شماره چک:"), spaced(cheque.CHEQUE_NUMBER)},
                       {QStringLiteral(" سررسید چک:"), spaced(cheque.DUE_DATE)}};
    if (cheque.TRANSFER_TO_ID > 0)
        rows.append({QStringLiteral(" واگذار به:"), spaced(Person::getName(cheque.TRANSFER_TO_ID))});
    // The person side of the cheque; the business is -1.
    rows.append(balance(std::max(cheque.PAYER_ID, cheque.RECEIVER_ID)));
    // Time first, then the date.
    const QStringList now = MyDate::currentDateTime().split(QStringLiteral(" - "));
    // Two parts are swapped, so "date - time" becomes "time - date". Any other number of parts is
    // joined with nothing between, which loses the separators but prints the rest.
    const QString stamp = now.size() == 2 ? now.at(1) + QStringLiteral(" - ") + now.at(0) : now.join(QString());
    return withBlock(look, QStringLiteral("رسید چک"), rows, text(printedBy() + Common::enToFa(stamp), 6, Qt::AlignHCenter));
}

PrintDocument ReceiptPrint::waiting(const ReceiptLook& look)
{
    PrintDocument document = page(look);
    document.body = {text(QStringLiteral("..."))};
    return document;
}

bool ReceiptPrint::isRoll(const QString& paperType)
{
    // A6 is in neither this list nor that of isLargeSheet, so withBlock gives it the sheet body
    // but not the fixed width.
    return paperType == u"8cm" || paperType == u"5cm" || paperType == u"4cm";
}

bool ReceiptPrint::isLargeSheet(const QString& paperType)
{
    return paperType == u"A4" || paperType == u"A5";
}
