/*
 * Plays the user's part on the fiscal year pages: it opens them on a real page stack, clicks rows
 * and buttons, and reads the outcome from dialogs, page texts, the database and G::year(). The
 * fixture puts up an account and a window for each test; the helpers open the years page, add
 * years straight to the table and tap. Messages lie on the same stack as pages, so pop() takes the
 * message off before a test goes on with the page beneath it. Changes that pages learn of late are
 * waited for, not read at once.
 */
#include <QAbstractButton>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "app/ActivityPassword.h"
#include "core/S.h"
#include "core/prefs/IntroPass.h"
#include "core/login/Login.h"
#include "data/DB.h"
#include "data/G.h"
#include "data/Year.h"
#include "data/YearSave.h"
#include "data/sync/Sync.h"
#include "kit/MyEditText.h"
#include "kit/MyNavi.h"
#include "kit/MyPinField.h"
#include "kit/MyText.h"
#include "kit/Waiting.h"
#include "kit/list/MyList.h"
#include "pages/settings/BackupSection.h"
#include "pages/year/ActivityAddOrEditYear.h"
#include "pages/year/ActivityYear.h"
#include "support/AccountFixture.h"
#include "support/DialogHelpers.h"
#include "support/QtPrint.h"
#include "support/Screenshots.h"
#include "support/SettingsSections.h"
#include "support/TestWindow.h"
#include "support/TextFit.h"

namespace {

const QString kClose = QStringLiteral("بستن دوره مالی فعلی و ایجاد دوره جدید");

// The base fixture goes up first and down last, so the window and its pages live only while the
// account is in place.
class ActivityYearTest : public AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        ASSERT_TRUE(out_.isValid());
        BackupSection::settleMs = 5;
        window_ = std::make_unique<TestWindow>();
    }
    void TearDown() override
    {
        window_.reset();
        // Both flags are process-wide and would leak into the next test, even when a failed
        // assertion ended this one in the middle of a backup or as a marketer.
        Sync::SyncProgressExist = false;
        Login::setLogAsMarketer(false);
        AccountFixture::TearDown();
    }

    // Through the page stack's role, as the dashboard opens it.
    ActivityYear* open()
    {
        auto* page = qobject_cast<ActivityYear*>(MyNavi::knownPages().fiscalYears());
        // EXPECT rather than ASSERT, because ASSERT returns without a value and does not compile
        // in a function that returns one.
        EXPECT_NE(page, nullptr);
        window_->navi()->push(page);
        TestWindow::settle();
        return page;
    }

    static void addYear(qint64 id, const QString& name)
    {
        // The caller picks the id, which decides the newest year: with 1 and 2 added beside the
        // account's own year 0, year 2 is the newest.
        DB::insert("year", {{"year_id", id}, {"name", name}, {"date_time", "1404/01/01 - 10:00:00"}}, false);
    }

    static void press(QWidget* page, const QString& key)
    {
        auto* button = page->findChild<QAbstractButton*>(key);
        // A failed ASSERT leaves only this helper; the calling test goes on to its own checks.
        ASSERT_NE(button, nullptr) << key.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        TestWindow::settle();
    }

    // Taps the row of the other years' list that holds year `id`.
    static void tapYear(ActivityYear* page, qint64 id)
    {
        ASSERT_NE(page->list(), nullptr);
        for (int row : page->list()->builtRows()) {
            const QList<MyText*> cells = page->list()->rowWidget(row)->findChildren<MyText*>();
            // The id cell is compared in Latin digits, as QString::number writes them, while year
            // names use Persian digits. So tapYear(page, 2) cannot match a name by accident.
            if (cells.size() == 3 && cells[0]->text() == QString::number(id)) {
                QTest::mouseClick(cells[1], Qt::LeftButton);
                TestWindow::settle();
                return;
            }
        }
        FAIL() << "no row of year " << id;
    }

    static ActivityAddOrEditYear* yearPage()
    {
        // Null when some other page is on top, so callers assert on it before touching its fields.
        return qobject_cast<ActivityAddOrEditYear*>(MyNavi::navi()->currentPage());
    }

    static QString current(ActivityYear* page)
    {
        TestWindow::settle();
        return DialogHelpers::texts(page).join('|');
    }

    QTemporaryDir out_;
    std::unique_ptr<TestWindow> window_;
};

} // namespace

