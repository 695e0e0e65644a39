/*
 * Drives the persons list with simulated clicks, typing and wheel turns, and checks what it shows,
 * stores and syncs. A test seeds persons and payments, then openTab() opens the main page on the
 * persons tab and waits for its background read. After that names() reads the list's data, while
 * rows() hands out the widgets to click. Seeding comes before openTab() because the first read
 * happens there, except where a late insert is itself the point. The group filter is static state
 * outside the page, so tests set it directly and TearDown() empties it.
 */
#include <QApplication>
#include <QLineEdit>
#include <QWheelEvent>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

#include "app/ActivityMain.h"
#include "core/S.h"
#include "data/DB.h"
#include "data/person/PersonGroup.h"
#include "data/sync/Sync.h"
#include "kit/MyAppBar.h"
#include "kit/MyBtn.h"
#include "kit/MyNavi.h"
#include "kit/MyTag.h"
#include "kit/list/MyList.h"
#include "kit/list/PullToSync.h"
#include "pages/person/ActivityAddOrEditPerson.h"
#include "pages/person/ActivityListPerson.h"
#include "pages/person/ActivityViewPayResive.h"
#include "pages/person/ActivityViewPerson.h"
#include "pages/person/PersonRow.h"
#include "pages/pickers/ActivitySelect.h"
#include "support/DialogHelpers.h"
#include "support/ListSearch.h"
#include "support/MoneySeed.h"
#include "support/PageFixture.h"
#include "support/Screenshots.h"

#include <QToolButton>

using H = DialogHelpers;

namespace {

// Expected name orders lean on the default sort, newest person first, so the order of the person()
// calls decides them: seeding Ali, Sara, Reza gives Reza, Sara, Ali. A sort picked from the sheet
// replaces that.
class ActivityListPersonTest : public PageFixture {
protected:
    void TearDown() override
    {
        // The filter outlives the page, so a group left in it, such as {2} after the filter button
        // test, would hide persons from the next test in the same process.
        PersonGroup::personListFilter().clear();
        PageFixture::TearDown();
    }
    // The main page on the persons tab, as the user reaches it.
    ActivityListPerson* openTab()
    {
        auto* main = open(qobject_cast<ActivityMain*>(MyNavi::knownPages().main(NaviPages::Persons)));
        auto* tab = qobject_cast<ActivityListPerson*>(main->tabPage());
        EXPECT_NE(tab, nullptr);
        loaded(tab);
        return tab;
    }
    // The list reads on a worker: done once its last read is applied.
    static void loaded(ActivityListPerson* tab)
    {
        // Five seconds is a limit, not a delay: the wait ends once loading() turns false. settle()
        // follows so that widgets are in place before a test clicks them.
        EXPECT_TRUE(QTest::qWaitFor([tab] { return !tab->loading(); }, 5000));
        TestWindow::settle();
    }
    // Position i in the result is the i-th built row, which need not be list index i if the list
    // has built just part of its rows. The tests get by with a handful of persons.
    static QList<PersonRow*> rows(ActivityListPerson* tab)
    {
        QList<PersonRow*> built;
        // Without a list widget the result is empty, and indexing it is then invalid.
        if (tab->list() == nullptr)
            return built;
        for (const int index : tab->list()->builtRows())
            built << qobject_cast<PersonRow*>(tab->list()->rowWidget(index));
        return built;
    }
    // Reads the data behind the list, not its widgets, so persons whose rows are not built are
    // included, in display order.
    static QStringList names(ActivityListPerson* tab)
    {
        QStringList shown;
        for (const PersonListRow& person : tab->arrayToShow())
            shown << person.name();
        return shown;
    }
    static void typeSearch(ActivityListPerson* tab, const QString& text) { typeInSearch(tab->appBar(), text); }
    // Groups are text with a # after each id: "2#1#" puts the person in groups 2 and 1. A positive
    // sell shows as the person's debt, which lets tests steer balances and the debt sort. Returns
    // the new person's id.
    qint64 person(const QString& name, double sell = 0, const QString& groups = {})
    {
        return DB::insert("person", {{"name", name}, {"sell", sell}, {"person_group", groups}}, true);
    }
};

} // namespace

