/*
 * Exercises the form that creates and edits a cheque, from the choice of its parties to the row it
 * writes. A test opens the form with ChequePageArgs, fills fields found by their labels, presses
 * the round save button, and then checks the dialogs, the page on top and the stored row. A normal
 * cheque goes to the cheque table, is confirmed by a message when new, and closes the form. With
 * is_draft set, the line goes to cheque_draft without message or sync, for the invoice being
 * edited.
 */
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "core/S.h"
#include "data/DB.h"
#include "data/sync/Sync.h"
#include "kit/MyBtn.h"
#include "kit/MyNavi.h"
#include "kit/MyTag.h"
#include "pages/invoice/ActivityAddOrEditBuySell.h"
#include "pages/money/ActivityAddOrEditCheque.h"
#include "pages/pickers/ActivitySelect.h"
#include "support/DialogHelpers.h"
#include "support/MoneySeed.h"
#include "support/PageFixture.h"
#include "support/Screenshots.h"

using H = DialogHelpers;

namespace {

// Labels by which field() finds an input; they have to match the form's own text exactly, or the
// lookup gives null.
const QString kPayer = QStringLiteral("پرداخت کننده");
const QString kReceiver = QStringLiteral("دریافت کننده");
const QString kAmount = QStringLiteral("مبلغ چک");
const QString kAccount = QStringLiteral("حساب بانکی");
const QString kEndorsee = QStringLiteral("واگذاری چک به");
// Messages the form shows when it refuses to save, or, for the last one, when it asks first. They
// are compared as whole texts.
const QString kNobody = QStringLiteral("شخص انتخاب نشده است.");
const QString kNoAmount = QStringLiteral("مبلغ چک وارد نشده است.");
const QString kSelf = QStringLiteral("شخص واگذار شده نمیتواند خود شخص باشد.");
const QString kAskPayer = QStringLiteral("پرداخت کننده چک انتخاب نشده است.");

// Two persons and a bank account are seeded for the pickers. In the arguments -1 stands for the
// business itself, 0 for a party still to be chosen, and a positive id for a person already fixed.
class ActivityAddOrEditChequeTest : public PageFixture {
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        ali = MoneySeed::person(QStringLiteral("علی"));
        sara = MoneySeed::person(QStringLiteral("سارا"));
        bank = MoneySeed::fund(QStringLiteral("بانک ملت"), FundAcc::TYPE_ACC);
    }
    // Null when the page that opened is not the cheque form.
    ActivityAddOrEditCheque* openForm(const ChequePageArgs& args)
    {
        return qobject_cast<ActivityAddOrEditCheque*>(open(MyNavi::knownPages().addOrEditCheque(args)));
    }
    // Taps a read-only field; true when it opened the selection page.
    bool tapOpensPicker(const QString& label)
    {
        QWidget* before = currentPage();
        QTest::mouseClick(field(label), Qt::LeftButton);
        TestWindow::settle();
        // Both conditions are needed: a page that merely stays in place does not count, and
        // neither does a change to a page other than the picker.
        return currentPage() != before && top<ActivitySelect>() != nullptr;
    }
    void tapAndChoose(const QString& label, qint64 id)
    {
        ASSERT_TRUE(tapOpensPicker(label)) << label.toStdString();
        choose({id});
    }
    void closeTop()
    {
        window().navi()->closePage(currentPage());
        TestWindow::settle();
    }
    static qint64 count(const char* sql, const QVariantList& params = {}) { return MoneySeed::count(sql, params); }
    // Reads the row with the highest rowid, or an empty map when the table has none. A table name
    // cannot be bound as a parameter, so it is put into the text; pass a fixed name only.
    static QVariantMap lastCheque(const QString& table = QStringLiteral("cheque"))
    {
        return DB::queryRow(QStringLiteral("SELECT * FROM %1 ORDER BY rowid DESC LIMIT 1").arg(table)).value_or(QVariantMap());
    }

    qint64 ali = 0;
    qint64 sara = 0;
    qint64 bank = 0;
};

} // namespace

