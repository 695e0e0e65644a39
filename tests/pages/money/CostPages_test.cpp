/*
 * Drives the cost form, the cost page and the cost group form by simulated typing and clicks, then
 * checks both the dialogs shown and the rows left in the database. Setup gives the tests two
 * funds, a and b. A test fills a new form, or seeds a cost straight into the tables and opens it,
 * and afterwards compares the live withdrawals and the fund balances. The rule behind these checks
 * is that a saved cost above zero has one live withdrawal on the fund that pays, while a cost that
 * is zero, removed or failed in saving has none.
 */
#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>
#include <QPointer>
#include <gtest/gtest.h>

#include <algorithm>

#include "core/S.h"
#include "data/DB.h"
#include "data/money/Cost.h"
#include "data/money/Cost_Group.h"
#include "data/money/FundAcc.h"
#include "kit/MyAppBar.h"
#include "kit/MyDateView.h"
#include "kit/MyNavi.h"
#include "pages/money/ActivityAddOrEditCost.h"
#include "pages/money/ActivityAddOrEditCostGroup.h"
#include "pages/money/ActivityViewCost.h"
#include "pages/pickers/ActivitySelect.h"
#include "support/DialogHelpers.h"
#include "support/MoneySeed.h"
#include "support/PageFixture.h"
#include "support/Screenshots.h"

namespace {

const QString kName = QStringLiteral("عنوان هزینه");
const QString kPrice = QStringLiteral("مبلغ هزینه");
const QString kFund = QStringLiteral("برداشت از صندوق یا حساب بانکی");
const QString kGroup = QStringLiteral("گروه هزینه");
const QString kGroupName = QStringLiteral("عنوان گروه هزینه");
const QString kSaved = QStringLiteral("هزینه با موفقیت ثبت شد.");
const QString kShort = QStringLiteral("موجودی صندوق یا حساب بانکی انتخاب شده کافی نمیباشد.");
const QString kNoRight = QStringLiteral("توجه\nدسترسی به این بخش محدود میباشد.");

class CostPagesTest : public PageFixture {
protected:
    // The base setup goes first, so the two funds are added to whatever it prepares. They come on
    // top of the default fund that a new form is already filled with, which is why tests have to
    // pick a or b explicitly.
    void SetUp() override
    {
        PageFixture::SetUp();
        a = fund("A");
        b = fund("B");
    }
    static qint64 fund(const char* name)
    {
        const qint64 id = MoneySeed::fund(QString::fromLatin1(name));
        FundAcc::update(id);
        return id;
    }
    // Id 0 opens the form for a new cost, any other id opens that cost for editing.
    ActivityAddOrEditCost* openEditor(qint64 id = 0) { return open(new ActivityAddOrEditCost(id)); }
    // An edit form comes filled in, so the old text is cleared before typing. A failed ASSERT
    // leaves just this helper, not the test that called it.
    void retype(const QString& label, const QString& text)
    {
        QLineEdit* edit = field(label);
        ASSERT_NE(edit, nullptr) << label.toStdString();
        edit->clear();
        type(label, text);
    }
    // The editor's optional period: its two date-only fields.
    static void setPeriod(ActivityAddOrEditCost* editor, const QString& from, const QString& to)
    {
        // The form holds other date views too, so the list is narrowed to those with onlyDate set.
        // The first one left is taken as the start and the second as the end. The size check
        // protects the two at() calls below it.
        QList<MyDateView*> dates = editor->findChildren<MyDateView*>();
        dates.removeIf([](const MyDateView* date) { return !date->options().onlyDate; });
        ASSERT_EQ(dates.size(), 2);
        dates.at(0)->setText(from);
        dates.at(1)->setText(to);
    }
    // Opens the picker by clicking the fund field and chooses the row as a user would. The rows
    // may arrive after the page does, so it waits for a non-empty list before choosing.
    void pickFund(qint64 id)
    {
        QTest::mouseClick(field(kFund), Qt::LeftButton);
        TestWindow::settle();
        auto* picker = top<ActivitySelect>();
        ASSERT_NE(picker, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([picker] { return !picker->shownRows().isEmpty(); }));
        choose({id});
    }
    // Sorted by the row's own id but returning cost_id, the key that withdrawals and pages use to
    // refer to a cost.
    static qint64 newestCost() { return MoneySeed::count("SELECT cost_id FROM cost ORDER BY id DESC LIMIT 1"); }
    // The live withdrawals of a cost as "<fund>:<price>", oldest first.
    static QStringList withdrawals(qint64 cost)
    {
        // Rows marked as removed are left out, so a withdrawal replaced by an edit doesn't show
        // next to its successor. The price appears as the database returns it: fund 7 paying 500
        // reads "7:500.0".
        QStringList shown;
        for (const QVariantList& row :
             DB::queryLists("SELECT fund_acc_id, price FROM withdrawal WHERE cost_id = ? AND remove = 0 ORDER BY id", {cost}))
            shown << row.at(0).toString() + u':' + row.at(1).toString();
        return shown;
    }
    static double balance(qint64 fund) { return FundAcc::getCurrentBalance(fund); }
    // Writes a cost and its withdrawal directly, past the form and its balance question. The owner
    // matters to the rights test, which needs a cost entered by another user.
    static qint64 seededCost(qint64 fund, double price, const QString& owner = QStringLiteral("testuser"))
    {
        const qint64 id = DB::insert(Cost::TABLE, {{Cost::NAME, QStringLiteral("اجاره")}, {Cost::PRICE, price},
                                                   {Cost::PAY_FROM_ID, fund}, {Tables::INSERT_BY_USER, owner}}, true);
        // COST_ID ties the withdrawal to the cost. Without it withdrawals() would find nothing for
        // this cost, and the edit and removal tests would start from the wrong state.
        MoneySeed::move(Withdrawal::TABLE, fund, price, {{Withdrawal::COST_ID, id}});
        return id;
    }