TEST_F(ActivityListPersonTest, RowsSummaryAndTheNewestPersonFirst)
{
    person("علی", 1500, "1#");
    person("سارا", 0, "2#1#");
    const qint64 reza = person("رضا");
    // -1 is the business itself, so this is a receipt from Reza, and the one the side panel has to
    // show.
    MoneySeed::pay({.payer = reza, .receiver = -1, .fund = 1, .amount = 300});
    // The row's balance comes from totals on the person record, so the 300 is written there too:
    // sell 0 against receive 300 shows as a credit of 300.
    DB::exec("UPDATE person SET receive = '300' WHERE person_id = ?", {reza});
    ActivityListPerson* tab = openTab();
    EXPECT_EQ(names(tab), (QStringList{"رضا", "سارا", "علی"}));
    const QList<PersonRow*> built = rows(tab);
    ASSERT_EQ(built.size(), 3);
    EXPECT_EQ(H::plain(built[0]->lines()[1]), QStringLiteral("طلب شخص: 300 تومان"));
    EXPECT_EQ(H::plain(built[1]->lines()[1]), QStringLiteral("بدهی شخص: 0 تومان"));
    EXPECT_EQ(H::plain(built[2]->lines()[1]), QStringLiteral("بدهی شخص: 1,500 تومان"));
    // Chips keep the order of the stored text, "2#1#", and are not sorted by id.
    EXPECT_EQ(built[1]->chipGroups(), (QList<qint64>{2, 1}));
    EXPECT_TRUE(H::hasText(QStringLiteral("تعداد اشخاص : 3 نفر"), tab));
    // Debts of 1,500 and 0 less Reza's credit of 300 make 1,200.
    EXPECT_TRUE(H::hasText(QStringLiteral("مانده حساب ها : 1,200 تومان"), tab));
    // The owner on a window 800 wide has the side panel; its receipt is there.
    EXPECT_TRUE(tab->hasSidePanel());
    EXPECT_TRUE(H::hasText(QStringLiteral("آخرین دریافتها"), tab));
    EXPECT_TRUE(H::hasText(QStringLiteral("آخرین فروشها"), tab));
    // No sale was seeded, so the sales part of the panel shows its empty text while the receipts
    // part has a row.
    EXPECT_TRUE(H::hasText(QStringLiteral("موردی یافت نشد."), tab));
    Screenshots::saveAtSizes(window().window(), QStringLiteral("person_list"));
    // Narrower than 700: no panel.
    window().window()->resize(650, 600);
    TestWindow::settle();
    // The open page drops its panel on a live resize, without being opened again.
    EXPECT_FALSE(tab->hasSidePanel());
    EXPECT_FALSE(H::hasText(QStringLiteral("آخرین دریافتها"), tab));
    window().window()->resize(800, 600);
    TestWindow::settle();
}

