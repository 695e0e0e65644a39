/*
 * Gathers all that a printed sale, purchase, warehouse note, return or pre-invoice shows, and
 * keeps it as ready texts in document and options. Construction reads preferences and settings,
 * then starts two chains: one fetches the pictures, the other waits for the party balances, fills
 * in buyer and seller, and then reads the lines. The read functions run on a database worker with
 * copies of document and options and return a filled copy, so the model's own members change only
 * in the callbacks. The order matters: the worker copies document when a read starts, so both
 * parties must be in it by then. changed() is emitted after the parties, after the lines and after
 * the pictures.
 */
#include "pages/print/InvoicePrintModel.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QFutureWatcher>
#include <QPointer>
#include <QPromise>
#include <QWidget>

#include <algorithm>
#include <memory>

#include "core/Common.h"
#include "core/Continuation.h"
#include "core/DigitToWord.h"
#include "core/ExactSum.h"
#include "core/login/Login.h"
#include "core/prefs/MyPreferences.h"
#include "data/DBWorker.h"
#include "data/Formater.h"
#include "data/G.h"
#include "data/Settings.h"
#include "data/invoice/BackBuySell.h"
#include "data/invoice/Buy_Sell.h"
#include "data/invoice/InvoicePrintLines.h"
#include "data/invoice/ListStruct.h"
#include "data/invoice/PartyTotals.h"
#include "data/invoice/PreInvoice.h"
#include "data/money/Cheque.h"
#include "data/money/ChequeState.h"
#include "data/money/FundAcc.h"
#include "data/person/Pay_Recive.h"
#include "data/person/Person.h"
#include "data/utils/LogoUtils.h"
#include "net/ServerActions.h"

namespace {

const QString kWaitText = QStringLiteral("درحال دریافت اطلاعات");

// Amounts as the document prints them, formatted once when it is read.
struct NumberText {
    // Both values are copied from the options when a read starts. Changing the decimals or the
    // digit style later does not alter texts already in the document; that takes a new load.
    int decimals = 2;
    bool faNum = false;

