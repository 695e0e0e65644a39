/*
 * Tests the draft tables that hold an invoice's payment and cheque lines while it is edited:
 * reading lines back as records, marking them removed and erasing them. DBHelper::removeDrafts()
 * without an argument sweeps all lines except those of invoices with a live
 * OpenInvoiceEditors::Registration; given an invoice id, it erases that invoice's lines even while
 * an editor is open. An editor therefore has to register before it adds its first line and stay
 * registered until its save is done. The last test runs the sweep on a worker against that
 * sequence.
 */
#include <gtest/gtest.h>

#include <QThread>

#include <atomic>
#include <optional>

#include "data/DB.h"
#include "data/DBHelper.h"
#include "data/DBWorker.h"
#include "data/draft/InvoiceDrafts.h"
#include "data/invoice/InvoiceSave.h"
#include "data/draft/Cheque_Draft.h"
#include "data/draft/OpenInvoiceEditors.h"
#include "data/draft/Pay_Recive_Draft.h"
#include "support/AccountFixture.h"
#include "support/AwaitFuture.h"

namespace {

using DraftsTest = AccountFixture;

// Gives one row per draft line, not per invoice, so a line too many shows up as a repeated id.
QList<QVariantList> draftInvoices(const QString& table)
{
    return DB::queryLists(QString("SELECT buy_sell_id FROM %1 ORDER BY 1").arg(table));
}

// By default SQLite takes the largest row id plus one, which would start again at 1 in an emptied
// table. The third key must be 3, so that a key remembered from before the erasure can't point to
// a newer line.
TEST_F(DraftsTest, PaymentLineKeysKeepGrowingAfterTheTableIsEmptied)
{
    const qint64 first = DB::insert(Pay_Recive_Draft::TABLE, {{"buy_sell_id", 6001}}, false);
    const qint64 second = DB::insert(Pay_Recive_Draft::TABLE, {{"buy_sell_id", 6001}}, false);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    DBHelper::removeDrafts();
    EXPECT_EQ(DB::insert(Pay_Recive_Draft::TABLE, {{"buy_sell_id", 6001}}, false), 3);
}

TEST_F(DraftsTest, PaymentLineReadsAsAPaymentRecord)
{
    const qint64 key = DB::insert(Pay_Recive_Draft::TABLE,
                                  {{"pay_recive_id", 4444}, {"buy_sell_id", 6001}, {"fund_acc_id", 1},
                                   {"payer_id", 5001}, {"receiver_id", -1}, {"amount", "۱٬۲۵۰.۵"},
                                   {"method", "کارت"}, {"info", "قسط"}, {"date_time", "1403/01/02 - 10:00:00"},
                                   {"update_time_milli", "200"}, {"insert_time_milli", "100"}},
                                  false);
    ASSERT_GT(key, 0);
    const Pay_Recive_i line = Pay_Recive_Draft::getInstance(key);
    // ID is the draft line's own key, not the 4444 of the linked payment.
    EXPECT_EQ(line.ID, key);
    EXPECT_EQ(line.BUY_SELL_ID, 6001);
    EXPECT_EQ(line.FUND_ACC_ID, 1);
    EXPECT_EQ(line.PAYER_ID, 5001);
    EXPECT_EQ(line.RECEIVER_ID, -1);
    // Stored as text with Persian digits and a thousands separator, the amount must still read as
    // a number.
    EXPECT_EQ(line.AMOUNT, 1250.5);
    EXPECT_EQ(line.METHOD, "کارت");
    EXPECT_EQ(line.INFO, "قسط");
    EXPECT_EQ(line.DATE_TIME, "1403/01/02 - 10:00:00");
    EXPECT_EQ(line.UPDATE_TIME_MILLI, 200);
    EXPECT_EQ(line.INSERT_TIME_MILLI, 100);
    EXPECT_EQ(Pay_Recive_Draft::getAmount(key), 1250.5);

    // An unknown key gives an empty record with ID 0, which is how a caller can tell that the line
    // isn't there.
    const Pay_Recive_i missing = Pay_Recive_Draft::getInstance(key + 1);
    EXPECT_EQ(missing.ID, 0);
    EXPECT_EQ(missing.DATE_TIME, "");
    EXPECT_EQ(missing.INSERT_TIME_MILLI, 0);
    EXPECT_EQ(Pay_Recive_Draft::getAmount(key + 1), 0);
}

TEST_F(DraftsTest, ChequeLineReadsAsAChequeRecordAndIsTakenOut)
{
    const qint64 key = DB::insert(Cheque_Draft::TABLE,
                                  {{"cheque_id", 3333}, {"fund_acc_id", 2}, {"buy_sell_id", 6001},
                                   {"cheque_number", "123456"}, {"name", "علی"}, {"bank_name", "ملی"},
                                   {"payer_id", 5001}, {"receiver_id", -1}, {"transfer_to_id", 5002},
                                   {"pay_for", "خرید"}, {"amount", "5000000"}, {"transfer_date_time", "1403/02/01"},
                                   {"due_date", "1403/03/01"}, {"is_passed", 2}, {"info", "توضیح"},
                                   {"date_time", "1403/01/02 - 10:00:00"}, {"insert_time_milli", "100"}},
                                  false);
    ASSERT_GT(key, 0);
    const Cheque_i line = Cheque_Draft::getInstance(key);
    EXPECT_EQ(line.ID, key);
    EXPECT_EQ(line.ACCOUNT_ID, 2);
    EXPECT_EQ(line.BUY_SELL_ID, 6001);
    EXPECT_EQ(line.CHEQUE_NUMBER, "123456");
    EXPECT_EQ(line.NAME, "علی");
    EXPECT_EQ(line.BANK_NAME, "ملی");
    EXPECT_EQ(line.PAYER_ID, 5001);
    EXPECT_EQ(line.RECEIVER_ID, -1);
    EXPECT_EQ(line.TRANSFER_TO_ID, 5002);
    EXPECT_EQ(line.PAY_FOR, "خرید");
    EXPECT_EQ(line.AMOUNT, 5000000.0);
    EXPECT_EQ(line.TRANSFER_DATE_TIME, "1403/02/01");
    EXPECT_EQ(line.DUE_DATE, "1403/03/01");
    EXPECT_EQ(line.IS_PASSED, 2);
    EXPECT_EQ(line.INFO, "توضیح");
    EXPECT_EQ(line.DATE_TIME, "1403/01/02 - 10:00:00");
    EXPECT_EQ(line.INSERT_TIME_MILLI, 100);
    EXPECT_EQ(Cheque_Draft::getInstance(key + 1).ID, 0);
    EXPECT_EQ(Cheque_Draft::getInstance(key + 1).NAME, "");

    // Taken out, not erased: the invoice's save still needs the line to remove its cheque.
    Cheque_Draft::remove(key);
    EXPECT_EQ(DB::value("SELECT remove FROM cheque_draft WHERE cheque_draft_id = ?", {key}).toInt(), 1);
    // getInstance() doesn't filter on the remove mark, so the line can still be read.
    EXPECT_EQ(Cheque_Draft::getInstance(key).CHEQUE_NUMBER, "123456");
}

TEST_F(DraftsTest, ErasingEveryInvoicesLinesSparesOpenEditors)
{
    for (const QString table : {Pay_Recive_Draft::TABLE, Cheque_Draft::TABLE}) {
        for (const qint64 invoice : {6001, 6002, 6003})
            ASSERT_GT(DB::insert(table, {{"buy_sell_id", invoice}}, false), 0);
        ASSERT_GT(DB::insert(table, {{"amount", "1"}}, false), 0); // a line without an invoice
    }
    // The optional lets a registration end in mid-test through reset(). 6002 is registered twice,
    // so a plain set of open ids would not do: it would forget the invoice when the first of its
    // two editors closes.
    std::optional<OpenInvoiceEditors::Registration> first(6001);
    std::optional<OpenInvoiceEditors::Registration> second(6002);
    const OpenInvoiceEditors::Registration sameInvoiceAgain(6002);

    // 6003 has no editor and the last line has no invoice, so both are swept from each table.
    DBHelper::removeDrafts();
    for (const QString table : {Pay_Recive_Draft::TABLE, Cheque_Draft::TABLE})
        EXPECT_EQ(draftInvoices(table), (QList<QVariantList>{{6001}, {6002}})) << table.toStdString();

    // One of two editors of 6002 closing keeps its lines; the closed 6001 loses them.
    first.reset();
    second.reset();
    EXPECT_FALSE(OpenInvoiceEditors::isOpen(6001));
    EXPECT_TRUE(OpenInvoiceEditors::isOpen(6002));
    DBHelper::removeDrafts();
    for (const QString table : {Pay_Recive_Draft::TABLE, Cheque_Draft::TABLE})
        EXPECT_EQ(draftInvoices(table), (QList<QVariantList>{{6002}})) << table.toStdString();

    // The editor's own erase of its invoice still works while it is open.
    DBHelper::removeDrafts({.buy_sell_id = 6002});
    for (const QString table : {Pay_Recive_Draft::TABLE, Cheque_Draft::TABLE})
        EXPECT_TRUE(draftInvoices(table).isEmpty()) << table.toStdString();
}

TEST_F(DraftsTest, ErasingOneInvoicesLinesLeavesTheOthers)
{
    for (const qint64 invoice : {6001, 6002})
        ASSERT_GT(DB::insert(Pay_Recive_Draft::TABLE, {{"buy_sell_id", invoice}}, false), 0);
    // Neither invoice is registered as open, so 6002 is spared only by the id given here.
    DBHelper::removeDrafts({.buy_sell_id = 6001});
    EXPECT_EQ(draftInvoices(Pay_Recive_Draft::TABLE), (QList<QVariantList>{{6002}}));
}

TEST_F(DraftsTest, AnEditorOpeningWhileEveryInvoicesLinesAreErasedSavesItsPayment)
{
    // The recomputation's clean-up, over and over on a worker, as the editors open and save.
    std::atomic<bool> stop{false};
    std::atomic<int> erasures{0};
    // The lambda refers to stop and erasures on this test's stack, so the worker has to end before
    // they go out of scope.
    QFuture<bool> eraser = DBWorker::run(
        [&stop, &erasures] {
            while (!stop) {
                DBHelper::removeDrafts();
                ++erasures;
            }
            return true;
        },
        false);

    constexpr int kInvoices = 150;
    QList<qint64> lost;
    // Left running, the parties' recomputations keep the write turn busy, as in use.
    QList<QFuture<void>> balances;
    for (int i = 0; i < kInvoices; ++i) {
        const qint64 id = InvoiceSave::newInvoiceId();
        ASSERT_GT(id, 0);
        // Registered before the first line is written; otherwise a sweep between addPay() and the
        // save could erase that line. The registration ends with the loop body, after the payment
        // has been checked.
        const OpenInvoiceEditors::Registration editor(id);
        // The first payment line at a varied moment after the editor opened.
        QThread::usleep(i % 5 * 50);
        const double amount = 1000 + i;
        ASSERT_GT(InvoiceDrafts::addPay({.buy_sell_id = id, .buyer_id = 5000, .seller_id = -1}, amount), 0);
        // The two waits cycle through 5 and 3 lengths, so their pairs repeat every 15 invoices and
        // 150 invoices meet each pair ten times.
        QThread::usleep(i % 3 * 50);
        const InvoiceSaved saved = InvoiceSave::insertNew({.buy_sell_id = id, .buyer_id = 5000, .seller_id = -1}, {});
        ASSERT_TRUE(saved.ok()) << saved.text.toStdString();
        balances << saved.balances;
        // SUM over no rows is NULL and reads as 0, so a lost payment shows as a mismatch.
        if (DB::value("SELECT SUM(amount) FROM pay_recive WHERE buy_sell_id = ?", {id}).toDouble() != amount)
            lost << id;
    }
    // Set before the waiting below, or the eraser's loop would never end.
    stop = true;
    for (const QFuture<void>& running : balances)
        awaitFuture(running);
    eraser.waitForFinished();
    EXPECT_TRUE(eraser.result());
    // Demands more than one sweep per invoice on average; with fewer, the sweeps might hardly have
    // overlapped the saves.
    EXPECT_GT(erasures, kInvoices);
    EXPECT_TRUE(lost.isEmpty()) << lost.size() << " of " << kInvoices << " invoices were saved without their payment";
}

} // namespace