// The last two names both match the search typed later but sit in different groups, which shows
// whether search and group filter apply together.
TEST_F(ActivityListPersonTest, SortSheetSearchAndGroupChips)
{
    person("علی", 50, "1#");
    person("محمد", 900, "2#");
    person("محمود", 10, "1#");
    ActivityListPerson* tab = openTab();
    QTest::mouseClick(tab->appBar()->findChild<QAbstractButton*>("sort"), Qt::LeftButton);
    TestWindow::settle();
    // Compares the whole sheet in order: its title, then the ten sorts.
    EXPECT_EQ(dialogTexts(), (QStringList{"مرتب سازی براساس: ", "بیشترین بدهی", "بیشترین طلب", "حروف الفبا", "قدیمی ترین شخص",
                                          "جدیدترین شخص", "آخرین فروش", "آخرین خرید", "آخرین دریافت", "آخرین پرداخت",
                                          "آخرین ویرایش"}));
    Screenshots::save(window().window(), QStringLiteral("person_list_sorts"));
    ASSERT_TRUE(H::tapRow(QStringLiteral("بیشترین بدهی")));
    EXPECT_EQ(H::openDialogCount(), 0);
    loaded(tab);
    EXPECT_EQ(tab->getLastSort(), 6);
    // Debts of 900, 50 and 10 put the newest person last, so this order cannot come from the
    // default sort. It also makes Ali the middle row, index 1 below.
    EXPECT_EQ(names(tab), (QStringList{"محمد", "علی", "محمود"}));

    // A chip adds its group to the filter; the search then looks inside it, best first.
    PersonRow* ali = rows(tab)[1];
    ASSERT_EQ(ali->chipGroups(), QList<qint64>{1});
    // The click goes to the row widget at the chip's rectangle; elsewhere on the row a tap opens
    // the person instead.
    QTest::mouseClick(ali, Qt::LeftButton, {}, ali->chipRect(0).center());
    loaded(tab);
    EXPECT_EQ(ActivityListPerson::selected_tags(), QList<qint64>{1});
    EXPECT_EQ(names(tab), (QStringList{"علی", "محمود"}));
    EXPECT_TRUE(H::hasText(QStringLiteral(" فیلترها: "), tab));
    typeSearch(tab, QStringLiteral("محم"));
    EXPECT_EQ(names(tab), QStringList{"محمود"});
    // The three typed letters are wrapped in red, the remaining two stay outside it, and bold
    // spans the whole name.
    EXPECT_EQ(rows(tab)[0]->lines()[0], QStringLiteral("<bold><red>محم<//red>ود<//bold>"));
    Screenshots::saveAtSizes(window().window(), QStringLiteral("person_list_filtered"));
    // The filter bar's close mark takes the group out.
    auto* chip = tab->findChild<QWidget*>(QStringLiteral("personsFilter"))->findChild<MyTag*>();
    ASSERT_NE(chip, nullptr);
    QTest::mouseClick(chip->closeIcon(), Qt::LeftButton);
    loaded(tab);
    EXPECT_TRUE(ActivityListPerson::selected_tags().isEmpty());
    // Dropping the group leaves the search text in force, so the person of group 2 returns but Ali
    // does not.
    EXPECT_EQ(names(tab), (QStringList{"محمد", "محمود"}));
    // Nobody left: the empty view and no summary.
    typeSearch(tab, QStringLiteral("ناشناس"));
    EXPECT_TRUE(tab->arrayToShow().isEmpty());
    EXPECT_TRUE(H::hasText(QStringLiteral("موردی یافت نشد"), tab));
    // The summary widget is gone altogether, not left showing zeros.
    EXPECT_EQ(tab->findChild<QWidget*>(QStringLiteral("personsSummary")), nullptr);
}

TEST_F(ActivityListPersonTest, RowsOpenThePersonAndItsMenuAndTheAddButtonTheForm)
{
    const qint64 ali = person("علی", 0, "2#");
    person("سارا");
    ActivityListPerson* tab = openTab();
    typeSearch(tab, QStringLiteral("علی"));
    PersonRow* row = rows(tab)[0];
    // Aims near the bottom edge, clear of the group chip, where a tap would filter the list rather
    // than open the person.
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() / 2, row->height() - 10));
    TestWindow::settle();
    auto* page = top<ActivityViewPerson>();
    ASSERT_NE(page, nullptr);
    // Opening a person found by search stores the keyword once under the list's class name.
    EXPECT_EQ(MoneySeed::count("SELECT COUNT(*) FROM search WHERE class_name = 'ActivityListPerson' AND keyword = 'علی'"), 1);
    // The person page's chip leaves the list filtered by that group alone.
    PersonGroup::personListFilter() = {1};
    // profit() stays empty until the page has worked it out, so a value there is the sign that the
    // page is filled and its chip can be clicked.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->profit().has_value(); }, 5000));
    QTest::qWait(150);
    TestWindow::settle();
    QTest::mouseClick(page->findChildren<MyTag*>().first(), Qt::LeftButton);
    TestWindow::settle();
    EXPECT_EQ(ActivityListPerson::selected_tags(), QList<qint64>{2});
    EXPECT_EQ(names(tab), QStringList{"علی"});

    // A secondary click opens the row menu; removing the person drops the row.
    row = rows(tab)[0];
    QTest::mouseClick(row, Qt::RightButton, {}, QPoint(row->width() / 2, row->height() / 2));
    TestWindow::settle();
    EXPECT_TRUE(H::hasText(QStringLiteral("لینک آنلاین معاملات")));
    ASSERT_TRUE(H::tapRow(QStringLiteral("حذف(حذف شخص یا تاریخچه ...)")));
    ASSERT_TRUE(H::tapRow(QStringLiteral("حذف شخص")));
    ASSERT_TRUE(H::press(S::yes()));
    EXPECT_TRUE(tab->arrayToShow().isEmpty());
    // Removal keeps the record and sets its remove column to 1.
    EXPECT_EQ(MoneySeed::count("SELECT remove FROM person WHERE person_id = ?", {ali}), 1);

    auto* add = tab->findChild<MyBtn*>(QStringLiteral("addPerson"));
    ASSERT_NE(add, nullptr);
    QTest::mouseClick(add, Qt::LeftButton);
    TestWindow::settle();
    auto* form = top<ActivityAddOrEditPerson>();
    ASSERT_NE(form, nullptr);
    // Id 0 means the form is for a new person, not an edit.
    EXPECT_EQ(form->id(), 0);
    type(QStringLiteral("اسم شخص"), QStringLiteral("نازنین"));
    pressCircularButton();
    // Back on the list, read again after the save: the new person is there once the filters are off.
    EXPECT_EQ(currentPage()->findChild<ActivityListPerson*>(), tab);
    // Group 2 and the search for Ali both still hold, and either would hide the new person. The
    // filter is emptied first so that the list shown after the search change is already free of
    // it.
    PersonGroup::personListFilter().clear();
    typeSearch(tab, QString());
    EXPECT_TRUE(QTest::qWaitFor([&] { return names(tab) == QStringList{"نازنین", "سارا"}; }, 5000)) << names(tab).join(u',').toStdString();
}

