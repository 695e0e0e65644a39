/*
 * Opens the page that shows a saved invoice and checks what it tells and permits. The tests seed
 * rows straight into the database with invoice(), then openView() builds the page through the
 * navigation registry and pushes it on the window's stack, so the page reads what a real one
 * would. Values that come after the opening, such as the profit or a payment saved later, are
 * waited for with a time limit. Rights are switched with staff() before the page or menu that must
 * obey them is opened. The last test replaces the server with a local one and reads the dialogs
 * that its answers lead to.
 */
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "kit/MyBottomSheet.h"
#include "kit/MyNavi.h"
#include "kit/MySegmented.h"
#include "kit/MyText.h"
#include "kit/NaviPages.h"
#include "pages/invoice/ActivityViewBuySell.h"
#include "pages/invoice/BuyListView.h"
#include "pages/invoice/BuySellPageFixture.h"
#include "support/CoveredByButton.h"
#include "support/InvoiceSeed.h"
#include "support/Screenshots.h"
#include "support/TestServer.h"
#include "data/sync/Sync.h"
#include "kit/Waiting.h"
#include "pages/invoice/InvoiceLink.h"

namespace {

using InvoiceSeed::kCustomer;
using InvoiceSeed::kSupplier;

class ViewBuySellTest : public BuySellPageFixture {
protected:
    void SetUp() override
    {
        BuySellPageFixture::SetUp();
        // The payments seeded below name these two as payer or receiver, so both exist before an
        // invoice is made.
        DB::insert("person", {{"person_id", kCustomer}, {"name", "مشتری"}}, true);
        DB::insert("person", {{"person_id", kSupplier}, {"name", "تامین کننده"}}, true);
        bread_ = DB::insert("product", {{"name", "نان"}}, true);
    }

    // A saved invoice with one line of two at 500 and the given payment.
    qint64 invoice(bool sale, const QString& paid)
    {
        const qint64 id = sale ? InvoiceSeed::sale({{"date_time", "1403/02/02 - 10:00:00"}, {"invoice_number", 8}})
                               : InvoiceSeed::purchase({{"date_time", "1403/02/02 - 10:00:00"}});
        // Goods leave on a sale and arrive on a purchase, so the quantity goes into a different
        // column. Two at 500 make the 1000 that the remainders in the tests are counted from.
        InvoiceSeed::line(id, {{"invoice_row_id", 1}, {"product_id", bread_}, {sale ? "output" : "input", 2}, {"fee", "500"},
                               {"price", "500"}});
        // A paid amount of "0" writes no payment row, which gives an invoice with nothing to list.
        // The business itself is -1: it receives on a sale and pays on a purchase.
        if (paid != "0")
            InvoiceSeed::payment(id, paid, {{"payer_id", sale ? kCustomer : -1}, {"receiver_id", sale ? -1 : kSupplier}});
        return id;
    }

    ActivityViewBuySell* openView(qint64 id)
    {
        // The page comes from the registry under the table's name, not from its constructor, so a
        // missing registration fails here too.
        const auto& view = MyNavi::knownPages().recordViews.value(Buy_Sell::TABLE);
        EXPECT_TRUE(bool(view));
        auto* page = qobject_cast<ActivityViewBuySell*>(view(id));
        window().navi()->push(page);
        TestWindow::settle();
        return page;
    }

    qint64 bread_ = 0;
};

TEST_F(ViewBuySellTest, TheEditButtonCoversNoTextAtAnyWidth)
{
    // Settled: the mark stands in the bar's middle, under the docked button.
    ActivityViewBuySell* page = openView(invoice(true, "1000"));
    EXPECT_EQ(coveredByButtonAtWidths(window().window(), page), QStringList());
    Screenshots::saveAtSizes(window().window(), "view_buy_sell_settled");

    // Escape closes it, once the profit read on a worker has drawn it again.
    QTest::qWait(300);
    TestWindow::settle();
    // Counted after the wait and just before the key, so the difference of one can only come from
    // Escape.
    const int pages = int(window().navi()->pages().size());
    // The key goes to the widget that has the focus, as a user's would; without one there is
    // nothing to send it to.
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    TestWindow::settle();
    EXPECT_EQ(window().navi()->pages().size(), pages - 1);
}

TEST_F(ViewBuySellTest, TheLineTableFitsItsSectionAtEveryWidth)
{
    ActivityViewBuySell* page = openView(invoice(true, "1000"));
    auto* lines = page->findChild<BuyListView*>();
    ASSERT_NE(lines, nullptr);
    auto* scroll = lines->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    // Price and total stand in view without a sideways scroll, maximised or not.
    for (const QSize size : {QSize(800, 600), QSize(1920, 1080)}) {
        window().window()->resize(size);
        TestWindow::settle();
        // A scroll bar's maximum is 0 when its content is no wider than the view. The settle above
        // matters, since the range is updated by the layout that follows the resize.
        EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0) << size.width();
    }
    window().window()->resize(800, 600);
    TestWindow::settle();
}

