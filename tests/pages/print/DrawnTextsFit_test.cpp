/*
 * Lays out invoices and receipts on several papers and checks that their texts are neither cut nor
 * touching a line. The fixture pins the clock and seeds a customer, and paidSale() adds a sale
 * with a cash payment and a cheque. invoice() passes paper and theme through preferences and the
 * print model, receipt() passes its look directly, and both return PrintPages. The tests then
 * inspect the placed items: PrintFit judges the cells, holds() looks for given words, and the
 * second test measures the room beside an address.
 */
#include <gtest/gtest.h>

#include <QDateTime>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>

#include "core/Clock.h"
#include "core/Common.h"
#include "core/MyDate.h"
#include "core/login/Login.h"
#include "core/prefs/MyPreferences.h"
#include "data/DB.h"
#include "data/Settings.h"
#include "data/money/Cheque.h"
#include "kit/print/PrintLayout.h"
#include "kit/print/PrintPainter.h"
#include "kit/print/PrintRaster.h"
#include "pages/print/InvoiceLargeLayout.h"
#include "pages/print/InvoicePrintModel.h"
#include "pages/print/InvoiceRollLayout.h"
#include "pages/print/ReceiptPrint.h"
#include "support/AccountFixture.h"
#include "support/AwaitFuture.h"
#include "support/InvoiceSeed.h"
#include "support/MoneySeed.h"
#include "support/PrintFit.h"
#include "support/Screenshots.h"

namespace {

// Written in Latin digits, because holds() turns the digits of the printed text to Latin before it
// compares.
const QString kDueDate = QStringLiteral("1405/09/25");
// An address as long as shop owners type them, 45 characters.
const QString kAddress = QStringLiteral("تهران، خیابان انقلاب، کوچه بهار، پلاک ۱۲ واحد");

class DrawnTextsFitTest : public AccountFixture {
protected:
    void SetUp() override
    {
        // The base comes first, as it prepares the account that the inserts below write to. The
        // pinned clock keeps the time on a receipt equal to the one the test reads beforehand. 16
        // December 2026 is 25 Azar 1405, the date in kDueDate.
        AccountFixture::SetUp();
        Clock::set(QDateTime(QDate(2026, 12, 16), QTime(10, 20, 30)));
        DB::insert("person", {{"person_id", InvoiceSeed::kCustomer}, {"name", "علی رضایی"}, {"address", kAddress}}, true);
        ASSERT_TRUE(Settings::setString(QStringLiteral("show_invoice_payment_details"), QStringLiteral("true"), {.sendServer = false}));
    }
    void TearDown() override
    {
        // The clock is shared by the whole process, so left pinned it would carry over into tests
        // that run later.
        Clock::reset();
        AccountFixture::TearDown();
    }

    // A sale of one line, paid in part in cash and by a cheque not yet due.
    static qint64 paidSale()
    {
        // Three units at a fee of 1250000 make 3750000, while 250000 in cash and 1500000 by cheque
        // make 1750000, so part of the sum stays open. The cheque is tied to the sale by
        // buy_sell_id, which is how its due date belongs on the printed invoice.
        const qint64 id = InvoiceSeed::sale({{"invoice_number", 12}, {"date_time", "1405/09/20 - 10:20:00"}});
        InvoiceSeed::line(id, {{"invoice_row_id", 1}, {"name", "شامپو"}, {"output", 3}, {"fee", "1250000"}, {"price", "1250000"}});
        InvoiceSeed::payment(id, "250000", {{"payer_id", InvoiceSeed::kCustomer}, {"receiver_id", -1}, {"fund_acc_id", 1}});
        DB::insert(Cheque::TABLE, {{"buy_sell_id", id}, {Cheque::PAYER_ID, InvoiceSeed::kCustomer}, {Cheque::RECEIVER_ID, -1},
                                   {Cheque::AMOUNT, "1500000"}, {Cheque::DUE_DATE, kDueDate}, {Cheque::BANK_NAME, "ملت"},
                                   {Cheque::CHEQUE_NUMBER, "4455667"}, {Cheque::IS_PASSED, Cheque::WAITING}},
                   true);
        return id;
    }

    // The invoice as its print page lays it out on a paper in a theme.
    static PrintPages invoice(qint64 id, const QString& paper, int theme)
    {
        // Both preferences must be written before the model is built, since paper and theme are
        // not among its arguments. They stay set afterwards, so a call that skipped one would get
        // the value of the call before.
        PrefStore& prefs = MyPreferences::getPrefrences();
        prefs.setString(Login::userKey(InvoicePrintModel::paperSizeKey), paper);
        prefs.setInt(Login::userKey(InvoicePrintModel::themeKey), theme);
        InvoicePrintModel model({.buySellId = id});
        // Options and document are ready once this future completes; a layout built earlier could
        // get unfinished data.
        awaitFuture(model.ready());
        // Rolls are named by their width, such as 8cm, and sheets by a format, such as A4, so the
        // ending picks the layout.
        const bool roll = paper.endsWith(u"cm");
        return PrintLayout::pages(roll ? InvoiceRollLayout(model.options, model.document, {.buySellId = id}).getMiniSize()
                                       : InvoiceLargeLayout(model.options, model.document, {.buySellId = id}).getLargeInvoice());
    }

