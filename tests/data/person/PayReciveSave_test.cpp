/*
 * Saves payments and receipts through PayReciveSave and reads the tables back. A document with the
 * business on one side gets a mirror row in deposit or withdrawal, and an edit also carries the
 * change into the fund, invoice and person totals. Draft lines go through the same two calls but
 * stay in their own table. Refusals and failures are judged by comparing a snapshot of the tables
 * taken before and after.
 */
#include <gtest/gtest.h>

#include "core/login/Login.h"
#include "data/Access.h"
#include "data/draft/Pay_Recive_Draft.h"
#include "data/invoice/Buy_Sell.h"
#include "data/person/PayReciveSave.h"
#include "support/AccountFixture.h"
#include "support/MoneySeed.h"

using namespace MoneySeed;

namespace {

// Compared whole with the saver's answer, so a change of wording there has to be made here too.
const QString kNoRight = QStringLiteral("دسترسی به این بخش محدود میباشد.");
constexpr qint64 kBusiness = Pay_Recive::BUSINESS;

// A staff member with these rights; none: the administrator.
void asUser(const QHash<QString, int>& rights)
{
    // An empty map means the administrator, so a case that wants a refused staff member must name
    // the right with the value 0.
    Login::setLogAsMarketer(!rights.isEmpty());
    // Everything is denied first, so rights set for an earlier case cannot carry over into the
    // next.
    Access::setAllPermitonsDeny();
    for (auto it = rights.cbegin(); it != rights.cend(); ++it)
        Access::setValue(it.key(), it.value());
}

// No matching row gives an empty map, so the checks then fail on null values instead of reading
// through an empty optional. The table and column names are put in by text because SQL can bind
// values but not identifiers.
QVariantMap row(const QString& table, const QString& idColumn, qint64 id)
{
    return DB::queryRow(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(table, idColumn), {id}).value_or(QVariantMap{});
}

// Joins the live mirror into one text, so that person, fund and price are compared together:
// person 3, fund 5 and 2500 read "3/5/2500.0". No live mirror gives an empty text.
QString mirror(const QString& table, qint64 payment)
{
    return text(QStringLiteral("SELECT person_id || '/' || fund_acc_id || '/' || price FROM %1 WHERE pay_recive_id = ? "
                               "AND remove = 0")
                    .arg(table),
                {payment});
}

// Every table a save may write, to see that a refused or failed one wrote nothing.
QList<QList<QVariantList>> everything()
{
    QList<QList<QVariantList>> tables;
    // The fixed row order makes two snapshots equal only when the same rows hold the same values
    // in all their columns.
    for (const char* table : {"pay_recive", "pay_recive_draft", "deposit", "withdrawal", "fund_acc", "person", "buy_sell"})
        tables << DB::queryLists(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QString::fromLatin1(table)));
    return tables;
}

// Gives each test two persons and a bank fund besides fund 1, which lets a test see money move
// from one fund to the other.
class PayReciveSaveTest : public AccountFixture {
protected:
    void SetUp() override
    {
        // Comes first because the persons and the fund are written into the account that the base
        // fixture prepares.
        AccountFixture::SetUp();
        ali = person(QStringLiteral("علی"));
        sara = person(QStringLiteral("سارا"));
        bank = fund(QStringLiteral("بانک"), FundAcc::TYPE_ACC);
    }
    // Leaves ID and BUY_SELL_ID at their defaults, so a test that edits or names an invoice fills
    // them in itself. The bank is set even between two persons, where the saver has to drop it.
    Pay_Recive_i document(qint64 payer, qint64 receiver, double amount = 2500) const
    {
        return {.FUND_ACC_ID = bank,
                .PAYER_ID = payer,
                .RECEIVER_ID = receiver,
                .AMOUNT = amount,
                .METHOD = QStringLiteral("نقد"),
                .INFO = QStringLiteral("قسط اول"),
                .DATE_TIME = QStringLiteral("1403/05/06 - 10:00:00")};
    }

    qint64 ali = 0;
    qint64 sara = 0;
    qint64 bank = 0;
};

} // namespace