    explicit NumberText(const InvoicePrintOptions& options)
        : decimals(options.decimals), faNum(options.isFaNum)
    {
    }
    QString operator()(double x) const { return Formater::formater(x, {.alwaysEn = !faNum, .decimal_count = decimals}); }
};

// The mask keeps the low 24 bits and fromRgb ignores alpha, so a colour stored as a signed number
// with alpha bits still comes out opaque: -1 becomes 0xFFFFFF, white.
QColor colourOf(qint64 value)
{
    return QColor::fromRgb(QRgb(value & 0xFFFFFF));
}

// Keeps what stands before the first '-', so "1402/05/01-12:30" becomes "1402/05/01". A text
// without a dash passes unchanged, which makes a second call harmless.
QString cutTime(const QString& dateText, bool showHour)
{
    if (showHour || !dateText.contains(u'-'))
        return dateText;
    return dateText.section(u'-', 0, 0);
}

// What a line sells and the item texts it prints, whatever the document kind.
struct LineItem {
    qint64 product_id = 0;
    qint64 sku_id = 0;
    qint64 service_id = 0;
    qint64 invoice_cost_id = 0;
    bool isSub = false;
    QString name;  // the line's own
    QString unit;
    PrintLineItem item;
};

// How a document kind names its lines' items.
struct LabelRules {
    QString defaultUnit;
    // An invoice's SKU line prints the unit stored on the line, even an empty one; defaultUnit is
    // not applied to it.
    bool skuTakesLineUnit = false;
    bool productsOnly = false;  // services, costs and free lines print their own name only
};

const LabelRules kInvoiceLabels{.defaultUnit = QStringLiteral("عدد"), .skuTakesLineUnit = true};
const LabelRules kReturnLabels{.productsOnly = true};
const LabelRules kPreInvoiceLabels{};

// A service, an invoice cost, or else the line's own texts.
void setOtherLabel(RowStruct& row, const LineItem& line, const QString& itemUnit)
{
    // A service wins over a cost when both ids are set, matching the choice of itemUnit in
    // setLabel. A free line ignores itemUnit and prints its own unit, with no default put in.
    if (line.service_id >= 1 || line.invoice_cost_id >= 1) {
        row.name = line.service_id >= 1 ? line.item.serviceName : line.item.costName;
        row.unit = itemUnit;
        return;
    }
    row.name = line.name;
    row.unit = line.unit;
}

// The most specific item decides: SKU, then product, then service, cost or free line. An id below
// 1 counts as not set. Only the first two branches set a code.
void setLabel(RowStruct& row, const LineItem& line, const LabelRules& rules)
{
    const PrintLineItem& item = line.item;
    // With an empty defaultUnit, as for returns and pre-invoices, a missing unit simply stays
    // empty.
    const auto unitOr = [&rules](const QString& unit) { return unit.isEmpty() ? rules.defaultUnit : unit; };
    if (line.sku_id >= 1) {
        row.name = item.productName + u' ' + item.skuName;
        row.unit = rules.skuTakesLineUnit ? line.unit : unitOr(item.productUnit);
        row.code = item.skuCode;
    } else if (line.product_id >= 1) {
        row.name = item.productName;
        row.unit = unitOr(line.isSub ? item.productSubUnit : item.productUnit);
        row.code = item.productCode;
    } else if (!rules.productsOnly) {
        setOtherLabel(row, line, unitOr(line.service_id >= 1 ? item.serviceUnit : item.costUnit));
    }
    // Return lines without a product took none of the branches above and get their name here, with
    // no unit. Products, services and costs whose own name is empty are covered too.
    if (row.name.isEmpty())
        row.name = line.name;
    row.product_id = line.product_id;
    row.sku_id = line.sku_id;
    row.service_id = line.service_id;
    row.invoice_cost_id = line.invoice_cost_id;
}

LineItem itemOf(const PrintLine& line)
{
    return {line.product_id, line.sku_id, line.service_id, line.invoice_cost_id, line.is_sub, line.name, line.unit,
            line.item};
}

// Adds up the numbers themselves rather than the printed texts, so the totals row does not inherit
// what formatting each line to a few decimals drops.
struct LineTotals {
    ExactSum count;
    ExactSum off;
    ExactSum tax;
    ExactSum total;
};

// Filled by position, and all five fields are doubles: a changed order would compile and swap
// amounts silently.
struct Priced {
    double fee = 0;
    double off = 0;
    double off_percent = 0;
    double tax = 0;
    double count = 0;
};

// A line's money: its discount and tax per unit times the count, all exact.
void setPrices(RowStruct& row, const Priced& line, bool haveTax, const NumberText& text, LineTotals& totals)
{
    // A percentage above 0 overrides the fixed discount. For fee 200, 10 percent off, 9 percent
    // tax and count 3: off is 20, net 180, tax 16.2 and the unit price 196.2. The row then shows
    // 600 before discount, 60 discount, 540 after it, 48.6 tax and 588.6 in total.
    const double off = line.off_percent > 0 ? Common::multiply(line.off_percent / 100, line.fee) : line.off;
    const double net = Common::sum2(line.fee, -off);
    // Tax is taken on the price after discount, and a line's rate is ignored when the document as
    // a whole has no tax.
    const double tax = haveTax && line.tax > 0 ? Common::multiply(net, line.tax / 100) : 0;
    const double unit = Common::sum2(net, tax);
    const double count = line.count;
    const double offs = Common::multiply(off, count);
    const double taxes = Common::multiply(tax, count);
    const double total = Common::multiply(unit, count);
    row.count = text(count);
    row.fee = text(line.fee);
    row.sum = text(Common::multiply(line.fee, count));
    row.off = text(offs);
    row.sumAfterOff = text(Common::multiply(net, count));
    row.tax = text(taxes);
    row.total = text(total);
    totals.count.add(count);
    totals.off.add(offs);
    totals.tax.add(taxes);
    totals.total.add(total);
}

// Only the summed columns and the label are set. Unit prices, and the sums before tax, have no
// total here.
RowStruct totalsRow(const LineTotals& totals, const NumberText& text)
{
    RowStruct row;
    row.name = QStringLiteral("مجموع");
    row.count = text(totals.count.value());
    row.off = text(totals.off.value());
    row.tax = text(totals.tax.value());
    row.total = text(totals.total.value());
    return row;
}

// Each row must hold its texts in the order of the titles, since the column count comes from the
// titles alone. The title row gets a light grey fill and the others none.
PrintNode detailsTable(const QStringList& titles, const QList<QStringList>& rows, const InvoicePrintOptions& options)
{
    const auto cells = [&options](const QStringList& texts) {
        QList<PrintNode> cells;
        for (const QString& text : texts)
            cells << PrintNode::text(text, {.size = 10, .colour = options.lineColor, .align = Qt::AlignHCenter,
                                            .faDigits = options.isFaNum});
        return cells;
    };
    const PrintPen pen{.width = 0.5, .colour = options.lineColor};
    PrintTable table{.columns = QList<PrintColumn>(titles.size()), .outer = pen, .across = pen, .between = pen,
                     .cellPadding = QMarginsF(3, 1, 3, 1)};
    table.rows << PrintTableRow{cells(titles), QColor(0xf5, 0xf5, 0xf5)};
    for (const QStringList& row : rows)
        table.rows << PrintTableRow{cells(row), {}};
    return PrintNode::tabled(table);
}

// The invoice's payments and cheques as tables; none when it has neither.
std::optional<PrintNode> paymentDetails(qint64 buySellId, const InvoicePrintOptions& options, const NumberText& text)
{
    QList<QStringList> payments;
    for (const Pay_Recive_i& pay : Buy_Sell::payments(buySellId))
        payments << QStringList{FundAcc::getName(pay.FUND_ACC_ID), pay.METHOD, pay.DATE_TIME, text(pay.AMOUNT)};
    QList<QStringList> cheques;
    for (const Cheque_i& cheque : Cheque::ofBuySell(buySellId))
        cheques << QStringList{cheque.DUE_DATE, cheque.BANK_NAME, cheque.CHEQUE_NUMBER, ChequeState::text(cheque.IS_PASSED),
                               text(cheque.AMOUNT)};
    if (payments.isEmpty() && cheques.isEmpty())
        return std::nullopt;
    QList<PrintNode> parts{PrintNode::text(QStringLiteral("جزییات پرداخت:"), {.size = 10, .colour = options.lineColor})};
    if (!payments.isEmpty())
        parts << detailsTable({QStringLiteral("صندوق یا حساب بانکی"), QStringLiteral("روش پرداخت"), QStringLiteral("تاریخ"),
                               QStringLiteral("مبلغ ") + G::currencyParantez()},
                              payments, options);
    parts << PrintNode::space(4, 4);
    if (!cheques.isEmpty())
        parts << detailsTable({QStringLiteral("سررسید"), QStringLiteral("بانک"), QStringLiteral("شماره چک"),
                               QStringLiteral("وضعیت چک"), QStringLiteral("مبلغ چک ") + G::currencyParantez()},
                              cheques, options);
    return PrintNode::boxed({.padding = QMarginsF(4, 4, 4, 4), .border = {.width = 0.5, .colour = options.lineColor}},
                            PrintNode::wrap(parts, {.spacing = 6, .runSpacing = 4}));
}

// The document comes in with its parties filled and goes out with rows, money and texts added. It
// runs on the worker, so it works only from its arguments and what it reads from the database and
// settings.
InvoicePrintDocument readInvoice(InvoicePrintDocument doc, const InvoicePrintOptions& options, qint64 id, bool warehouseNote)
{
    const NumberText text(options);
    doc.rows = {InvoicePrintModel::getFirstRow()};
    doc.title = warehouseNote ? QStringLiteral("حواله انبار") : Settings::getString(QStringLiteral("invoice_title"), QStringLiteral("فاکتور فروش"));
    doc.watermark = Settings::getString(QStringLiteral("invoice_watermark"), {});
    const Buy_Sell_i invoice = Buy_Sell::getInstance(id);
    // Decides the direction for the whole invoice: goods come in on a purchase, so the count is
    // taken from input; otherwise it is taken from output.
    const bool purchase = invoice.BUYER_ID == -1;
    doc.haveTax = invoice.HAVE_TAX == 1;
    const QList<PrintLine> lines = InvoicePrintLines::ofInvoice(id);
    // Looks at the lines only. A discount on the invoice as a whole goes to doc.discount and does
    // not set this flag.
    doc.haveDiscount = std::any_of(lines.begin(), lines.end(), [](const PrintLine& line) {
        return line.off > 0 || line.off_percent > 0;
    });
    LineTotals totals;
    for (const PrintLine& line : lines) {
        RowStruct row;
        setLabel(row, itemOf(line), kInvoiceLabels);
        setPrices(row, {line.fee, line.off, line.off_percent, line.tax, purchase ? line.input : line.output}, doc.haveTax,
                  text, totals);
        // Set only for lines discounted by percentage; a line with a fixed discount shows its
        // amount in off alone. This number goes through the formatter's own defaults, not the
        // document's decimals and digits.
        if (line.off_percent > 0)
            row.offPercent = Formater::formater(line.off_percent) + QStringLiteral(" % ");
        row.info = line.invoice_info;
        doc.rows << row;
    }
    doc.rows << totalsRow(totals, text);
    const double total = totals.total.value();

    doc.dateText = cutTime(invoice.DATE_TIME, options.invoice_show_hour);
    doc.invoiceNumber = invoice.INVOICE_NUMBER;
    double off = invoice.OFF;
    // The percentage replaces the fixed amount and applies to the lines' total, which already
    // includes their own discounts and tax: 5 percent of 2000 gives 100.
    if (invoice.OFF_PERCENT > 0)
        off = Common::devide(Common::multiply(invoice.OFF_PERCENT, total), 100);
    doc.discount = text(off);
    doc.description = invoice.INVOICE_INFO;

    Buy_Sell::checkPayes(id);
    const double paid = Common::sum2(Cheque::getPassedChequeSumForBuySell(id), Buy_Sell::getPayes(id));
    doc.paid = text(paid);
    doc.paymentDetails = options.show_invoice_payment_details ? paymentDetails(id, options, text) : std::nullopt;

    // What this invoice alone leaves open: a total of 1000 with 100 off and 300 paid leaves 600.
    // It goes below 0 when more was paid than owed.
    double remaining = Common::sum({total, -paid, -off});
    if (options.show_previos_debt && (invoice.SELLER_ID == -1 || purchase)) {
        // What the party owes the business on a sale, what the business owes it on a purchase:
        // either way the previous balance and this invoice add up to the payable.
        const double payable = invoice.SELLER_ID == -1 ? Person::getDebitOnly(invoice.BUYER_ID)
                                                        : -Person::getDebitOnly(invoice.SELLER_ID);
        // The earlier balance is found backwards, by taking this invoice's remainder out of the
        // party's present balance. With a balance of 850 and a remainder of 600, the previous
        // balance is 250 and the payable 850. This relies on the balance already counting this
        // invoice, which is why load() waits for the balance update first.
        doc.previousBalance = text(Common::sum2(payable, -remaining));
        remaining = payable;
    }
    doc.payable = text(remaining);
    doc.closing = purchase ? QString() : Settings::getString(QStringLiteral("invoice_info"), {});
    return doc;
}

// Returns carry only count, fee and total for each line. haveTax, haveDiscount, the paid amount
// and the previous balance are not touched.
InvoicePrintDocument readReturn(InvoicePrintDocument doc, const InvoicePrintOptions& options, qint64 id)
{
    const NumberText text(options);
    doc.rows = {InvoicePrintModel::getFirstRow()};
    LineTotals totals;
    for (const PrintLine& line : InvoicePrintLines::ofReturn(id)) {
        RowStruct row;
        setLabel(row, itemOf(line), kReturnLabels);
        // setLabel copies the ids across, but a return's rows refer to products only, so these two
        // are cleared again afterwards.
        row.service_id = 0;
        row.invoice_cost_id = 0;
        // Takes whichever side of the line holds the quantity, so returns in either direction
        // work: input 3 and output 0 give 3.
        const double count = std::max(line.input, line.output);
        const double total = Common::multiply(line.fee, count);
        row.count = text(count);
        row.fee = text(line.fee);
        row.total = text(total);
        row.info = line.invoice_info;
        totals.count.add(count);
        totals.total.add(total);
        doc.rows << row;
    }
    doc.title = Settings::getString(QStringLiteral("back_product_invoice_title"), QStringLiteral("برگشت از فروش"));
    doc.closing = Settings::getString(QStringLiteral("back_product_invoice_info"), {});
    const BackBuySell_i back = BackBuySell::getInstance(id);
    doc.dateText = cutTime(back.DATE_TIME, options.invoice_show_hour);
    doc.description = back.INVOICE_INFO;
    RowStruct last = totalsRow(totals, text);
    // No discount or tax was added up for a return. Clearing the texts leaves these cells blank
    // instead of printing a formatted zero.
    last.off.clear();
    last.tax.clear();
    doc.rows << last;
    doc.payable = text(totals.total.value());
    return doc;
}

// The lines come from the pre-invoice's stored content instead of invoice rows. Line discounts and
// tax are already in the total, so the payable is that total, with nothing paid and no earlier
// balance.
InvoicePrintDocument readPreInvoice(InvoicePrintDocument doc, const InvoicePrintOptions& options, qint64 id)
{
    const NumberText text(options);
    doc.rows = {InvoicePrintModel::getFirstRow()};
    const PreInvoice_i pre = PreInvoice::getInstance(id);
    doc.haveTax = pre.HAVE_TAX;
    doc.dateText = cutTime(pre.DATE_TIME, options.invoice_show_hour);
    doc.title = Settings::getString(QStringLiteral("pre_invoice_title"), QStringLiteral("پیش فاکتور"));
    doc.closing = Settings::getString(QStringLiteral("pre_invoice_info"), {});
    const ListRows all = ListStruct::decode(pre.CONTENT).rows;
    doc.haveDiscount = std::any_of(all.begin(), all.end(), [](const auto& line) {
        return line->off > 0 || line->off_percent > 0;
    });
    // These pointers refer to objects owned by all, so all has to stay alive and unchanged until
    // the loop below is done.
    QList<const ListStruct*> lines;
    for (const auto& line : all) {
        if (!line->is_remove)
            lines << line.get();
    }
    const QList<PrintLineItem> items = InvoicePrintLines::itemsOf(lines);
    LineTotals totals;
    // items runs parallel to lines, so both are indexed after removed lines are dropped. value(i)
    // gives an empty item if the list is shorter, and setLabel then falls back on the line's own
    // name where the item has none.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const ListStruct& line = *lines[i];
        RowStruct row;
        setLabel(row,
                 {line.product_id, line.sku_id, line.service_id, line.invoice_cost_id, line.isSub, line.name, line.unit,
                  items.value(i)},
                 kPreInvoiceLabels);
        setPrices(row, {line.fee, line.off, line.off_percent, line.tax, line.count}, doc.haveTax, text, totals);
        row.info = line.invoice_info;
        doc.rows << row;
    }
    doc.rows << totalsRow(totals, text);
    doc.payable = text(totals.total.value());
    return doc;
}

