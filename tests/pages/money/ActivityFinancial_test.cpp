/*
 * Drives the money tab of the main page with real clicks and typed text, then compares rows,
 * totals, dialogs and stored data with what was seeded. A test usually writes its records first
 * and then calls openTab(), so that the first load already finds them. segment() switches between
 * costs, cheques, funds and accounts, and loaded() has to follow a change before the rows are
 * read. Content is read in two ways: names() asks the tab's data, rows() asks for the widgets
 * built from it.
 */
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "app/ActivityMain.h"
#include "app/MainTabs.h"
#include "core/S.h"
#include "data/DB.h"
#include "data/Settings.h"
#include "data/money/Cheque.h"
#include "data/money/Cost.h"
#include "data/money/CostSave.h"
#include "data/money/Cost_Group.h"
#include "data/money/FundAcc.h"
#include "data/person/Person.h"
#include "kit/MyColors.h"
#include "kit/MyNavi.h"
#include "kit/MySegmented.h"
#include "kit/MyTag.h"
#include "kit/MyText.h"
#include "kit/list/MyList.h"
#include "pages/money/ActivityAddOrEditCheque.h"
#include "pages/money/ActivityAddOrEditCost.h"
#include "pages/money/ActivityFinancial.h"
#include "pages/money/ActivityViewCost.h"
#include "pages/money/FinanceRowView.h"
#include "pages/pickers/ActivitySelect.h"
#include "support/DialogHelpers.h"
#include "support/ListSearch.h"
#include "support/MoneySeed.h"
#include "support/PageFixture.h"
#include "support/Screenshots.h"

using H = DialogHelpers;

namespace {

class ActivityFinancialTest : public PageFixture {
protected:
    // The main page, then its fourth tab, as the user reaches it.
    ActivityFinancial* openTab()
    {
        auto* main = open(qobject_cast<ActivityMain*>(MyNavi::knownPages().main(NaviPages::Counter)));
        QTest::mouseClick(main->tabButton(MainTabs::Financial), Qt::LeftButton);
        TestWindow::settle();
        auto* tab = qobject_cast<ActivityFinancial*>(main->tabPage());
        // A helper that returns a value cannot use ASSERT_NE, which returns nothing on failure.
        // The failure is recorded here, the null goes back, and each test stops on it with its own
        // ASSERT_NE.
        EXPECT_NE(tab, nullptr);
        if (tab != nullptr)
            loaded(tab);
        return tab;
    }
    // Spins the event loop until loading() is false, for at most five seconds; the settle()
    // afterwards lets the widgets follow the new data. A timeout is reported but does not stop the
    // test.
    static void loaded(ActivityFinancial* tab)
    {
        EXPECT_TRUE(QTest::qWaitFor([tab] { return !tab->loading(); }, 5000));
        TestWindow::settle();
    }
    // Clicks the segment whose index is the enum's integer value, so the order of FinanceSegment
    // must match that of the buttons. A failed ASSERT_NE leaves only this helper; the calling test
    // goes on.
    static void segment(ActivityFinancial* tab, FinanceSegment segment)
    {
        auto* control = tab->findChild<MySegmented*>(QStringLiteral("financeSegments"));
        ASSERT_NE(control, nullptr);
        QTest::mouseClick(control->segment(int(segment)), Qt::LeftButton);
        TestWindow::settle();
        loaded(tab);
        EXPECT_EQ(tab->segment(), segment);
    }
    // A missing or hidden list counts as no rows, so an empty tab gives an empty result instead of
    // a crash. Otherwise only the indexes that builtRows() reports are taken, and a row of another
    // widget type would appear as a null pointer.
    static QList<FinanceRowView*> rows(ActivityFinancial* tab)
    {
        QList<FinanceRowView*> built;
        if (tab->list() == nullptr || !tab->list()->isVisible())
            return built;
        for (const int index : tab->list()->builtRows())
            built << qobject_cast<FinanceRowView*>(tab->list()->rowWidget(index));
        return built;
    }
    // Lines carry colour markup, which H::plain() takes off; where the colour matters, a test
    // reads row->lines() itself.
    static QStringList plainLines(FinanceRowView* row)
    {
        QStringList lines;
        for (const QString& line : row->lines())
            lines << H::plain(line);
        return lines;
    }
    // Reads the array behind the list, so it gives the order after filter, search and sort without
    // needing a widget for a row.
    static QStringList names(ActivityFinancial* tab)
    {
        QStringList shown;
        for (const FinanceRow& row : tab->arrayToShow())
            shown << tab->cells().name(row);
        return shown;
    }
    // Writes the cost straight into its table, past the form and its questions, and returns the
    // new id. Group 0 stands for no group, so such a cost drops out once a group filter is chosen.
    static qint64 cost(const QString& name, double price, const QString& date, qint64 group = 0)
    {
        return DB::insert(Cost::TABLE,
                          {{Cost::NAME, name}, {Cost::PRICE, price}, {Cost::GROUP_ID, group}, {Tables::DATE_TIME, date}}, true);
    }
    // One side is -1, the business itself: payer -1 makes a paid cheque, receiver -1 a received
    // one. transferTo is the person a received cheque was passed on to, 0 for nobody. The number
    // is 55 followed by the amount, so 700 gives 55700 and the two cheques of a test stay
    // distinct.
    static qint64 cheque(qint64 payer, qint64 receiver, double amount, qint64 state, const QString& due,
                         qint64 transferTo = 0)
    {
        return DB::insert(Cheque::TABLE,
                          {{Cheque::PAYER_ID, payer}, {Cheque::RECEIVER_ID, receiver}, {Cheque::AMOUNT, amount},
                           {Cheque::IS_PASSED, state}, {Cheque::DUE_DATE, due}, {Cheque::TRANSFER_TO_ID, transferTo},
                           {Cheque::CHEQUE_NUMBER, QStringLiteral("55%1").arg(amount)}},
                          true);
    }
    static QString shot(const QString& name) { return QStringLiteral("financial_") + name; }
};

} // namespace