TEST_F(PayReciveSaveTest, ANewDocumentLandsWithItsMirrorByKind)
{
    struct Case {
        const char* name;
        qint64 payer;
        qint64 receiver;
        QString mirrorTable;  // empty: none, and no fund on the document
    };
    for (const Case& c : {Case{"receipt", ali, kBusiness, "deposit"}, Case{"payment", kBusiness, ali, "withdrawal"},
                          Case{"between two persons", ali, sara, ""}}) {
        SCOPED_TRACE(c.name);
        Pay_Recive_i typed = document(c.payer, c.receiver);
        // The test creates no invoice 77, yet the save must succeed and keep the id as typed.
        typed.BUY_SELL_ID = 77;
        // The flag is set just when the business pays; a transfer between two persons goes in
        // without it, like a receipt.
        const SaveResult saved = PayReciveSave::insert(typed, {.payment = c.payer == kBusiness});
        ASSERT_TRUE(saved.ok()) << saved.text.toStdString();
        EXPECT_GE(saved.id, 1000);
        const QVariantMap stored = row("pay_recive", "pay_recive_id", saved.id);
        EXPECT_EQ(stored.value("payer_id").toLongLong(), c.payer);
        EXPECT_EQ(stored.value("receiver_id").toLongLong(), c.receiver);
        // The typed document named the bank, but between two persons no fund is involved, so 0
        // must be stored.
        EXPECT_EQ(stored.value("fund_acc_id").toLongLong(), c.mirrorTable.isEmpty() ? 0 : bank);
        // Amounts are kept as text with a decimal part, hence "2500.0" and not "2500".
        EXPECT_EQ(stored.value("amount").toString(), "2500.0");
        EXPECT_EQ(stored.value("method").toString(), "نقد");
        EXPECT_EQ(stored.value("info").toString(), "قسط اول");
        EXPECT_EQ(stored.value("date_time").toString(), "1403/05/06 - 10:00:00");
        EXPECT_EQ(stored.value("buy_sell_id").toLongLong(), 77);
        EXPECT_EQ(stored.value("is_marketer").toString(), "0");
        EXPECT_EQ(stored.value("insert_by_user").toString(), userName());
        EXPECT_EQ(stored.value("update_by_user").toString(), userName());
        if (c.mirrorTable.isEmpty()) {
            EXPECT_EQ(mirror("deposit", saved.id) + mirror("withdrawal", saved.id), "");
        } else {
            EXPECT_EQ(mirror(c.mirrorTable, saved.id), QStringLiteral("%1/%2/2500.0").arg(ali).arg(bank));
        }
    }
}

TEST_F(PayReciveSaveTest, AnEditBringsTheMirrorTheInvoiceAndBothPartiesInLine)
{
    const qint64 invoice = DB::insert("buy_sell", {{"buyer_id", ali}, {"seller_id", -1}}, true);
    // The receipt starts with 300 on fund 1 and ends with 450 on the bank. A save that added the
    // new amount without taking out the old would leave 300.0 on fund 1 and 750.0 on the invoice.
    const qint64 receipt = pay({.payer = ali, .receiver = kBusiness, .fund = 1, .amount = 300, .buySell = invoice});
    // Settles the invoice's total on the first amount, so the 450.0 expected below has to come
    // from the edit.
    Buy_Sell::update(invoice);
    Pay_Recive_i edited = document(ali, kBusiness, 450);
    edited.ID = receipt;
    edited.BUY_SELL_ID = invoice;
    const SaveResult saved = PayReciveSave::update(edited, {});
    ASSERT_TRUE(saved.ok()) << saved.text.toStdString();
    EXPECT_EQ(saved.id, receipt);
    EXPECT_EQ(text("SELECT amount || '/' || fund_acc_id || '/' || method || '/' || info || '/' || date_time FROM "
                   "pay_recive WHERE pay_recive_id = ?",
                   {receipt}),
              QStringLiteral("450.0/%1/نقد/قسط اول/1403/05/06 - 10:00:00").arg(bank));
    EXPECT_EQ(mirror("deposit", receipt), QStringLiteral("%1/%2/450.0").arg(ali).arg(bank));
    EXPECT_EQ(text("SELECT deposit FROM fund_acc WHERE fund_acc_id = 1"), "0.0");
    EXPECT_EQ(text("SELECT deposit FROM fund_acc WHERE fund_acc_id = ?", {bank}), "450.0");
    EXPECT_EQ(text("SELECT pay FROM buy_sell WHERE buy_sell_id = ?", {invoice}), "450.0");
    EXPECT_EQ(text("SELECT receive FROM person WHERE person_id = ?", {ali}), "450.0");
}