// The six texts must follow the field order of Party: name, phone, address, postal code, national
// id, economic code. All are QString, so a swap would not be caught when compiling. businessParty
// depends on the same order.
InvoicePrintDocument::Party personParty(qint64 id)
{
    const Person_i person = Person::getInstance(id);
    return {person.NAME, person.PHONE, person.ADDRESS, person.POSTAL_CODE, person.CODE_SHENASE_MELI, person.CODE_EGHTESADI};
}

InvoicePrintDocument::Party businessParty()
{
    const auto setting = [](const char* key) { return Settings::getString(QString::fromLatin1(key), {}); };
    return {setting("seller_name"),        setting("seller_phone"),     setting("seller_address"),
            setting("seller_postal_code"), setting("seller_code_melli"), setting("seller_shomare_eghtesadi")};
}

// Carries the images from the worker back to the model, so that options is written in the callback
// and not on the worker.
struct Pictures {
    std::optional<QByteArray> logo;
    std::optional<QByteArray> stamp;
    std::optional<QByteArray> sign;
};

} // namespace

InvoicePrintModel::InvoicePrintModel(const InvoicePrintSelection& selection, QObject* parent)
    : QObject(parent), selection_(selection)
{
    options.decimals = G::minDecimal();
    const PrefStore& prefs = MyPreferences::getPrefrences();
    options.paper.paper_type = prefs.getString(Login::userKey(paperSizeKey)).value_or(QStringLiteral("A4"));
    options.paper.paper_oriation = prefs.getInt(Login::userKey(orientationKey)).value_or(1);
    // Must be set before loadColors(), which picks its settings by the theme.
    options.theme = int(prefs.getInt(Login::userKey(themeKey)).value_or(0));
    loadColors();
    const auto flag = [](const char* key, bool def) { return Settings::getBoolean(QString::fromLatin1(key), def); };
    options.show_product_info = flag("show_product_info", false);
    options.show_product_code = flag("show_product_code", false);
    options.show_product_image = flag("show_product_image", false);
    options.hide_off = flag("hide_off", false);
    options.hide_melli_not_rasmi = flag("hide_melli_not_rasmi", false);
    options.show_invoice_info = flag("show_invoice_info", false);
    options.show_invoice_payment_details = flag("show_invoice_payment_details", false);
    options.show_previos_debt = flag("show_previos_debt", false);
    options.show_last_price_as_word = flag("show_last_price_as_word", false);
    options.show_marketer_name = flag("show_marketer_name", false);
    options.isFaNum = flag("isFaNum", false);
    options.invoice_show_hour = flag("invoice_show_hour", true);
    options.margin = prefs.getDouble(Login::userKey(marginKey)).value_or(8);

    const QFuture<void> pictures = loadLogoStamp();
    // Has to be assigned before load() is called, because load() looks at debitUpdate_ straight
    // away to decide whether it must wait.
    debitUpdate_ = updatePersonDebit();
    // The pictures and the document load side by side, and ready_ finishes when both have.
    // Converting to QFuture<void> drops the combined results, which are of no use here.
    ready_ = QFuture<void>(QtFuture::whenAll(pictures, load()));
}

