/*
 * Checks the money side of an invoice: what is left after payments and cheques, which signals a
 * change sends, and what survives in the draft tables. The document is driven first by itself
 * beside a LineDocument, then through the page that shows it, and finally by a fresh instance that
 * reads the draft a deleted page left behind. Payments and cheques are tied to the invoice by its
 * buy_sell_id, so a test that writes a cheque must use the same id as the document or page it
 * watches.
 */
#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <functional>

#include "kit/MyBtn.h"
#include "kit/MyEditText.h"
#include "kit/MyText.h"
#include "kit/MyTextView.h"
#include "pages/invoice/BuySellPageFixture.h"
#include "pages/invoice/InvoiceDocument.h"
#include "pages/list_maker/EditorHost.h"
#include "pages/list_maker/LineDocument.h"
#include "pages/list_maker/ListMaker.h"
#include "support/InvoiceSeed.h"
#include "support/MoneySeed.h"

namespace {

using InvoiceSeed::kCustomer;

class InvoiceDocumentTest : public BuySellPageFixture {
protected:
    void SetUp() override
    {
        BuySellPageFixture::SetUp();
        DB::insert("person", {{"person_id", kCustomer}, {"name", "مشتری"}}, true);
    }

    // A cheque line as the cheque page writes it for the invoice.
    static void chequeLine(qint64 invoice, double amount, int state)
    {
        // The state lands in is_passed. The tests below use 1 for a cheque that lowers the
        // remaining amount and 3 for one that is listed but left out of the sum.
        DB::insert("cheque_draft", {{"buy_sell_id", invoice}, {"payer_id", kCustomer}, {"receiver_id", -1},
                                    {"amount", amount}, {"is_passed", state}},
                   false);
    }
};

// The cases are one running story, not independent inputs: each starts from the state the previous
// one left, so inserting or reordering one changes the figures after it. Remaining is the total
// less payments and cheques, for example 900 - 600 - 300 = 0 once the cheque is written.
TEST_F(InvoiceDocumentTest, EachChangeSignalsWhatItChangedThenTheTotalsOnce)
{
    const qint64 bank = MoneySeed::fund("بانک ملی", 2);
    const InvoiceParties invoice{.buy_sell_id = 5001, .buyer_id = kCustomer, .seller_id = -1};
    // Declared before the document so that it is destroyed after it; the document's totals follow
    // lines added here later.
    LineDocument lines({.type = 2});
    InvoiceDocument document(lines, invoice);
    QSignalSpy payments(&document, &InvoiceDocument::paymentsChanged);
    QSignalSpy cheques(&document, &InvoiceDocument::chequesChanged);
    QSignalSpy totals(&document, &InvoiceDocument::totalsChanged);
    // Filled by the first case and captured by reference, so the later cases can change and remove
    // that same payment.
    qint64 first = 0;

    struct Case {
        const char* what;
        std::function<void()> act;
        int payments;  // paymentsChanged emitted
        int cheques;   // chequesChanged emitted
        int totals;    // totalsChanged emitted
        double total;
        double remaining;
    };
    const QList<Case> cases{
        {"a payment added", [&] { first = document.addPayment(400); }, 1, 0, 1, 0, -400},
        // The row typed in stays as it is: only the totals follow.
        {"its amount typed", [&] { document.setPayAmount(first, 600); }, 0, 0, 1, 0, -600},
        {"another fund", [&] { document.setPayFund(first, bank); }, 1, 0, 1, 0, -600},
        {"a line added", [&] { lines.addLine(EditorHost::line("کفش", 1000, 1)); }, 0, 0, 1, 1000, 400},
        {"ten percent off the whole", [&] { document.setDiscount(10, true); }, 0, 0, 1, 900, 300},
        // Read by itself on the commit, as when the cheque page writes it.
        {"a cheque its page wrote", [&] { chequeLine(invoice.buy_sell_id, 300, 1); }, 0, 1, 1, 900, 0},
        {"read again, nothing new", [&] { document.reload(); }, 0, 0, 1, 900, 0},
        {"settled with nothing left", [&] { document.settle(); }, 0, 0, 0, 900, 0},
        {"the cheque removed", [&] { document.removeCheque(document.cheques().first().id); }, 0, 1, 1, 900, 300},
        {"settled into a new line", [&] { document.settle(); }, 1, 0, 1, 900, 0},
        {"the first payment removed", [&] { document.removePayment(first); }, 1, 0, 1, 900, 600},
        // No line is the last one now: the remaining goes into a new line.
        {"settled again", [&] { document.settle(); }, 1, 0, 1, 900, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared before the step runs, so the counts belong to this step alone.
        for (QSignalSpy* spy : {&payments, &cheques, &totals})
            spy->clear();
        c.act();
        EXPECT_EQ(payments.count(), c.payments);
        EXPECT_EQ(cheques.count(), c.cheques);
        EXPECT_EQ(totals.count(), c.totals);
        EXPECT_EQ(document.total(), c.total);
        EXPECT_EQ(document.remaining(), c.remaining);
    }
    // The first payment of 600 was removed, so what is left are the two lines made by settling:
    // 300 after the cheque went, then 600 after that payment went.
    EXPECT_EQ(document.payments().size(), 2);
    EXPECT_EQ(document.payments().first().amount, 300);
    EXPECT_EQ(document.payments().last().amount, 600);
}

TEST_F(InvoiceDocumentTest, ThePageFollowsItsDocumentAndTheRowTypedInStays)
{
    ActivityAddOrEditBuySell* page = openEntry({.buyer_id = kCustomer, .seller_id = -1});
    LineDocument& lines = page->listMaker()->state();
    lines.addLine(EditorHost::line("کفش", 2000, 1));
    // value(0) gives null when the page shows no payment row, so the test fails on the check below
    // instead of reading past the list.
    MyEditText* field = page->payAmountFields().value(0);
    ASSERT_NE(field, nullptr);
    field->setFocus();
    DialogHelpers::type(field, "1500");

    // A line from the editor moves the summary, not the payment rows.
    lines.addLine(EditorHost::line("جوراب", 500, 1));
    TestWindow::settle();
    // Compares the widget itself, not its text: a row rebuilt with the same amount would be
    // another object and would lose the focus and the cursor of whoever is typing. The summary
    // still moves, to 2000 + 500 - 1500 = 1000.
    EXPECT_EQ(page->payAmountFields(), QList<MyEditText*>{field});
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_TRUE(page->summaryText()->shownText().contains("مانده از فروش: 1,000")) << page->summaryText()->shownText().toStdString();
    EXPECT_TRUE(page->settleButton()->isVisible());

    // A cheque removed through the document goes from the page's chips and summary.
    chequeLine(page->buySellId(), 1000, 1);
    page->calculateSum();
    TestWindow::settle();
    EXPECT_TRUE(page->summaryText()->shownText().contains("تسویه شد"));
    EXPECT_EQ(page->findChildren<QWidget*>("chequeChip").size(), 1);
    page->document()->removeCheque(page->cheques().first().id);
    TestWindow::settle();
    EXPECT_EQ(page->findChildren<QWidget*>("chequeChip").size(), 0);
    EXPECT_TRUE(page->summaryText()->shownText().contains("مانده از فروش: 1,000"));
}

TEST_F(InvoiceDocumentTest, ADraftReadAfterItsPageWasKilledEqualsWhatWasTyped)
{
    const qint64 bank = MoneySeed::fund("بانک ملی", 2);
    QPointer<ActivityAddOrEditBuySell> page = openEntry({.buyer_id = kCustomer, .seller_id = -1});
    const qint64 id = page->buySellId();
    DialogHelpers::type(page->payAmountFields().first(), "1500");
    click(page->findChild<MyBtn*>("addPayRow"));
    DialogHelpers::type(page->payAmountFields().last(), "250");
    click(page->findChildren<MyTextView*>("payFund").last());
    pick(bank);
    chequeLine(id, 700, 1);
    chequeLine(id, 90, 3);
    page->calculateSum();
    TestWindow::settle();
    // Taken as copies before the page is deleted, to compare with what the new document reads.
    const QList<DraftPayment> typedPayments = page->payments();
    const QList<DraftCheque> typedCheques = page->cheques();
    ASSERT_EQ(typedPayments.size(), 2);
    EXPECT_EQ(typedPayments.first().amount, 1500);
    EXPECT_EQ(typedPayments.last().amount, 250);
    EXPECT_EQ(typedPayments.last().fund, bank);

    // Gone without a save and without the question on leaving: nothing erased the lines.
    delete page.data();
    TestWindow::settle();
    ASSERT_TRUE(page.isNull());

    // No lines are added: payments and cheques must come back from the draft by the invoice id
    // alone. 1500 + 250 gives the 1750 paid.
    LineDocument lines({.type = 2});
    InvoiceDocument restored(lines, {.buy_sell_id = id, .buyer_id = kCustomer, .seller_id = -1});
    restored.reload();
    EXPECT_EQ(restored.payments(), typedPayments);
    EXPECT_EQ(restored.cheques(), typedCheques);
    EXPECT_EQ(restored.paid(), 1750);
    EXPECT_EQ(restored.chequeSum(), 700) << "the bounced cheque is kept but not counted";
}

} // namespace