TEST_F(ActivityYearTest, ShowsTheSelectedYearAndTheOthers)
{
    ActivityYear* page = open();
    // The only year is the selected one, which is not listed among the others, so the list shows
    // its empty message.
    EXPECT_TRUE(page->otherYears().isEmpty());
    EXPECT_TRUE(DialogHelpers::texts(page).contains("موردی یافت نشد."));
    EXPECT_TRUE(DialogHelpers::texts(page).contains(Year::getName(0)));

    addYear(1, "۱۴۰۴");
    addYear(2, "۱۴۰۵");
    ASSERT_TRUE(YearSave::select(1).ok());
    // The page beneath hears of the switch by itself.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->otherYears().isEmpty() && page->otherYears()[0].ID == 0; }, 2000));
    TestWindow::settle();
    Screenshots::save(window_->window(), QStringLiteral("fiscal_years"));
    const QStringList texts = DialogHelpers::texts(page);
    for (const char* text : {"دوره مالی", "دوره مالی فعلی", "سایر سوابق مالی", "عنوان", "زمان ایجاد", "اطلاعات بیشتر",
                             "شناسه", "تاریخ ایجاد", "۱۴۰۴", "۱۴۰۵", "قبل از هر اقدامی، ابتدا بخش راهنما را مطالعه کنید."})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    ASSERT_EQ(page->otherYears().size(), 2);
    EXPECT_EQ(page->otherYears()[0].ID, 0);
    EXPECT_EQ(page->otherYears()[1].ID, 2);
}

TEST_F(ActivityYearTest, SwitchingToTheNewestAsksNothingAndToAnOlderOneAsksFirst)
{
    addYear(1, "۱۴۰۴");
    addYear(2, "۱۴۰۵");
    G::setYear(1);
    ActivityYear* page = open();

    // From year 1 to year 2, the newest: the menu row alone switches, and no dialog is left open.
    tapYear(page, 2);
    EXPECT_TRUE(DialogHelpers::hasText("تنظیمات"));
    ASSERT_TRUE(DialogHelpers::tapRow("تغییر به دوره مالی ۱۴۰۵"));
    TestWindow::settle();
    EXPECT_EQ(G::year(), 2);
    EXPECT_EQ(DialogHelpers::openDialogCount(), 0);
    EXPECT_TRUE(current(page).contains("۱۴۰۵"));

    tapYear(page, 0);
    ASSERT_TRUE(DialogHelpers::tapRow("تغییر به دوره مالی " + Year::getName(0)));
    EXPECT_TRUE(DialogHelpers::texts().join('\n').contains("از این قسمت میتوانید به دوره مالی قبلی وارد شده"));
    // Still 2: tapping the row for an older year only raises the question, and the year changes
    // once its button is pressed.
    EXPECT_EQ(G::year(), 2);
    // The question whole at both sizes, its button in sight without scrolling.
    for (const QSize size : {QSize(800, 600), QSize(1920, 1080)}) {
        window_->window()->resize(size);
        TestWindow::settle();
        QAbstractButton* yes = DialogHelpers::button("تغییر به دوره مالی");
        ASSERT_NE(yes, nullptr);
        // The visible region covers the whole button only when no parent or scroll area clips it,
        // so one hidden pixel row fails here.
        EXPECT_EQ(yes->visibleRegion().boundingRect(), yes->rect()) << size.width();
        const QStringList cuts = TextFit::cut(DialogHelpers::openDialog());
        EXPECT_TRUE(cuts.isEmpty()) << size.width() << ": " << cuts.join(u'\n').toStdString();
        Screenshots::save(window_->window(), QStringLiteral("fiscal_year_switch_%1").arg(size.width()));
    }
    ASSERT_TRUE(DialogHelpers::press("تغییر به دوره مالی"));
    TestWindow::settle();
    EXPECT_EQ(G::year(), 0);
    EXPECT_EQ(DialogHelpers::openDialogCount(), 0);
}