// Only themes 1 and 2 have stored colours; any other number gives white for both. The setting's
// key ends with the theme, so the first colour of theme 2 is under invoice_theme_color_1_2.
void InvoicePrintModel::loadColors()
{
    if (options.theme != 1 && options.theme != 2) {
        options.themeColor1 = Qt::white;
        options.themeColor2 = Qt::white;
        return;
    }
    const bool first = options.theme == 1;
    const QString suffix = QString::number(options.theme);
    options.themeColor1 = colourOf(Settings::getInt(QStringLiteral("invoice_theme_color_1_") + suffix, first ? 3719107 : 16427802));
    options.themeColor2 = colourOf(Settings::getInt(QStringLiteral("invoice_theme_color_2_") + suffix, first ? 16053492 : 15921393));
}

// Can only take the hour away. Once cut, it is gone from document.dateText, and showing it again
// needs a fresh load.
void InvoicePrintModel::checkTime()
{
    document.dateText = cutTime(document.dateText, options.invoice_show_hour);
}

// Each reader puts this row at index 0, so the first real line is rows[1]. isTitle tells it apart
// from the lines.
RowStruct InvoicePrintModel::getFirstRow()
{
    RowStruct row;
    row.isTitle = true;
    row.name = QStringLiteral("نام کالا یا خدمات");
    row.unit = QStringLiteral("واحد");
    row.count = QStringLiteral("تعداد");
    row.fee = QStringLiteral("فی");
    row.sum = QStringLiteral("جمع");
    row.sumAfterOff = QStringLiteral("جمع با کسر تخفیف");
    row.off = QStringLiteral("تخفیف");
    row.tax = QStringLiteral("مالیات");
    row.total = QStringLiteral("جمع ردیف") + G::currencyParantez();
    row.code = QStringLiteral("کد");
    row.info = QStringLiteral("شرح");
    return row;
}

