/*
 * Exercises the general picker page for persons, stores, person groups and sales, by clicking
 * through it in a test window. A test seeds rows, opens the page with open() and the kind to list,
 * then taps tiles and compares the shown rows, the opener's shared id list and the recorded
 * answers. The later tests cover the sales panel with its periods and status boxes, and the forms
 * that add or edit a row. Clock, login mode and page roles are process-wide, so the fixture puts
 * them back after each test.
 */
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "core/Clock.h"
#include "core/Common.h"
#include "core/MyDate.h"
#include "core/login/Login.h"
#include "core/prefs/MyPreferences.h"
#include "data/Access.h"
#include "data/DB.h"
#include "data/person/Person.h"
#include "data/product/Store.h"
#include "kit/Activity.h"
#include "kit/AnimatedIconButton.h"
#include "kit/MyAppBar.h"
#include "kit/MyBtn.h"
#include "kit/MyCheckBox.h"
#include "kit/MyColors.h"
#include "kit/MyDateView.h"
#include "kit/MyNavi.h"
#include "kit/MySegmented.h"
#include "kit/MyText.h"
#include "kit/SnackBar.h"
#include "kit/list/MyList.h"
#include "pages/pickers/ActivitySelect.h"
#include "pages/pickers/PickTile.h"
#include "pages/pickers/SalesPanel.h"
#include "support/AccountFixture.h"
#include "support/DialogHelpers.h"
#include "support/Screenshots.h"
#include "support/TestWindow.h"

namespace {

// What an opener sees of the page's answers.
struct Answers {
    QList<QList<qint64>> calls;
    // Stays true while no answer has come, so it proves the order only when calls is not empty.
    bool pageGoneFirst = true;
};

class ActivitySelectTest : public AccountFixture {
protected:
    void TearDown() override
    {
        // A frozen clock, a marketer login or a role whose lambda captured a finished test's
        // variables would otherwise carry over into the next test.
        Clock::reset();
        MyNavi::knownPages().addOrEditPerson = {};
        MyNavi::knownPages().addOrEditPersonGroup = {};
        Login::setLogAsMarketer(false);
        AccountFixture::TearDown();
    }

    // Opens the page as an opener does; the callback notes each answer and whether the
    // page had already left the stack.
    ActivitySelect* open(const QString& kind, SelectPageArgs args = {})
    {
        args.kind = kind;
        // page_ is read when the answer comes, by which time it is set. One answer given with the
        // page still on the stack turns pageGoneFirst false for good.
        args.onPicked = [this](const QList<qint64>& choice) {
            answers_.calls.append(choice);
            answers_.pageGoneFirst = answers_.pageGoneFirst && !window_.navi()->pages().contains(page_);
        };
        auto* page = static_cast<ActivitySelect*>(MyNavi::knownPages().select(args));
        Common::openActivity(page);
        page_ = page;
        TestWindow::settle();
        return page;
    }

    static qint64 person(const QString& name, const KeyValues& extra = {})
    {
        const qint64 id = DB::insert(Person::TABLE, KeyValues{{Person::NAME, name}} + extra, true);
        EXPECT_GT(id, 0);
        return id;
    }

    static QStringList names(const ActivitySelect* page)
    {
        QStringList shown;
        for (const SelectStruct& row : page->shownRows())
            shown << row.name;
        return shown;
    }

    // The list shows shownRows() in the same order, so a row's index there is also its widget's
    // index. A row that is filtered out gives nullptr, which tap() reports as a failure.
    static PickTile* tile(const ActivitySelect* page, qint64 id)
    {
        const QList<SelectStruct>& rows = page->shownRows();
        for (qsizetype i = 0; i < rows.size(); ++i) {
            if (rows[i].id == id)
                return qobject_cast<PickTile*>(page->list()->rowWidget(int(i)));
        }
        return nullptr;
    }

    static void tap(QWidget* widget)
    {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(widget->width() / 2, 4));
        TestWindow::settle();
    }

