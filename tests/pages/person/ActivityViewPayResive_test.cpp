/*
 * Checks the page of one receipt or payment: its lines and menu by kind of document, the taps that
 * lead to persons, editing, removal and staff rights. SetUp() seeds two persons, a test adds
 * documents between them and the business, and openPage() shows one through Pay_Recive::view().
 * menu() opens the sheet from which edits and removals start. Results are read from the database
 * as well as the page, because a document also touches deposits, a fund, a person and an invoice.
 */
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "core/S.h"
#include "data/DB.h"
#include "data/person/Pay_Recive.h"
#include "kit/MyNavi.h"
#include "kit/NotchedBottomBar.h"
#include "pages/person/ActivityAddOrEditPayRecive.h"
#include "pages/person/ActivityViewPayResive.h"
#include "support/DialogHelpers.h"
#include "support/InvoiceSeed.h"
#include "support/MoneySeed.h"
#include "support/PageFixture.h"
#include "support/Screenshots.h"

using H = DialogHelpers;

namespace {

class ActivityViewPayResiveTest : public PageFixture {
protected:
    // The base class runs first; the persons are then seeded anew, so the ids in ali and sara hold
    // for the current test alone.
    void SetUp() override
    {
        PageFixture::SetUp();
        ali = MoneySeed::person(QStringLiteral("علی"));
        sara = MoneySeed::person(QStringLiteral("سارا"));
    }
    void TearDown() override
    {
        // knownPages() is shared beyond the fixture, so a text-message service left set would add
        // its menu entry in later tests.
        MyNavi::knownPages().sendReciveSms = nullptr;
        MyNavi::knownPages().receiptPrint = nullptr;
        PageFixture::TearDown();
    }
    // The result is null when the page on top is of another kind.
    ActivityViewPayResive* openPage(qint64 id)
    {
        Pay_Recive::view(id);
        TestWindow::settle();
        return top<ActivityViewPayResive>();
    }
    // Works on the current page and leaves the sheet open, so the caller either taps one of its
    // rows or closes it.
    QStringList menu()
    {
        auto* bar = currentPage()->findChild<NotchedBottomBar*>();
        EXPECT_NE(bar, nullptr);
        QTest::mouseClick(bar->moreButton(), Qt::LeftButton);
        TestWindow::settle();
        return dialogTexts();
    }
    qint64 ali = 0;
    qint64 sara = 0;
};

} // namespace

