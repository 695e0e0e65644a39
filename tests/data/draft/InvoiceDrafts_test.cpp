/*
 * Tests how InvoiceDrafts moves an invoice's payments and cheques between the record tables and
 * the draft tables. copyFromRecords() fills the drafts from the live records, the add, set and
 * remove calls change the draft lines, and toRecords() writes them back at the save. The link
 * between the two is the record's id kept in the draft line: a line with one rewrites or removes
 * that record, a line without one may create a record and then receives its id. Many rows are
 * seeded directly through the fixture's helpers and checked with plain SQL.
 */
#include <gtest/gtest.h>

#include "data/DB.h"
#include "data/DBTransaction.h"
#include "data/draft/InvoiceDrafts.h"
#include "data/money/FundAcc.h"
#include "support/AccountFixture.h"
#include "support/MoneySeed.h"

namespace {

constexpr qint64 kInvoice = 8100;
constexpr qint64 kCustomer = 5000;
// The two dates differ so that a test can tell whether a record took the invoice's date or kept
// its own.
const QString kInvoiceDate = QStringLiteral("1403/05/05 - 12:00:00");
const QString kOwnDate = QStringLiteral("1403/01/02 - 09:30:00");

class InvoiceDraftsTest : public AccountFixture {
protected:
    const InvoiceParties sale{.buy_sell_id = kInvoice, .buyer_id = kCustomer, .seller_id = -1};

    // Writes the line straight into the table instead of through addPay(), so a test can start
    // from states such as a removed or an already linked line.
    static qint64 payLine(const KeyValues& values)
    {
        const qint64 id = DB::insert("pay_recive_draft", KeyValues{{"buy_sell_id", kInvoice}} + values, false);
        EXPECT_GT(id, 0);
        return id;
    }
    static qint64 chequeLine(const KeyValues& values)
    {
        const qint64 id = DB::insert("cheque_draft", KeyValues{{"buy_sell_id", kInvoice}} + values, false);
        EXPECT_GT(id, 0);
        return id;
    }
    // Seeds a record of the invoice dated kOwnDate. The given values come after these defaults and
    // may name a column again, as the record of invoice 9999 does; there the given value has to
    // win, or that record would count as one of kInvoice's.
    static qint64 record(const QString& table, const KeyValues& values)
    {
        const qint64 id = DB::insert(table, KeyValues{{"buy_sell_id", kInvoice}, {"date_time", kOwnDate}} + values, true);
        EXPECT_GT(id, 0);
        return id;
    }
    static QString text(const QString& sql, const QVariantList& params = {})
    {
        return MoneySeed::text(sql, params);
    }
    static qint64 count(const QString& sql, const QVariantList& params = {})
    {
        return MoneySeed::count(sql, params);
    }
};

TEST_F(InvoiceDraftsTest, OpeningCopiesLiveRecordsLinkedWithTheirDatesOnce)
{
    const qint64 fund = MoneySeed::fund("صندوق");
    const qint64 first = record("pay_recive", {{"amount", "1500"}, {"payer_id", kCustomer}, {"receiver_id", -1},
                                               {"fund_acc_id", fund}, {"method", "کارت"}});
    const qint64 second = record("pay_recive", {{"amount", "700"}, {"payer_id", kCustomer}, {"receiver_id", -1}});
    // Neither this removed payment nor the one of invoice 9999 may be copied, which leaves two
    // payments and one cheque.
    record("pay_recive", {{"amount", "900"}, {"remove", 1}});
    const qint64 cheque = record("cheque", {{"amount", "3000"}, {"cheque_number", "12"}, {"is_passed", 1}});
    record("pay_recive", {{"buy_sell_id", 9999}, {"amount", "5"}});

    // The second round opens the invoice again with its drafts already there: the counts must stay
    // at 2 and 1, not double.
    for (int opening = 0; opening < 2; ++opening) {
        ASSERT_TRUE(InvoiceDrafts::copyFromRecords(kInvoice));
        EXPECT_EQ(count("SELECT COUNT(*) FROM pay_recive_draft"), 2);
        EXPECT_EQ(count("SELECT COUNT(*) FROM cheque_draft"), 1);
    }
    const QList<DraftPayment> payments = InvoiceDrafts::payments(kInvoice);
    ASSERT_EQ(payments.size(), 2);
    EXPECT_EQ(payments[0].amount, 1500);
    EXPECT_EQ(payments[0].fund, fund);
    EXPECT_EQ(payments[1].amount, 700);
    // Each draft keeps the id of the record it came from. Without it a save would take the line
    // for a new payment and insert it a second time.
    EXPECT_EQ(count("SELECT pay_recive_id FROM pay_recive_draft WHERE pay_recive_draft_id = ?", {payments[0].id}), first);
    EXPECT_EQ(count("SELECT pay_recive_id FROM pay_recive_draft WHERE pay_recive_draft_id = ?", {payments[1].id}), second);
    EXPECT_EQ(text("SELECT method FROM pay_recive_draft WHERE pay_recive_draft_id = ?", {payments[0].id}), "کارت");
    EXPECT_EQ(text("SELECT date_time FROM pay_recive_draft WHERE pay_recive_draft_id = ?", {payments[0].id}), kOwnDate);

    const QList<DraftCheque> cheques = InvoiceDrafts::cheques(kInvoice);
    ASSERT_EQ(cheques.size(), 1);
    EXPECT_EQ(cheques[0].amount, 3000);
    EXPECT_EQ(cheques[0].state, 1);
    EXPECT_EQ(count("SELECT cheque_id FROM cheque_draft"), cheque);
    EXPECT_EQ(text("SELECT cheque_number || ' ' || date_time FROM cheque_draft"), "12 " + kOwnDate);
}

TEST_F(InvoiceDraftsTest, PaymentLinesAreAddedEditedAndRemovedInTheirOrder)
{
    // An amount of 0 still gives a draft line; it is the save that makes no record of it.
    const qint64 first = InvoiceDrafts::addPay(sale, 0);
    const qint64 second = InvoiceDrafts::addPay(sale, 250);
    ASSERT_GT(second, first);
    EXPECT_EQ(count("SELECT fund_acc_id FROM pay_recive_draft WHERE pay_recive_draft_id = ?", {first}),
              FundAcc::getDefId());
    // Checks both parties in one number: 5000 * 10 - 1 = 49999.
    EXPECT_EQ(count("SELECT payer_id * 10 + receiver_id FROM pay_recive_draft WHERE pay_recive_draft_id = ?", {first}),
              kCustomer * 10 - 1);
    ASSERT_TRUE(InvoiceDrafts::setPayAmount(first, 1500));
    ASSERT_TRUE(InvoiceDrafts::setPayFund(first, 7));
    ASSERT_TRUE(InvoiceDrafts::removePay(second));
    const QList<DraftPayment> lines = InvoiceDrafts::payments(kInvoice);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].id, first);
    EXPECT_EQ(lines[0].amount, 1500);
    EXPECT_EQ(lines[0].fund, 7);
}

