/*
 * Runs backup and restore through the real file dialogs, once by calling the section's static
 * entry points and once by tapping its rows, then checks the archive written and the state of the
 * database. The fixture fixes the clock, gives each test a temporary folder and a window, and
 * resets the static flags that a test may leave raised. A backup started directly reports through
 * a callback, which backUp turns into a return value. One started from a row can be followed only
 * by the sync flag, the waiting overlay and the dialogs on screen. A dialog left open would answer
 * the next text check, so tests close it before their next step.
 */
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

#include "core/Clock.h"
#include "core/S.h"
#include "core/login/Login.h"
#include "core/prefs/MyPreferences.h"
#include "data/DB.h"
#include "data/DBHelper.h"
#include "data/Year.h"
#include "data/backup/ZipHelpper.h"
#include "data/sync/Sync.h"
#include "kit/MyListTile.h"
#include "kit/MyNavi.h"
#include "kit/Waiting.h"
#include "pages/settings/BackupSection.h"
#include "support/AccountFixture.h"
#include "support/DialogHelpers.h"
#include "support/MoneySeed.h"
#include "support/QtPrint.h"
#include "support/Screenshots.h"
#include "support/SettingsSections.h"
#include "support/TestWindow.h"
#include "support/ZipFiles.h"

namespace {

// 1403/05/12 - 14:30:05 in Tehran's calendar is whatever the local zone makes of it; the
// test reads the name's shape, not its digits.
constexpr qint64 kNow = 1722681605000;

// The folder and the window are members, so they outlive TearDown and go only when the fixture
// object is destroyed.
class BackupSectionTest : public AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        ASSERT_TRUE(out_.isValid());
        BackupSection::settleMs = 5;
        // This instant lies in the middle of both calendar years, so any local zone gives 1403 or
        // 2024 in the suggested file name.
        Clock::setMilli(kNow);
    }
    void TearDown() override
    {
        // These are statics shared by the whole process. A raised sync flag or a marketer login
        // left behind would make the next test's backup be refused.
        Clock::reset();
        Sync::SyncProgressExist = false;
        Login::setLogAsMarketer(false);
        AccountFixture::TearDown();
    }

    // A backup as the section's caller starts it; what `done` handed back.
    std::optional<QString> backUp(const QString& who, const std::function<void()>& inDialog)
    {
        // Three outcomes stay apart here: no value means the callback has not run, an empty string
        // means it ran without a file, and any other text is the path written.
        std::optional<QString> result;
        BackupSection::startBackUp(who, w_.root(), [&result](const QString& path) { result = path; });
        // Runs after startBackUp has returned, so starting a backup must not block on its dialog;
        // otherwise nobody would answer it.
        inDialog();
        EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 20000));
        TestWindow::settle();
        return result;
    }

    BackupSection* openSection() { return SettingsSections::open<BackupSection>(w_, "فایل پشتیبان"); }
    static void tap(BackupSection* section, const QString& title) { SettingsSections::tap(section, title); }
    static void choose(const QString& path) { SettingsSections::choose(path); }
    static QFileDialog* fileDialog() { return SettingsSections::fileDialog(); }

    // True once both signs of work in progress are gone, the sync flag and the overlay.
    static bool released() { return !Sync::SyncProgressExist && Waiting::shared().overlay() == nullptr; }

    QTemporaryDir out_;
    TestWindow w_;
};

} // namespace