TEST_F(ActivityViewPayResiveTest, RowsAndMenuEntriesByKind)
{
    const qint64 invoice = InvoiceSeed::sale({{"buyer_id", ali}});
    // -1 is the business: as receiver it makes the document a receipt, as payer a payment. Between
    // two persons the page uses the receipt wording.
    const qint64 receipt = MoneySeed::pay({.payer = ali, .receiver = -1, .fund = 1, .amount = 1500, .buySell = invoice});
    const qint64 payment = MoneySeed::pay({.payer = -1, .receiver = ali, .fund = 1, .amount = 800});
    const qint64 between = MoneySeed::pay({.payer = ali, .receiver = sara, .amount = 90});
    // The texts in shown and hidden are looked up singly, whereas menu is compared whole and in
    // order, so a new entry has to be added to the cases it appears in.
    struct Case {
        const char* name;
        qint64 id;
        QStringList shown;
        QStringList hidden;
        QStringList menu;
    };
    // The hidden texts are lines of the other kinds: a receipt names the fund paid into, a payment
    // the fund drawn from, and a document between two persons neither.
    const Case cases[] = {
        {"receipt", receipt,
         {"اطلاعات دریافتی", "پرداخت کننده", "علی", "دریافت کننده", "فروشگاه آزمایشی", "واریز به", "صندوق اولیه",
          "روش دریافت", "تاریخ و زمان دریافت", "ضمیمه شده به", QString::number(invoice), "1,500"},
         {"برداشت از"},
         {"ارسال پیامک (سامانه پیامکی)", "ارسال پیام", "چاپ رسید", "ویرایش", "حذف دریافتی"}},
        {"payment", payment,
         {"اطلاعات پرداخت", "برداشت از", "روش پرداخت", "تاریخ و زمان پرداخت"},
         {"ضمیمه شده به", "واریز به"},
         {"ارسال پیام", "چاپ رسید", "ویرایش", "حذف پرداختی"}},
        {"between two persons", between,
         {"اطلاعات دریافتی", "سارا"},
         {"واریز به", "برداشت از", "ضمیمه شده به"},
         {"ارسال پیام", "چاپ رسید", "ویرایش", "حذف دریافتی"}},
    };
    // The text-message entry shows once its service is there.
    MyNavi::knownPages().sendReciveSms = [](QWidget*, qint64) {};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActivityViewPayResive* page = openPage(c.id);
        ASSERT_NE(page, nullptr);
        for (const QString& text : c.shown)
            EXPECT_TRUE(H::hasText(text, page)) << text.toStdString();
        for (const QString& text : c.hidden)
            EXPECT_FALSE(H::hasText(text, page)) << text.toStdString();
        EXPECT_TRUE(H::hasText(QStringLiteral("مبلغ (تومان) "), page));
        Screenshots::saveAtSizes(window().window(), QStringLiteral("pay_recive_page_") + QString::fromLatin1(c.name).replace(u' ', u'_'));
        EXPECT_EQ(menu(), c.menu);
        if (c.id == receipt)
            Screenshots::save(window().window(), QStringLiteral("pay_recive_menu"));
        closeDialogs();
        // The sheet goes first, then the page, so that the next round's openPage() and menu() meet
        // the new document alone.
        window().navi()->closePage(page);
        TestWindow::settle();
    }
}

TEST_F(ActivityViewPayResiveTest, TapsOpenThePersonPagesButNotTheBusiness)
{
    QList<qint64> opened;
    // Notes the id and returns a blank page instead of the person page. The lambda refers to a
    // local list, so the entry must be removed before the test ends; TearDown() does not do it.
    MyNavi::knownPages().recordViews.insert("person", [&opened](qint64 id) {
        opened << id;
        return new Activity;
    });
    const qint64 receipt = MoneySeed::pay({.payer = ali, .receiver = -1, .fund = 1, .amount = 10});
    ActivityViewPayResive* page = openPage(receipt);
    for (const QString& name : {QStringLiteral("فروشگاه آزمایشی"), QStringLiteral("علی")}) {
        ASSERT_TRUE(tapLine(name, page));
        // The business line opens nothing, so closing without this check would close the receipt
        // page itself.
        if (currentPage() != page)
            window().navi()->closePage(currentPage());
        TestWindow::settle();
    }
    MyNavi::knownPages().recordViews.remove("person");
    EXPECT_EQ(opened, QList<qint64>{ali});
}

TEST_F(ActivityViewPayResiveTest, EditingFromTheMenuRedrawsThePage)
{
    const qint64 receipt = MoneySeed::pay({.payer = ali, .receiver = -1, .fund = 1, .amount = 10});
    ActivityViewPayResive* page = openPage(receipt);
    menu();
    ASSERT_TRUE(H::tapRow(QStringLiteral("ویرایش")));
    auto* form = top<ActivityAddOrEditPayRecive>();
    ASSERT_NE(form, nullptr);
    // The form arrives filled from the document, not blank.
    EXPECT_EQ(form->payer(), ali);
    field(QStringLiteral("مبلغ دریافتی"))->setText(QStringLiteral("25"));
    pressCircularButton();
    // The form has closed and the very same page object is on top again, so the new amount must
    // come from a redraw.
    EXPECT_EQ(currentPage(), page);
    // The page reads the document again once the edit is committed.
    EXPECT_TRUE(QTest::qWaitFor([page] { return H::hasText(QStringLiteral("25"), page); }, 5000));
    // The receipt's deposit row follows the edit from 10 to 25, and its price reads back as
    // decimal text.
    EXPECT_EQ(MoneySeed::text("SELECT price FROM deposit WHERE pay_recive_id = ?", {receipt}), "25.0");
}