TEST_F(ViewBuySellTest, TheBottomBarTellsWhatRemainsOrThatItIsSettled)
{
    struct Case {
        const char* name;
        QString paid;
        double remaining;
        QString text;
        bool settled;
    };
    // Each case pays against a total of 1000: 400 leaves 600, and 1200 leaves -200. An overpaid
    // invoice is not settled, so it keeps the remainder text and shows no mark.
    for (const Case& c : QList<Case>{{"settled", "1000", 0, "", true},
                                     {"part paid", "400", 600, "مانده از این فروش: ", false},
                                     {"overpaid", "1200", -200, "مانده از این فروش: ", false}}) {
        SCOPED_TRACE(c.name);
        ActivityViewBuySell* page = openView(invoice(true, c.paid));
        EXPECT_EQ(page->remaining(), c.remaining);
        EXPECT_EQ(page->remainingText().isEmpty(), c.text.isEmpty());
        EXPECT_TRUE(page->remainingText().startsWith(c.text) || c.text.isEmpty());
        EXPECT_EQ(page->findChild<MyText*>("settledMark") != nullptr, c.settled);
        // The page is closed before the next case, so views of earlier invoices do not pile up on
        // the stack.
        window().navi()->closePage(page);
        TestWindow::settle();
    }
}

TEST_F(ViewBuySellTest, APaymentSavedElsewhereIsCountedWithoutReopening)
{
    const qint64 sale = invoice(true, "400");
    ActivityViewBuySell* page = openView(sale);
    ASSERT_EQ(page->remaining(), 600);
    // The payment goes to the database without touching the page, which has to notice it by
    // itself. 400 and 600 cover the 1000.
    InvoiceSeed::payment(sale, "600", {{"payer_id", kCustomer}, {"receiver_id", -1}});
    // The page takes up the change in its own time, so the remainder is polled for up to five
    // seconds instead of being read at once.
    ASSERT_TRUE(QTest::qWaitFor([page] { return page->remaining() == 0; }, 5000));
    EXPECT_NE(page->findChild<MyText*>("settledMark"), nullptr);
}

TEST_F(ViewBuySellTest, ABouncedChequeIsListedButNotCounted)
{
    const qint64 sale = invoice(true, "100");
    // State 3 is the bounced cheque and state 2 one that counts. From 1000 the payment of 100 and
    // the cheque of 200 are taken off, which leaves 700; the 300 changes nothing.
    DB::insert("cheque", {{"buy_sell_id", sale}, {"amount", "300"}, {"is_passed", 3}, {"date_time", "1403/02/03"}}, true);
    DB::insert("cheque", {{"buy_sell_id", sale}, {"amount", "200"}, {"is_passed", 2}, {"date_time", "1403/02/04"}}, true);
    ActivityViewBuySell* page = openView(sale);
    EXPECT_EQ(page->chequeSum(), 200);
    EXPECT_EQ(page->remaining(), 700);
    ActivityViewBuySell::showPaymentDetails(sale);
    TestWindow::settle();
    const QString shown = DialogHelpers::texts().join(u'|');
    EXPECT_TRUE(shown.contains("جزئیات دریافتها"));
    // The details list the bounced 300 beside the amounts that count, so a user can see why it is
    // missing from the sum.
    EXPECT_TRUE(shown.contains("100")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("300")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("200")) << shown.toStdString();
    DialogHelpers::pressEscape();

    // A purchase without a payment or cheque has nothing to list and must say so.
    ActivityViewBuySell::showPaymentDetails(invoice(false, "0"));
    TestWindow::settle();
    EXPECT_TRUE(DialogHelpers::hasText("موردی یافت نشد.") || DialogHelpers::texts().join(u'|').contains("موردی یافت نشد."));
}

