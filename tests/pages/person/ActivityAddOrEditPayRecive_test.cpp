/*
 * Tests the form that records a receipt, a payment or a transfer between two persons, by saving it
 * and reading the tables back. A receipt is mirrored by a row in deposit and a payment by one in
 * withdrawal; the totals of funds, persons and an attached invoice have to follow. In the
 * arguments -1 is the business itself and 0 is a party not chosen yet. A save runs on after the
 * button is pressed, so tests of a successful save wait for the page to close, and for a new
 * document also for its confirmation, before they read the database.
 */
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "core/S.h"
#include "data/DB.h"
#include "data/G.h"
#include "data/invoice/Buy_Sell.h"
#include "data/Settings.h"
#include "data/sync/Sync.h"
#include "data/utils/Img.h"
#include "kit/MyBtn.h"
#include "kit/MyNavi.h"
#include "pages/person/ActivityAddOrEditPayRecive.h"
#include "pages/pickers/ActivitySelect.h"
#include "kit/MyAppBar.h"
#include "support/DialogHelpers.h"
#include "support/MoneySeed.h"
#include "support/PageFixture.h"
#include "support/Screenshots.h"
#include "support/TestPictures.h"

using H = DialogHelpers;

namespace {

const QString kReceived = QStringLiteral("مبلغ دریافتی");
const QString kPaid = QStringLiteral("مبلغ پرداختی");

class ActivityAddOrEditPayReciveTest : public PageFixture {
protected:
    // Two persons and two funds are added for each test. They come on top of the fund with id 1,
    // which is already there and which new documents fall back on when no default is set.
    void SetUp() override
    {
        PageFixture::SetUp();
        ali = MoneySeed::person(QStringLiteral("علی"));
        sara = MoneySeed::person(QStringLiteral("سارا"));
        cash = MoneySeed::fund(QStringLiteral("صندوق فروشگاه"));
        bank = MoneySeed::fund(QStringLiteral("بانک"), FundAcc::TYPE_ACC);
    }
    ActivityAddOrEditPayRecive* openForm(const PayRecivePageArgs& args)
    {
        return qobject_cast<ActivityAddOrEditPayRecive*>(open(MyNavi::knownPages().addOrEditPayRecive(args)));
    }
    // Saves and waits for the page to close (and the confirmation, when one is due).
    void saveAndWait(bool confirmation = true)
    {
        pressCircularButton();
        // The page closing and the confirmation are waited for separately, as the message may come
        // later than the close. The first wait expects the root page beneath the form, so open the
        // form directly on it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return currentPage() == window().root(); }, 5000));
        if (confirmation)
            ASSERT_TRUE(QTest::qWaitFor([] { return H::openDialogCount() == 1; }, 5000));
    }
    // Gives person, fund and price of the live mirror row of a payment, or an empty list when
    // there is none. Rows marked as removed do not count, and the price is the text as stored,
    // such as "2500.0".
    static QStringList mirror(const QString& table, qint64 payment)
    {
        const std::optional<QVariantMap> row = DB::queryRow(
            QStringLiteral("SELECT person_id, fund_acc_id, price FROM %1 WHERE pay_recive_id = ? AND remove = 0").arg(table),
            {payment});
        if (!row)
            return {};
        return {row->value("person_id").toString(), row->value("fund_acc_id").toString(), row->value("price").toString()};
    }
    // Every fund's stored totals equal the sums of its live movements of the year.
    static void expectFundsInStep()
    {
        for (const QVariantList& fund : DB::queryLists("SELECT fund_acc_id, deposit, withdrawal FROM fund_acc WHERE remove = 0")) {
            const qint64 id = fund[0].toLongLong();
            // Each fund is checked twice, its stored deposit against the deposit table and its
            // stored withdrawal against the withdrawal table.
            for (const auto& [table, stored] : {std::pair{QStringLiteral("deposit"), fund[1]}, {QStringLiteral("withdrawal"), fund[2]}}) {
                // TOTAL gives 0.0 for a fund without movements, where SUM would give null. Only
                // rows of the current business year count, as in the stored totals.
                const double sum = DB::value(QStringLiteral("SELECT TOTAL(price) FROM %1 WHERE fund_acc_id = ? AND remove = 0 AND year = ?").arg(table),
                                             {id, G::year()})
                                       .toDouble();
                EXPECT_EQ(stored.toDouble(), sum) << "fund " << id << " " << table.toStdString();
            }
        }
    }
    // Sorted by the id column, which grows with each insert, and not by pay_recive_id. The count
    // helper simply reads the first number of the result, here the payment's id.
    static qint64 lastPayment() { return MoneySeed::count("SELECT pay_recive_id FROM pay_recive ORDER BY id DESC LIMIT 1"); }