QString InvoicePrintModel::amountInWords(const QString& payable)
{
    QString magnitude = payable;
    // The payable arrives as printed text, so its sign may be a hyphen or a Unicode minus, perhaps
    // with a left-to-right mark. All are removed, and a debt reads the same in words whichever
    // side owes it: "-1500" gives the words of "1500".
    magnitude.remove(u'-').remove(QChar(0x2212)).remove(QChar(0x200E));
    return DigitToWord::toWord(Common::getDoubleString(magnitude)) + u' ' + G::currency();
}

// Gives a future that ends when the balance update does, whatever its outcome: a cancelled update
// still lets the load go on, with the balances as they are. If the model is destroyed first, the
// watcher goes with it, and the dropped promise cancels the future.
QFuture<void> InvoicePrintModel::afterDebitUpdate()
{
    if (debitUpdate_.isFinished())
        return QtFuture::makeReadyFuture();
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    auto* watcher = new QFutureWatcher<void>(this);
    // Connected before setFuture, so the finish cannot be missed.
    connect(watcher, &QFutureWatcher<void>::finished, watcher, [watcher, promise] {
        promise->finish();
        watcher->deleteLater();
    });
    watcher->setFuture(debitUpdate_);
    return promise->future();
}

// Balances first, then parties, then lines. Both callbacks return futures themselves, and unwrap()
// flattens these so that the next step waits for the inner work, such as the marketer request, and
// not just for the call. With no id selected it ends after the parties.
QFuture<void> InvoicePrintModel::load()
{
    return Continuation::whileAlive(Continuation::whileAlive(afterDebitUpdate(), this, [this] { return getSellerBuyerInformations(); })
        .unwrap(), this, [this] {
            if (selection_.buySellId >= 1)
                return loadInvoice();
            // Only an invoice carries a previous balance; the stored setting stays as it is.
            if (selection_.backBuySellId > 0) {
                options.show_previos_debt = false;
                return loadBackBuySellInvoice();
            }
            if (selection_.preInvoiceId > 0) {
                options.show_previos_debt = false;
                return loadPreInvoice();
            }
            return QtFuture::makeReadyFuture();
        })
        .unwrap();
}