TEST_F(ViewBuySellTest, ProfitOnlyForAnAdministratorAndTheSendStateStoredAtOnce)
{
    const qint64 sale = invoice(true, "0");
    ActivityViewBuySell* page = openView(sale);
    // An administrator's profit is not there when the page opens, so it is waited for.
    ASSERT_TRUE(QTest::qWaitFor([page] { return page->benefit().has_value(); }, 10000));
    window().navi()->closePage(page);
    TestWindow::settle();

    // Viewing and editing sales are granted in full while the other rights are 0, so a missing
    // profit is due to the login and not to a page that was refused.
    staff({{"view_sell", 2}, {"edit_sell", 2}});
    page = openView(sale);
    // Gives a profit read time to deliver its result; checked at once, the value could be absent
    // merely because it was too early.
    QTest::qWait(100);
    EXPECT_FALSE(page->benefit().has_value());
    auto* status = page->findChild<MySegmented*>("sendStatus");
    ASSERT_NE(status, nullptr);
    click(status->segment(7));
    TestWindow::settle();
    // No save is called between the click and this read, so the choice must have been written by
    // the click itself.
    EXPECT_EQ(count("SELECT send_status FROM buy_sell WHERE buy_sell_id = ?", {sale}), 7);
    Screenshots::save(window().window(), "buy_sell_view_sale");
}

TEST_F(ViewBuySellTest, WithoutTheViewRightOnlyTheRefusalShows)
{
    const qint64 sale = invoice(true, "0");
    // The right is taken away before the page is opened, so the page is built under the refusal.
    staff({{"view_sell", 0}});
    ActivityViewBuySell* page = openView(sale);
    EXPECT_TRUE(DialogHelpers::texts(page).join(u'|').contains("دسترسی محدود"));
    // findChild also finds hidden widgets, so a null here means the table was not built, not
    // merely that it is out of sight.
    EXPECT_EQ(page->findChild<QWidget*>("summaryTable"), nullptr);
}

TEST_F(ViewBuySellTest, TheRowMenuEditsAndRemovesUnderTheRight)
{
    const qint64 purchase = invoice(false, "0");
    ActivityViewBuySell* page = openView(purchase);
    Screenshots::save(window().window(), "buy_sell_view_purchase");

    // The staff member may see purchases but not change them. The menu still offers the row, but
    // tapping it must not reach the question that confirms a removal.
    staff({{"view_buy", 2}, {"edit_buy", 0}});
    MyNavi::knownPages().recordMenus.value(QStringLiteral("buy_sell"))(page->invoice().ID, {.context = page});
    TestWindow::settle();
    ASSERT_TRUE(DialogHelpers::tapRow("حذف"));
    TestWindow::settle();
    EXPECT_FALSE(DialogHelpers::texts().join(u'|').contains("حذف خرید"));
    EXPECT_EQ(count("SELECT remove FROM buy_sell WHERE buy_sell_id = ?", {purchase}), 0);
    // Whatever the refusal left open is closed first, so that the next tap meets the new menu.
    while (DialogHelpers::openDialogCount() > 0)
        DialogHelpers::pressEscape();

    // Back to the owner's login, under which the same row asks for confirmation and then removes.
    Login::setLogAsMarketer(false);
    bool removed = false;
    MyNavi::knownPages().recordMenus.value(QStringLiteral("buy_sell"))(page->invoice().ID, {.context = page, .onRemoved = [&removed] { removed = true; }});
    TestWindow::settle();
    ASSERT_TRUE(DialogHelpers::tapRow("حذف"));
    TestWindow::settle();
    ASSERT_TRUE(DialogHelpers::texts().join(u'|').contains("حذف خرید"));
    ASSERT_TRUE(DialogHelpers::press("بله"));
    TestWindow::settle();
    EXPECT_TRUE(removed);
    // Removing marks the row and keeps it: the invoice is still found by its id, with remove at 1.
    EXPECT_EQ(count("SELECT remove FROM buy_sell WHERE buy_sell_id = ?", {purchase}), 1);

    // No invoice: a snack bar, no menu.
    MyNavi::knownPages().recordMenus.value(QStringLiteral("buy_sell"))(0, {.context = page});
    TestWindow::settle();
    EXPECT_EQ(DialogHelpers::openDialogCount(), 0);
}