    static QAbstractButton* barButton(const ActivitySelect* page, const QString& name)
    {
        return page->appBar()->findChild<QAbstractButton*>(name);
    }

    static void search(const ActivitySelect* page, const QString& text)
    {
        MyAppBar* bar = page->appBar();
        // The search button is pressed only while the field is closed, so a second search reuses
        // the open field. Old text is removed with a key press, as a user would, so an empty text
        // clears the search and brings the full list back.
        if (!bar->searchOpen())
            QTest::mouseClick(bar->searchButton(), Qt::LeftButton);
        bar->searchField()->selectAll();
        QTest::keyClick(bar->searchField(), Qt::Key_Backspace);
        DialogHelpers::type(bar->searchField(), text);
        TestWindow::settle();
    }

    void chooseSort(const ActivitySelect* page, const QString& row)
    {
        tap(barButton(page, "selectSort"));
        ASSERT_TRUE(DialogHelpers::tapRow(row));
        // Picking a sort row is expected to close the dialog by itself; one left open would cover
        // the next tap.
        ASSERT_EQ(DialogHelpers::openDialogCount(), 0);
    }

    // Only the address is compared, so asking about a page that has already been closed is fine.
    bool isOpen(const ActivitySelect* page) const { return window_.navi()->pages().contains(page); }

    TestWindow window_;
    Answers answers_;
    const ActivitySelect* page_ = nullptr;
};

TEST_F(ActivitySelectTest, SingleChoiceTapClosesThenCallsBackOnceWithTheTappedRow)
{
    const qint64 ali = person("علی");
    const qint64 sara = person("سارا", {{Person::SELL, "2500"}});
    // In a single choice the handed-in list is for display only. Sara is highlighted, but the
    // answer holds just the tapped row, Ali, and the list still holds Sara afterwards. The product
    // picker differs here: it adds the tapped key to the opener's list.
    auto chosen = std::make_shared<QList<qint64>>(QList<qint64>{sara});
    ActivitySelect* page = open("person", {.selection = chosen});
    EXPECT_EQ(page->appBar()->titleText()->text(), "لیست اشخاص");
    EXPECT_EQ(page->confirmButton(), nullptr);
    ASSERT_NE(tile(page, sara), nullptr);
    EXPECT_TRUE(tile(page, sara)->highlighted()) << "handed-in rows are only highlighted";
    EXPECT_EQ(tile(page, sara)->checkBox(), nullptr);
    EXPECT_EQ(DialogHelpers::plain(tile(page, sara)->details2()->text()), "مانده: 2,500 تومان");
    Screenshots::save(window_.window(), "ActivitySelect_persons");

    tap(tile(page, ali));
    EXPECT_FALSE(isOpen(page));
    ASSERT_EQ(answers_.calls.size(), 1);
    EXPECT_EQ(answers_.calls.first(), QList<qint64>{ali});
    EXPECT_TRUE(answers_.pageGoneFirst);
    EXPECT_EQ(*chosen, QList<qint64>{sara}) << "a single choice leaves the opener's list alone";
}

