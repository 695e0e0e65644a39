/*
 * Checks the confirmation that appears after a record is saved. kindOf turns a table name and an
 * id into a dialog type, a text and a view name, and Tables::showChangePopup shows the matching
 * dialog. Its buttons lead to pages and senders registered in MyNavi::knownPages(), which the
 * tests fill with stubs. A test then presses a button or Enter and looks at the current page's
 * name or the list of sent ids.
 */
#include <QTest>
#include <gtest/gtest.h>

#include "core/login/Login.h"
#include "core/prefs/MyPreferences.h"
#include "data/DB.h"
#include "data/Tables.h"
#include "data/money/FundAcc.h"
#include "kit/Activity.h"
#include "kit/ChangePopup.h"
#include "kit/MyNavi.h"
#include "support/AccountFixture.h"
#include "support/DialogHelpers.h"
#include "support/InvoiceSeed.h"
#include "support/MoneySeed.h"
#include "support/Screenshots.h"
#include "support/TestWindow.h"

namespace {

// Pages that the confirmation opens, as the page issues will fill the roles.
class ChangePopupTest : public AccountFixture {
protected:
    // The registry outlives a single test, while some stubs capture the test's local lists by
    // reference. Those lists are gone once the test body ends, so the entries must be cleared here
    // or a later call would write to a dead object.
    void TearDown() override
    {
        NaviPages& pages = MyNavi::knownPages();
        pages.recordViews.clear();
        pages.invoicePrint = {};
        pages.sendSellSms = {};
        pages.sendReciveSms = {};
        AccountFixture::TearDown();
    }