TEST_F(ActivityFinancialTest, EachSegmentWithItsRowsTotalsAndNewRecordText)
{
    cost(QStringLiteral("اجاره"), 1200, QStringLiteral("1403/02/01 10:00"));
    cost(QStringLiteral("برق"), 300.5, QStringLiteral("1403/03/01 10:00"));
    const qint64 ali = MoneySeed::person(QStringLiteral("علی"));
    const qint64 sara = MoneySeed::person(QStringLiteral("سارا"));
    // One received cheque, waiting but passed on to a third person, and one paid cheque, passed
    // and without a due date. Together they cover both edge colours, both optional lines of a row
    // and the overlap in the summary.
    cheque(ali, -1, 700, Cheque::WAITING, QStringLiteral("1403/05/01"), sara);
    cheque(-1, ali, 400, Cheque::PASSED, {});
    const qint64 bank = MoneySeed::fund(QStringLiteral("بانک ملی"), FundAcc::TYPE_ACC);
    // The account holds nothing before this, so the withdrawal takes it to -250, which the
    // accounts segment must show as a shortfall.
    MoneySeed::move(QStringLiteral("withdrawal"), bank, 250);

    ActivityFinancial* tab = openTab();
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(names(tab), (QStringList{"برق", "اجاره"}));
    // 1200 + 300.5 = 1500.5 over two costs. The escape is a zero width non-joiner: a text without
    // it looks almost the same, but the comparison fails.
    EXPECT_EQ(H::plain(tab->totals()), QStringLiteral(u"مجموع هزینه\u200cها: 1,500.5 تومان\nتعداد: 2"));
    // The sum is also looked for among the tab's widgets, as totals() alone would not prove that
    // it is displayed.
    EXPECT_TRUE(H::hasText(H::plain(tab->totals()), tab));
    QList<FinanceRowView*> built = rows(tab);
    ASSERT_EQ(built.size(), 2);
    EXPECT_EQ(plainLines(built[0]), (QStringList{"برق", "مبلغ هزینه: 300.5 تومان"}));
    EXPECT_EQ(tab->addButton()->toolTip(), QStringLiteral("هزینه جدید"));
    EXPECT_EQ(tab->groupFilterButton()->toolTip(), QStringLiteral("گروه هزینه ها"));
    Screenshots::saveAtSizes(window().window(), shot("costs"));

    segment(tab, FinanceSegment::Cheques);
    // Cheques have no totals line; their sums are in the dialog opened further down.
    EXPECT_TRUE(tab->totals().isEmpty());
    EXPECT_EQ(tab->addButton()->toolTip(), QStringLiteral("چک جدید"));
    EXPECT_EQ(tab->groupFilterButton()->toolTip(), QStringLiteral("گروه چک ها"));
    built = rows(tab);
    ASSERT_EQ(built.size(), 2);
    // The cheque without a due date comes first and shows no due-date line.
    const QString business = Person::getName(-1);
    EXPECT_EQ(plainLines(built[0]), (QStringList{"پرداخت کننده: " + business, "دریافت کننده: علی", "مبلغ چک: 400 تومان"}));
    EXPECT_EQ(built[0]->edge(), MyColors::pay_color());
    EXPECT_EQ(built[0]->stateIcon()->toolTip(), QStringLiteral("پاس شده"));
    EXPECT_EQ(plainLines(built[1]), (QStringList{"پرداخت کننده: علی", "دریافت کننده: " + business, "مبلغ چک: 700 تومان",
                                                "تاریخ سررسید: 1403/05/01", "واگذار شده به: سارا"}));
    EXPECT_EQ(built[1]->edge(), MyColors::recive_color());
    EXPECT_EQ(built[1]->stateIcon()->toolTip(), QStringLiteral("در انتظار"));
    Screenshots::saveAtSizes(window().window(), shot("cheques"));
    // On a wide window the payer's line is one line, its state icon right after it.
    window().window()->resize(1920, 1080);
    TestWindow::settle();
    for (FinanceRowView* row : rows(tab)) {
        // childAt() takes a point in the row's coordinates while geometry() is relative to the
        // icon's parent, so the two must share an origin. One icon width right of the icon's
        // centre lies past its edge, on the neighbouring text; another kind of widget there makes
        // the cast null.
        const QLabel* icon = row->stateIcon();
        // Right to left, the text stands just right of its icon.
        auto* payer = qobject_cast<MyText*>(row->childAt(icon->geometry().center() + QPoint(icon->width(), 0)));
        ASSERT_NE(payer, nullptr);
        // At a width of 10000 the text needs no wrapping, so heightForWidth() gives the height of
        // one line; a taller label would mean that the payer's line has wrapped.
        EXPECT_EQ(payer->height(), payer->heightForWidth(10000)) << H::plain(payer->text()).toStdString();
    }

    // The summary of the shown cheques, the endorsed received one in its own line too.
    QTest::mouseClick(tab->findChild<QAbstractButton*>(QStringLiteral("chequeSummary")), Qt::LeftButton);
    TestWindow::settle();
    const QStringList summary = H::texts();
    // The first eleven texts are the received section: a heading, then five pairs of count and
    // sum. The 700 stands under waiting and again under passed on, yet the total stays at one
    // cheque and 700, so it is not added twice.
    EXPECT_EQ(summary.mid(0, 11), (QStringList{QStringLiteral(u"چک\u200cهای دریافتی"), "در انتظار :  (1)", "700 تومان",
                                              "پاس شده:  (0)", "0 تومان", "پاس نشده:  (0)", "0 تومان", "واگذار شده:  (1)",
                                              "700 تومان", "مجموع:  (1)", "700 تومان"}));
    EXPECT_TRUE(summary.contains(QStringLiteral(u"چک\u200cهای پرداختی")));
    // The received section has no passed cheque, so a count of one can only come from the paid
    // cheque of 400.
    EXPECT_TRUE(summary.contains("پاس شده:  (1)"));
    Screenshots::saveAtSizes(window().window(), shot("cheque_summary"));
    closeDialogs();

    segment(tab, FinanceSegment::Funds);
    EXPECT_FALSE(tab->groupFilterButton()->isVisible());
    built = rows(tab);
    ASSERT_EQ(built.size(), 1);
    // No fund was seeded: this default one is there from the start. The trailing space belongs to
    // the text.
    EXPECT_EQ(plainLines(built[0]), (QStringList{"صندوق اولیه (صندوق پیش فرض) ", "موجودی: 0 تومان"}));

    segment(tab, FinanceSegment::Accounts);
    EXPECT_EQ(tab->addButton()->toolTip(), QStringLiteral("حساب بانکی جدید"));
    // A single overdrawn account: no totals, its shortfall in red.
    EXPECT_TRUE(tab->totals().isEmpty());
    built = rows(tab);
    ASSERT_EQ(built.size(), 1);
    EXPECT_EQ(plainLines(built[0]), (QStringList{"بانک ملی", "کسری: 250 تومان"}));
    // The raw line is read because plainLines() has dropped the markup that carries the colour.
    EXPECT_TRUE(built[0]->lines()[1].startsWith(QStringLiteral("<red>کسری: <//red>")));
    Screenshots::saveAtSizes(window().window(), shot("accounts"));
}