TEST_F(PayReciveSaveTest, AnUnsavedLineIsWrittenAloneUnderItsOwnKey)
{
    Pay_Recive_i typed = document(ali, kBusiness, 300);
    typed.BUY_SELL_ID = 4242;
    const SaveResult saved = PayReciveSave::insert(typed, {.draft = true});
    ASSERT_TRUE(saved.ok()) << saved.text.toStdString();
    const Pay_Recive_i line = Pay_Recive_Draft::getInstance(saved.id);
    EXPECT_EQ(line.ID, saved.id);
    EXPECT_EQ(line.BUY_SELL_ID, 4242);
    EXPECT_EQ(line.FUND_ACC_ID, bank);
    EXPECT_EQ(line.AMOUNT, 300);
    EXPECT_EQ(row("pay_recive_draft", "pay_recive_draft_id", saved.id).value("insert_by_user").toString(), userName());

    // Giving the same record an id turns it into an edit. The draft option must go along again,
    // since it decides which table the id belongs to.
    typed.ID = saved.id;
    typed.AMOUNT = 350;
    ASSERT_TRUE(PayReciveSave::update(typed, {.draft = true}).ok());
    EXPECT_EQ(Pay_Recive_Draft::getAmount(saved.id), 350);
    // Drafts move no money: neither the insert nor the update may leave a document or a deposit
    // behind.
    EXPECT_EQ(count("SELECT COUNT(*) FROM pay_recive"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM deposit"), 0);
}

TEST_F(PayReciveSaveTest, RefusalsAndFailuresWriteNothing)
{
    // Belongs to another user, for the cases on own rows; it also serves as the target of the
    // failing edit at the end.
    const qint64 others = DB::insert("pay_recive", {{"payer_id", ali}, {"receiver_id", -1}, {"amount", "5"},
                                                    {"insert_by_user", "someone"}},
                                     true);
    const qint64 othersLine = DB::insert("pay_recive_draft", {{"pay_recive_draft_id", 5002}, {"payer_id", ali},
                                                              {"receiver_id", -1}, {"amount", "5"},
                                                              {"insert_by_user", "someone"}},
                                         false);
    struct Case {
        const char* name;
        QHash<QString, int> rights;
        qint64 id;
        qint64 payer;
        qint64 receiver;
        double amount;
        PayReciveSaveOptions options;
        QString text;
    };
    // A right of 0 refuses and 1 reaches only the user's own rows. The two add cases grant the
    // opposite kind at 2, so checking the wrong right would let them through. "rights before
    // fields" also has equal sides and no amount, yet must answer with the rights text. Cases
    // without rights run as the administrator, to get as far as the field checks.
    const Case cases[] = {
        {"new receipt refused", {{"add_recive", 0}, {"add_pay", 2}}, 0, ali, kBusiness, 10, {}, kNoRight},
        {"new payment refused", {{"add_pay", 0}, {"add_recive", 2}}, 0, kBusiness, ali, 10, {.payment = true}, kNoRight},
        {"another's receipt", {{"edit_recive", 1}}, others, ali, kBusiness, 10, {}, kNoRight},
        {"another's unsaved line", {{"edit_recive", 1}}, othersLine, ali, kBusiness, 10, {.draft = true}, kNoRight},
        {"rights before fields", {{"add_recive", 0}}, 0, ali, ali, 0, {}, kNoRight},
        {"the same person", {}, 0, ali, ali, 10, {}, QStringLiteral("پرداخت کننده و دریافت کننده نمیتواند یکسان باشد.")},
        {"the business on both sides", {}, others, kBusiness, kBusiness, 10, {},
         QStringLiteral("پرداخت کننده و دریافت کننده نمیتواند یکسان باشد.")},
        {"nobody pays", {}, 0, 0, kBusiness, 10, {}, QStringLiteral("شخص انتخاب نشده است.")},
        {"nobody receives", {}, othersLine, ali, 0, 10, {.draft = true}, QStringLiteral("شخص انتخاب نشده است.")},
        {"no amount", {}, 0, ali, kBusiness, 0, {}, QStringLiteral("مبلغ وارد نشده است")},
        {"a negative amount", {}, others, ali, kBusiness, -50, {}, QStringLiteral("مبلغ وارد نشده است")},
    };
    const QList<QList<QVariantList>> before = everything();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        asUser(c.rights);
        Pay_Recive_i typed = document(c.payer, c.receiver, c.amount);
        typed.ID = c.id;
        const SaveResult refused =
            c.id > 0 ? PayReciveSave::update(typed, c.options) : PayReciveSave::insert(typed, c.options);
        // This title marks a refusal, decided before anything is written; a database failure
        // carries "خطا" instead.
        EXPECT_EQ(refused.title, "توجه");
        EXPECT_EQ(refused.text, c.text);
    }
    asUser({});
    // One comparison covers all the cases, so a difference here does not tell which of them wrote.
    EXPECT_EQ(everything(), before);

    // A failure after the document's row: neither the row nor any total stays.
    ASSERT_TRUE(DB::exec("CREATE TEMP TRIGGER refuse BEFORE INSERT ON deposit BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_EQ(PayReciveSave::insert(document(ali, kBusiness), {}).title, "خطا");
    Pay_Recive_i edited = document(ali, kBusiness);
    // This row was seeded without a mirror, so the edit has to insert a deposit as well and runs
    // into the same trigger.
    edited.ID = others;
    EXPECT_EQ(PayReciveSave::update(edited, {}).title, "خطا");
    EXPECT_EQ(everything(), before);
}