TEST_F(ActivitySelectTest, TicksChangeTheOpenersListAndLeavingCallsNothing)
{
    const qint64 a = person("الف");
    const qint64 b = person("ب");
    auto chosen = std::make_shared<QList<qint64>>(QList<qint64>{a});
    ActivitySelect* page = open("person", {.is_multi_select = true, .selection = chosen});
    ASSERT_NE(page->confirmButton(), nullptr);
    EXPECT_EQ(page->confirmButton()->caption(), "اعمال موارد انتخابی (۱ مورد)");
    ASSERT_NE(tile(page, a), nullptr);
    EXPECT_TRUE(tile(page, a)->checkBox()->value());
    EXPECT_FALSE(tile(page, b)->checkBox()->value());

    // Tapping the tile and tapping its check box both toggle the row, and the opener's list
    // follows at once: a, then a and b, then only b after the box of a is tapped.
    tap(tile(page, b));
    EXPECT_EQ(*chosen, (QList<qint64>{a, b}));
    EXPECT_TRUE(tile(page, b)->highlighted());
    EXPECT_EQ(page->confirmButton()->caption(), "اعمال موارد انتخابی (۲ مورد)");
    Screenshots::save(window_.window(), "ActivitySelect_multiple");

    tap(tile(page, a)->checkBox());
    EXPECT_EQ(*chosen, QList<qint64>{b});
    EXPECT_FALSE(tile(page, a)->highlighted());

    QTest::mouseClick(page->appBar()->backButton(), Qt::LeftButton);
    TestWindow::settle();
    EXPECT_FALSE(isOpen(page));
    EXPECT_TRUE(answers_.calls.isEmpty());
    EXPECT_EQ(*chosen, QList<qint64>{b}) << "the opener keeps the last ticks";
}

TEST_F(ActivitySelectTest, ConfirmingNothingKeepsThePageConfirmingHandsACopyInListOrder)
{
    const qint64 a = person("الف");
    const qint64 b = person("ب");
    auto chosen = std::make_shared<QList<qint64>>();
    ActivitySelect* page = open("person", {.is_multi_select = true, .selection = chosen});
    tap(page->confirmButton());
    ASSERT_NE(SnackBar::current(), nullptr);
    EXPECT_EQ(SnackBar::current()->text(), "موردی انتخاب نشده است.");
    EXPECT_TRUE(isOpen(page));
    EXPECT_TRUE(answers_.calls.isEmpty());

    // The rows are listed as a, b but ticked as b, a. The answer has to be b, a: it follows the
    // order of the selected ids and not that of the rows on screen.
    tap(tile(page, b));
    tap(tile(page, a));
    tap(page->confirmButton());
    EXPECT_FALSE(isOpen(page));
    ASSERT_EQ(answers_.calls.size(), 1);
    EXPECT_EQ(answers_.calls.first(), (QList<qint64>{b, a}));
    EXPECT_TRUE(answers_.pageGoneFirst);
}

TEST_F(ActivitySelectTest, TheOpenersListOutlivesThePageAndThePageOutlivesTheOpenersHandle)
{
    const qint64 a = person("الف");
    auto chosen = std::make_shared<QList<qint64>>();
    // The weak pointer watches the list without keeping it alive. After the opener's handle is
    // reset the page side holds the last reference, and leaving the page has to release it,
    // callbacks included.
    const std::weak_ptr<QList<qint64>> watch = chosen;
    ActivitySelect* page = open("person", {.is_multi_select = true, .selection = chosen});
    chosen.reset();  // the opener is gone
    ASSERT_FALSE(watch.expired()) << "the page still holds the list";
    tap(tile(page, a));
    EXPECT_EQ(page->selectedIds(), QList<qint64>{a});
    QTest::mouseClick(page->appBar()->backButton(), Qt::LeftButton);
    TestWindow::settle();
    EXPECT_TRUE(watch.expired());
}

TEST_F(ActivitySelectTest, ARefusedKindShowsNoPermissionAndKeepsItsBarButtons)
{
    person("علی");
    // Both lines are needed for the refusal: the login is switched to marketer mode, then all
    // permissions are denied. The person seeded before must not show up even in allRows(), so the
    // page holds no rows it merely hides.
    Login::setLogAsMarketer(true);
    Access::setAllPermitonsDeny();
    ActivitySelect* page = open("person");
    EXPECT_TRUE(page->refused());
    EXPECT_FALSE(page->showsList());
    EXPECT_TRUE(page->allRows().isEmpty());
    ASSERT_NE(page->placeholder(), nullptr);
    EXPECT_TRUE(DialogHelpers::hasText("دسترسی محدود", page->placeholder()));
    EXPECT_NE(barButton(page, "selectSort"), nullptr);
}