TEST_F(BackupSectionTest, ABackupIsOfferedAndWrittenWithVbkOnce)
{
    MoneySeed::person("در پشتیبان");
    // Copied out while the dialog is open, because the dialog has closed by the time the name is
    // checked.
    QString suggested;
    const std::optional<QString> path = backUp("testuser", [&] {
        // A failing ASSERT inside the lambda leaves only the lambda, and backUp still goes on to
        // wait for the callback.
        QFileDialog* dialog = fileDialog();
        ASSERT_NE(dialog, nullptr);
        // Qt gives this object name to the name field of its own widget dialog; a native platform
        // dialog would have no such child.
        suggested = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("محل ذخیره فایل را انتخاب کنید:"));
        // The database is closed and folded into its file while the user picks.
        EXPECT_TRUE(DB::connectionUserName().isEmpty());
        EXPECT_TRUE(Sync::SyncProgressExist);
        choose(out_.filePath("mine.vbk"));
    });
    // The fixed part is the account and the year, then four digits for month and day, an
    // underscore and six digits for the time.
    EXPECT_TRUE(QRegularExpression("^testuser_1403\\d{4}_\\d{6}\\.vbk$").match(suggested).hasMatch()) << suggested.toStdString();
    // A name that has the extension keeps it once; one without gets it (the rows' test).
    ASSERT_EQ(path, out_.filePath("mine.vbk"));
    EXPECT_TRUE(released());
    EXPECT_TRUE(DialogHelpers::hasText("فایل پشتیبان"));
    EXPECT_TRUE(DialogHelpers::texts().join('\n').contains(*path));
    Screenshots::save(w_.window(), QStringLiteral("backup_written"));

    QStringList names;
    for (const ZipFiles::Read& entry : ZipFiles::read(*path))
        names << entry.name;
    EXPECT_TRUE(names.contains("user/testuser/db/db.sqlite"));
    // SQLite may keep recent rows in the -wal file until a checkpoint. The main file alone is a
    // full backup only because that log was folded in first.
    EXPECT_FALSE(names.contains("user/testuser/db/db.sqlite-wal"));
}

TEST_F(BackupSectionTest, TheSuggestedNameFollowsTheCalendar)
{
    // With this value the same instant is named by the year 2024 instead of 1403.
    MyPreferences::setString("selected_lang", "1");
    QString suggested;
    backUp("all", [&] {
        QFileDialog* dialog = fileDialog();
        ASSERT_NE(dialog, nullptr);
        suggested = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        dialog->reject();
    });
    MyPreferences::setString("selected_lang", "0");
    EXPECT_TRUE(QRegularExpression("^all_2024\\d{4}_\\d{6}\\.vbk$").match(suggested).hasMatch()) << suggested.toStdString();
}

// Four ways to end without a backup, each of which still has to call back with an empty string. A
// callback that did not come would leave the optional empty and fail after 20 seconds.
TEST_F(BackupSectionTest, RefusedCancelledAndFailedBackupsHandBackNothing)
{
    // Cancelled: nothing written, nothing shown, everything released.
    EXPECT_EQ(backUp("testuser", [] { fileDialog()->reject(); }), QString());
    EXPECT_TRUE(released());
    EXPECT_EQ(DialogHelpers::openDialogCount(), 0);

    // A place that cannot be written.
    EXPECT_EQ(backUp("testuser", [this] { choose(out_.filePath("no/such/folder/x")); }), QString());
    EXPECT_TRUE(released());
    EXPECT_EQ(DialogHelpers::texts().value(0), S::error());
    // Closed so that the next check reads the refusal and not this error.
    MyNavi::navi()->pop();

    // Stands for another run under way. The refusal comes without a file dialog, so there is
    // nothing to answer in the lambda.
    Sync::SyncProgressExist = true;
    EXPECT_EQ(backUp("testuser", [] {}), QString());
    EXPECT_TRUE(DialogHelpers::hasText(S::system_doing_sync_prosecc()));
    // A refused backup must not lower a flag that it did not raise.
    EXPECT_TRUE(Sync::SyncProgressExist);
    Sync::SyncProgressExist = false;
    MyNavi::navi()->pop();

    Login::setLogAsMarketer(true);
    EXPECT_EQ(backUp("testuser", [] {}), QString());
    EXPECT_TRUE(DialogHelpers::hasText("این قسمت نیاز به دسترسی ادمین دارد."));
    EXPECT_FALSE(Sync::SyncProgressExist);
}