    // Ids of the two seeded funds, 0 until SetUp has filled them.
    qint64 a = 0;
    qint64 b = 0;
};

TEST_F(CostPagesTest, TheSaveChecksComeInOrderAndRefuseWithoutWriting)
{
    // What goes into the form, and the one message expected back. An empty string leaves that
    // field blank.
    struct Case {
        const char* name;
        QString title;
        QString price;
        QString from;
        QString to;
        QString message;
    };
    const QString title = QStringLiteral("اجاره");
    // Some rows break two rules at once to show which check wins. "no title" lacks the amount as
    // well, yet the title is reported; "no amount" also has half a period, yet the amount is
    // reported. In the last row the start, 1403/02/01, is one day after the end, 1403/01/31.
    const QList<Case> cases{
        {"no title", {}, {}, {}, {}, QStringLiteral("عنوان هزینه وارد نشده است.")},
        {"no amount", title, {}, QStringLiteral("1403/01/01"), {}, QStringLiteral("مبلغ هزینه وارد نشده است.")},
        {"from date only", title, QStringLiteral("10"), QStringLiteral("1403/01/01"), {}, QStringLiteral("تاریخ وارد نشده است.")},
        {"to date only", title, QStringLiteral("10"), {}, QStringLiteral("1403/01/01"), QStringLiteral("تاریخ وارد نشده است.")},
        {"ends before it starts", title, QStringLiteral("10"), QStringLiteral("1403/02/01"), QStringLiteral("1403/01/31"),
         QStringLiteral("تاریخ شروع نمیتواند از تاریخ پایان برزگتر باشد.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActivityAddOrEditCost* editor = openEditor();
        type(kName, c.title);
        type(kPrice, c.price);
        setPeriod(editor, c.from, c.to);
        pressCircularButton();
        EXPECT_EQ(dialogTexts(), (QStringList{S::attention(), c.message}));
        closeDialogs();
        // A refusal keeps the same form open with its text, and no cost row is written.
        EXPECT_EQ(currentPage(), editor);
        EXPECT_EQ(field(kName)->text(), c.title);
        EXPECT_EQ(MoneySeed::count("SELECT COUNT(*) FROM cost"), 0);
        // The form is closed so that the next case finds its fields on a fresh one.
        MyNavi::navi()->closePage(editor);
        TestWindow::settle();
    }
}

TEST_F(CostPagesTest, AShortFundIsAskedAboutOnceAndTheCostSavedAnyway)
{
    // The fund holds 300 against a cost of 500, so the save is 200 short.
    MoneySeed::move(Deposit::TABLE, a, 300);
    // Watched, as the form is gone once saved and a new page may take its address.
    const QPointer<ActivityAddOrEditCost> editor = openEditor();
    EXPECT_EQ(field(kFund)->text(), "صندوق اولیه") << "the default fund pays";
    pickFund(a);
    type(kName, QStringLiteral("اجاره"));
    type(kPrice, QStringLiteral("500"));
    Screenshots::saveAtSizes(window().window(), QStringLiteral("cost_form_new"));
    pressCircularButton();
    EXPECT_EQ(dialogTexts(), (QStringList{S::attention(), kShort}));
    EXPECT_EQ(DialogHelpers::buttons(), QStringList{QStringLiteral("ذخیره کن")});
    closeDialogs();
    EXPECT_EQ(MoneySeed::count("SELECT COUNT(*) FROM cost"), 0) << "dismissing writes nothing";

    // Dismissing the question left the form as it was, so a second press raises it again, and this
    // time it is accepted.
    pressCircularButton();
    ASSERT_TRUE(DialogHelpers::press(QStringLiteral("ذخیره کن")));
    TestWindow::settle();
    EXPECT_EQ(dialogTexts(), (QStringList{S::attention(), kSaved}));
    const qint64 id = newestCost();
    EXPECT_EQ(withdrawals(id), QStringList{QString::number(a) + ":500.0"});
    // 300 - 500 = -200: once the user agrees, the balance is allowed to go below zero.
    EXPECT_EQ(balance(a), -200);
    ASSERT_TRUE(DialogHelpers::press(QStringLiteral("مشاهده")));
    TestWindow::settle();
    auto* view = top<ActivityViewCost>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->costId(), id);
    // If the form has been deleted, the QPointer reads as null, so the comparison never touches a
    // dangling pointer.
    EXPECT_NE(currentPage(), editor.data());
    Screenshots::saveAtSizes(window().window(), QStringLiteral("cost_view"));
}

// Fund a is empty here, yet no balance question comes up, because a cost of zero takes nothing
// from it. Two empty dates are a valid period, unlike a single one.
TEST_F(CostPagesTest, ACostOfZeroWithAClearedPeriodWritesNoWithdrawal)
{
    ActivityAddOrEditCost* editor = openEditor();
    pickFund(a);
    type(kName, QStringLiteral("هدیه"));
    type(kPrice, QStringLiteral("0"));
    setPeriod(editor, {}, {});
    pressCircularButton();
    EXPECT_EQ(dialogTexts(), (QStringList{S::attention(), kSaved}));
    EXPECT_TRUE(withdrawals(newestCost()).isEmpty());
    EXPECT_EQ(balance(a), 0);
}

TEST_F(CostPagesTest, TheWithdrawalFollowsTheCostThroughItsEdits)
{
    // Both funds hold enough that no edit asks about the balance.
    MoneySeed::move(Deposit::TABLE, a, 1000);
    MoneySeed::move(Deposit::TABLE, b, 1000);
    const qint64 id = seededCost(a, 500);
    // Opens the seeded cost, changes its price and saves. Passing 0 as the fund leaves the payer
    // as the form loaded it.
    const auto edit = [this, id](const QString& price, qint64 fund) {
        openEditor(id);
        retype(kPrice, price);
        if (fund != 0)
            pickFund(fund);
        pressCircularButton();
        EXPECT_TRUE(dialogTexts().isEmpty()) << "an edit asks nothing and confirms nothing";
        closeDialogs();
    };
    // Dropping to zero takes the withdrawal away, and fund a is back at its full 1000.
    edit(QStringLiteral("0"), 0);
    EXPECT_TRUE(withdrawals(id).isEmpty());
    EXPECT_EQ(balance(a), 1000);

    // The zero edit left no withdrawal, but the cost still names a as its payer. Raising the price
    // is therefore enough to bring the withdrawal back: 1000 - 500 = 500.
    edit(QStringLiteral("500"), 0);
    EXPECT_EQ(withdrawals(id), QStringList{QString::number(a) + ":500.0"});
    EXPECT_EQ(balance(a), 500);

    // Price and payer change in one save. Fund a gets its 500 back and b pays 400, leaving 1000
    // and 600, with no live withdrawal remaining on a.
    edit(QStringLiteral("400"), b);
    EXPECT_EQ(withdrawals(id), QStringList{QString::number(b) + ":400.0"});
    EXPECT_EQ(balance(a), 1000);
    EXPECT_EQ(balance(b), 600);
}

TEST_F(CostPagesTest, AFailureMidSaveLeavesNeitherCostNorWithdrawal)
{
    // The trigger makes inserting a withdrawal fail. In SQLite, ABORT undoes just the failing
    // statement, so a cost row written earlier in the same save would survive unless the save
    // itself rolls back.
    ASSERT_TRUE(DB::exec("CREATE TEMP TRIGGER refuse BEFORE INSERT ON withdrawal BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // 1000 covers the 700 to be saved, so no balance question gets in ahead of the failing write.
    MoneySeed::move(Deposit::TABLE, a, 1000);
    ActivityAddOrEditCost* editor = openEditor();
    pickFund(a);
    type(kName, QStringLiteral("اجاره"));
    type(kPrice, QStringLiteral("700"));
    pressCircularButton();
    EXPECT_EQ(dialogTexts(), (QStringList{S::error(), S::error_try_again_later()}));
    closeDialogs();
    EXPECT_EQ(currentPage(), editor);
    EXPECT_EQ(field(kPrice)->text(), "700");
    EXPECT_EQ(MoneySeed::count("SELECT COUNT(*) FROM cost"), 0);
    EXPECT_EQ(balance(a), 1000);
}

TEST_F(CostPagesTest, RemovingFromThePageTakesTheWithdrawalAndClosesIt)
{
    const qint64 id = seededCost(a, 500);
    // Remembered before the cost page opens, to prove at the end that removal returns to exactly
    // this page.
    QWidget* below = currentPage();
    Cost::view(id);
    TestWindow::settle();
    auto* view = top<ActivityViewCost>();
    ASSERT_NE(view, nullptr);
    QTest::mouseClick(view->findChild<QWidget*>(QStringLiteral("bottomBarMore")), Qt::LeftButton);
    TestWindow::settle();
    EXPECT_EQ(DialogHelpers::texts(), (QStringList{QStringLiteral("ویرایش"), QStringLiteral("حذف هزینه")}));
    ASSERT_TRUE(DialogHelpers::tapRow(QStringLiteral("حذف هزینه")));
    EXPECT_EQ(dialogTexts(), (QStringList{QStringLiteral("حذف هزینه اجاره"), QStringLiteral("آیا برای حذف هزینه مطمئن هستید؟")}));
    ASSERT_TRUE(DialogHelpers::press(QStringLiteral("بله")));
    TestWindow::settle();
    // Removal only marks the cost: its row stays in the table with remove set to 1.
    EXPECT_EQ(MoneySeed::count("SELECT remove FROM cost WHERE cost_id = ?", {id}), 1);
    EXPECT_TRUE(withdrawals(id).isEmpty());
    // The fund never had a deposit, so 0 means that the seeded withdrawal of 500 no longer counts.
    EXPECT_EQ(balance(a), 0);
    EXPECT_EQ(currentPage(), below);
}

TEST_F(CostPagesTest, TheViewAndEditRightsAreTested)
{
    // Entered by "someone", so how far each level of view_cost reaches can be told apart: 1
    // doesn't open another user's cost, 2 does.
    const qint64 others = seededCost(a, 500, QStringLiteral("someone"));
    staff({{QStringLiteral("view_cost"), 1}});
    EXPECT_EQ(open(new ActivityViewCost(others))->findChild<QWidget*>(QStringLiteral("bottomBarMore")), nullptr)
        << "another user's cost shows the no-permission page";

    staff({{QStringLiteral("view_cost"), 2}});
    auto* view = open(new ActivityViewCost(others));
    QTest::mouseClick(view->findChild<QWidget*>(QStringLiteral("bottomBarMore")), Qt::LeftButton);
    TestWindow::settle();
    // The right to view brings up the menu with its remove row, but not the right to use it. The
    // tap is answered with a message and the cost stays live.
    ASSERT_TRUE(DialogHelpers::tapRow(QStringLiteral("حذف هزینه")));
    EXPECT_EQ(DialogHelpers::takeMessage(), kNoRight);
    EXPECT_EQ(MoneySeed::count("SELECT remove FROM cost WHERE cost_id = ?", {others}), 0);
}

TEST_F(CostPagesTest, AGroupAddedFromThePickerIsChosenAndKeepsItsNameOnceRemoved)
{
    openEditor();
    QTest::mouseClick(field(kGroup), Qt::LeftButton);
    TestWindow::settle();
    auto* picker = top<ActivitySelect>();
    ASSERT_NE(picker, nullptr);
    auto* add = picker->appBar()->findChild<QAbstractButton*>(QStringLiteral("selectAdd"));
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->toolTip(), QStringLiteral("ثبت گروه هزینه جدید"));
    QTest::mouseClick(add, Qt::LeftButton);
    TestWindow::settle();
    auto* groupForm = top<ActivityAddOrEditCostGroup>();
    ASSERT_NE(groupForm, nullptr);
    // A group that isn't saved yet has nothing to remove, so its form lacks the button.
    EXPECT_EQ(groupForm->findChild<QAbstractButton*>(QStringLiteral("removeGroup")), nullptr);
    type(kGroupName, QStringLiteral("  "));
    pressCircularButton();
    EXPECT_TRUE(dialogTexts().isEmpty()) << "a title of blanks is a title, and no confirmation follows";
    ASSERT_EQ(currentPage(), picker);
    const qint64 group = MoneySeed::count("SELECT cost_group_id FROM cost_group ORDER BY id DESC LIMIT 1");
    // The picker is already open beneath the group form, so the wait is for the new id itself; a
    // non-empty list would not prove that the new row has arrived.
    ASSERT_TRUE(QTest::qWaitFor([picker, group] {
        const QList<SelectStruct>& rows = picker->shownRows();
        return std::any_of(rows.begin(), rows.end(), [group](const SelectStruct& row) { return row.id == group; });
    }));
    choose({group});
    auto* editor = top<ActivityAddOrEditCost>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->group(), group);
    type(kName, QStringLiteral("اجاره"));
    // A price of zero keeps the balance question out of a test that is about groups.
    type(kPrice, QStringLiteral("0"));
    pressCircularButton();
    ASSERT_TRUE(DialogHelpers::press(QStringLiteral("مشاهده")));
    TestWindow::settle();
    EXPECT_EQ(MoneySeed::count("SELECT cost_group_id FROM cost ORDER BY id DESC LIMIT 1"), group);

    // Opened over the cost page, which is on top again once the removal has closed the group form.
    open(new ActivityAddOrEditCostGroup(group));
    auto* remove = currentPage()->findChild<QAbstractButton*>(QStringLiteral("removeGroup"));
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ(remove->text(), QStringLiteral("حذف گروه"));
    QTest::mouseClick(remove, Qt::LeftButton);
    TestWindow::settle();
    EXPECT_EQ(dialogTexts(), (QStringList{S::attention(), QStringLiteral("آیا برای حذف مطمئن هستید؟")}));
    ASSERT_TRUE(DialogHelpers::press(QStringLiteral("بله")));
    TestWindow::settle();
    EXPECT_EQ(MoneySeed::count("SELECT remove FROM cost_group WHERE cost_group_id = ?", {group}), 1);
    auto* view = top<ActivityViewCost>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Cost_Group::getName(group), "  ") << "a removed group keeps its name for its costs";
}

} // namespace