// Tests the ids in the same order as load(); the two must agree, or the parties would come from
// one document and the lines from another.
QFuture<void> InvoicePrintModel::getSellerBuyerInformations()
{
    QString enteringUser;
    bool namedPreInvoice = false;
    if (selection_.buySellId >= 1) {
        const Buy_Sell_i invoice = Buy_Sell::getInstance(selection_.buySellId);
        document.buyerId = invoice.BUYER_ID;
        document.sellerId = invoice.SELLER_ID;
        enteringUser = invoice.INSERT_BY_USER;
    } else if (selection_.backBuySellId > 0) {
        const BackBuySell_i back = BackBuySell::getInstance(selection_.backBuySellId);
        document.buyerId = back.BUYER_ID;
        document.sellerId = back.SELLER_ID;
        enteringUser = Tables::getStringValue(BackBuySell::TABLE, Tables::INSERT_BY_USER, back.ID);
    } else if (selection_.preInvoiceId > 0) {
        document.buyerId = PreInvoice::getPersonId(selection_.preInvoiceId);
        document.sellerId = -1;
        enteringUser = Tables::getStringValue(PreInvoice::TABLE, Tables::INSERT_BY_USER, selection_.preInvoiceId);
        // Person id 0 means the buyer is not a stored person, so name, phone and address are taken
        // from the pre-invoice itself further down.
        namedPreInvoice = document.buyerId == 0;
    }
    // -1 stands for the business. If it is not the buyer, it is printed as the seller.
    if (document.buyerId == -1) {
        document.buyer = businessParty();
        document.seller = personParty(document.sellerId);
    } else {
        document.buyer = personParty(document.buyerId);
        if (namedPreInvoice) {
            const PreInvoice_i pre = PreInvoice::getInstance(selection_.preInvoiceId);
            document.buyer.name = pre.NAME;
            document.buyer.phone = pre.PHONE;
            document.buyer.address = pre.ADDRESS;
        }
        document.seller = businessParty();
    }
    // The marketer matters only when the business sells and someone other than the logged-in user
    // entered the document. Either way partiesDone() runs before the returned future finishes, so
    // the reader copies complete parties.
    if (options.show_marketer_name && document.sellerId == -1 && enteringUser != Login::getLoginUserName())
        return askMarketer(enteringUser);
    partiesDone();
    return QtFuture::makeReadyFuture();
}