TEST_F(ActivityFinancialTest, TheFloatingButtonAddsACostThatTheListShows)
{
    ActivityFinancial* tab = openTab();
    ASSERT_NE(tab, nullptr);
    EXPECT_TRUE(H::hasText(QStringLiteral("موردی یافت نشد"), tab) || H::hasText(QStringLiteral("موردی یافت نشد."), tab));
    QTest::mouseClick(tab->addButton(), Qt::LeftButton);
    TestWindow::settle();
    ASSERT_NE(top<ActivityAddOrEditCost>(), nullptr);
    type(QStringLiteral("عنوان هزینه"), QStringLiteral("اینترنت"));
    type(QStringLiteral("مبلغ هزینه"), QStringLiteral("90"));
    // The default fund pays; it holds nothing, so the form asks first.
    pressCircularButton();
    ASSERT_TRUE(H::press(QStringLiteral("ذخیره کن")));
    TestWindow::settle();
    EXPECT_EQ(dialogTexts(), (QStringList{S::attention(), "هزینه با موفقیت ثبت شد."}));
    closeDialogs();
    TestWindow::settle();
    // The array is awaited before loaded(): right after the save the reload may not have begun,
    // and loading() could still be false for the old, empty list.
    ASSERT_TRUE(QTest::qWaitFor([tab] { return tab->arrayToShow().size() == 1; }, 5000));
    loaded(tab);
    EXPECT_EQ(names(tab), QStringList{"اینترنت"});

    // A cost saved elsewhere shows unasked.
    ASSERT_TRUE(CostSave::insert({.NAME = QStringLiteral("آب"), .PRICE = 20, .DATE_TIME = QStringLiteral("1403/09/01 08:00")}).ok());
    ASSERT_TRUE(QTest::qWaitFor([tab] { return tab->arrayToShow().size() == 2; }, 5000));
    loaded(tab);
    EXPECT_TRUE(names(tab).contains(QStringLiteral("آب")));

    // The cheque segment asks which cheque first.
    segment(tab, FinanceSegment::Cheques);
    QTest::mouseClick(tab->addButton(), Qt::LeftButton);
    TestWindow::settle();
    EXPECT_EQ(dialogTexts(), (QStringList{"چک جدید", "چک دریافتی", "چک پرداختی"}));
    Screenshots::saveAtSizes(window().window(), shot("new_cheque"));
    ASSERT_TRUE(H::tapRow(QStringLiteral("چک پرداختی")));
    TestWindow::settle();
    EXPECT_EQ(H::openDialogCount(), 0);
    EXPECT_NE(top<ActivityAddOrEditCheque>(), nullptr);
}