TEST_F(ActivityAddOrEditChequeTest, TheOpenerDecidesWhichFieldsOpenAPickerAndWhichShow)
{
    // Stored with ali as payer, while the edit case passes -1 for both sides, so the test can tell
    // whether the form goes by the row or by its arguments.
    const qint64 saved = DB::insert("cheque", {{"payer_id", ali}, {"receiver_id", -1}, {"amount", "10"}, {"is_passed", 1}}, true);
    struct Case {
        const char* name;
        ChequePageArgs args;
        bool payerOpens;
        bool receiverOpens;
        bool accountShown;
        bool endorsementShown;
    };
    // A party opens a picker when it came in as 0. The bank account shows when the business pays
    // and the endorsement when it receives. The edit case shows the endorsement although its payer
    // argument is -1, because the stored payer is a person.
    const Case cases[] = {
        {"new paid cheque", {.payer_id = -1, .receiver_id = 0}, false, true, true, false},
        {"new received cheque", {.payer_id = 0, .receiver_id = -1}, true, false, false, true},
        {"invoice entry, new line", {.buy_sell_id = 0, .payer_id = ali, .receiver_id = -1, .is_draft = true}, false, false, false, true},
        {"saved invoice, new cheque", {.buy_sell_id = 4242, .payer_id = -1, .receiver_id = ali}, false, false, true, false},
        {"cheque page, edit", {.cheque_id = saved, .payer_id = -1, .receiver_id = -1}, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActivityAddOrEditCheque* form = openForm(c.args);
        // A field that was never built and one that is hidden both count as not shown.
        EXPECT_EQ(field(kAccount) != nullptr && field(kAccount)->isVisible(), c.accountShown);
        EXPECT_EQ(field(kEndorsee) != nullptr && field(kEndorsee)->isVisible(), c.endorsementShown);
        for (const auto& [label, opens] : {std::pair{kPayer, c.payerOpens}, {kReceiver, c.receiverOpens}}) {
            EXPECT_EQ(tapOpensPicker(label), opens) << label.toStdString();
            // The picker is closed again so that the second label is tapped on the form and not on
            // the page above it.
            if (opens)
                closeTop();
            EXPECT_EQ(currentPage(), form);
        }
        closeTop();
    }
}

TEST_F(ActivityAddOrEditChequeTest, SaveStepsRefuseInTheirOrderAndWriteNothing)
{
    struct Case {
        const char* name;
        ChequePageArgs args;
        QString amount;
        bool endorseThePayer;  // the endorsee picked first, then the same person as payer
        QString message;  // empty: saved, with `stored` as its amount
        QString stored{};
    };
    // Cases with two faults fix the order of the steps: parties first, then the endorsee, then the
    // amount. The lowest amount accepted is 1, so 0.5 is refused. A saved amount is stored as a
    // decimal text: 1 becomes 1.0, and Persian digits are read like Latin ones.
    const Case cases[] = {
        {"paid to nobody, no amount", {.payer_id = -1, .receiver_id = 0}, "", false, kNobody},
        {"received from nobody", {.payer_id = 0, .receiver_id = -1}, "10", false, kNobody},
        {"endorsed to the payer, no amount", {.payer_id = 0, .receiver_id = -1}, "", true, kSelf},
        {"less than one", {.buy_sell_id = 7, .payer_id = ali, .receiver_id = -1}, "0.5", false, kNoAmount},
        {"zero", {.buy_sell_id = 7, .payer_id = ali, .receiver_id = -1}, "0", false, kNoAmount},
        {"empty", {.buy_sell_id = 7, .payer_id = ali, .receiver_id = -1}, "", false, kNoAmount},
        {"one", {.buy_sell_id = 7, .payer_id = ali, .receiver_id = -1}, "1", false, QString(), "1.0"},
        {"Persian digits", {.buy_sell_id = 7, .payer_id = ali, .receiver_id = -1}, "۱۲۰۰", false, QString(), "1200.0"},
        {"negative", {.buy_sell_id = 7, .payer_id = -1, .receiver_id = ali}, "-100", false, kNoAmount},
        {"unreadable", {.buy_sell_id = 7, .payer_id = -1, .receiver_id = ali}, "x", false, kNoAmount},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActivityAddOrEditCheque* form = openForm(c.args);
        // Both fields accept sara without complaint; the clash comes up when the form is saved.
        if (c.endorseThePayer) {
            tapAndChoose(kEndorsee, sara);
            tapAndChoose(kPayer, sara);
        }
        field(kAmount)->setText(c.amount);
        pressCircularButton();
        if (c.message.isEmpty()) {
            ASSERT_EQ(currentPage(), window().root());
            EXPECT_EQ(lastCheque().value("amount").toString(), c.stored);
            closeDialogs();
            // Removes the cheque of an accepted case, so the final count of 0 speaks for the
            // refused ones alone.
            DB::exec("DELETE FROM cheque");
            continue;
        }
        EXPECT_EQ(dialogTexts(), (QStringList{S::attention(), c.message}));
        closeDialogs();
        EXPECT_EQ(currentPage(), form);
        // A refusal leaves the form open with the text as it was typed, so nothing has to be
        // entered again.
        EXPECT_EQ(field(kAmount)->text(), c.amount);
        closeTop();
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM cheque") + count("SELECT COUNT(*) FROM cheque_draft"), 0);
}

TEST_F(ActivityAddOrEditChequeTest, ANewChequeIsWrittenWaitingWithItsFieldsAndConfirmed)
{
    struct Case {
        const char* name;
        ChequePageArgs args;
        qint64 payer;
        qint64 receiver;
        qint64 account;
        qint64 endorsee;
    };
    const Case cases[] = {
        {"received endorsed", {.payer_id = 0, .receiver_id = -1}, ali, -1, 0, sara},
        {"paid from a bank account", {.payer_id = -1, .receiver_id = 0}, -1, sara, bank, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openForm(c.args);
        // One side is -1 and the other a person's positive id, so the larger of the two is the
        // person to pick: max(-1, sara) gives sara.
        tapAndChoose(c.payer == -1 ? kReceiver : kPayer, std::max(c.payer, c.receiver));
        if (c.account > 0)
            tapAndChoose(kAccount, c.account);
        if (c.endorsee > 0)
            tapAndChoose(kEndorsee, c.endorsee);
        type(kAmount, QStringLiteral("1250000"));
        type(QStringLiteral("شماره چک"), QStringLiteral("778899"));
        type(QStringLiteral("بانک صادر کننده"), QStringLiteral("ملی"));
        // Spaces in the case name become underscores, which gives cheque_form_received_endorsed
        // for the first case.
        Screenshots::saveAtSizes(window().window(), QStringLiteral("cheque_form_") + QString::fromLatin1(c.name).replace(u' ', u'_'));
        pressCircularButton();
        ASSERT_EQ(currentPage(), window().root());
        EXPECT_EQ(dialogTexts(), (QStringList{S::attention(), QStringLiteral("چک با موفقیت ثبت شد.")}));
        EXPECT_TRUE(H::buttons().contains(QStringLiteral("مشاهده")));
        closeDialogs();

        const QVariantMap row = lastCheque();
        // New ids lie above 999, here and in the draft table.
        EXPECT_GT(row.value("cheque_id").toLongLong(), 999);
        EXPECT_EQ(row.value("payer_id").toLongLong(), c.payer);
        EXPECT_EQ(row.value("receiver_id").toLongLong(), c.receiver);
        // The name column holds the person on the other side: the receiver when the business pays,
        // otherwise the payer.
        EXPECT_EQ(row.value("name").toString(), c.payer == -1 ? "سارا" : "علی");
        EXPECT_EQ(row.value("fund_acc_id").toLongLong(), c.account);
        EXPECT_EQ(row.value("transfer_to_id").toLongLong(), c.endorsee);
        EXPECT_EQ(row.value("amount").toString(), "1250000.0");
        // A new cheque starts in state 1, and an edit later leaves the state alone.
        EXPECT_EQ(row.value("is_passed").toLongLong(), 1);
        EXPECT_EQ(row.value("cheque_number").toString(), "778899");
        EXPECT_EQ(row.value("bank_name").toString(), "ملی");
        // Opened outside an invoice, the cheque is tied to none, which is stored as 0.
        EXPECT_EQ(row.value("buy_sell_id").toLongLong(), 0);
        EXPECT_EQ(row.value("due_date").toString(), "");
        EXPECT_FALSE(row.value("date_time").toString().isEmpty());
        EXPECT_EQ(row.value("insert_by_user").toString(), userName());
        EXPECT_EQ(row.value("send_to_server").toLongLong(), 0);
    }
}

TEST_F(ActivityAddOrEditChequeTest, ACashierIsAskedOnceAboutAChequeNobodyPays)
{
    // Without a payer the outcome depends on the receiver. With the business receiving, the save
    // is refused outright; with a person receiving, as here, the form asks and lets the user go
    // on.
    ActivityAddOrEditCheque* form = openForm({.payer_id = 0, .receiver_id = ali});
    pressCircularButton();
    EXPECT_EQ(dialogTexts(), (QStringList{S::attention(), kAskPayer}));
    EXPECT_EQ(H::buttons(), (QStringList{QStringLiteral("ذخیره کن"), QStringLiteral("نه")}));
    ASSERT_TRUE(H::press(QStringLiteral("نه")));
    TestWindow::settle();
    EXPECT_EQ(H::openDialogCount(), 0);
    EXPECT_EQ(currentPage(), form);

    // Agreed once: the save goes on to its next step, and is never asked again.
    pressCircularButton();
    ASSERT_TRUE(H::press(QStringLiteral("ذخیره کن")));
    TestWindow::settle();
    // Agreeing does not skip the later steps: the amount is still empty, so the same save now
    // stops there.
    EXPECT_EQ(dialogTexts(), (QStringList{S::attention(), kNoAmount}));
    closeDialogs();
    type(kAmount, QStringLiteral("300"));
    // If the question came up again, the form would still be open and the next check would fail.
    pressCircularButton();
    ASSERT_EQ(currentPage(), window().root());
    closeDialogs();
    const QVariantMap row = lastCheque();
    // The missing payer is stored as 0, and the name is taken from the receiver.
    EXPECT_EQ(row.value("payer_id").toLongLong(), 0);
    EXPECT_EQ(row.value("receiver_id").toLongLong(), ali);
    EXPECT_EQ(row.value("name").toString(), "علی");
    EXPECT_EQ(count("SELECT COUNT(*) FROM cheque"), 1);
}

TEST_F(ActivityAddOrEditChequeTest, ADraftLineIsWrittenAloneWithoutSyncOrConfirmation)
{
    // Taken before the first save and compared at the very end, so it covers both the new draft
    // line and its edit.
    const int syncs = Sync::startCount();
    openForm({.buy_sell_id = 4242, .payer_id = ali, .receiver_id = -1, .is_draft = true});
    type(kAmount, QStringLiteral("900"));
    pressCircularButton();
    ASSERT_EQ(currentPage(), window().root());
    EXPECT_EQ(H::openDialogCount(), 0);
    const QVariantMap line = lastCheque(QStringLiteral("cheque_draft"));
    const qint64 id = line.value("cheque_draft_id").toLongLong();
    EXPECT_GT(id, 999);
    EXPECT_EQ(line.value("buy_sell_id").toLongLong(), 4242);
    EXPECT_EQ(line.value("payer_id").toLongLong(), ali);
    EXPECT_EQ(line.value("amount").toString(), "900.0");
    EXPECT_EQ(line.value("is_passed").toLongLong(), 1);
    EXPECT_EQ(line.value("insert_by_user").toString(), userName());

    // Editing the line, as the invoice's chip does, changes the line only.
    openForm({.cheque_id = id, .payer_id = -1, .receiver_id = -1, .is_draft = true});
    // The trailing .0 of the stored 900.0 is dropped for display and put back on saving, as 950.0
    // shows.
    EXPECT_EQ(field(kAmount)->text(), "900");
    EXPECT_EQ(field(kPayer)->text(), "علی");
    field(kAmount)->setText(QStringLiteral("950"));
    pressCircularButton();
    ASSERT_EQ(currentPage(), window().root());
    EXPECT_EQ(H::openDialogCount(), 0);
    EXPECT_EQ(MoneySeed::text("SELECT amount FROM cheque_draft WHERE cheque_draft_id = ?", {id}), "950.0");
    EXPECT_EQ(count("SELECT COUNT(*) FROM cheque"), 0);
    EXPECT_EQ(Sync::startCount(), syncs);
}

TEST_F(ActivityAddOrEditChequeTest, AnEditKeepsPartiesStateInvoiceAndStampsAndDropsAPaidChequesEndorsee)
{
    // A cheque the business pays, yet with an endorsee, in state 3 and with an outdated name: the
    // save has to clear the first, keep the second and renew the third.
    const qint64 id = DB::insert("cheque", {{"payer_id", -1}, {"receiver_id", ali}, {"name", "قدیمی"}, {"amount", "500"},
                                            {"is_passed", 3}, {"buy_sell_id", 4242}, {"transfer_to_id", sara},
                                            {"transfer_date_time", "1403/01/01 - 10:00:00"}, {"due_date", "1403/02/01"},
                                            {"insert_by_user", "کسی"}},
                                 true);
    // Read before the edit, because the insert sets this stamp itself and the test cannot know its
    // value in advance.
    const QString inserted = MoneySeed::text("SELECT insert_time_milli FROM cheque WHERE cheque_id = ?", {id});
    ActivityAddOrEditCheque* form = openForm({.cheque_id = id, .payer_id = -1, .receiver_id = -1});
    // The form still loads the stored endorsee; it is the save that drops it, together with its
    // transfer date, because the business is the payer.
    EXPECT_EQ(form->endorsee(), sara);
    field(kAmount)->setText(QStringLiteral("650"));
    pressCircularButton();
    ASSERT_EQ(currentPage(), window().root());
    // An edit closes without the message that a new cheque gets.
    EXPECT_EQ(H::openDialogCount(), 0);
    const QVariantMap row = *DB::queryRow("SELECT * FROM cheque WHERE cheque_id = ?", {id});
    EXPECT_EQ(row.value("amount").toString(), "650.0");
    // The name is taken afresh from the receiver, so the old text disappears even though the party
    // did not change.
    EXPECT_EQ(row.value("name").toString(), "علی");
    EXPECT_EQ(row.value("transfer_to_id").toLongLong(), 0);
    EXPECT_EQ(row.value("transfer_date_time").toString(), "");
    EXPECT_EQ(row.value("due_date").toString(), "1403/02/01");
    EXPECT_EQ(row.value("payer_id").toLongLong(), -1);
    EXPECT_EQ(row.value("receiver_id").toLongLong(), ali);
    EXPECT_EQ(row.value("is_passed").toLongLong(), 3);
    EXPECT_EQ(row.value("buy_sell_id").toLongLong(), 4242);
    EXPECT_EQ(row.value("insert_by_user").toString(), "کسی");
    EXPECT_EQ(row.value("insert_time_milli").toString(), inserted);
    // The user who edits is recorded in a column of its own, while insert_by_user keeps the one
    // who entered the cheque.
    EXPECT_EQ(row.value("update_by_user").toString(), userName());
}

TEST_F(ActivityAddOrEditChequeTest, AStaffMemberWithoutTheRightSeesNoForm)
{
    // A right of 0 does not keep the page from opening; it comes up without its fields, so the
    // missing amount field is what shows the refusal.
    staff({{"add_cheque", 0}});
    ActivityAddOrEditCheque* form = openForm({.payer_id = 0, .receiver_id = -1});
    EXPECT_EQ(field(kAmount), nullptr);
    EXPECT_EQ(currentPage(), form);
}

TEST_F(ActivityAddOrEditChequeTest, AChequeAttachedToANewSaleShowsAsItsChip)
{
    auto* sale = qobject_cast<ActivityAddOrEditBuySell*>(
        open(MyNavi::knownPages().addOrEditBuySell({.buyer_id = ali, .seller_id = -1})));
    ASSERT_NE(sale, nullptr);
    auto* attach = sale->findChild<MyBtn*>(QStringLiteral("attachCheque"));
    ASSERT_NE(attach, nullptr);
    QTest::mouseClick(attach, Qt::LeftButton);
    TestWindow::settle();
    auto* form = top<ActivityAddOrEditCheque>();
    ASSERT_NE(form, nullptr);
    // The form takes its parties from the sale: the buyer pays and the business receives, with no
    // picking needed.
    EXPECT_EQ(form->payer(), ali);
    EXPECT_EQ(form->receiver(), -1);
    type(kAmount, QStringLiteral("4000"));
    Screenshots::saveAtSizes(window().window(), QStringLiteral("cheque_form_sale_line"));
    pressCircularButton();
    // Saving leads back to the same sale page, which then has to show the new line as a chip.
    ASSERT_EQ(currentPage(), sale);
    EXPECT_EQ(H::openDialogCount(), 0);
    const QList<MyTag*> chips = sale->findChildren<MyTag*>(QStringLiteral("chequeChip"));
    ASSERT_EQ(chips.size(), 1);
    // The sale itself has not been saved at this point. The draft line already carries the id
    // reserved for it, and that id is what links the two.
    EXPECT_EQ(count("SELECT COUNT(*) FROM cheque_draft WHERE buy_sell_id = ? AND amount = '4000.0'", {sale->buySellId()}), 1);
    Screenshots::saveAtSizes(window().window(), QStringLiteral("cheque_sale_chip"));
}
