/*
 * Opens the menu of a person over the root page and checks which entries it has, where they lead
 * and what the removal entries do to the database. The menu reaches other pages through roles
 * registered in MyNavi::knownPages(); the tests empty these or replace them with recorders that
 * write each call to a list. A test opens the menu, taps an entry, answers the dialogs that follow
 * and then compares the recorded calls, the open dialogs or the stored rows. Removals run as
 * administrator and again with limited staff rights.
 */
#include <QTest>
#include <gtest/gtest.h>

#include "core/S.h"
#include "data/DB.h"
#include "data/person/PersonSave.h"
#include "kit/MyNavi.h"
#include "pages/person/ActivityAddOrEditPayRecive.h"
#include "support/DialogHelpers.h"
#include "support/InvoiceSeed.h"
#include "support/MoneySeed.h"
#include "support/PageFixture.h"
#include "support/Screenshots.h"

using H = DialogHelpers;

namespace {

const QString kRemoveEntry = QStringLiteral("حذف(حذف شخص یا تاریخچه ...)");
const QString kDone = QStringLiteral("عملیات با موفقیت انجام شد.");

// A page a role of the menu opens, recording how it was asked for.
class RolePage : public Activity {
public:
    // The call is logged when the page is made, before it is shown. That is why the tests also
    // look at currentPage().
    explicit RolePage(QStringList& log, const QString& call)
    {
        log << call;
    }
};

class PersonMenuTest : public PageFixture {
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        // Added after the base set-up and anew for each test, so one test's removal does not
        // affect another.
        ali = MoneySeed::person(QStringLiteral("علی"));
    }
    void TearDown() override
    {
        // The installed roles capture this fixture. They are emptied before it goes away, or a
        // later call would write to a destroyed object.
        emptyRoles();
        PageFixture::TearDown();
    }
    // The roles the menu can lead to, left empty as before their pages exist.
    static void emptyRoles()
    {
        NaviPages& pages = MyNavi::knownPages();
        pages.addOrEditBuySell = nullptr;
        pages.personStatement = nullptr;
        pages.addOrEditPreInvoice = nullptr;
        pages.preInvoiceList = nullptr;
        pages.sendDebtSms = nullptr;
        pages.addOrEditProductBack = nullptr;
    }
    // Every role the menu can lead to, each recording its call.
    void installRoles()
    {
        NaviPages& pages = MyNavi::knownPages();
        // The recorded text names the role and its arguments in order, so a swapped buyer and
        // seller shows up as a different text.
        pages.addOrEditBuySell = [this](const BuySellPageArgs& a) {
            return new RolePage(calls, QStringLiteral("invoice %1 %2").arg(a.buyer_id).arg(a.seller_id));
        };
        pages.personStatement = [this](qint64 id) { return new RolePage(calls, QStringLiteral("statement %1").arg(id)); };
        pages.addOrEditPreInvoice = [this](qint64 pre, qint64 person) {
            return new RolePage(calls, QStringLiteral("pre-invoice %1 %2").arg(pre).arg(person));
        };
        pages.preInvoiceList = [this](qint64 id) { return new RolePage(calls, QStringLiteral("pre-invoices %1").arg(id)); };
        // This role returns no page, so the recorded call is the one trace it leaves.
        pages.sendDebtSms = [this](QWidget*, qint64 id) { calls << QStringLiteral("debt sms %1").arg(id); };
        pages.addOrEditProductBack = [this](qint64 buyer, qint64 seller, qint64 back) {
            return new RolePage(calls, QStringLiteral("return %1 %2 %3").arg(buyer).arg(seller).arg(back));
        };
    }
    // The menu of a person over the root page through its role, counting its removals.
    void openMenuOf(qint64 person, bool counted = true)
    {
        // Stays empty when the removals are not counted, which also covers a menu opened without a
        // callback.
        std::function<void()> removed;
        if (counted)
            removed = [this] { ++removals; };
        MyNavi::knownPages().recordMenus.value(Person::TABLE)(person, {.context = window().root(), .onRemoved = removed});
        TestWindow::settle();
    }
    QStringList openMenu()
    {
        openMenuOf(ali);
        return dialogTexts();
    }
    void closeTop()
    {
        window().navi()->closePage(currentPage());
        TestWindow::settle();
    }
    QString id(qint64 value) const { return QString::number(value); }