TEST_F(ActivityFinancialTest, RowsOpenTheirPageAndMenu)
{
    const qint64 id = cost(QStringLiteral("اجاره"), 1200, QStringLiteral("1403/02/01 10:00"));
    ActivityFinancial* tab = openTab();
    ASSERT_NE(tab, nullptr);
    QList<FinanceRowView*> built = rows(tab);
    ASSERT_EQ(built.size(), 1);
    // The right click and the row's more button lead to a menu with the delete entry. The first
    // menu is closed again, so that the second is opened by the button alone.
    QTest::mouseClick(built[0], Qt::RightButton);
    TestWindow::settle();
    EXPECT_EQ(H::texts(), (QStringList{QStringLiteral("ویرایش"), QStringLiteral("حذف هزینه")}));
    closeDialogs();
    QTest::mouseClick(built[0]->moreButton(), Qt::LeftButton);
    TestWindow::settle();
    ASSERT_TRUE(H::tapRow(QStringLiteral("حذف هزینه")));
    ASSERT_TRUE(H::press(QStringLiteral("بله")));
    TestWindow::settle();
    loaded(tab);
    EXPECT_TRUE(tab->arrayToShow().isEmpty());
    // Deleting keeps the row and sets its remove flag, so the list is empty while the record can
    // still be read by its id.
    EXPECT_EQ(MoneySeed::count("SELECT remove FROM cost WHERE cost_id = ?", {id}), 1);

    cost(QStringLiteral("برق"), 80, QStringLiteral("1403/02/02 10:00"));
    ASSERT_TRUE(QTest::qWaitFor([tab] { return tab->arrayToShow().size() == 1; }, 5000));
    loaded(tab);
    // The rows are fetched again because the earlier pointers belong to the list as it was before
    // the deletion.
    built = rows(tab);
    ASSERT_EQ(built.size(), 1);
    QTest::mouseClick(built[0], Qt::LeftButton);
    TestWindow::settle();
    EXPECT_NE(top<ActivityViewCost>(), nullptr);
}