QFuture<void> InvoicePrintModel::askMarketer(const QString& enteringUser)
{
    // QPromise can only be moved; sharing it keeps the callbacks below copyable and lets both hold
    // it. Each of their paths must finish it, or load() would never go on to the lines.
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    const QFuture<void> done = promise->future();
    Common::isConnectingToInternet(this, [this, promise, enteringUser](bool online) {
        if (!online) {
            partiesDone();
            promise->finish();
            return;
        }
        Common::wait(qobject_cast<QWidget*>(parent()), kWaitText);
        // The overlay goes whatever happens, even when the page has closed meanwhile.
        const QPointer<InvoicePrintModel> self(this);
        // The reply may come after the model is gone, so only the guarded pointer is used inside.
        // The wait overlay and the promise are dealt with in both cases.
        ServerActions::getMarketerName(enteringUser, nullptr, [self, promise](const HttpReply& reply) {
            Common::dismissWait();
            if (self != nullptr) {
                self->takeMarketer(reply);
                self->partiesDone();
            }
            promise->finish();
        });
    });
    return done;
}

// Any reply that is not a 200 with a JSON object leaves the seller as it was, and so does a
// missing or null name, even if a phone is given. An empty name keeps the business's name but
// still lets the phone through.
void InvoicePrintModel::takeMarketer(const HttpReply& reply)
{
    if (reply.statusCode != 200)
        return;
    const QJsonDocument json = QJsonDocument::fromJson(reply.body);
    if (!json.isObject())
        return;
    const QJsonValue name = json.object().value(QStringLiteral("marketer_name"));
    if (name.isUndefined() || name.isNull())
        return;
    // Going through QVariant also accepts a name sent as a number. The phone below is read as a
    // string only, so another type counts as absent.
    const QString nameText = name.toVariant().toString();
    if (!nameText.isEmpty())
        document.seller.name = nameText;
    // Only a phone that is there replaces the business's own.
    const QString phone = json.object().value(QStringLiteral("marketer_phone")).toString();
    if (!phone.isEmpty())
        document.seller.phone = phone;
}