    static PrintPages receipt(const ReceiptArgs& args, const QString& paper)
    {
        ReceiptLook look{.margin = 4};
        look.paper.paper_type = paper;
        return PrintLayout::pages(ReceiptPrint::getPdf(args, look));
    }
};

// Whether one text of the pages holds the words whole, Persian digits or Latin.
bool holds(const PrintPages& pages, const QString& words)
{
    for (const PrintItem& item : pages.items(PrintItem::Kind::Text)) {
        // The words must lie within one item: a phrase split over two printed texts is not found.
        // The conversion touches the printed side alone, so a caller must pass Latin digits.
        if (Common::faToEn(item.text).contains(words))
            return true;
    }
    return false;
}

} // namespace

// Every printed document at every paper: each text whole inside its cell, none touching
// the lines around it, and the texts a shop owner met cut among them as one string.
TEST_F(DrawnTextsFitTest, EveryTextIsWholeInsideItsLines)
{
    const qint64 sale = paidSale();
    const qint64 payment = MoneySeed::pay({.payer = InvoiceSeed::kCustomer, .receiver = -1, .fund = 1, .amount = 250000});
    // This cheque has no buy_sell_id, so its receipt stands for a cheque on its own, apart from
    // the one that pays the sale.
    const qint64 cheque = DB::insert(Cheque::TABLE, {{Cheque::PAYER_ID, InvoiceSeed::kCustomer}, {Cheque::RECEIVER_ID, -1},
                                                     {Cheque::AMOUNT, "1500000"}, {Cheque::DUE_DATE, kDueDate},
                                                     {Cheque::CHEQUE_NUMBER, "4455667"}, {Cheque::IS_PASSED, Cheque::WAITING},
                                                     {"date_time", "1405/09/20 10:00"}},
                                     true);
    const QString now = MyDate::currentDateTime();
    // Takes what follows the first separator: 1405/09/20 - 10:20:00 would give 10:20:00. An empty
    // result has to stop the test, because contains() finds an empty string in any text.
    const QString time = now.section(QStringLiteral(" - "), 1);
    ASSERT_FALSE(time.isEmpty()) << now.toStdString();
    struct Case {
        QString name;
        // A function and not finished pages, so the layout runs inside the trace of its case.
        // Captures are copies, as the loop variables are gone by then; the paper pointer refers to
        // a string literal, which lives on.
        std::function<PrintPages()> pages;
        QStringList whole;
    };
    // Two sheets in three themes make 6 invoices, two rolls add 2, and five papers with two
    // receipts each add 10, so 18 cases run.
    QList<Case> cases;
    for (const char* paper : {"A4", "A5"}) {
        for (const int theme : {0, 1, 2})
            cases.append({QStringLiteral("invoice %1 theme %2").arg(paper).arg(theme),
                          [=, this] { return invoice(sale, QString::fromLatin1(paper), theme); }, {kDueDate}});
    }
    for (const char* paper : {"8cm", "5cm"})
        cases.append({QStringLiteral("invoice %1").arg(paper), [=, this] { return invoice(sale, QString::fromLatin1(paper), 0); },
                      {kDueDate, QStringLiteral("جمع کل")}});
    for (const char* paper : {"A4", "A5", "8cm", "5cm", "4cm"}) {
        const QString on = QString::fromLatin1(paper);
        cases.append({QStringLiteral("payment receipt %1").arg(paper),
                      [=, this] { return receipt({.payReciveId = payment, .personId = InvoiceSeed::kCustomer}, on); }, {time}});
        cases.append({QStringLiteral("cheque receipt %1").arg(paper), [=, this] { return receipt({.chequeId = cheque}, on); },
                      {time, kDueDate}});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const PrintPages pages = c.pages();
        ASSERT_FALSE(pages.pages.isEmpty());
        const QStringList cuts = PrintFit::cut(pages);
        EXPECT_TRUE(cuts.isEmpty()) << cuts.join(u'\n').toStdString();
        for (const QString& words : c.whole)
            EXPECT_TRUE(holds(pages, words)) << words.toStdString();
        if (qEnvironmentVariableIsSet("FENDREL_SCREENSHOTS"))
            Screenshots::save(PrintRaster::images(PrintPainter::pdf(pages), 144).value(0), QStringLiteral("drawn_") + c.name);
    }
}

// A party's cells keep a few points of room inside the frame: a long address ends clear of it.
TEST_F(DrawnTextsFitTest, AnAddressKeepsClearOfTheFrameAroundIt)
{
    const qint64 sale = paidSale();
    for (const char* paper : {"A4", "A5"}) {
        SCOPED_TRACE(paper);
        const PrintPages pages = invoice(sale, QString::fromLatin1(paper), 0);
        ASSERT_FALSE(pages.pages.isEmpty());
        const QList<PrintItem>& items = pages.pages.first().items;
        const auto address = std::find_if(items.cbegin(), items.cend(), [](const PrintItem& item) {
            return item.kind == PrintItem::Kind::Text && item.text.contains(kAddress);
        });
        ASSERT_NE(address, items.cend());
        // Starts at the largest value so that the first frame sets it. Frames can nest, so the
        // narrowest gap on either side wins: a frame from 20 to 300 around a text from 26 to 292
        // leaves 6 and 8, hence 6, which passes the bound of 5.
        qreal room = std::numeric_limits<qreal>::max();
        for (const PrintItem& item : items) {
            if (item.kind == PrintItem::Kind::Frame && item.lineWidth > 0 && item.rect.contains(address->rect.center()))
                room = std::min({room, address->rect.left() - item.rect.left(), item.rect.right() - address->rect.right()});
        }
        EXPECT_GE(room, 5);
    }
}