TEST_F(ActivityYearTest, AYearIsEditedFromItsRowMenu)
{
    addYear(1, "۱۴۰۴");
    // Year 1 is made current so that year 0 moves to the list of others and gets a row to tap.
    G::setYear(1);
    ActivityYear* page = open();
    tapYear(page, 0);
    ASSERT_TRUE(DialogHelpers::tapRow("ویرایش " + Year::getName(0)));
    TestWindow::settle();
    ActivityAddOrEditYear* edit = yearPage();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->titleField()->text(), Year::getName(0));

    edit->titleField()->setText(QString());
    press(edit, "circularButton");
    EXPECT_TRUE(DialogHelpers::hasText("عنوان دوره مالی نمیتواند خالی باشد."));
    MyNavi::navi()->pop();

    edit->titleField()->setText("سال اول");
    edit->infoField()->setText("شرح");
    press(edit, "circularButton");
    // A good save closes the form by itself, so the years page is on top again without a pop().
    EXPECT_EQ(MyNavi::navi()->currentPage(), page);
    EXPECT_EQ(Year::getInstance(0).NAME, "سال اول");
    EXPECT_EQ(Year::getInstance(0).INFO, "شرح");
    EXPECT_EQ(DB::value("SELECT send_to_server FROM year WHERE year_id = 0").toInt(), 0);
    // The page beneath reads again once the commit's burst is over.
    EXPECT_TRUE(QTest::qWaitFor([&] { return current(page).contains("سال اول"); }, 2000));
}

TEST_F(ActivityYearTest, AFailedSaveKeepsTheFormOpenWithItsFields)
{
    auto* edit = new ActivityAddOrEditYear(0);
    window_->navi()->push(edit);
    TestWindow::settle();
    const QString name = Year::getName(0);
    // RAISE(ABORT) makes each update of the year table fail as a database error would. A TEMP
    // trigger belongs to this connection and goes with it.
    ASSERT_TRUE(DB::exec("CREATE TEMP TRIGGER refuse BEFORE UPDATE ON year BEGIN SELECT RAISE(ABORT, 'refused'); END"));

    edit->titleField()->setText("سال اول");
    edit->infoField()->setText("شرح");
    press(edit, "circularButton");
    EXPECT_TRUE(DialogHelpers::hasText(S::error_try_again_later()));
    // Takes away the message only; the form must still be there below it, with the typed texts.
    MyNavi::navi()->pop();
    EXPECT_EQ(MyNavi::navi()->currentPage(), edit);
    EXPECT_EQ(edit->titleField()->text(), "سال اول");
    EXPECT_EQ(edit->infoField()->text(), "شرح");
    // The stored name is compared with the one read before the trigger was set, so a half-done
    // save would show.
    EXPECT_EQ(Year::getName(0), name);
}