    qint64 ali = 0;
    qint64 sara = 0;
    qint64 cash = 0;
    qint64 bank = 0;
};

} // namespace

TEST_F(ActivityAddOrEditPayReciveTest, RefusalsComeInTheirOrderAndWriteNothing)
{
    const QString same = QStringLiteral("پرداخت کننده و دریافت کننده نمیتواند یکسان باشد.");
    const QString nobody = QStringLiteral("شخص انتخاب نشده است.");
    const QString noAmount = QStringLiteral("مبلغ وارد نشده است");
    struct Case {
        const char* name;
        qint64 payer;
        qint64 receiver;
        QString amount;
        QString message;
    };
    // 5 is replaced by ali's real id below. The first case also lacks an amount, yet the message
    // is about equal parties, so that check comes before the others. A missing party is the next
    // refusal, and an empty, unreadable or negative amount the last.
    const Case cases[] = {
        {"same person, no amount", 5, 5, "", same},
        {"the business on both sides", -1, -1, "10", same},
        {"nobody pays the business", 0, -1, "10", nobody},
        {"a person pays nobody", 5, 0, "10", nobody},
        {"no amount", 5, -1, "", noAmount},
        {"unreadable amount", 5, -1, "x", noAmount},
        {"negative amount", -1, 5, "-50", noAmount},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActivityAddOrEditPayRecive* form = openForm({.payer_id = c.payer == 5 ? ali : c.payer,
                                                     .receiver_id = c.receiver == 5 ? ali : c.receiver});
        // setText goes past any input filter that works on typing, so "x" and "-50" really reach
        // the save, which has to refuse them itself.
        field(form->isPayment() ? kPaid : kReceived)->setText(c.amount);
        pressCircularButton();
        EXPECT_EQ(dialogTexts(), (QStringList{S::attention(), c.message}));
        closeDialogs();
        // A refusal leaves the form open with the amount as entered, so the user can correct it.
        EXPECT_EQ(currentPage(), form);
        EXPECT_EQ(field(form->isPayment() ? kPaid : kReceived)->text(), c.amount);
        window().navi()->closePage(form);
        TestWindow::settle();
    }
    // Counted once after all rounds: none of the refused saves may have left a document.
    EXPECT_EQ(MoneySeed::count("SELECT COUNT(*) FROM pay_recive"), 0);
}