    qint64 ali = 0;
    // What the roles recorded, in the order of the calls. It grows until a test clears it.
    QStringList calls;
    // How often the menu reported the person as removed.
    int removals = 0;
};

} // namespace

TEST_F(PersonMenuTest, EntriesShowAsTheirPagesExistInTheirOrder)
{
    // Emptied here as well, so that the short menu does not depend on which roles the set-up has
    // registered.
    emptyRoles();
    EXPECT_EQ(openMenu(), (QStringList{"دریافتی جدید", "پرداختی جدید", "لینک آنلاین معاملات", "ارسال پیام", "ویرایش", kRemoveEntry}));
    closeDialogs();
    installRoles();
    // The roles are looked up at each opening, so the same person now gets twelve entries instead
    // of six. The invoice role accounts for two of the new ones, sale and buy, and the two
    // pre-invoice roles share one.
    EXPECT_EQ(openMenu(), (QStringList{"فروش جدید", "خرید جدید", "دریافتی جدید", "پرداختی جدید", "لیست معاملات", "پیش فاکتور",
                                       "لینک آنلاین معاملات", "ارسال مانده حساب (با سامانه پیامک)", "ارسال پیام", "برگشت کالا",
                                       "ویرایش", kRemoveEntry}));
    Screenshots::saveAtSizes(window().window(), QStringLiteral("person_menu"));
}