TEST_F(ActivitySelectTest, AnUnknownKindIsEmptyWithoutTitleOrAddButton)
{
    // A kind the page does not know must not fail: it gives the usual empty page. Without a known
    // kind there is nothing to add, so the add button is missing both in the bar and in the
    // placeholder.
    ActivitySelect* page = open("no_such_kind");
    EXPECT_TRUE(page->appBar()->titleText()->text().isEmpty());
    EXPECT_FALSE(page->showsList());
    EXPECT_TRUE(DialogHelpers::hasText("موردی یافت نشد", page->placeholder()));
    EXPECT_EQ(barButton(page, "selectAdd"), nullptr);
    EXPECT_EQ(page->placeholder()->findChild<MyBtn*>("selectEmptyAdd"), nullptr);
}

TEST_F(ActivitySelectTest, SortsByStoredChoiceAndASearchOverridesTheOrder)
{
    // The balances are sell minus buy: 10, 300, -50 and 0 in this order of entry. The balance sort
    // therefore gives 300, 10, 0, -50.
    person("ب", {{Person::SELL, "10"}});
    person("الف", {{Person::SELL, "300"}});
    person("پ", {{Person::BUY, "50"}});
    person("ب ب");
    ActivitySelect* page = open("person");
    EXPECT_EQ(names(page), (QStringList{"ب", "الف", "پ", "ب ب"})) << "nothing stored: load order";

    // Alphabet and balance happen to give the same order for these rows. The newest-first case
    // between them changes the list, so a balance sort that did nothing would still be noticed.
    const struct {
        QString row;
        QString stored;
        QStringList order;
    } cases[] = {
        {"به ترتیب حروف الفبا", "1", {"الف", "ب", "ب ب", "پ"}},
        {"به ترتیب ثبت - جدیدترین", "3", {"ب ب", "پ", "الف", "ب"}},
        {"بیشترین مانده حساب", "4", {"الف", "ب", "ب ب", "پ"}},
        {"به ترتیب ثبت - قدیمیترین", "2", {"ب", "الف", "پ", "ب ب"}},
    };
    for (const auto& sort : cases) {
        chooseSort(page, sort.row);
        EXPECT_EQ(MyPreferences::getString(ActivitySelect::sortPreference("person")), sort.stored);
        EXPECT_EQ(names(page), sort.order) << sort.stored.toStdString();
    }

    tap(barButton(page, "selectSort"));
    EXPECT_TRUE(DialogHelpers::hasText("ترتیب"));
    EXPECT_TRUE(DialogHelpers::hasText("بیشترین مانده حساب"));
    DialogHelpers::pressEscape();

    search(page, "ب");
    const QStringList found = names(page);
    EXPECT_EQ(found.first(), "ب") << "the exact match first";
    EXPECT_FALSE(found.contains("الف"));
    // The choice is stored during the search but takes effect later. The last sort from the table
    // was oldest first, so the alphabetical list after the search is cleared shows that this
    // choice was kept.
    chooseSort(page, "به ترتیب حروف الفبا");
    EXPECT_EQ(names(page), found) << "a new sort while searching keeps the matches by score";
    search(page, "");
    EXPECT_EQ(names(page), (QStringList{"الف", "ب", "ب ب", "پ"}));
    // Blanks count as a search that matches nothing, unlike the empty text just before, which ends
    // the search.
    search(page, "   ");
    EXPECT_TRUE(page->shownRows().isEmpty());
    EXPECT_FALSE(page->showsList());
}

TEST_F(ActivitySelectTest, ThePersonsSortLeavesStoresAloneAndStoresOfferNoBalanceSort)
{
    // 3 stands for newest first. If the preference of the persons applied to stores as well, the
    // store added here would come before the one the account already has.
    MyPreferences::setString(ActivitySelect::sortPreference("person"), "3");
    DB::insert(Store::TABLE, {{Store::NAME, "دوم"}}, true);
    ActivitySelect* page = open("store");
    EXPECT_EQ(names(page), (QStringList{"انبار اولیه", "دوم"}));
    tap(barButton(page, "selectSort"));
    EXPECT_FALSE(DialogHelpers::hasText("بیشترین مانده حساب"));
    EXPECT_TRUE(DialogHelpers::hasText("به ترتیب حروف الفبا"));
}