// Walks through the gates in the order the pages apply them: newest year, title, backup, start
// password, confirmation.
TEST_F(ActivityYearTest, TheClosingNeedsTheNewestYearATitleAndAWrittenBackup)
{
    addYear(1, "۱۴۰۴");
    G::setYear(0);
    ActivityYear* page = open();
    press(page, "closeYear");
    EXPECT_TRUE(DialogHelpers::hasText("ابتدا دوره مالی فعلی را به آخرین دوره تغییر دهید، سپس اقدام کنید."));
    // currentPage() looks past an open message: the refusal is up here, yet the years page still
    // counts as current.
    EXPECT_EQ(MyNavi::navi()->currentPage(), page);
    MyNavi::navi()->pop();

    // The page stays open while the year changes, so the same button has to judge by the year at
    // the moment of the press.
    G::setYear(1);
    press(page, "closeYear");
    ActivityAddOrEditYear* closing = yearPage();
    ASSERT_NE(closing, nullptr);
    Screenshots::save(window_->window(), QStringLiteral("fiscal_year_closing"));
    // Title and backup are both missing now, and the title is asked for first.
    press(closing, "yearStart");
    EXPECT_TRUE(DialogHelpers::hasText("عنوان دوره مالی نباید خالی باشد."));
    MyNavi::navi()->pop();

    closing->titleField()->setText("۱۴۰۵");
    press(closing, "yearStart");
    EXPECT_TRUE(DialogHelpers::hasText("ابتدا فایل پشتیبان تهیه کنید."));
    // Its button runs the backup; a cancelled one does not count.
    ASSERT_TRUE(DialogHelpers::press(S::ok()));
    SettingsSections::choose(QString());
    ASSERT_TRUE(QTest::qWaitFor([] { return !Sync::SyncProgressExist; }, 10000));
    // The end of the run alone proves nothing, since a cancelled run ends too; only a written file
    // may set backupMade().
    EXPECT_FALSE(closing->backupMade());
    press(closing, "yearStart");
    EXPECT_TRUE(DialogHelpers::hasText("ابتدا فایل پشتیبان تهیه کنید."));
    MyNavi::navi()->pop();

    press(closing, "yearBackup");
    SettingsSections::choose(out_.filePath("before_closing"));
    ASSERT_TRUE(QTest::qWaitFor([closing] { return closing->backupMade(); }, 20000));
    MyNavi::navi()->pop();
    // The start password comes before the confirmation.
    IntroPass::set("1234");
    press(closing, "yearStart");
    auto* password = qobject_cast<ActivityPassword*>(MyNavi::navi()->currentPage());
    ASSERT_NE(password, nullptr);
    QTest::keyClicks(password->pinField()->findChild<QLineEdit*>(), "1234");
    TestWindow::settle();
    IntroPass::set(QString());
    EXPECT_EQ(MyNavi::navi()->currentPage(), closing);
    EXPECT_TRUE(DialogHelpers::hasText("آیا برای ایجاد دوره مالی جدید مطمئن هستید؟"));
    DialogHelpers::pressEnter();
    ASSERT_TRUE(QTest::qWaitFor([] { return DialogHelpers::hasText("شروع دوره مالی جدید"); }, 20000));
    EXPECT_EQ(MyNavi::navi()->currentPage(), page);
    // Years 0 and 1 exist, so the new one gets id 2 and becomes current, which leaves two others
    // in the list.
    EXPECT_EQ(G::year(), 2);
    EXPECT_EQ(Year::getName(2), "۱۴۰۵");
    // The page reads again once the burst of the opening's commits is over.
    EXPECT_TRUE(QTest::qWaitFor([page] { return current(page).contains("۱۴۰۵"); }));
    EXPECT_EQ(page->otherYears().size(), 2);
}

TEST_F(ActivityYearTest, NonAdministratorsSeeNoYears)
{
    Login::setLogAsMarketer(true);
    ActivityYear* page = open();
    EXPECT_TRUE(DialogHelpers::texts(page).contains("دسترسی محدود"));
    EXPECT_EQ(page->findChild<QAbstractButton*>("closeYear"), nullptr);
    // The form is pushed directly, past the hidden button, so the form itself has to refuse.
    auto* edit = new ActivityAddOrEditYear(0);
    window_->navi()->push(edit);
    TestWindow::settle();
    EXPECT_TRUE(DialogHelpers::texts(edit).contains("دسترسی محدود"));
    EXPECT_EQ(edit->findChild<QAbstractButton*>("circularButton"), nullptr);
}