TEST_F(ActivityListPersonTest, ASyncAtStartAPullOnTheWheelAndChangesElsewhereReload)
{
    person("علی");
    const int before = Sync::startCount();
    ActivityListPerson* tab = openTab();
    // Not an exact count, because the insert above asks for a run as well.
    EXPECT_GT(Sync::startCount(), before);

    // A person written elsewhere (this insert asks for a run of its own) shows without a tap.
    person("سارا");
    ASSERT_TRUE(QTest::qWaitFor([&] { return names(tab) == QStringList{"سارا", "علی"}; }, 2000));

    // Turning the wheel up at the top is the pull: one run per gesture, and another
    // gesture after its run still syncs although a run asked for elsewhere took the last
    // one over.
    const auto pullEnded = [tab] { return QTest::qWaitFor([tab] { return !tab->pullToSync()->running(); }, 5000); };
    const auto wheelUp = [tab] {
        QWidget* viewport = tab->list()->viewport();
        // An angle delta of 120 is one notch of a common mouse wheel, positive meaning up.
        // sendEvent() delivers it before returning, so the run count can be compared straight
        // afterwards.
        QWheelEvent wheel(QPointF(100, 40), viewport->mapToGlobal(QPointF(100, 40)), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
    };
    // A pull still running must end before the count is taken, or it could swallow the first turn.
    ASSERT_TRUE(pullEnded());
    const int starts = Sync::startCount();
    wheelUp();
    wheelUp();
    EXPECT_EQ(Sync::startCount(), starts + 1);
    person("رضا");
    ASSERT_TRUE(pullEnded());
    // Counted anew after the insert, whose own run would otherwise be mistaken for the pull's.
    const int later = Sync::startCount();
    wheelUp();
    EXPECT_EQ(Sync::startCount(), later + 1);
}

TEST_F(ActivityListPersonTest, StaffRightsForTheListAndThePanel)
{
    person("خودم", 100);
    DB::insert("person", {{"name", "دیگری"}, {"sell", 900}, {"insert_by_user", "someone"}}, true);
    // Rights are set before the tab opens, since the list reads under them. With 1 the staff
    // member sees their own persons; the one inserted by "someone" is left out.
    staff({{"view_person", 1}});
    ActivityListPerson* tab = openTab();
    EXPECT_EQ(names(tab), QStringList{"خودم"});
    // The balance skips the hidden person too; with the 900 it would be 1,000.
    EXPECT_TRUE(H::hasText(QStringLiteral("مانده حساب ها : 100 تومان"), tab));
    EXPECT_FALSE(tab->hasSidePanel());
    // Closed so that the next right is met by a page opened after it was set.
    window().navi()->closePage(currentPage());

    staff({{"view_person", 0}});
    tab = openTab();
    EXPECT_TRUE(H::hasText(QStringLiteral("دسترسی محدود"), tab));
    // The persons are not merely covered by the message: the array behind the list is empty.
    EXPECT_TRUE(tab->arrayAll().isEmpty());
    Screenshots::save(window().window(), QStringLiteral("person_list_denied"));
}

TEST_F(ActivityListPersonTest, TheSidePanelsFiveNewestOfEachKindAndTheirMenus)
{
    const qint64 ali = person("علی");
    QList<qint64> receipts;
    for (int i = 0; i < 6; ++i)
        receipts << MoneySeed::pay({.payer = ali, .receiver = -1, .fund = 1, .amount = 100.0 + i});
    // Another year's receipt counts too: the panel has no year condition.
    const qint64 old = DB::insert("pay_recive", {{"payer_id", ali}, {"receiver_id", -1}, {"amount", "7"}, {"year", 1390}}, true);
    ActivityListPerson* tab = openTab();
    QWidget* panel = tab->findChild<QWidget*>(QStringLiteral("lastTransactions"));
    ASSERT_NE(panel, nullptr);
    QStringList shown;
    // Row widgets carry the record id in their object name, so the names give both the choice and
    // its order.
    for (QWidget* row : panel->findChildren<QWidget*>(QRegularExpression(QStringLiteral("^pay_recive_"))))
        shown << row->objectName();
    // Seven receipts exist; the five expected are the last insert, then receipts[5] down to
    // receipts[2], leaving out the two oldest.
    const QStringList newest{"pay_recive_" + QString::number(old), "pay_recive_" + QString::number(receipts[5]),
                             "pay_recive_" + QString::number(receipts[4]), "pay_recive_" + QString::number(receipts[3]),
                             "pay_recive_" + QString::number(receipts[2])};
    EXPECT_EQ(shown, newest);

    // A secondary click opens the receipt's menu; a tap its page.
    QWidget* row = panel->findChild<QWidget*>(newest[1]);
    QTest::mouseClick(row, Qt::RightButton);
    TestWindow::settle();
    EXPECT_TRUE(H::hasText(QStringLiteral("حذف دریافتی")));
    closeDialogs();
    QTest::mouseClick(row, Qt::LeftButton);
    TestWindow::settle();
    EXPECT_NE(top<ActivityViewPayResive>(), nullptr);
}

TEST_F(ActivityListPersonTest, TheFilterButtonChoosesGroupsOnTheSelectionPage)
{
    person("علی", 0, "1#");
    person("سارا", 0, "2#");
    person("رضا", 0, "2#1#");
    ActivityListPerson* tab = openTab();
    // Sets the static filter directly, then filter() brings the page in line with it, in place of
    // a chip tap.
    ActivityListPerson::selected_tags() = {1};
    tab->filter();
    QTest::mouseClick(tab->appBar()->findChild<QAbstractButton*>("filter"), Qt::LeftButton);
    TestWindow::settle();
    auto* select = top<ActivitySelect>();
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->selectedIds(), QList<qint64>{1});
    choose({1, 2});  // group 1 off, group 2 on
    EXPECT_EQ(ActivityListPerson::selected_tags(), QList<qint64>{2});
    // Reza is in both groups and stays through group 2, although group 1 is now off. Ali, in group
    // 1 alone, drops out.
    EXPECT_EQ(names(tab), (QStringList{"رضا", "سارا"}));
}

TEST_F(ActivityListPersonTest, ALongNameKeepsItsStartBesideThePictureAndLosesItsEnd)
{
    // The phrase has 42 characters, so three copies make 126, cut here to 100.
    const QString longName = QStringLiteral("فروشگاه لوازم خانگی و صوتی تصویری برادران ").repeated(3).left(100);
    person(longName);
    person(QStringLiteral("علی"));
    ActivityListPerson* tab = openTab();
    const QList<PersonRow*> built = rows(tab);
    ASSERT_EQ(built.size(), 2);
    EXPECT_EQ(built[0]->shownName(), QStringLiteral("علی"));
    const QString shown = built[1]->shownName();
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    // The cut letter keeps its joined form (a zero-width joiner before the ellipsis).
    EXPECT_TRUE(longName.startsWith(shown.chopped(1).remove(QChar(0x200D)))) << shown.toStdString();
    // A lone ellipsis would pass both checks above, because the empty text left after chopping it
    // is a prefix of any name.
    EXPECT_GT(shown.size(), 10);
    Screenshots::saveAtSizes(window().window(), QStringLiteral("person_list_long_name"));
}