TEST_F(ActivitySelectTest, SalesPanelPeriodsStatusesAndStripes)
{
    // Noon on a fixed day, 1403/01/05 in the Persian calendar, keeps the day offsets below from
    // depending on when the test runs.
    Clock::set(QDateTime(QDate(2024, 3, 24), QTime(12, 0)));
    const QString today = MyDate::currentDate();
    const auto sale = [](const QString& day, int status) {
        return DB::insert("buy_sell", {{"seller_id", -1}, {"buyer_id", 0}, {"amount", "100"}, {"send_status", status},
                                       {"date_time", day + " - 10:00:00"}},
                          true);
    };
    // The days sit on the edges of the week: today and today-6 are inside the seven days, today-7
    // is just outside, today-40 is far off. Each sale also has another send status, and 5 is one
    // the page has no stripe for.
    const qint64 now = sale(today, 7);
    const qint64 sixDays = sale(MyDate::dateAddDay(today, -6), 3);
    const qint64 sevenDays = sale(MyDate::dateAddDay(today, -7), 0);
    const qint64 odd = sale(MyDate::dateAddDay(today, -40), 5);
    const auto shown = [](const ActivitySelect* page) {
        QList<qint64> ids;
        for (const SelectStruct& row : page->shownRows())
            ids << row.id;
        return ids;
    };

    ActivitySelect* page = open("sells", {.is_multi_select = true});
    SalesPanel* panel = page->salesPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(shown(page), (QList<qint64>{now, sixDays, sevenDays, odd})) << "every status while all boxes are ticked";
    EXPECT_EQ(tile(page, now)->stripe(), MyColors::recive_color());
    EXPECT_EQ(tile(page, sixDays)->stripe(), MyColors::sell_color());
    EXPECT_EQ(tile(page, sevenDays)->stripe(), MyColors::buy_color());
    EXPECT_FALSE(tile(page, odd)->stripe().has_value());

    tap(panel->periodChoice()->segment(SalesPanel::LastWeek));
    EXPECT_EQ(shown(page), (QList<qint64>{now, sixDays}));
    EXPECT_EQ(panel->periodText()->text(), MyDate::dateAddDay(today, -6) + " تا " + today);
    Screenshots::save(window_.window(), "ActivitySelect_sales");
    // At this width the panel has to lay itself out anew. Its height is compared with what it asks
    // for at 300, which catches a layout that keeps the old height and squeezes the rows.
    window_.window()->resize(300, 300);
    TestWindow::settle();
    Screenshots::save(window_.window(), "ActivitySelect_sales_narrow");
    const QRect segments(panel->periodChoice()->mapTo(panel, QPoint(0, 0)), panel->periodChoice()->size());
    EXPECT_TRUE(panel->rect().contains(segments)) << "the period choice fits a narrow window";
    EXPECT_EQ(panel->height(), panel->heightForWidth(300)) << "the panel is not squeezed";
    EXPECT_TRUE(panel->rect().contains(QRect(panel->statusBox(2)->mapTo(panel, QPoint(0, 0)), panel->statusBox(2)->size())));
    window_.window()->resize(800, 600);
    TestWindow::settle();

    tap(panel->periodChoice()->segment(SalesPanel::Today));
    // A single day needs no from-to text, so the label is empty here, unlike for the last week.
    EXPECT_EQ(shown(page), QList<qint64>{now});
    EXPECT_TRUE(panel->periodText()->text().isEmpty());

    tap(panel->statusBox(2));  // "ارسال شده" off: sent sales and unknown statuses go
    EXPECT_TRUE(shown(page).isEmpty());
    EXPECT_FALSE(page->showsList());
    tap(panel->periodChoice()->segment(SalesPanel::All));
    // The sale with the unknown status 5 is gone together with the sent one. Such a status has no
    // box of its own, so it is listed only while all boxes are ticked.
    EXPECT_EQ(shown(page), (QList<qint64>{sixDays, sevenDays}));
    // All four sales have the amount 100, so the text matches the sent sale too and only the
    // status box can keep it out.
    search(page, "100");
    for (const SelectStruct& row : page->shownRows())
        EXPECT_NE(row.send_status, 7) << "a search finds no sent sale while its box is off";
    search(page, "");
    tap(panel->statusBox(2));

    tap(panel->periodChoice()->segment(SalesPanel::Range));
    ASSERT_TRUE(panel->fromField()->isVisible());
    // From today to three days earlier is a reversed range. The page reports it, stays on the
    // range choice and lists all four sales instead of none.
    panel->fromField()->setText(today);
    panel->toField()->setText(MyDate::dateAddDay(today, -3));
    tap(panel->goButton());
    EXPECT_TRUE(DialogHelpers::hasText("تاریخ شروع نمیتواند از تاریخ پایان بزرگتر باشد."));
    DialogHelpers::press("باشه");
    EXPECT_EQ(panel->choice(), int(SalesPanel::Range));
    EXPECT_EQ(shown(page).size(), 4) << "a reversed range lists unfiltered";

    // The end field still holds today-3, so the range runs from today-7 to today-3. The sales of
    // six and seven days ago fall inside, with the start day included; today's is too late and the
    // one of 40 days ago too early.
    panel->fromField()->setText(MyDate::dateAddDay(today, -7));
    tap(panel->goButton());
    EXPECT_EQ(shown(page), (QList<qint64>{sixDays, sevenDays}));
}