TEST_F(PersonMenuTest, PagesOpenedFromTheMenuShowAboveIt)
{
    installRoles();
    struct Case {
        QString entry;
        QStringList answers;  // pressed or tapped in the dialogs the entry opens
        QString call;         // empty: one of this program's pages
    };
    // -1 is the business, so the side the person stands on tells a sale from a buy and the two
    // kinds of return apart. A 0 in place of a pre-invoice or a return asks for a new one.
    const Case cases[] = {
        {"فروش جدید", {}, "invoice " + id(ali) + " -1"},
        {"خرید جدید", {}, "invoice -1 " + id(ali)},
        {"لیست معاملات", {}, "statement " + id(ali)},
        {"پیش فاکتور", {"پیش فاکتور جدید"}, "pre-invoice 0 " + id(ali)},
        {"پیش فاکتور", {"لیست پیش فاکتورهای ثبت شده"}, "pre-invoices " + id(ali)},
        {"برگشت کالا", {"برگشت از فروش"}, "return " + id(ali) + " -1 0"},
        {"برگشت کالا", {"برگشت از خرید"}, "return -1 " + id(ali) + " 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry.toStdString() + " " + c.answers.join(' ').toStdString());
        // Without this the calls of earlier cases would still be in the list and the comparison
        // below would fail.
        calls.clear();
        openMenu();
        ASSERT_TRUE(H::tapRow(c.entry));
        for (const QString& answer : c.answers) {
            // An answer may be a button or a row of a list. The button is tried first, and the row
            // when there is no such button.
            if (!H::press(answer))
                ASSERT_TRUE(H::tapRow(answer));
            TestWindow::settle();
        }
        EXPECT_EQ(calls, QStringList{c.call});
        // The page shows above everything the menu opened.
        EXPECT_EQ(H::openDialogCount(), 0);
        EXPECT_NE(currentPage(), window().root());
        // Closes the recorded page, so that the next case opens its menu over the root page again.
        closeTop();
    }

    // A new receipt from the person.
    openMenu();
    ASSERT_TRUE(H::tapRow(QStringLiteral("دریافتی جدید")));
    auto* form = top<ActivityAddOrEditPayRecive>();
    ASSERT_NE(form, nullptr);
    // For a receipt the person pays and the business receives.
    EXPECT_EQ(std::pair(form->payer(), form->receiver()), std::pair(ali, qint64(-1)));
    closeTop();
}

TEST_F(PersonMenuTest, TheBalanceMessagesAskOrComposeAboveTheMenu)
{
    installRoles();
    // The seeded person has no phone of its own. The number is stored with spaces and appears
    // without them in the question below.
    DB::exec(QStringLiteral("UPDATE person SET phone = ? WHERE person_id = ?"), {QStringLiteral("0912 345 6789"), ali});
    openMenu();
    ASSERT_TRUE(H::tapRow(QStringLiteral("ارسال مانده حساب (با سامانه پیامک)")));
    // The question alone, naming who gets what: the menu is gone.
    EXPECT_EQ(H::openDialogCount(), 1);
    EXPECT_EQ(dialogTexts(), (QStringList{QStringLiteral("ارسال مانده حساب\n(با سامانه پیامکی)"),
                                          QStringLiteral("گیرنده: علی (09123456789)\nمتن: پیامک مانده حساب")}));
    EXPECT_EQ(H::buttons(), (QStringList{QStringLiteral("ارسال"), S::no()}));
    ASSERT_TRUE(H::press(QStringLiteral("ارسال")));
    EXPECT_EQ(calls, QStringList{"debt sms " + id(ali)});
    EXPECT_EQ(H::openDialogCount(), 0);

    // "ارسال پیام" closes the menu for the send-text dialog.
    openMenu();
    // Kept for comparing addresses alone. One dialog is open before and after the tap, so the
    // count could not tell whether the menu was replaced.
    QWidget* menu = H::openDialog();
    ASSERT_TRUE(H::tapRow(QStringLiteral("ارسال پیام")));
    EXPECT_EQ(H::openDialogCount(), 1);
    EXPECT_NE(H::openDialog(), menu);
}

TEST_F(PersonMenuTest, RemovingThePersonKeepsItsDocuments)
{
    const qint64 sale = InvoiceSeed::sale({{"buyer_id", ali}});
    const qint64 receipt = MoneySeed::pay({.payer = ali, .receiver = -1, .fund = 1, .amount = 70});
    openMenu();
    ASSERT_TRUE(H::tapRow(kRemoveEntry));
    // The title comes first and starts with a blank; the three ways to remove follow.
    EXPECT_EQ(dialogTexts(), (QStringList{" حذف علی", "حذف شخص", "حذف تاریخچه شخص", "حذف شخص و تمامی معاملات مربوطه"}));
    Screenshots::save(window().window(), QStringLiteral("person_menu_removal"));
    ASSERT_TRUE(H::tapRow(QStringLiteral("حذف شخص")));
    EXPECT_EQ(dialogTexts(), (QStringList{"حذف شخص علی", "آیا برای حذف شخص مطمئن هستید؟"}));
    // "نه" closes the question; the choices stay.
    ASSERT_TRUE(H::press(S::no()));
    EXPECT_EQ(H::openDialogCount(), 1);
    ASSERT_TRUE(H::tapRow(QStringLiteral("حذف شخص")));
    ASSERT_TRUE(H::press(S::yes()));
    EXPECT_EQ(H::openDialogCount(), 0);
    // One report for two questions: answering no did not count as a removal.
    EXPECT_EQ(removals, 1);
    EXPECT_EQ(MoneySeed::count("SELECT remove FROM person WHERE person_id = ?", {ali}), 1);
    // Removing the person marks that row alone; the sale and the receipt stay in the books.
    EXPECT_EQ(MoneySeed::count("SELECT remove FROM buy_sell WHERE buy_sell_id = ?", {sale}), 0);
    EXPECT_EQ(MoneySeed::count("SELECT remove FROM pay_recive WHERE pay_recive_id = ?", {receipt}), 0);
}

TEST_F(PersonMenuTest, HistoryEntriesRemoveTheYearsDocumentsWithOrWithoutStockMovements)
{
    ASSERT_TRUE(InvoiceSeed::addCatalogue());
    struct Case {
        QString entry;
        QString title;
        QString done;
        bool personRemoved;
        bool movementsRemoved;
        SaveResult (*saver)(qint64 id);  // the same removal without the page
    };
    // Clearing the history keeps the person and the stock movements. Removing the person with
    // everything takes both. The sale and the receipt go in either case, so the last two flags are
    // where the entries differ.
    const Case cases[] = {
        {"حذف تاریخچه شخص", "حذف تاریخچه شخص: ", "حذف تاریخچه شخص", false, false, &PersonSave::clearHistory},
        {"حذف شخص و تمامی معاملات مربوطه", "حذف شخص: ", "حذف شخص", true, true, &PersonSave::removeWithHistory},
    };
    for (const Case& c : cases) {
        // Each removal runs once through the menu and once through the saver, and both must pass
        // the same database checks below.
        for (const bool fromPage : {true, false}) {
            SCOPED_TRACE(c.entry.toStdString() + (fromPage ? " from the menu" : " from the saver"));
            // A new person for each round, since the round before has removed the documents and
            // perhaps the person.
            const qint64 person = MoneySeed::person(QStringLiteral("رضا"));
            const qint64 sale = InvoiceSeed::sale({{"buyer_id", person}});
            const qint64 move = InvoiceSeed::line(sale, {{"product_id", 7000}, {"output", 2}, {"person_id", person}});
            const qint64 receipt = MoneySeed::pay({.payer = person, .receiver = -1, .fund = 1, .amount = 70});
            // The counter belongs to the test, not to the round.
            removals = 0;
            if (fromPage) {
                openMenuOf(person);
                ASSERT_TRUE(H::tapRow(kRemoveEntry));
                ASSERT_TRUE(H::tapRow(c.entry));
                EXPECT_EQ(dialogTexts().first(), c.title + QStringLiteral("رضا"));
                // This question says no with a different word than the one for removing the person
                // alone, so S::no() would not match.
                EXPECT_EQ(H::buttons(), (QStringList{S::yes(), QStringLiteral("خیر")}));
                ASSERT_TRUE(H::press(S::yes()));
                EXPECT_EQ(dialogTexts(), (QStringList{c.done, kDone}));
                closeDialogs();
                // Clearing the history must not be reported as a removal, or the caller would act
                // as if the person were gone.
                EXPECT_EQ(removals, c.personRemoved ? 1 : 0);
            } else {
                ASSERT_TRUE(c.saver(person).ok());
            }
            EXPECT_EQ(MoneySeed::count("SELECT remove FROM person WHERE person_id = ?", {person}), c.personRemoved ? 1 : 0);
            EXPECT_EQ(MoneySeed::count("SELECT remove FROM buy_sell WHERE buy_sell_id = ?", {sale}), 1);
            EXPECT_EQ(MoneySeed::count("SELECT remove FROM pay_recive WHERE pay_recive_id = ?", {receipt}), 1);
            // The money booked for the receipt has to go with it. Counting what is left also works
            // if a receipt has more than one deposit.
            EXPECT_EQ(MoneySeed::count("SELECT COUNT(*) FROM deposit WHERE pay_recive_id = ? AND remove = 0", {receipt}), 0);
            // A movement that stays keeps the 2 pieces counted as sold, although its invoice is
            // marked as removed.
            EXPECT_EQ(MoneySeed::count("SELECT remove FROM in_out WHERE in_out_id = ?", {move}), c.movementsRemoved ? 1 : 0);
        }
    }
}

TEST_F(PersonMenuTest, RemovalChoicesUnderTheStaffRights)
{
    // Added before the rights are narrowed and owned by another user, unlike ali from the set-up.
    const qint64 others = DB::insert("person", {{"name", "دیگری"}, {"insert_by_user", "someone"}}, true);
    staff({{"edit_person", 1}});
    const QString denied = QStringLiteral("دسترسی به این بخش محدود میباشد.");
    struct Case {
        qint64 person;
        QString entry;
        bool allowed;
    };
    // The right to edit one's own persons is enough to remove such a person, but not to remove
    // documents, even those of one's own person.
    const Case cases[] = {
        {ali, "حذف شخص", true},
        {others, "حذف شخص", false},
        {ali, "حذف تاریخچه شخص", false},
        {ali, "حذف شخص و تمامی معاملات مربوطه", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry.toStdString());
        openMenuOf(c.person, false);
        ASSERT_TRUE(H::tapRow(kRemoveEntry));
        ASSERT_TRUE(H::tapRow(c.entry));
        // For an allowed entry it is enough that the dialog is something other than the refusal.
        EXPECT_EQ(dialogTexts() == (QStringList{S::attention(), denied}), !c.allowed);
        closeDialogs();
    }
    // The allowed removal was closed at its question, so no person may be marked, neither through
    // it nor through a refused entry.
    EXPECT_EQ(MoneySeed::count("SELECT COUNT(*) FROM person WHERE remove = 1"), 0);
}