TEST_F(ActivityFinancialTest, SortSearchAndAGroupChipThatSurvivesASwitch)
{
    const qint64 rent = DB::insert(Cost_Group::TABLE, {{Cost_Group::NAME, QStringLiteral("ثابت")}}, true);
    cost(QStringLiteral("اجاره"), 1200, QStringLiteral("1403/02/01 10:00"), rent);
    cost(QStringLiteral("ابزار"), 50, QStringLiteral("1403/04/01 10:00"));
    cost(QStringLiteral("بیمه"), 900, QStringLiteral("1403/01/01 10:00"), rent);
    ActivityFinancial* tab = openTab();
    ASSERT_NE(tab, nullptr);
    // Newest date first: months 4, 2 and 1, although the costs were inserted in the order 2, 4, 1.
    EXPECT_EQ(names(tab), (QStringList{"ابزار", "اجاره", "بیمه"}));

    QTest::mouseClick(tab->findChild<QAbstractButton*>(QStringLiteral("sort")), Qt::LeftButton);
    TestWindow::settle();
    EXPECT_EQ(dialogTexts().value(0), QStringLiteral("مرتب سازی"));
    ASSERT_TRUE(H::tapRow(QStringLiteral("کمترین مبلغ هزینه بالاتر")));
    loaded(tab);
    EXPECT_EQ(H::openDialogCount(), 0);
    // The chosen sort is also stored in the settings, not only applied. Prices now rise: 50, 900,
    // 1200.
    EXPECT_EQ(Settings::getString("lastSortCost", {}), "least_to_most");
    EXPECT_EQ(names(tab), (QStringList{"ابزار", "بیمه", "اجاره"}));

    // "ا" then "اج", then back to "ا": those that matched only the first letter come last.
    typeInSearch(tab->appBar(), QStringLiteral("اج"));
    EXPECT_EQ(names(tab), QStringList{"اجاره"});
    // By price the 50 would come before the 1200, but the match for both letters stays on top and
    // the row that returns with the shorter word is appended. The name of the 900 lacks the
    // letter, so it stays out.
    QTest::keyClick(tab->appBar()->searchField(), Qt::Key_Backspace);
    TestWindow::settle();
    EXPECT_EQ(names(tab), (QStringList{"اجاره", "ابزار"}));
    typeInSearch(tab->appBar(), {});

    QTest::mouseClick(tab->groupFilterButton(), Qt::LeftButton);
    TestWindow::settle();
    auto* picker = top<ActivitySelect>();
    ASSERT_NE(picker, nullptr);
    // The picker fills after it opens; choosing earlier could find no row for the group.
    ASSERT_TRUE(QTest::qWaitFor([picker] { return !picker->shownRows().isEmpty(); }));
    choose({rent});
    TestWindow::settle();
    // Both costs of the group remain in the rising price order chosen before: 900, then 1200. The
    // 50 has no group and drops out.
    EXPECT_EQ(names(tab), (QStringList{"بیمه", "اجاره"}));
    segment(tab, FinanceSegment::Cheques);
    // The chip belongs to the costs segment: it must be gone here, and be back together with its
    // filter on return.
    EXPECT_TRUE(tab->findChildren<MyTag*>().isEmpty());
    segment(tab, FinanceSegment::Costs);
    const QList<MyTag*> chips = tab->findChildren<MyTag*>();
    ASSERT_EQ(chips.size(), 1);
    EXPECT_EQ(H::plain(chips[0]->label()->text()), QStringLiteral("ثابت"));
    EXPECT_EQ(names(tab), (QStringList{"بیمه", "اجاره"}));
    Screenshots::saveAtSizes(window().window(), shot("cost_chip"));
    QTest::mouseClick(chips[0]->closeIcon(), Qt::LeftButton);
    TestWindow::settle();
    EXPECT_EQ(names(tab).size(), 3);
    EXPECT_TRUE(tab->findChildren<MyTag*>().isEmpty());
}