TEST_F(ActivitySelectTest, SalesPeriodsCoverTheirDaysIncludingToday)
{
    Clock::set(QDateTime(QDate(2024, 3, 24), QTime(12, 0)));
    const SalesPeriod today = SalesPanel::period(SalesPanel::Today, {}, {});
    // Period limits are dates written as one number, year, month, day: 1403/01/05 becomes
    // 14030105. Such numbers sort like the dates, so a range check needs no calendar.
    EXPECT_EQ(today.from, 14030105);
    EXPECT_EQ(today.to, 14030105);
    const SalesPeriod week = SalesPanel::period(SalesPanel::LastWeek, {}, {});
    // Five days back from 1403/01/05 is the last day of 1402, the 29th of month 12, and the sixth
    // is the 28th. Subtracting 6 from the number itself would give no valid date.
    EXPECT_EQ(week.from, 14021228) << "today-6, over the year's end";
    EXPECT_EQ(week.to, 14030105);
    EXPECT_EQ(week.text, "1402/12/28 تا 1403/01/05");
    // 29 days back plus today makes 30 days, just as 6 back plus today makes the week.
    EXPECT_EQ(SalesPanel::period(SalesPanel::LastMonth, {}, {}).from, MyDate::convertOnlyDateToLongDate(MyDate::dateAddDay("1403/01/05", -29)));
    EXPECT_EQ(SalesPanel::period(SalesPanel::All, {}, {}).from, 0);
    // Two empty fields are no error: the range is not reversed, and a start of 0 leaves it without
    // a lower limit, as for all sales.
    const SalesPeriod empty = SalesPanel::period(SalesPanel::Range, {}, {});
    EXPECT_FALSE(empty.reversed);
    EXPECT_EQ(empty.from, 0);
    EXPECT_TRUE(SalesPanel::period(SalesPanel::Range, "1403/02/01", "1403/01/31").reversed);
}