TEST_F(ViewBuySellTest, OpeningSparesTheLinesOfAnOpenEntryPage)
{
    // The entry page has a draft payment row of its own from its opening, and stays on the stack
    // below the view.
    ActivityAddOrEditBuySell* entry = openEntry({.buyer_id = kCustomer, .seller_id = -1});
    // A draft under 42, an id that no open page uses, stands for one left behind. Opening the view
    // clears it but must leave the entry page's row, which would otherwise lose what the user
    // typed.
    DB::insert("pay_recive_draft", {{"buy_sell_id", 42}, {"amount", "5"}}, false);
    openView(invoice(true, "0"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM pay_recive_draft WHERE buy_sell_id = ?", {entry->buySellId()}), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM pay_recive_draft WHERE buy_sell_id = 42"), 0);
}

TEST_F(ViewBuySellTest, TheOnlineLinkIsShownOnlyWhenTheServerGivesAWebAddress)
{
    // The sync the seeding starts ends before the server comes up: it would ask that server too.
    const qint64 sale = invoice(true, "0");
    ASSERT_TRUE(QTest::qWaitFor([] { return !Sync::SyncProgressExist; }, 8000));
    TestServer server;
    struct Case {
        const char* name;
        TestServer::Reply reply;
        QString shown;  // a text of the dialog that follows; empty: none
    };
    // A link is shown without its trailing newline. Other bodies with status 200 lead to the
    // request to try later, 500 leads to an error, and 408 passes without a dialog.
    const QList<Case> cases{
        {"a link", {200, "https://shop.example/i/abc\n"}, "https://shop.example/i/abc"},
        {"error", {200, "error"}, "لطفا دقایقی بعد دوباره تلاش کنید."},
        {"no web address", {200, "javascript:alert(1)"}, "لطفا دقایقی بعد دوباره تلاش کنید."},
        {"blanks inside", {200, "https://shop.example/a b"}, "لطفا دقایقی بعد دوباره تلاش کنید."},
        {"timed out", {408, "Error"}, ""},
        {"server fault", {500, "oops"}, "خطا"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.setReply(InvoiceLink::PATH, c.reply);
        // The server keeps the requests of earlier cases, so the wait below needs the count from
        // before this call to recognise the new one.
        const qsizetype asked = server.requests().size();
        InvoiceLink::getInvoiceLink(window().window(), sale);
        // Both conditions are needed: the request shows that the server was asked, and the
        // vanished overlay that the answer was dealt with.
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() > asked && Waiting::shared().overlay() == nullptr; },
                                    8000));
        TestWindow::settle();
        const QString shown = DialogHelpers::texts().join(u'|');
        if (c.shown.isEmpty())
            EXPECT_EQ(DialogHelpers::openDialogCount(), 0) << shown.toStdString();
        else
            EXPECT_TRUE(shown.contains(c.shown)) << shown.toStdString();
        EXPECT_EQ(shown.contains("لینک فاکتور"), QString(c.name) == "a link");
        if (QString(c.name) == "a link") {
            auto* code = DialogHelpers::openDialog()->findChild<QLabel*>(QStringLiteral("invoiceQr"));
            ASSERT_NE(code, nullptr) << "the link shows as a QR code too";
            EXPECT_FALSE(code->pixmap().isNull());
        }
        while (DialogHelpers::openDialogCount() > 0)
            DialogHelpers::pressEscape();
    }
    // The cases all ask for the same sale, so the last request can speak for the fields that are
    // sent.
    const TestServer::Request asked = server.requests().last();
    EXPECT_EQ(asked.field("action"), "add_invoice_online");
    EXPECT_EQ(asked.field("buy_sell_id"), QString::number(sale));
}

} // namespace