TEST_F(ActivityViewPayResiveTest, RemovalDropsTheMirrorsFlagsInvoiceAndPersonAndClosesThePage)
{
    const qint64 invoice = InvoiceSeed::sale({{"buyer_id", ali}});
    const qint64 receipt = MoneySeed::pay({.payer = ali, .receiver = -1, .fund = 1, .amount = 1500, .buySell = invoice});
    ActivityViewPayResive* page = openPage(receipt);
    menu();
    ASSERT_TRUE(H::tapRow(QStringLiteral("حذف دریافتی")));
    EXPECT_EQ(dialogTexts(), (QStringList{QStringLiteral("حذف دریافتی"), QStringLiteral("آیا برای حذف مطمئن هستید؟")}));
    Screenshots::save(window().window(), QStringLiteral("pay_recive_remove"));
    ASSERT_TRUE(H::press(S::no()));
    EXPECT_EQ(MoneySeed::count("SELECT remove FROM pay_recive WHERE pay_recive_id = ?", {receipt}), 0);
    // Refusing ended the attempt with the record untouched, so the path starts again from the
    // menu.
    menu();
    ASSERT_TRUE(H::tapRow(QStringLiteral("حذف دریافتی")));
    ASSERT_TRUE(H::press(S::yes()));
    TestWindow::settle();
    EXPECT_NE(currentPage(), page);
    EXPECT_EQ(MoneySeed::count("SELECT remove FROM pay_recive WHERE pay_recive_id = ?", {receipt}), 1);
    // Counts deposits not marked as removed, so the row itself may remain.
    EXPECT_EQ(MoneySeed::count("SELECT COUNT(*) FROM deposit WHERE pay_recive_id = ? AND remove = 0", {receipt}), 0);
    // The 1,500 was the one deposit this test made into the fund, so the total falls back to zero.
    EXPECT_EQ(MoneySeed::text("SELECT deposit FROM fund_acc WHERE fund_acc_id = 1"), "0.0");
    // The person and the attached invoice are both flagged with must_update, as the receipt
    // counted towards each.
    EXPECT_EQ(MoneySeed::count("SELECT must_update FROM person WHERE person_id = ?", {ali}), 1);
    EXPECT_EQ(MoneySeed::count("SELECT must_update FROM buy_sell WHERE buy_sell_id = ?", {invoice}), 1);
}

TEST_F(ActivityViewPayResiveTest, StaffRightsForViewingAndRemoving)
{
    // Inserted with no user named, this payment counts as the staff member's own, unlike the next
    // one by "someone".
    const qint64 own = MoneySeed::pay({.payer = -1, .receiver = ali, .fund = 1, .amount = 10});
    const qint64 others = DB::insert("pay_recive", {{"payer_id", -1}, {"receiver_id", ali}, {"amount", "5"},
                                                    {"insert_by_user", "someone"}},
                                     true);
    staff({{"view_pay", 1}, {"edit_pay", 0}});
    EXPECT_TRUE(H::hasText(QStringLiteral("دسترسی محدود"), openPage(others)));
    window().navi()->closePage(currentPage());
    ActivityViewPayResive* page = openPage(own);
    EXPECT_TRUE(H::hasText(QStringLiteral("اطلاعات پرداخت"), page));
    menu();
    // The entry is offered even without the edit right; the refusal comes on the tap, in place of
    // the confirmation question.
    ASSERT_TRUE(H::tapRow(QStringLiteral("حذف پرداختی")));
    EXPECT_EQ(dialogTexts(), (QStringList{S::attention(), QStringLiteral("دسترسی به این بخش محدود میباشد.")}));
    // The sheet stays under the message; nothing is removed.
    EXPECT_EQ(H::openDialogCount(), 2);
    EXPECT_EQ(MoneySeed::count("SELECT remove FROM pay_recive WHERE pay_recive_id = ?", {own}), 0);
}