TEST_F(ActivitySelectTest, APersonAddedInSingleChoiceEndsTheChoiceAndInMultipleChoiceReloads)
{
    // A stand-in for the person form, which a later page fills the role with.
    qint64 added = 0;
    std::function<void(qint64)> saved;
    QPointer<Activity> form;
    // The role keeps the page's save callback for the test, so that saving and closing the form
    // can be done separately, or the form closed without a save.
    MyNavi::knownPages().addOrEditPerson = [&](qint64, std::function<void(qint64)> onSaved) {
        saved = std::move(onSaved);
        form = new Activity;
        return form.data();
    };
    // The row is written before saved() runs, since the page may read the rows again or answer
    // with the new id at that moment. The form is closed last, so the page hears of the save while
    // the form is still open.
    const auto saveForm = [&] {
        added = person("تازه");
        saved(added);
        window_.navi()->closePage(form);
        TestWindow::settle();
    };

    ActivitySelect* multi = open("person", {.is_multi_select = true});
    EXPECT_TRUE(multi->allRows().isEmpty());
    ASSERT_NE(barButton(multi, "selectAdd"), nullptr);
    EXPECT_EQ(barButton(multi, "selectAdd")->toolTip(), "ثبت شخص جدید");
    // With no persons yet, the placeholder offers an add button of its own, which has to open the
    // same form as the one in the bar.
    tap(multi->placeholder()->findChild<MyBtn*>("selectEmptyAdd"));
    ASSERT_NE(form, nullptr);
    saveForm();
    EXPECT_TRUE(isOpen(multi));
    EXPECT_TRUE(QTest::qWaitFor([multi] { return multi->allRows().size() == 1; })) << "read again after the save";
    QTest::mouseClick(multi->appBar()->backButton(), Qt::LeftButton);
    TestWindow::settle();

    ActivitySelect* single = open("person");
    tap(barButton(single, "selectAdd"));
    // Closing the form without a save must not be taken for a choice: the page stays and nothing
    // is answered.
    window_.navi()->closePage(form);  // left without saving
    TestWindow::settle();
    EXPECT_TRUE(isOpen(single));
    EXPECT_TRUE(answers_.calls.isEmpty());

    tap(barButton(single, "selectAdd"));
    // In a single choice the saved person is the answer: the page closes and hands over the new id
    // without another tap. In multiple choice above, the page only read its rows again.
    saveForm();
    EXPECT_FALSE(isOpen(single));
    ASSERT_EQ(answers_.calls.size(), 1);
    EXPECT_EQ(answers_.calls.first(), QList<qint64>{added});
}

TEST_F(ActivitySelectTest, ARowEditButtonOpensTheFormAndItsSaveReadsTheRowsAgain)
{
    QPointer<Activity> form;
    qint64 edited = 0;
    // Unlike the person role, this one gets only an id and no save callback, so the page cannot be
    // told of a save and has to read its rows again when the form closes.
    MyNavi::knownPages().addOrEditPersonGroup = [&](qint64 id) {
        edited = id;
        form = new Activity;
        return form.data();
    };
    const qint64 group = DB::insert("person_group", {{"name", "همکار"}, {"emoji", "🤝 "}}, true);
    ActivitySelect* page = open("person_group");
    PickTile* row = tile(page, group);
    ASSERT_NE(row, nullptr);
    // The emoji is stored with a trailing blank, which the tile does not show.
    EXPECT_EQ(row->details()->text(), "🤝");
    auto* edit = row->findChild<QAbstractButton*>("selectEdit");
    ASSERT_NE(edit, nullptr);
    // The button sits inside a tile whose tap would make the choice and close the page. The click
    // must stop at the button, which the empty answer list at the end confirms.
    tap(edit);
    EXPECT_EQ(edited, group);
    DB::update("person_group", {{"name", "همکار قدیمی"}}, {{"person_group_id", group}}, true);
    window_.navi()->closePage(form);
    TestWindow::settle();
    // The reload may finish after the form has closed, so the new name is waited for.
    EXPECT_TRUE(QTest::qWaitFor([page] { return names(page).contains("همکار قدیمی"); }));
    EXPECT_TRUE(answers_.calls.isEmpty());
}

} // namespace