TEST_F(ActivityAddOrEditPayReciveTest, TheWritesOfANewDocumentByKind)
{
    struct Case {
        const char* name;
        qint64 payer;
        qint64 receiver;
        QString mirrorTable;   // empty: none
        qint64 fund;           // stored on the document
        QString confirmation;
    };
    // The direction decides the mirror: money from ali to the business goes into deposit, money
    // from the business to ali into withdrawal. Between two persons no fund is touched, so there
    // is no mirror and the document is stored with fund 0.
    const Case cases[] = {
        {"receipt", ali, -1, "deposit", 1, QStringLiteral("دریافت با موفقیت ثبت شد.")},
        {"payment", -1, ali, "withdrawal", 1, QStringLiteral("پرداخت با موفقیت ثبت شد.")},
        {"between two persons", ali, sara, "", 0, QStringLiteral("پرداخت با موفقیت ثبت شد.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActivityAddOrEditPayRecive* form = openForm({.payer_id = c.payer, .receiver_id = c.receiver});
        type(form->isPayment() ? kPaid : kReceived, QStringLiteral("2500"));
        type(form->isPayment() ? QStringLiteral("روش پرداخت") : QStringLiteral("روش دریافت"), QStringLiteral("نقد"));
        if (c.mirrorTable == "deposit")
            Screenshots::saveAtSizes(window().window(), QStringLiteral("pay_recive_form_receipt"));
        if (c.mirrorTable.isEmpty())
            Screenshots::saveAtSizes(window().window(), QStringLiteral("pay_recive_form_two_persons"));
        saveAndWait();
        EXPECT_EQ(dialogTexts(), (QStringList{S::attention(), c.confirmation}));
        closeDialogs();

        const qint64 id = lastPayment();
        // The query result is taken without a check, which relies on lastPayment having just found
        // this id.
        const QVariantMap row = *DB::queryRow("SELECT * FROM pay_recive WHERE pay_recive_id = ?", {id});
        EXPECT_EQ(row.value("payer_id").toLongLong(), c.payer);
        EXPECT_EQ(row.value("receiver_id").toLongLong(), c.receiver);
        EXPECT_EQ(row.value("fund_acc_id").toLongLong(), c.fund);
        // The amount typed as 2500 is stored as a decimal text with one place.
        EXPECT_EQ(row.value("amount").toString(), "2500.0");
        EXPECT_EQ(row.value("method").toString(), "نقد");
        EXPECT_EQ(row.value("buy_sell_id").toLongLong(), 0);
        EXPECT_EQ(row.value("is_marketer").toString(), "0");
        EXPECT_EQ(row.value("insert_by_user").toString(), userName());
        EXPECT_FALSE(row.value("date_time").toString().isEmpty());
        if (c.mirrorTable.isEmpty()) {
            // Both tables are counted, so a mirror in either of them would show.
            EXPECT_EQ(MoneySeed::count("SELECT COUNT(*) FROM deposit WHERE pay_recive_id = ?", {id})
                          + MoneySeed::count("SELECT COUNT(*) FROM withdrawal WHERE pay_recive_id = ?", {id}),
                      0);
        } else {
            EXPECT_EQ(mirror(c.mirrorTable, id), (QStringList{QString::number(ali), "1", "2500.0"}));
        }
        // Run after each kind, so a total that goes wrong is reported under the case that caused
        // it.
        expectFundsInStep();
    }
    // Both persons' balances were brought up to date: ali received 2500, paid 2500 and 2500.
    EXPECT_EQ(MoneySeed::text("SELECT receive || '/' || pay FROM person WHERE person_id = ?", {ali}), "5000.0/2500.0");
    EXPECT_EQ(MoneySeed::text("SELECT pay FROM person WHERE person_id = ?", {sara}), "2500.0");
}

TEST_F(ActivityAddOrEditPayReciveTest, ANewDocumentStartsOnTheDefaultFund)
{
    // With fund_def set, the form has to start on that fund, and saving without touching the field
    // has to put the deposit there.
    Settings::setInt(QStringLiteral("fund_def"), bank);
    openForm({.payer_id = ali, .receiver_id = -1});
    EXPECT_EQ(field(QStringLiteral("واریز به حساب یا صندوق"))->text(), "بانک");
    type(kReceived, QStringLiteral("100"));
    saveAndWait();
    EXPECT_EQ(mirror("deposit", lastPayment())[1], QString::number(bank));
    closeDialogs();

    // The setting is deleted in its table, so it is first made sure that Settings no longer
    // reports it. Otherwise the next form would start on the old default, not on the first fund.
    DB::exec("DELETE FROM setting WHERE setting_key = 'fund_def'");
    ASSERT_FALSE(Settings::has(QStringLiteral("fund_def")));
    openForm({.payer_id = -1, .receiver_id = ali});
    EXPECT_EQ(field(QStringLiteral("برداشت از حساب یا صندوق"))->text(), "صندوق اولیه");
    // A document between two persons has no fund field.
    openForm({.payer_id = sara, .receiver_id = ali});
    EXPECT_EQ(field(QStringLiteral("واریز به حساب یا صندوق")), nullptr);
}

TEST_F(ActivityAddOrEditPayReciveTest, ADraftLineIsWrittenAloneWithoutSyncMirrorRecomputationOrConfirmation)
{
    // 777 is a total that no document accounts for. If saving the draft recomputed the person, it
    // would be replaced, so finding it unchanged shows that no recomputation ran.
    DB::exec("UPDATE person SET receive = '777' WHERE person_id = ?", {ali});
    // The number of sync starts so far. It has to be the same after both saves below, because a
    // draft line stays on this device.
    const int syncs = Sync::startCount();
    openForm({.payer_id = ali, .receiver_id = -1, .buy_sell_id = 4242, .is_draft = true});
    EXPECT_EQ(currentPage()->findChild<MyBtn*>("settle")->isVisible(), false);
    type(kReceived, QStringLiteral("300"));
    saveAndWait(false);
    TestWindow::settle();
    EXPECT_EQ(H::openDialogCount(), 0);
    const QVariantMap line = *DB::queryRow("SELECT * FROM pay_recive_draft ORDER BY pay_recive_draft_id DESC LIMIT 1");
    // Draft lines get ids from 1000 upwards.
    EXPECT_GT(line.value("pay_recive_draft_id").toLongLong(), 999);
    EXPECT_EQ(line.value("buy_sell_id").toLongLong(), 4242);
    EXPECT_EQ(line.value("amount").toString(), "300.0");
    EXPECT_EQ(line.value("fund_acc_id").toLongLong(), 1);
    EXPECT_EQ(line.value("insert_by_user").toString(), userName());
    EXPECT_EQ(MoneySeed::count("SELECT COUNT(*) FROM pay_recive"), 0);
    EXPECT_EQ(MoneySeed::count("SELECT COUNT(*) FROM deposit"), 0);
    EXPECT_EQ(MoneySeed::text("SELECT receive FROM person WHERE person_id = ?", {ali}), "777");
    EXPECT_EQ(Sync::startCount(), syncs);

    // Editing the line changes the line only.
    const qint64 id = line.value("pay_recive_draft_id").toLongLong();
    // No parties are passed: they come from the stored line, which is why the form shows the field
    // for a received amount. The stored "300.0" appears in it as "300".
    openForm({.pay_recive_id = id, .buy_sell_id = 4242, .is_draft = true});
    EXPECT_EQ(field(kReceived)->text(), "300");
    field(kReceived)->setText(QStringLiteral("350"));
    saveAndWait(false);
    EXPECT_EQ(MoneySeed::text("SELECT amount FROM pay_recive_draft WHERE pay_recive_draft_id = ?", {id}), "350.0");
    // The edit, too, must not create a movement, as the line is not a document yet.
    EXPECT_EQ(MoneySeed::count("SELECT COUNT(*) FROM deposit"), 0);
    EXPECT_EQ(Sync::startCount(), syncs);
}

TEST_F(ActivityAddOrEditPayReciveTest, EditingBringsTheMirrorInLineAndRecomputesEveryFundAndBothParties)
{
    // A receipt whose deposit went missing, and a payment whose withdrawal sits on another fund.
    const qint64 receipt = DB::insert("pay_recive", {{"payer_id", ali}, {"receiver_id", -1}, {"fund_acc_id", cash},
                                                     {"amount", "400"}, {"date_time", "1403/01/02 - 10:00:00"}},
                                      true);
    const qint64 payment = MoneySeed::pay({.payer = -1, .receiver = ali, .fund = cash, .amount = 900});
    // The payment was seeded on the cash fund together with its withdrawal. Changing the fund on
    // the document alone leaves that withdrawal behind on cash, and the save has to move it to the
    // bank.
    DB::update("pay_recive", {{"fund_acc_id", bank}}, {{"pay_recive_id", payment}}, true);
    // Wrong totals on purpose, so the expected sums at the end can only come from a recomputation.
    DB::exec("UPDATE person SET receive = '1', pay = '1' WHERE person_id = ?", {ali});

    // Only the id is given; the form has to take payer, receiver and amount from the stored
    // document.
    ActivityAddOrEditPayRecive* form = openForm({.pay_recive_id = receipt});
    EXPECT_EQ(form->payer(), ali);
    EXPECT_FALSE(form->findChild<MyBtn*>("settle")->isVisible());
    field(kReceived)->setText(QStringLiteral("450"));
    Screenshots::saveAtSizes(window().window(), QStringLiteral("pay_recive_form_edit"));
    // Editing closes the page without a confirmation, unlike a new document.
    saveAndWait(false);
    EXPECT_EQ(H::openDialogCount(), 0);
    EXPECT_EQ(mirror("deposit", receipt), (QStringList{QString::number(ali), QString::number(cash), "450.0"}));
    expectFundsInStep();

    openForm({.pay_recive_id = payment});
    // Saved without a change in any field: that alone has to bring the withdrawal in line with the
    // document.
    saveAndWait(false);
    EXPECT_EQ(mirror("withdrawal", payment), (QStringList{QString::number(ali), QString::number(bank), "900.0"}));
    // The fund that lost the movement needs recomputing as well as the one that gained it; cash
    // goes from 900 back to 0.
    EXPECT_EQ(MoneySeed::text("SELECT withdrawal FROM fund_acc WHERE fund_acc_id = ?", {cash}), "0.0");
    expectFundsInStep();
    // The receipt was edited from 400 to 450 and the payment is still 900, so the two totals are
    // 450 and 900 and the placeholders of 1 are gone.
    EXPECT_EQ(MoneySeed::text("SELECT receive || '/' || pay FROM person WHERE person_id = ?", {ali}), "450.0/900.0");
}

TEST_F(ActivityAddOrEditPayReciveTest, EditingAnAttachedDocumentFromItsPageBringsTheInvoiceInLine)
{
    const qint64 invoice = DB::insert("buy_sell", {{"buyer_id", ali}, {"seller_id", -1}}, true);
    const qint64 receipt = MoneySeed::pay({.payer = ali, .receiver = -1, .fund = 1, .amount = 300, .buySell = invoice});
    // Brings the invoice's paid sum to 300 before the edit, so that the 450 expected later can
    // only come from saving the form.
    Buy_Sell::update(invoice);
    ASSERT_EQ(MoneySeed::text("SELECT pay FROM buy_sell WHERE buy_sell_id = ?", {invoice}), "300.0");
    // As the document's page opens the form: its parties and no invoice.
    openForm({.payer_id = ali, .receiver_id = -1, .pay_recive_id = receipt});
    field(kReceived)->setText(QStringLiteral("450"));
    saveAndWait(false);
    // The edit has to recompute the invoice though the form was not told about one: 300 becomes
    // 450.
    EXPECT_EQ(MoneySeed::text("SELECT pay FROM buy_sell WHERE buy_sell_id = ?", {invoice}), "450.0");
    // The form was opened with no invoice id, and saving must not write that gap over the link
    // already stored on the receipt.
    EXPECT_EQ(MoneySeed::text("SELECT buy_sell_id FROM pay_recive WHERE pay_recive_id = ?", {receipt}), QString::number(invoice));
}

TEST_F(ActivityAddOrEditPayReciveTest, TheSettleButtonOffersTheBalanceOnlyWhenItSettlesSomething)
{
    const qint64 debtor = ali;
    const qint64 creditor = sara;
    // A sale of 1200 makes ali owe the business that sum, and a purchase of 700 makes the business
    // owe sara.
    DB::exec("UPDATE person SET sell = '1200' WHERE person_id = ?", {debtor});
    DB::exec("UPDATE person SET buy = '700' WHERE person_id = ?", {creditor});
    const qint64 saved = MoneySeed::pay({.payer = debtor, .receiver = -1, .fund = 1, .amount = 5});
    struct Case {
        const char* name;
        PayRecivePageArgs args;
        QString amount;
        bool shown;
    };
    // The button is offered only on a new document that is not a draft, between the business and
    // one chosen person, and only when the direction brings the balance down: receiving from a
    // debtor or paying a creditor. It goes away once the amount equals the balance, as with 1200
    // of 1200, and stays for a part, as with 100 of 700.
    const Case cases[] = {
        {"receipt from a debtor", {.payer_id = debtor, .receiver_id = -1}, "", true},
        {"receipt of exactly the debt", {.payer_id = debtor, .receiver_id = -1}, "1200", false},
        {"receipt from a creditor", {.payer_id = creditor, .receiver_id = -1}, "", false},
        {"payment to a creditor", {.payer_id = -1, .receiver_id = creditor}, "100", true},
        {"payment to a debtor", {.payer_id = -1, .receiver_id = debtor}, "", false},
        {"between two persons", {.payer_id = debtor, .receiver_id = creditor}, "", false},
        {"nobody chosen yet", {.payer_id = 0, .receiver_id = -1}, "", false},
        {"edit", {.pay_recive_id = saved}, "", false},
        {"draft", {.payer_id = debtor, .receiver_id = -1, .is_draft = true}, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActivityAddOrEditPayRecive* form = openForm(c.args);
        QLineEdit* amount = field(form->isPayment() ? kPaid : kReceived);
        if (!c.amount.isEmpty()) {
            // Typing adds to what the field holds, so it is emptied first.
            amount->clear();
            type(form->isPayment() ? kPaid : kReceived, c.amount);
        }
        EXPECT_EQ(form->settleButton()->isVisible(), c.shown);
        window().navi()->closePage(form);
        TestWindow::settle();
    }

    // Typing towards the balance hides it; pressing it puts the whole balance in.
    ActivityAddOrEditPayRecive* form = openForm({.payer_id = -1, .receiver_id = creditor});
    // Typed characters add up in the field: 70 is short of the 700 owed and shows the button, the
    // next 0 makes 700 and hides it, and the 1 makes 7001 and brings it back. Pressing it replaces
    // the whole amount with 700.
    type(kPaid, QStringLiteral("70"));
    EXPECT_TRUE(form->settleButton()->isVisible());
    type(kPaid, QStringLiteral("0"));
    EXPECT_FALSE(form->settleButton()->isVisible());
    type(kPaid, QStringLiteral("1"));
    Screenshots::save(window().window(), QStringLiteral("pay_recive_form_settle"));
    QTest::mouseClick(form->settleButton(), Qt::LeftButton);
    EXPECT_EQ(field(kPaid)->text(), "700");
    EXPECT_FALSE(form->settleButton()->isVisible());
}

TEST_F(ActivityAddOrEditPayReciveTest, RightsDecideBetweenTheFormAndTheDeniedPage)
{
    const qint64 own = MoneySeed::pay({.payer = -1, .receiver = ali, .fund = 1, .amount = 5});
    // Written with another author, so the staff user may open it only with a right that covers all
    // rows.
    const qint64 others = DB::insert("pay_recive", {{"payer_id", ali}, {"receiver_id", -1}, {"amount", "5"},
                                                    {"insert_by_user", "someone"}},
                                     true);
    // The draft lines are given their ids and authors by hand and written as if not entered by the
    // user, so the author stays the one stated here.
    const qint64 ownLine = DB::insert("pay_recive_draft", {{"pay_recive_draft_id", 5001}, {"payer_id", ali},
                                                           {"receiver_id", -1}, {"insert_by_user", userName()}},
                                      false);
    const qint64 othersLine = DB::insert("pay_recive_draft", {{"pay_recive_draft_id", 5002}, {"payer_id", ali},
                                                              {"receiver_id", -1}, {"insert_by_user", "someone"}},
                                         false);
    struct Case {
        const char* name;
        QHash<QString, int> rights;
        PayRecivePageArgs args;
        bool form;
    };
    // 0 refuses, 1 covers the user's own rows and 2 covers all. The direction picks the right that
    // counts: a receipt looks at add_recive or edit_recive, a payment at add_pay or edit_pay, so a
    // full add_pay does not open a new receipt. Draft lines follow the same edit rights as saved
    // documents.
    const Case cases[] = {
        {"new receipt refused", {{"add_recive", 0}, {"add_pay", 2}}, {.payer_id = ali, .receiver_id = -1}, false},
        {"new receipt on own rows", {{"add_recive", 1}}, {.payer_id = ali, .receiver_id = -1}, true},
        {"new payment refused", {{"add_recive", 2}, {"add_pay", 0}}, {.payer_id = -1, .receiver_id = ali}, false},
        {"own payment", {{"edit_pay", 1}}, {.pay_recive_id = own}, true},
        {"another's receipt", {{"edit_recive", 1}}, {.pay_recive_id = others}, false},
        {"another's receipt, all rows", {{"edit_recive", 2}}, {.pay_recive_id = others}, true},
        {"own unsaved line", {{"edit_recive", 1}}, {.pay_recive_id = ownLine, .is_draft = true}, true},
        {"another's unsaved line", {{"edit_recive", 1}}, {.pay_recive_id = othersLine, .is_draft = true}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sets the rights for this round, before the form is opened, as they decide what it shows.
        staff(c.rights);
        ActivityAddOrEditPayRecive* form = openForm(c.args);
        // A denied page is still an object of the form's class, so the pointer says nothing about
        // access; the notice on it does.
        EXPECT_EQ(H::hasText(QStringLiteral("دسترسی محدود"), form), !c.form);
        window().navi()->closePage(form);
        TestWindow::settle();
    }
}

TEST_F(ActivityAddOrEditPayReciveTest, ASecondSaveWhileTheFirstRunsIsIgnored)
{
    ActivityAddOrEditPayRecive* form = openForm({.payer_id = ali, .receiver_id = -1});
    type(kReceived, QStringLiteral("10"));
    // Both calls are made in a row without handling events in between, so the second arrives while
    // the first is still running.
    form->save();
    form->save();
    EXPECT_TRUE(form->isSaving());
    ASSERT_TRUE(QTest::qWaitFor([&] { return currentPage() == window().root(); }, 5000));
    // A second run would have left two documents and two deposits. One of each shows that the
    // second call did nothing.
    EXPECT_EQ(MoneySeed::count("SELECT COUNT(*) FROM pay_recive"), 1);
    EXPECT_EQ(MoneySeed::count("SELECT COUNT(*) FROM deposit"), 1);
}

TEST_F(ActivityAddOrEditPayReciveTest, APictureIsKeptWhenTheFormClosesBeforeTheTotalsAreDone)
{
    ActivityAddOrEditPayRecive* form = openForm({.payer_id = ali, .receiver_id = -1});
    const QString photo = QDir(QDir::tempPath()).filePath(QStringLiteral("receipt_photo.jpg"));
    QFile file(photo);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A real JPEG of 400 by 300 is written to a temporary path, because the picture has to come in
    // as a dropped file and be cropped the way a user would do it.
    file.write(TestPictures::encoded({400, 300}, "JPEG"));
    file.close();
    ASSERT_TRUE(TestPictures::dropAndCrop(form->image(), photo));
    type(kReceived, QStringLiteral("10"));
    form->save();
    // Closed while the parties' totals are still being recomputed.
    window().navi()->closePage(form);
    // The confirmation arrives even though its form is closed, and it marks the point where the
    // save is through. The form pointer is not used again after the close.
    ASSERT_TRUE(QTest::qWaitFor([] { return H::openDialogCount() == 1; }, 5000));
    closeDialogs();
    // The picture is filed under the document's id, which exists only after the save, so it has to
    // be carried on past the closing of the form.
    EXPECT_TRUE(QFile::exists(Img::imagePath(QStringLiteral("pay_recive_"), lastPayment())));
    QFile::remove(photo);
}

TEST_F(ActivityAddOrEditPayReciveTest, PartiesAndTheFundAreChosenOnTheSelectionPage)
{
    // The dashboard's new payment: the receiver is still to be chosen.
    ActivityAddOrEditPayRecive* form = openForm({.payer_id = -1, .receiver_id = 0});
    QTest::mouseClick(field(QStringLiteral("دریافت کننده")), Qt::LeftButton);
    TestWindow::settle();
    // Picks the person on the selection page, which then has to return to the same form and not to
    // a new one.
    choose({sara});
    ASSERT_EQ(currentPage(), form);
    EXPECT_EQ(form->receiver(), sara);
    // A person is shown with the current balance behind the name, here 0, whereas a fund is shown
    // by its name alone.
    EXPECT_EQ(field(QStringLiteral("دریافت کننده"))->text(), QStringLiteral("سارا (مانده: 0 تومان)"));
    QTest::mouseClick(field(QStringLiteral("برداشت از حساب یا صندوق")), Qt::LeftButton);
    TestWindow::settle();
    choose({bank});
    EXPECT_EQ(form->fund(), bank);
    EXPECT_EQ(field(QStringLiteral("برداشت از حساب یا صندوق"))->text(), "بانک");
    Screenshots::saveAtSizes(window().window(), QStringLiteral("pay_recive_form_chosen"));
    type(kPaid, QStringLiteral("60"));
    saveAndWait();
    closeDialogs();
    EXPECT_EQ(mirror("withdrawal", lastPayment()), (QStringList{QString::number(sara), QString::number(bank), "60.0"}));

    // A person added on the selection page becomes the payer at once.
    form = openForm({.payer_id = 0, .receiver_id = -1});
    QTest::mouseClick(field(QStringLiteral("پرداخت کننده")), Qt::LeftButton);
    TestWindow::settle();
    auto* select = top<ActivitySelect>();
    ASSERT_NE(select, nullptr);
    // Opens the form for a new person from the selection page. Saving that form has to go back
    // past the selection page, straight to the payment form, with the new person already chosen.
    QTest::mouseClick(select->appBar()->findChild<QAbstractButton*>("selectAdd"), Qt::LeftButton);
    TestWindow::settle();
    type(QStringLiteral("اسم شخص"), QStringLiteral("نازنین"));
    pressCircularButton();
    TestWindow::settle();
    ASSERT_EQ(currentPage(), form);
    // The helper reads the first number of the result, here the id of the person just added.
    EXPECT_EQ(form->payer(), MoneySeed::count("SELECT person_id FROM person WHERE name = 'نازنین'"));

    // A saved document's parties stay.
    const qint64 saved = MoneySeed::pay({.payer = ali, .receiver = -1, .fund = 1, .amount = 5});
    form = openForm({.pay_recive_id = saved});
    // The parties of a saved document are fixed: the click must not open the selection page, so
    // the form is still the current page.
    QTest::mouseClick(field(QStringLiteral("پرداخت کننده")), Qt::LeftButton);
    TestWindow::settle();
    EXPECT_EQ(currentPage(), form);
}

TEST_F(ActivityAddOrEditPayReciveTest, AFailedSaveKeepsThePageOpenWithItsFields)
{
    const qint64 saved = MoneySeed::pay({.payer = ali, .receiver = -1, .fund = 1, .amount = 5});
    struct Case {
        const char* name;
        PayRecivePageArgs args;
        const char* trigger;
    };
    // A new receipt inserts its deposit and an edited one updates it, so each case blocks the
    // statement its own save depends on.
    const Case cases[] = {
        {"new", {.payer_id = ali, .receiver_id = -1}, "BEFORE INSERT ON deposit"},
        {"edit", {.pay_recive_id = saved}, "BEFORE UPDATE ON deposit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The trigger makes the database refuse the mirror row, not the payment. The save
        // therefore fails in the middle of its writes, and the payment's own change has to be
        // undone with it.
        ASSERT_TRUE(DB::exec(QStringLiteral("CREATE TEMP TRIGGER refuse %1 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                 .arg(QString::fromLatin1(c.trigger))));
        // Amounts and methods of all payments in one text, taken before the save. Finding the same
        // text afterwards shows that no payment was added or changed.
        const QString payments = MoneySeed::text("SELECT group_concat(amount || method) FROM pay_recive");
        ActivityAddOrEditPayRecive* form = openForm(c.args);
        field(kReceived)->setText(QStringLiteral("2500"));
        type(QStringLiteral("روش دریافت"), QStringLiteral("نقد"));
        pressCircularButton();
        EXPECT_EQ(dialogTexts(), (QStringList{S::error(), S::error_try_again_later()}));
        closeDialogs();
        EXPECT_EQ(currentPage(), form);
        // The saving state has to be released after a failure, or the form would ignore the next
        // try as a repeated save.
        EXPECT_FALSE(form->isSaving());
        EXPECT_EQ(field(kReceived)->text(), "2500");
        EXPECT_EQ(field(QStringLiteral("روش دریافت"))->text(), "نقد");
        EXPECT_EQ(MoneySeed::text("SELECT group_concat(amount || method) FROM pay_recive"), payments);
        window().navi()->closePage(form);
        TestWindow::settle();
        // The next round creates a trigger of the same name, and this one would go on refusing
        // deposits.
        ASSERT_TRUE(DB::exec("DROP TRIGGER refuse"));
    }
}