    // A stand-in page that remembers what it was opened for.
    static QWidget* stub(const QString& what)
    {
        // The page is created without a parent and handed to whoever called the stub. Its object
        // name carries the role and the id, which lets a test tell which page was opened and for
        // which record.
        auto* page = new Activity;
        page->setObjectName(what);
        return page;
    }
    static QString currentPage() { return MyNavi::navi()->currentPage()->objectName(); }
};

TEST_F(ChangePopupTest, KindFollowsTheSavedRecord)
{
    // In these rows -1 stands on one side of the payment and the person on the other. With -1 as
    // the receiver the record is a receipt, with -1 as the payer it is a payment.
    const qint64 receipt = DB::insert("pay_recive", {{"payer_id", 5000}, {"receiver_id", -1}, {"amount", 10}}, true);
    const qint64 payment = DB::insert("pay_recive", {{"payer_id", -1}, {"receiver_id", 5000}, {"amount", 10}}, true);
    // The three in_out rows differ only in the fields that decide their kind: a source store next
    // to the target makes a transfer, otherwise a filled input or output decides.
    const qint64 transfer = DB::insert("in_out", {{"from_store_id", 1}, {"store_id", 2}, {"input", 3}}, true);
    const qint64 input = DB::insert("in_out", {{"store_id", 1}, {"input", 3}}, true);
    const qint64 output = DB::insert("in_out", {{"store_id", 1}, {"output", 3}}, true);
    const qint64 fund = MoneySeed::fund("صندوق");
    const qint64 bank = MoneySeed::fund("ملت", FundAcc::TYPE_ACC);

    using D = ChangeKind::Dialog;
    // One expected answer of kindOf: the record to ask about, then the dialog, text and view name
    // it must give.
    struct Case {
        QString table;
        qint64 id;
        D dialog;
        QString text;
        QString view;
    };
    // For pay_recive, in_out, fund_acc and buy_sell the table name is not enough, so saved rows
    // are used and the row decides the text. The entries with id 1 have no row inserted by this
    // test. The view name usually equals the table name, but a transfer is stored in in_out and
    // viewed as "transfer". Tables with D::None give empty texts.
    const Case cases[] = {
        {"pay_recive", receipt, D::Receipt, "دریافت با موفقیت ثبت شد.", "pay_recive"},
        {"pay_recive", payment, D::Plain, "پرداخت با موفقیت ثبت شد.", "pay_recive"},
        {"in_out", transfer, D::Plain, "انتقال کالا با موفقیت ثبت شد.", "transfer"},
        {"in_out", input, D::Plain, "ورودی با موفقیت ثبت شد.", "in_out"},
        {"in_out", output, D::Plain, "خروجی با موفقیت ثبت شد.", "in_out"},
        {"fund_acc", fund, D::Plain, "صندوق با موفقیت ثبت شد.", "fund_acc"},
        {"fund_acc", bank, D::Plain, "حساب بانکی با موفقیت ثبت شد.", "fund_acc"},
        {"buy_sell", InvoiceSeed::purchase(), D::Plain, "خرید با موفقیت ثبت شد.", "buy_sell"},
        {"buy_sell", InvoiceSeed::sale(), D::Sale, "فروش با موفقیت ثبت شد.", "buy_sell"},
        {"cheque", 1, D::Plain, "چک با موفقیت ثبت شد.", "cheque"},
        {"cost", 1, D::Plain, "هزینه با موفقیت ثبت شد.", "cost"},
        {"deposit", 1, D::Plain, "واریز با موفقیت ثبت شد.", "deposit"},
        {"withdrawal", 1, D::Plain, "برداشت با موفقیت ثبت شد.", "withdrawal"},
        {"back_buy_sell", 1, D::Plain, "برگشت از فروش با موفقیت ثبت شد.", "back_buy_sell"},
        {"store", 1, D::Plain, "انبار با موفقیت ثبت شد.", "store"},
        {"catalog", 1, D::Plain, "کاتالوگ با موفقیت ثبت شد.", "catalog"},
        {"person", 1, D::None, "", ""},
        {"pre_invoice", 1, D::None, "", ""},
        {"service", 1, D::None, "", ""},
        {"invoice_cost", 1, D::None, "", ""},
    };
    for (const Case& c : cases) {
        const ChangeKind kind = ChangePopup::kindOf(c.table, c.id);
        EXPECT_EQ(kind.dialog, c.dialog) << c.table.toStdString() << " " << c.text.toStdString();
        EXPECT_EQ(kind.text, c.text) << c.table.toStdString();
        EXPECT_EQ(kind.view, c.view) << c.table.toStdString();
    }

    // A kind without a dialog must also stay silent when it goes through the real entry point.
    // Settling first gives a dialog that opens late the chance to show up in the count.
    TestWindow w;
    Tables::showChangePopup("person", 1);
    TestWindow::settle();
    EXPECT_EQ(DialogHelpers::openDialogCount(), 0);
}

TEST_F(ChangePopupTest, PlainDialogOffersTheViewOnlyOnceItExists)
{
    TestWindow w;
    // As before the record's page is installed.
    MyNavi::knownPages().recordViews.remove("cheque");
    // With no view registered the dialog has only its plain confirm button, and Enter closes it
    // without leaving the root page.
    Tables::showChangePopup("cheque", 42);
    TestWindow::settle();
    EXPECT_TRUE(DialogHelpers::hasText("توجه"));
    EXPECT_TRUE(DialogHelpers::hasText("چک با موفقیت ثبت شد."));
    EXPECT_EQ(DialogHelpers::buttons(), QStringList{"باشه"});
    DialogHelpers::pressEnter();
    EXPECT_EQ(DialogHelpers::openDialogCount(), 0);
    EXPECT_EQ(MyNavi::navi()->currentPage(), w.root());

    // Registering the view between two calls is enough to change the button, so the registry is
    // consulted each time and not just once at startup.
    MyNavi::knownPages().recordViews["cheque"] = [](qint64 id) { return stub("cheque " + QString::number(id)); };
    Tables::showChangePopup("cheque", 42);
    TestWindow::settle();
    EXPECT_EQ(DialogHelpers::buttons(), QStringList{"مشاهده"});
    DialogHelpers::pressEnter();
    EXPECT_EQ(DialogHelpers::openDialogCount(), 0);
    EXPECT_EQ(currentPage(), "cheque 42");
}

TEST_F(ChangePopupTest, ReceiptSendsTheMessageOnEnter)
{
    TestWindow w;
    const qint64 receipt = DB::insert("pay_recive", {{"payer_id", 5000}, {"receiver_id", -1}, {"amount", 10}}, true);
    QList<qint64> sent;
    NaviPages& pages = MyNavi::knownPages();
    // The sender only notes the id. The list is captured by reference, so it must live as long as
    // the entry can be called within this test.
    pages.sendReciveSms = [&](QWidget*, qint64 id) { sent << id; };
    pages.recordViews["pay_recive"] = [](qint64 id) { return stub("receipt " + QString::number(id)); };

    Tables::showChangePopup("pay_recive", receipt);
    TestWindow::settle();
    EXPECT_EQ(DialogHelpers::buttons(), (QStringList{"ارسال پیامک", "مشاهده"}));
    // On a receipt, Enter stands for the message button and not for the view button.
    DialogHelpers::pressEnter();
    EXPECT_EQ(sent, QList<qint64>{receipt});
    EXPECT_EQ(DialogHelpers::openDialogCount(), 0);

    Tables::showChangePopup("pay_recive", receipt);
    TestWindow::settle();
    ASSERT_TRUE(DialogHelpers::press("مشاهده"));
    EXPECT_EQ(currentPage(), "receipt " + QString::number(receipt));
    // Still one id, from the first dialog: opening the view must not send a second message.
    EXPECT_EQ(sent.size(), 1);
}

TEST_F(ChangePopupTest, SaleOffersReviewQuickPrintAndMessage)
{
    TestWindow w;
    const qint64 sale = InvoiceSeed::sale();
    QList<qint64> sent;
    NaviPages& pages = MyNavi::knownPages();
    pages.recordViews["buy_sell"] = [](qint64 id) { return stub("sale " + QString::number(id)); };
    // One stub serves both the preview and the quick print. The printNow flag picks the prefix, so
    // the page name shows which of the two was asked for.
    pages.invoicePrint = [](const InvoicePrintArgs& args) {
        return stub((args.printNow ? "print " : "preview ") + QString::number(args.buySellId));
    };
    pages.sendSellSms = [&](QWidget*, qint64 id) { sent << id; };
    // The paper size is stored per user, with the login name in front of the key. It has to be set
    // before the dialog opens, because the quick print button shows it in its label.
    MyPreferences::getPrefrences().setString(Login::getLoginUserName() + "__selectedPaperSize", "A5");

    Tables::showChangePopup("buy_sell", sale);
    TestWindow::settle();
    Screenshots::save(w.window(), QStringLiteral("change_popup_sale"));
    EXPECT_TRUE(DialogHelpers::hasText("فروش با موفقیت ثبت شد."));
    // The order of the buttons is checked too. The quick print label ends with a space, and the
    // press further down has to use the same text.
    EXPECT_EQ(DialogHelpers::buttons(), (QStringList{"مشاهده", "بازبینی فاکتور", "چاپ سریع (A5) ", "ارسال پیامک"}));

    // Each button closes the dialog first.
    ASSERT_TRUE(DialogHelpers::press("بازبینی فاکتور"));
    EXPECT_EQ(DialogHelpers::openDialogCount(), 0);
    EXPECT_EQ(currentPage(), "preview " + QString::number(sale));

    Tables::showChangePopup("buy_sell", sale);
    TestWindow::settle();
    ASSERT_TRUE(DialogHelpers::press("ارسال پیامک"));
    EXPECT_EQ(DialogHelpers::openDialogCount(), 0);
    EXPECT_EQ(sent, QList<qint64>{sale});

    // The quick print waits for the parties' balances, then prints at once.
    Tables::showChangePopup("buy_sell", sale);
    TestWindow::settle();
    ASSERT_TRUE(DialogHelpers::press("چاپ سریع (A5) "));
    EXPECT_EQ(DialogHelpers::openDialogCount(), 0);
    // The dialog is already closed while the print page is still to come, so the test waits up to
    // five seconds for it instead of checking at once.
    EXPECT_TRUE(QTest::qWaitFor([] { return currentPage().startsWith("print"); }, 5000));
    EXPECT_EQ(currentPage(), "print " + QString::number(sale));

    Tables::showChangePopup("buy_sell", sale);
    TestWindow::settle();
    // On a sale, Enter opens the view, unlike on a receipt, where it sends the message.
    DialogHelpers::pressEnter();
    EXPECT_EQ(currentPage(), "sale " + QString::number(sale));
}

} // namespace