TEST_F(ActivityFinancialTest, EachSegmentUnderItsOwnRight)
{
    cost(QStringLiteral("مال من"), 100, QStringLiteral("1403/02/01 10:00"));
    const qint64 other = cost(QStringLiteral("مال دیگری"), 500, QStringLiteral("1403/02/02 10:00"));
    // The inserts count as the current user's, so one cost is handed to another user by hand to
    // give the restricted right something to hide.
    DB::exec("UPDATE cost SET insert_by_user = 'another' WHERE cost_id = ?", {other});
    MoneySeed::fund(QStringLiteral("بانک"), FundAcc::TYPE_ACC);
    // Three levels side by side: view_cost 1 leaves only the user's own cost, so the total is 100
    // and not 600; view_acc 2 shows the account; view_fund 0 gives a notice instead of records.
    staff({{"view_cost", 1}, {"view_acc", 2}, {"view_fund", 0}});
    ActivityFinancial* tab = openTab();
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(names(tab), QStringList{"مال من"});
    EXPECT_EQ(H::plain(tab->totals()), QStringLiteral(u"مجموع هزینه\u200cها: 100 تومان\nتعداد: 1"));
    segment(tab, FinanceSegment::Funds);
    EXPECT_TRUE(H::hasText(QStringLiteral("دسترسی محدود"), tab));
    // Without the right the tab must hold no records at all, not merely hide them. The button for
    // a new fund stays visible even so.
    EXPECT_TRUE(tab->arrayAll().isEmpty());
    EXPECT_TRUE(tab->addButton()->isVisible());
    Screenshots::saveAtSizes(window().window(), shot("no_right"));
    segment(tab, FinanceSegment::Accounts);
    EXPECT_FALSE(H::hasText(QStringLiteral("دسترسی محدود"), tab));
    EXPECT_EQ(names(tab), QStringList{"بانک"});
}