TEST_F(BackupSectionTest, TheSectionBacksUpAndRestoresThroughItsRows)
{
    BackupSection* section = openSection();
    Screenshots::save(w_.window(), QStringLiteral("backup_section"));
    // One person is saved before the backup and one after it, so the restore must bring back the
    // first and drop the second.
    const qint64 kept = MoneySeed::person("پیش از پشتیبان");

    // One saved account: the backup starts at once.
    tap(section, "دریافت فایل پشتیبان");
    // Typed without an extension and written as first.vbk, the name that the restore opens below.
    choose(out_.filePath("first"));
    ASSERT_TRUE(QTest::qWaitFor([] { return released() && DialogHelpers::hasText("فایل پشتیبان"); }, 20000));
    MyNavi::navi()->pop();
    const qint64 later = MoneySeed::person("پس از پشتیبان");

    tap(section, "وارد کردن فایل پشتیبان");
    EXPECT_TRUE(DialogHelpers::hasText("هشدار"));
    Screenshots::save(w_.window(), QStringLiteral("restore_warning"));
    ASSERT_TRUE(DialogHelpers::press("ادامه"));
    choose(out_.filePath("first.vbk"));
    // Waits for any dialog, not for the success text, so a failed restore ends the wait early and
    // shows up in the text check.
    ASSERT_TRUE(QTest::qWaitFor([] { return released() && DialogHelpers::openDialogCount() > 0; }, 20000));
    EXPECT_TRUE(DialogHelpers::hasText("اطلاعات با موفقیت بازنشانی شد.\nدوره مالی فعلی: " + Year::getName(0)));

    // The database is open again, with every table, and holds the backup's rows.
    EXPECT_EQ(DB::connectionUserName(), "testuser");
    for (const TableEntry& table : DBHelper::schema())
        EXPECT_TRUE(DBHelper::isTableExists(table.table)) << table.table.toStdString();
    EXPECT_EQ(MoneySeed::count("SELECT COUNT(*) FROM person WHERE person_id = ?", {kept}), 1);
    EXPECT_EQ(MoneySeed::count("SELECT COUNT(*) FROM person WHERE person_id = ?", {later}), 0);
}

TEST_F(BackupSectionTest, TheRestoreRefusesAWrongExtensionBeforeTouchingTheDatabase)
{
    BackupSection* section = openSection();
    const QString zip = out_.filePath("backup.zip");
    // The entry has the right inner path but no database in it. Had it been restored, the fund_acc
    // count at the end could not succeed.
    ASSERT_TRUE(ZipFiles::write(zip, {{.name = "user/testuser/db/db.sqlite", .data = "not this"}}));
    tap(section, "وارد کردن فایل پشتیبان");
    ASSERT_TRUE(DialogHelpers::press("ادامه"));
    choose(zip);
    TestWindow::settle();
    EXPECT_TRUE(DialogHelpers::texts().join('\n').contains("پسوند فایل مطابقت ندارد."));
    EXPECT_TRUE(released());
    EXPECT_EQ(DB::connectionUserName(), "testuser");
    EXPECT_GT(MoneySeed::count("SELECT COUNT(*) FROM fund_acc"), 0);
}

TEST_F(BackupSectionTest, AnUnreadableArchiveShowsAnErrorAndReopensTheDatabase)
{
    const QString bad = out_.filePath("broken.vbk");
    {
        // The block closes the file, which flushes it to disk before the restore reads it.
        QFile file(bad);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Begins with the signature of a zip entry and has a matching extension, so the failure
        // comes from reading the archive and not from the name check.
        file.write("PK\x03\x04 truncated");
    }
    // Called directly, this goes straight to the file dialog, without the warning that the row
    // shows first.
    BackupSection::restore();
    choose(bad);
    ASSERT_TRUE(QTest::qWaitFor([] { return released() && DialogHelpers::openDialogCount() > 0; }, 20000));
    EXPECT_EQ(DialogHelpers::texts().value(0), S::error());
    EXPECT_EQ(DB::connectionUserName(), "testuser");
    EXPECT_GT(MoneySeed::count("SELECT COUNT(*) FROM fund_acc"), 0);
}

TEST_F(BackupSectionTest, NonAdministratorsSeeNoRows)
{
    Login::setLogAsMarketer(true);
    BackupSection* section = openSection();
    EXPECT_TRUE(section->findChildren<MyListTile*>().isEmpty());
    EXPECT_TRUE(DialogHelpers::texts(section).contains("دسترسی محدود"));
    // The restore checks the role itself, so hiding the rows is not the only barrier.
    BackupSection::restore();
    EXPECT_TRUE(DialogHelpers::hasText("این قسمت نیاز به دسترسی ادمین دارد."));
}
