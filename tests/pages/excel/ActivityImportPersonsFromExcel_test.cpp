/*
 * Drives the page that imports persons from a workbook, from choosing a file through the preview
 * to the rows in the database. Each test writes its own workbook into the fixture's folder, hands
 * it to the page through ImportDriver, and then reads the message, the page's state and the
 * tables. A successful save writes a person for each preview row, an opening debt for each
 * positive balance, and returns the page to the file choice. A refused file also leaves the page
 * at that choice, while a failed save keeps the preview so that it can be tried again.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringListModel>
#include <QTemporaryDir>

#include "core/login/Login.h"
#include "data/Access.h"
#include "data/DB.h"
#include "data/sync/Sync.h"
#include "kit/list/MyList.h"
#include "pages/excel/ActivityImportPersonsFromExcel.h"
#include "pages/excel/ImportDriver.h"
#include "support/OpenedUrls.h"
#include "support/Screenshots.h"
#include "support/XlsxFixture.h"
#include "kit/excel/XlsxReader.h"
#include "kit/MyText.h"

namespace D = ImportDriver;
using H = DialogHelpers;

namespace {

// The order is the sheet's column order, A to I. The import knows a column by its position, which
// is why a heading row left in the sheet is taken as one more person.
const QVariantList kHeading = {"نام", "مانده", "تلفن", "آدرس", "کد پستی", "توضیحات", "تولد", "کد ملی", "کد اقتصادی"};

class ImportPersonsTest : public ImportPageTest {
protected:
    ActivityImportPersonsFromExcel* open()
    {
        return D::open<ActivityImportPersonsFromExcel>(MyNavi::knownPages().importPersons);
    }
    // Calls with the default name share one path, so a test that needs two workbooks at once has
    // to name the second. The write is checked with EXPECT_TRUE because an ASSERT macro cannot be
    // used in a function that returns a value.
    QString workbook(const QList<QVariantList>& rows, const QString& name = QStringLiteral("people.xlsx"))
    {
        const QString path = dir_.filePath(name);
        EXPECT_TRUE(XlsxFixture::write(path, {{QStringLiteral("Sheet1"), rows}}));
        return path;
    }
    static qint64 count(const QString& table)
    {
        // A table name cannot be bound as an SQL parameter, so it is put into the text. Pass
        // literals here.
        return DB::value(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toLongLong();
    }
};

} // namespace

TEST_F(ImportPersonsTest, OnlySheet1IsReadAndAKeptHeadingBecomesAPersonWithoutDebt)
{
    const QString path = dir_.filePath(QStringLiteral("two.xlsx"));
    // The other sheet comes first and has a usable row, so a reader that took the first sheet
    // instead of the one named Sheet1 would show a single entry rather than three.
    ASSERT_TRUE(XlsxFixture::write(path, {{QStringLiteral("Other"), {{"نه این", 900}}},
                                          {QStringLiteral("Sheet1"), {kHeading, {"علی", 2500, "0912"}, {"رضا"}}}}));
    ActivityImportPersonsFromExcel* page = open();
    ASSERT_FALSE(page->denied());
    D::pick(page, path);
    ASSERT_EQ(page->filePath(), path);
    ASSERT_EQ(page->arrayAll().size(), 3);
    EXPECT_EQ(page->arrayAll().at(0).name, QStringLiteral("نام"));
    // The heading's balance cell holds a word, which reads as 0 and therefore makes no debt later
    // on.
    EXPECT_EQ(page->arrayAll().at(0).last_debt, 0);
    // The number 2500 is shown with a thousands separator. Empty cells keep their labels, but the
    // empty description has no line at all.
    EXPECT_EQ(page->previewModel()->stringList().at(1),
              QStringLiteral("نام: علی\nمانده حساب: <bold>2,500<//bold>\nتلفن: 0912\nآدرس: \nکد پستی: \nتولد: \nکد ملی: \nکد اقتصادی: \n"));
    ASSERT_NE(page->findChild<MyList*>(), nullptr);
    Screenshots::saveAtSizes(window().window(), QStringLiteral("import_persons_preview"));

    // The count is compared with its earlier value, so sync runs started before this save do not
    // matter.
    const int syncsBefore = Sync::startCount();
    D::save(page);
    EXPECT_EQ(D::takeMessage(), QStringLiteral("توجه\nعملیات با موفقیت به اتمام رسید."));
    // Back to the file choice, the rows written once, one sync run after the commit.
    EXPECT_TRUE(page->filePath().isEmpty());
    EXPECT_TRUE(page->arrayAll().isEmpty());
    EXPECT_NE(page->findChild<FileDropArea*>(), nullptr);
    EXPECT_EQ(Sync::startCount(), syncsBefore + 1);
    // Ordering by id gives the order of insertion, which is the order of the sheet: the heading,
    // Ali, then Reza. The indexes below rely on it.
    const QList<QVariantMap> persons = DB::query(QStringLiteral(
        "SELECT person_id, name, phone, address, must_update, remove, send_to_server, insert_by_user, update_by_user, "
        "insert_time_milli, update_time_milli FROM person ORDER BY id"));
    ASSERT_EQ(persons.size(), 3);
    EXPECT_EQ(persons.at(0).value("name").toString(), QStringLiteral("نام"));
    for (const QVariantMap& person : persons) {
        EXPECT_EQ(person.value("must_update").toInt(), 1);
        EXPECT_EQ(person.value("remove").toInt(), 0);
        EXPECT_EQ(person.value("send_to_server").toInt(), 0);
        EXPECT_EQ(person.value("insert_by_user").toString(), QStringLiteral("testuser"));
        EXPECT_EQ(person.value("update_by_user").toString(), QStringLiteral("testuser"));
        // A new row carries one time for both its insertion and its update.
        EXPECT_EQ(person.value("insert_time_milli"), person.value("update_time_milli"));
    }
    // An empty cell is an empty text, never "null".
    EXPECT_EQ(persons.at(2).value("phone").toString(), QString());
    EXPECT_EQ(persons.at(2).value("address").toString(), QString());
    // Only Ali's balance became an opening debt.
    const QList<QVariantMap> debts = DB::query(QStringLiteral("SELECT receiver_id, payer_id, amount, info FROM pay_recive"));
    ASSERT_EQ(debts.size(), 1);
    // The debt refers to person_id, which is a separate column from the id used for ordering.
    EXPECT_EQ(debts.at(0).value("receiver_id"), persons.at(1).value("person_id"));

    // Removed from the preview, a heading row is not written.
    D::pick(page, path);
    // Removing a row has to shrink the parsed rows and the preview model together, since the list
    // shows one and the save writes the other.
    D::removeRow(page, 0);
    EXPECT_EQ(page->arrayAll().size(), 2);
    EXPECT_EQ(page->previewModel()->rowCount(), 2);
    D::save(page);
    D::takeMessage();
    // The second import adds Ali and Reza again, 3 + 2 = 5: equal names are not merged. The
    // heading's name stays at one, from the first import.
    EXPECT_EQ(count(QStringLiteral("person")), 5);
    EXPECT_EQ(DB::value(QStringLiteral("SELECT count(*) FROM person WHERE name = ?"), {QStringLiteral("نام")}).toInt(), 1);
}

TEST_F(ImportPersonsTest, OpeningDebtsReadInEitherDigitsAndOnlyWhenPositive)
{
    // The first three cells are the same 1,500,000, as Persian digits with their own separators,
    // as Latin text with commas and as a number cell. The other four are zero, negative, an empty
    // text and no cell at all, and none of them may make a debt.
    const QString path = workbook({{"الف", "۱٬۵۰۰٬۰۰۰"}, {"ب", "1,500,000"}, {"ج", 1500000}, {"د", "0"}, {"ه", "-200"},
                                   {"و", ""}, {"ز"}});
    ActivityImportPersonsFromExcel* page = open();
    D::pick(page, path);
    ASSERT_EQ(page->arrayAll().size(), 7);
    D::save(page);
    D::takeMessage();

    // The join drops a debt whose receiver_id matches no person, so finding three rows also shows
    // that each debt is tied to an imported person.
    const QList<QVariantMap> debts = DB::query(QStringLiteral(
        "SELECT p.name, r.payer_id, r.amount, r.info, r.date_time, r.year, r.send_to_server, r.insert_by_user "
        "FROM pay_recive r JOIN person p ON p.person_id = r.receiver_id ORDER BY p.id"));
    ASSERT_EQ(debts.size(), 3);
    QStringList names;
    for (const QVariantMap& debt : debts) {
        names.append(debt.value("name").toString());
        // The person who owes is the receiver, and the payer is the fixed value -1 rather than a
        // person's id.
        EXPECT_EQ(debt.value("payer_id").toInt(), -1);
        EXPECT_DOUBLE_EQ(debt.value("amount").toDouble(), 1500000);
        EXPECT_EQ(debt.value("info").toString(), QStringLiteral("بدهی قبلی شخص"));
        EXPECT_FALSE(debt.value("date_time").toString().isEmpty());
        EXPECT_EQ(debt.value("send_to_server").toInt(), 0);
        EXPECT_EQ(debt.value("insert_by_user").toString(), QStringLiteral("testuser"));
    }
    EXPECT_EQ(names, (QStringList{"الف", "ب", "ج"}));
    // A balance that makes no debt does not hold back its person: seven are stored for three
    // debts.
    EXPECT_EQ(count(QStringLiteral("person")), 7);
}

TEST_F(ImportPersonsTest, RefusalsWriteNothing)
{
    const QString one = workbook({{"علی", 100}});
    ActivityImportPersonsFromExcel* page = open();

    // No file yet.
    D::save(page);
    EXPECT_EQ(D::takeMessage(), QStringLiteral("توجه\nابتدا فایل را انتخاب کنید."));

    // A capitalised extension is refused before anything is read.
    const QString loud = dir_.filePath(QStringLiteral("PEOPLE.XLSX"));
    // The copy has the same bytes as the good workbook, so its name alone can be the reason for
    // the refusal. The file system has to tell upper from lower case, because QFile::copy does not
    // overwrite an existing file.
    ASSERT_TRUE(QFile::copy(one, loud));
    D::drop(page, {loud});
    EXPECT_EQ(D::takeMessage(), QStringLiteral("توجه\nپسوند فایل باید xls یا  xlsx  باشد."));
    EXPECT_TRUE(page->filePath().isEmpty());

    // Of two dropped files only the first is read.
    const QString two = workbook({{"رضا"}, {"سارا"}}, QStringLiteral("two.xlsx"));
    D::drop(page, {one, two});
    EXPECT_EQ(page->filePath(), one);
    ASSERT_EQ(page->arrayAll().size(), 1);

    // An emptied list keeps its page and refuses to save.
    D::removeRow(page, 0);
    EXPECT_TRUE(page->arrayAll().isEmpty());
    D::save(page);
    EXPECT_EQ(D::takeMessage(), QStringLiteral("توجه\nلیست خالی میباشد."));
    EXPECT_EQ(page->filePath(), one);
    EXPECT_NE(page->findChild<MyList*>(), nullptr);
    // Checked once at the end, this covers both refused saves above.
    EXPECT_EQ(count(QStringLiteral("person")), 0);
}

TEST_F(ImportPersonsTest, AStaffMemberWithoutTheRightSeesTheNoPermissionPage)
{
    // The denied page needs both steps: the user is logged in as a marketer, and the permissions
    // are then cleared.
    Login::setLogAsMarketer(true);
    Access::setAllPermitonsDeny();
    ActivityImportPersonsFromExcel* page = open();
    EXPECT_TRUE(page->denied());
    EXPECT_EQ(page->findChild<FileDropArea*>(), nullptr);
    EXPECT_TRUE(H::texts(page).contains(QStringLiteral("دسترسی محدود")));

    Access::setValue(QStringLiteral("add_person"), 1);
    // The permission is tried on a newly opened page, not on the one already showing the refusal.
    EXPECT_FALSE(open()->denied());
}

TEST_F(ImportPersonsTest, AFailingRowLeavesNothingAndKeepsThePreview)
{
    // RAISE(ABORT) undoes just the failing insert in SQLite. The two rows before it disappear only
    // if the import runs in one transaction and rolls that back. The name is written into the SQL
    // because a trigger cannot hold bound parameters.
    ASSERT_TRUE(DB::exec(QStringLiteral("CREATE TRIGGER fail_third BEFORE INSERT ON person WHEN NEW.name = 'سوم' "
                                        "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END")));
    const QString path = workbook({{"اول", 100}, {"دوم", 200}, {"سوم", 300}, {"چهارم", 400}});
    ActivityImportPersonsFromExcel* page = open();
    D::pick(page, path);
    const int syncsBefore = Sync::startCount();
    D::save(page);
    const QString message = D::takeMessage();
    EXPECT_TRUE(message.startsWith(QStringLiteral("خطا"))) << message.toStdString();
    EXPECT_EQ(count(QStringLiteral("person")), 0);
    EXPECT_EQ(count(QStringLiteral("pay_recive")), 0);
    // The failed save must not start a sync, as nothing was committed.
    EXPECT_EQ(Sync::startCount(), syncsBefore);
    EXPECT_EQ(page->filePath(), path);
    EXPECT_EQ(page->arrayAll().size(), 4);

    // Saved again once the cause is gone: each row lands once.
    ASSERT_TRUE(DB::exec(QStringLiteral("DROP TRIGGER fail_third")));
    D::save(page);
    D::takeMessage();
    EXPECT_EQ(count(QStringLiteral("person")), 4);
    // All four balances are positive, so there is a debt for each person. A leftover from the
    // first attempt would push either count above four.
    EXPECT_EQ(count(QStringLiteral("pay_recive")), 4);
}

TEST_F(ImportPersonsTest, DamagedFilesKeepTheFileChoice)
{
    const QString good = workbook({{"علی"}});
    QFile source(good);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray bytes = source.readAll();
    // Writes raw bytes under a chosen name. The QFile is closed as the lambda returns, so the
    // content is on disk before the page opens it.
    const auto file = [&](const QString& name, const QByteArray& content) {
        const QString path = dir_.filePath(name);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
        return path;
    };
    const QString noSheet1 = dir_.filePath(QStringLiteral("nosheet.xlsx"));
    ASSERT_TRUE(XlsxFixture::write(noSheet1, {{QStringLiteral("Persons"), {{"علی"}}}}));
    const QString empty = dir_.filePath(QStringLiteral("empty.xlsx"));
    ASSERT_TRUE(XlsxFixture::write(empty, {{QStringLiteral("Sheet1"), {}}}));
    const QString huge = file(QStringLiteral("huge.xlsx"), bytes);
    // The file is one byte over the limit and still begins as a valid workbook, and the expected
    // message is about its size, not about its being unreadable.
    ASSERT_TRUE(QFile(huge).resize(XlsxReader::maxBytes + 1));
    // Each path is paired with a piece of the message it must bring. All the names pass the
    // extension check, the .xls one included, so the refusals come from what the files hold or how
    // big they are.
    const std::pair<QString, QString> cases[] = {
        {file(QStringLiteral("cut.xlsx"), bytes.left(bytes.size() / 2)), QStringLiteral("خوانا نیست")},
        {file(QStringLiteral("text.xlsx"), "name,debt\nAli,100\n"), QStringLiteral("خوانا نیست")},
        {file(QStringLiteral("old.xls"), QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(4096, '\0')), QStringLiteral("خوانا نیست")},
        {noSheet1, QStringLiteral("Sheet1")},
        {empty, QStringLiteral("هیچ ردیفی ندارد")},
        {huge, QStringLiteral("حجم فایل")},
    };
    ActivityImportPersonsFromExcel* page = open();
    // One page takes all the files in turn, so a refusal that left something behind would disturb
    // the next case.
    for (const auto& [path, reason] : cases) {
        D::drop(page, {path});
        const QString message = D::takeMessage();
        EXPECT_TRUE(message.startsWith(QStringLiteral("خطا"))) << path.toStdString();
        EXPECT_TRUE(message.contains(reason)) << path.toStdString() << " " << message.toStdString();
        EXPECT_TRUE(page->filePath().isEmpty());
        EXPECT_NE(page->findChild<FileDropArea*>(), nullptr);
        // Once the message has been taken, no other dialog may remain over the page.
        EXPECT_EQ(H::openDialogCount(), 0);
    }
    EXPECT_EQ(count(QStringLiteral("person")), 0);
    // The area still takes a good file.
    D::drop(page, {good});
    EXPECT_EQ(page->arrayAll().size(), 1);
}

TEST_F(ImportPersonsTest, MoreMenuHelpAndRightClick)
{
    // Created before any click, so that the link opened at the end is recorded.
    OpenedUrls opened({QStringLiteral("https"), QStringLiteral("http")});
    ActivityImportPersonsFromExcel* page = open();
    Screenshots::save(window().window(), QStringLiteral("import_persons_choice"));
    auto* help = page->findChild<QAbstractButton*>(QStringLiteral("bottomBarHelp"));
    ASSERT_NE(help, nullptr);
    QTest::mouseClick(help, Qt::LeftButton);
    TestWindow::settle();
    const QString text = D::takeMessage();
    EXPECT_TRUE(text.startsWith(QStringLiteral("راهنما\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("B: مانده حساب")));

    D::pick(page, workbook({{"علی"}}));
    QWidget* tile = page->findChild<QWidget*>(QStringLiteral("previewTile"));
    ASSERT_NE(tile, nullptr);
    // The signal is emitted directly with a point inside the tile, so the test does not depend on
    // how the platform turns a right click into a menu request.
    Q_EMIT tile->customContextMenuRequested(tile->rect().center());
    TestWindow::settle();
    Screenshots::save(window().window(), QStringLiteral("import_persons_more"));
    ASSERT_TRUE(H::hasText(QStringLiteral("دریافت فایل نمونه")));
    // The menu entry is found by its text among the dialog's rows, so its place in the menu may
    // change.
    for (MyText* row : H::openDialog()->findChildren<MyText*>()) {
        if (row->text() == QStringLiteral("دریافت فایل نمونه"))
            QTest::mouseClick(row, Qt::LeftButton);
    }
    TestWindow::settle();
    EXPECT_EQ(H::openDialog(), nullptr);
    ASSERT_EQ(opened.urls().size(), 1);
    // Just the path is compared, which leaves the host out of the test.
    EXPECT_EQ(opened.urls().first().path(), QStringLiteral("/app/velmora/assets/person.xlsx"));
}