TEST_F(InvoiceDraftsTest, APartyChangeMovesEveryLine)
{
    // A removed line follows the party change too, which is why two payment lines are expected
    // below.
    payLine({{"payer_id", kCustomer}, {"receiver_id", -1}, {"remove", 1}});
    payLine({{"payer_id", kCustomer}, {"receiver_id", -1}});
    chequeLine({{"payer_id", kCustomer}, {"receiver_id", -1}});
    // The same payer on another invoice: the change must go by invoice, not by the old party.
    DB::insert("pay_recive_draft", {{"buy_sell_id", 9999}, {"payer_id", kCustomer}}, false);

    ASSERT_TRUE(InvoiceDrafts::setParties({.buy_sell_id = kInvoice, .buyer_id = 5100, .seller_id = -1}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM pay_recive_draft WHERE payer_id = 5100 AND receiver_id = -1"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM cheque_draft WHERE payer_id = 5100 AND receiver_id = -1"), 1);
    EXPECT_EQ(count("SELECT payer_id FROM pay_recive_draft WHERE buy_sell_id = 9999"), kCustomer);
}

// Each kind of line against what the save makes of it, payments and cheques alike.
TEST_F(InvoiceDraftsTest, LinesBecomeRecordsByTheirParentAmountAndRemoval)
{
    const qint64 fund = MoneySeed::fund("صندوق");
    const qint64 bank = MoneySeed::fund("بانک", FundAcc::TYPE_ACC);
    // These five records exist before the save, and the lines below link to them by id to rewrite,
    // empty or remove them.
    const qint64 keptPay = record("pay_recive", {{"amount", "100"}, {"fund_acc_id", fund}});
    const qint64 zeroedPay = record("pay_recive", {{"amount", "200"}, {"fund_acc_id", fund}});
    const qint64 removedPay = record("pay_recive", {{"amount", "300"}, {"fund_acc_id", fund}});
    const qint64 keptCheque = record("cheque", {{"amount", "400"}});
    const qint64 removedCheque = record("cheque", {{"amount", "500"}});

    struct Case {
        const char* name;
        QString table;
        KeyValues line;
        bool makesRecord;
    };
    // A line makes or keeps a record if it isn't marked removed and its amount isn't zero, where
    // an empty amount counts as zero. The line linked to keptPay turns 100 into 150, while the one
    // linked to zeroedPay has "" and so removes the record of 200.
    const QList<Case> cases{
        {"new payment", "pay_recive_draft", {{"amount", "1500"}, {"fund_acc_id", bank}, {"method", "کارت"}}, true},
        {"new payment of 0", "pay_recive_draft", {{"amount", "0"}}, false},
        {"new payment removed", "pay_recive_draft", {{"amount", "9"}, {"remove", 1}}, false},
        {"payment rewritten", "pay_recive_draft",
         {{"pay_recive_id", keptPay}, {"amount", "150"}, {"fund_acc_id", bank}, {"date_time", kOwnDate}}, true},
        {"payment emptied", "pay_recive_draft", {{"pay_recive_id", zeroedPay}, {"amount", ""}}, false},
        {"payment removed", "pay_recive_draft", {{"pay_recive_id", removedPay}, {"amount", "300"}, {"remove", 1}}, false},
        {"new cheque", "cheque_draft", {{"amount", "2000"}, {"cheque_number", "77"}, {"is_passed", 1}}, true},
        {"new cheque of 0", "cheque_draft", {{"amount", "0"}}, false},
        {"cheque rewritten", "cheque_draft", {{"cheque_id", keptCheque}, {"amount", "450"}, {"bank_name", "ملت"}}, true},
        {"cheque removed", "cheque_draft", {{"cheque_id", removedCheque}, {"amount", "500"}, {"remove", 1}}, false},
    };
    for (const Case& c : cases)
        c.table == "cheque_draft" ? chequeLine(c.line) : payLine(c.line);

    ASSERT_TRUE(InvoiceDrafts::toRecords(sale, kInvoiceDate));

    // New lines: one record each, linked, on the invoice's date and parties.
    EXPECT_EQ(count("SELECT COUNT(*) FROM pay_recive WHERE remove = 0"), 2);
    // The save writes the new record's id back into the draft line, so the line's known amount
    // leads to the record. There the amount is a REAL, which SQLite writes as 1500.0 when joining
    // it to text. A NULL in any joined column would make the whole text NULL and fail the
    // comparison.
    const qint64 newPay = count("SELECT pay_recive_id FROM pay_recive_draft WHERE amount = '1500'");
    EXPECT_EQ(text("SELECT amount || ' ' || payer_id || ' ' || receiver_id || ' ' || method || ' ' || date_time"
                   " FROM pay_recive WHERE pay_recive_id = ?",
                   {newPay}),
              QString("1500.0 %1 -1 کارت %2").arg(kCustomer).arg(kInvoiceDate));
    const qint64 newCheque = count("SELECT cheque_id FROM cheque_draft WHERE amount = '2000'");
    EXPECT_EQ(text("SELECT cheque_number || ' ' || buy_sell_id || ' ' || date_time FROM cheque WHERE cheque_id = ?",
                   {newCheque}),
              QString("77 %1 %2").arg(kInvoice).arg(kInvoiceDate));
    // The two lines without a link are the new payment of 0 and the new one that was removed
    // before the save.
    EXPECT_EQ(count("SELECT COUNT(*) FROM pay_recive_draft WHERE pay_recive_id IS NULL OR pay_recive_id < 1"), 2);

    // Linked lines rewrite their record and keep its date; emptied or removed ones remove it.
    EXPECT_EQ(text("SELECT amount || ' ' || fund_acc_id || ' ' || date_time FROM pay_recive WHERE pay_recive_id = ?",
                   {keptPay}),
              QString("150.0 %1 %2").arg(bank).arg(kOwnDate));
    // This cheque line was seeded without a date, yet its record keeps kOwnDate rather than taking
    // the invoice's date.
    EXPECT_EQ(text("SELECT amount || ' ' || bank_name || ' ' || date_time FROM cheque WHERE cheque_id = ?", {keptCheque}),
              "450.0 ملت " + kOwnDate);
    for (const qint64 gone : {zeroedPay, removedPay})
        EXPECT_EQ(count("SELECT remove FROM pay_recive WHERE pay_recive_id = ?", {gone}), 1);
    EXPECT_EQ(count("SELECT remove FROM cheque WHERE cheque_id = ?", {removedCheque}), 1);

    // Each live payment reached its fund as a deposit; the removed ones took theirs along.
    EXPECT_EQ(count("SELECT COUNT(*) FROM deposit WHERE remove = 0"), 2);
    EXPECT_EQ(text("SELECT price FROM deposit WHERE remove = 0 AND pay_recive_id = ?", {newPay}), "1500.0");
    // The rewritten payment moved from fund to bank, and its live deposit has to be in the new
    // place.
    EXPECT_EQ(count("SELECT fund_acc_id FROM deposit WHERE remove = 0 AND pay_recive_id = ?", {keptPay}), bank);
    EXPECT_EQ(count("SELECT COUNT(*) FROM pay_recive WHERE must_update = 1 AND remove = 0"), 0);

    // A second run finds every line linked and inserts nothing more.
    ASSERT_TRUE(InvoiceDrafts::toRecords(sale, kInvoiceDate));
    // Removal only sets a mark, so removed rows are counted here: three seeded payments plus one
    // new make 4, two seeded cheques plus one new make 3.
    EXPECT_EQ(count("SELECT COUNT(*) FROM pay_recive"), 4);
    EXPECT_EQ(count("SELECT COUNT(*) FROM cheque"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM deposit WHERE remove = 0"), 2);
}

TEST_F(InvoiceDraftsTest, NothingHappensWithoutInvoiceOrParty)
{
    payLine({{"amount", "100"}});
    // Each set leaves out one of invoice, buyer and seller. The result is still true, because
    // having nothing to do is not a failure. A seller of -1 is a valid party, as in sale, so a
    // negative id alone must not count as missing.
    for (const InvoiceParties& missing : {InvoiceParties{.buyer_id = kCustomer, .seller_id = -1},
                                          InvoiceParties{.buy_sell_id = kInvoice, .seller_id = -1},
                                          InvoiceParties{.buy_sell_id = kInvoice, .buyer_id = kCustomer}}) {
        EXPECT_TRUE(InvoiceDrafts::toRecords(missing, kInvoiceDate));
        EXPECT_EQ(count("SELECT COUNT(*) FROM pay_recive"), 0);
    }
}

TEST_F(InvoiceDraftsTest, AFailingInsertFailsTheSaveAndLeavesNoRecordNorLink)
{
    payLine({{"amount", "100"}});
    chequeLine({{"amount", "200"}});
    // RAISE(ABORT) undoes only the refused insert and leaves the transaction open, so the rest of
    // the save has to be rolled back separately. A TEMP trigger exists only on the connection that
    // created it, so the save meets it only on that connection.
    ASSERT_TRUE(DB::exec("CREATE TEMP TRIGGER refuse BEFORE INSERT ON pay_recive BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    {
        // The block ends the transaction before the counts below are read. commit() has to refuse
        // after the failed step, or a cheque and its link could be kept without the payment.
        DBTransaction save;
        EXPECT_FALSE(InvoiceDrafts::toRecords(sale, kInvoiceDate));
        EXPECT_FALSE(save.commit());
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM pay_recive"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM cheque"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM cheque_draft WHERE cheque_id > 0"), 0);

    ASSERT_TRUE(DB::exec("DROP TRIGGER refuse"));
    // The draft lines outlived the failed save, so the same call now turns both into records.
    ASSERT_TRUE(InvoiceDrafts::toRecords(sale, kInvoiceDate));
    EXPECT_EQ(count("SELECT COUNT(*) FROM pay_recive"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM cheque"), 1);
}

} // namespace