// Listeners are told here before the lines are read, so on a first load they see the parties with
// no rows yet.
void InvoicePrintModel::partiesDone()
{
    document.buyer.phone.remove(u' ');
    document.seller.phone.remove(u' ');
    Q_EMIT changed();
}

// The worker gets a copy of document as it is at this call, and the result replaces the whole of
// it. Anything written to document while the read is running is therefore lost.
QFuture<void> InvoicePrintModel::readOnWorker(std::function<InvoicePrintDocument(InvoicePrintDocument)> read)
{
    return Continuation::whileAlive(DBWorker::run([read, doc = document] { return read(doc); }, document), this, [this](const InvoicePrintDocument& doc) {
            document = doc;
            Q_EMIT changed();
        });
}

QFuture<void> InvoicePrintModel::loadInvoice()
{
    // These two are read again on each invoice load, so a changed setting takes effect; the other
    // flags keep their values from construction. All changes to options must come before the
    // lambda below copies them.
    options.show_product_info = Settings::getBoolean(QStringLiteral("show_product_info"), false);
    options.show_product_code = Settings::getBoolean(QStringLiteral("show_product_code"), false);
    if (selection_.warehouseNote)
        options.show_invoice_payment_details = false;
    const InvoicePrintSelection selection = selection_;
    return readOnWorker([options = options, selection](InvoicePrintDocument doc) {
        return readInvoice(std::move(doc), options, selection.buySellId, selection.warehouseNote);
    });
}

QFuture<void> InvoicePrintModel::loadBackBuySellInvoice()
{
    const qint64 id = selection_.backBuySellId;
    return readOnWorker([options = options, id](InvoicePrintDocument doc) { return readReturn(std::move(doc), options, id); });
}

QFuture<void> InvoicePrintModel::loadPreInvoice()
{
    const qint64 id = selection_.preInvoiceId;
    return readOnWorker([options = options, id](InvoicePrintDocument doc) { return readPreInvoice(std::move(doc), options, id); });
}

// Also sets the party ids early, before getSellerBuyerInformations() fills in the rest. Returns
// and pre-invoices print no earlier balance, so they have nothing to wait for.
QFuture<void> InvoicePrintModel::updatePersonDebit()
{
    if (selection_.buySellId == 0)
        return QtFuture::makeReadyFuture();
    const Buy_Sell_i invoice = Buy_Sell::getInstance(selection_.buySellId);
    document.buyerId = invoice.BUYER_ID;
    document.sellerId = invoice.SELLER_ID;
    return PartyTotals::upToDate({invoice.BUYER_ID, invoice.SELLER_ID}, false);
}

QFuture<void> InvoicePrintModel::loadLogoStamp()
{
    return Continuation::whileAlive(DBWorker::run([] { return Pictures{LogoUtils::getLogo(), LogoUtils::getStamp(), LogoUtils::getSign()}; }, Pictures{}), this, [this](const Pictures& pictures) {
            options.logo = pictures.logo;
            options.stamp = pictures.stamp;
            options.sign = pictures.sign;
            Q_EMIT changed();
        });
}
