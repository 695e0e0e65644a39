/*
 * Drives an export as a user does, from the column dialog through the save dialog to the closing
 * or error dialog, then reads back what was written. The fixture brings up the account, then a
 * window, and holds a temporary folder for the files. The helpers look up the open dialog anew at
 * each call, because one dialog replaces or covers another on the way. A column dialog kept from
 * an earlier step is compared by pointer, to show that it is the same one with its choices intact.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPdfDocument>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "kit/MyCheckBox.h"
#include "kit/MyText.h"
#include "kit/excel/ColumnChoiceDialog.h"
#include "kit/excel/ExportFile.h"
#include "kit/excel/ExportHelper.h"
#include "kit/excel/XlsxReader.h"
#include "support/AccountFixture.h"
#include "support/DrawnPlaces.h"
#include "support/DialogHelpers.h"
#include "support/FileDialogHelpers.h"
#include "support/OpenedUrls.h"
#include "support/Screenshots.h"
#include "support/TestWindow.h"

using H = DialogHelpers;

namespace {

// Shown in the closing dialog after a successful export; the tests wait for it before they touch
// the file.
const QString kSaved = QStringLiteral("ذخیره فایل با موفقیت انجام شد.");

// Persons with their balances: name, balance, phone, and a heading row first.
QList<ExcelRow> persons()
{
    // One empty row to begin with, which takes the headings.
    QList<ExcelRow> rows(1);
    for (const char* heading : {"نام", "مانده (تومان)", "تلفن", "توضیحات"})
        rows[0].add(QString::fromUtf8(heading));
    const QList<QStringList> data = {{"علی", "1,500", "0912", "الف"}, {"رضا", "-200", "0913", "ب"}, {"سارا", "30,000", "0914", "ج"}};
    for (int i = 0; i < data.size(); ++i) {
        ExcelRow row;
        for (const QString& text : data.at(i))
            row.add(text);
        // The persons are 100, 101 and 102 in list order; this value shows up in no exported
        // column.
        row.set(QStringLiteral("person"), 100 + i);
        rows.append(row);
    }
    return rows;
}

// Null when no dialog is open and also when the open one holds no column choice, for instance
// while a closing dialog is in front.
ColumnChoiceDialog* columnDialog()
{
    QWidget* top = H::openDialog();
    return top != nullptr ? top->findChild<ColumnChoiceDialog*>() : nullptr;
}

// Keeps the event loop running while it polls, so an export that ends later is still seen; false
// after ten seconds. The check for an open dialog comes first, as there may be none between two
// dialogs. The texts are joined by line breaks, so the wanted text must lie within one of them.
bool waitForText(const QString& text)
{
    return QTest::qWaitFor([&] { return H::openDialog() != nullptr && H::texts().join('\n').contains(text); }, 10000);
}

// Clicks the first text that equals the title and returns at once, since the click may close the
// dialog and leave the rest of the list dangling. FAIL ends this helper alone: the calling test is
// marked as failed but runs on.
void tapRow(const QString& title)
{
    for (MyText* text : H::openDialog()->findChildren<MyText*>()) {
        if (text->text() == title) {
            QTest::mouseClick(text, Qt::LeftButton);
            TestWindow::settle();
            return;
        }
    }
    FAIL() << "no row " << title.toStdString();
}

// A folder no file can be created in, even by root (then through the immutable flag).
class LockedFolder {
public:
    // Taking away the write right stops an ordinary user. Root ignores permission bits, so if a
    // file can still be created the immutable flag is tried as well.
    explicit LockedFolder(const QString& path)
        : path_(path)
    {
        QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        if (writable())
            setImmutable(true);
    }
    // The flag goes first, because the permissions of an immutable folder cannot be changed. The
    // write right must then come back, or the temporary folder could not delete what is inside.
    ~LockedFolder()
    {
        setImmutable(false);
        QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // Probes again instead of trusting the constructor, as both ways may fail on some file
    // systems; callers skip their test when this is false.
    bool locked() const { return !writable(); }

private:
    // Opening for writing creates the probe file, so success means the folder takes new entries.
    // The remove closes and deletes it again, and does nothing useful but no harm when the open
    // failed.
    bool writable() const
    {
        QFile probe(QDir(path_).filePath(QStringLiteral("probe")));
        const bool opened = probe.open(QIODevice::WriteOnly);
        probe.remove();
        return opened;
    }
    // The flag is set through a descriptor of the folder itself, for which reading is enough.
    // Failures are not reported here; locked() shows the outcome.
    void setImmutable(bool on) const
    {
        const int fd = ::open(QFile::encodeName(path_).constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0)
            return;
        int flags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            // Only the immutable bit changes; the other flags just read are written back as they
            // were.
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        ::close(fd);
    }
    QString path_;
};

class ExportDialogTest : public AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        window_ = std::make_unique<TestWindow>();
        // A fatal failure here makes gtest skip the test body, while TearDown still runs.
        ASSERT_TRUE(dir_.isValid());
    }
    void TearDown() override
    {
        // The reverse of SetUp: the window goes while the account is still there.
        window_.reset();
        AccountFixture::TearDown();
    }
    // Only builds the path; neither the file nor a folder within the name is created.
    QString path(const QString& name) const { return dir_.filePath(name); }

    // A pointer, so that the window is made after the account set-up and not along with the
    // fixture.
    std::unique_ptr<TestWindow> window_;
    // Deleted with its contents when the fixture is destroyed, which is after TearDown.
    QTemporaryDir dir_;
};

} // namespace

TEST_F(ExportDialogTest, TheDialogOffersEveryColumnAndTheSorts)
{
    ExportHelper::showUserSelectColumePopup(persons(), QStringLiteral("اشخاص 1403"), QStringLiteral("اشخاص"));
    ColumnChoiceDialog* dialog = columnDialog();
    ASSERT_NE(dialog, nullptr);
    Screenshots::save(window_->window(), QStringLiteral("export_columns"));
    QStringList labels;
    for (MyCheckBox* box : dialog->checkBoxes()) {
        labels.append(box->caption()->text());
        EXPECT_TRUE(box->value());
    }
    // The image column first; the currency and brackets left out of the labels.
    EXPECT_EQ(labels, (QStringList{"تصویر", "نام", "مانده", "تلفن", "توضیحات"}));
    // Choices count the image column as 0, so the phone, third among the headings, is 3.
    EXPECT_EQ(dialog->chosenColumns(), (QList<int>{0, 1, 2, 3, 4}));
    QStringList sorts;
    for (int i = 0; i < dialog->sortColumnBox()->count(); ++i)
        sorts.append(dialog->sortColumnBox()->itemText(i));
    // The sort list has the default order where the check boxes have the image, so from 1 on both
    // use the same positions.
    EXPECT_EQ(sorts, (QStringList{"پیش فرض", "نام", "مانده", "تلفن", "توضیحات"}));
    EXPECT_EQ(dialog->sortTypeBox()->itemText(0), QStringLiteral("الفبا"));
    EXPECT_EQ(dialog->sortTypeBox()->itemText(1), QStringLiteral("عدد"));
    EXPECT_EQ(H::buttons(), (QStringList{"دریافت فایل Excel", "دریافت فایل PDF"}));

    // Unchecking and checking again keeps the column order.
    dialog->checkBoxes().at(1)->toggle();
    dialog->checkBoxes().at(3)->toggle();
    dialog->checkBoxes().at(1)->toggle();
    // Box 1 went off and came back around box 3, yet it stands between 0 and 2 again and not at
    // the end.
    EXPECT_EQ(dialog->chosenColumns(), (QList<int>{0, 1, 2, 4}));
}

TEST_F(ExportDialogTest, ExcelWritesTheChosenColumnsInTheChosenOrder)
{
    // In place before the dialogs, so that it sees the addresses their buttons open.
    OpenedUrls opened;
    ExportHelper::showUserSelectColumePopup(persons(), QStringLiteral("اشخاص"), QStringLiteral("اشخاص"));
    ColumnChoiceDialog* dialog = columnDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->checkBoxes().at(3)->toggle();     // phone left out
    // Item 2 is the balance, after the default order and the name.
    dialog->sortColumnBox()->setCurrentIndex(2);
    // Setting the index in code does not make a QComboBox emit activated, as a user's choice
    // would, so the test emits it.
    Q_EMIT dialog->sortColumnBox()->activated(2);
    dialog->sortTypeBox()->setCurrentIndex(1);
    Q_EMIT dialog->sortTypeBox()->activated(1);

    // A cancelled save dialog writes nothing and leaves the dialog open.
    ASSERT_TRUE(H::press(QStringLiteral("دریافت فایل Excel")));
    ASSERT_TRUE(FileDialogHelpers::cancel());
    // The same dialog, so the choices made above still hold for the second press.
    EXPECT_EQ(columnDialog(), dialog);
    EXPECT_EQ(H::openDialogCount(), 1);
    EXPECT_TRUE(QDir(dir_.path()).isEmpty());

    ASSERT_TRUE(H::press(QStringLiteral("دریافت فایل Excel")));
    // The name is given without an extension; the file read below ends in .xlsx.
    ASSERT_TRUE(FileDialogHelpers::choose(path(QStringLiteral("people"))));
    ASSERT_TRUE(waitForText(kSaved));
    Screenshots::save(window_->window(), QStringLiteral("export_saved"));
    // The column dialog is gone; the closing dialog names the file.
    EXPECT_EQ(H::openDialogCount(), 1);
    EXPECT_TRUE(H::texts().join('\n').contains(path(QStringLiteral("people.xlsx"))));

    const XlsxReader::Result sheet = XlsxReader::read(path(QStringLiteral("people.xlsx")), QStringLiteral("Sheet1"), 10);
    ASSERT_EQ(sheet.error, QString());
    QList<QStringList> written;
    for (const QVariantList& row : sheet.rows) {
        QStringList texts;
        for (const QVariant& value : row)
            texts.append(value.toString());
        written.append(texts);
    }
    // Largest balance first; the image column holds its word in every row; amounts are numbers.
    const QList<QStringList> expected = {{"تصویر", "نام", "مانده (تومان)", "توضیحات"},
                                         {"تصویر", "سارا", "30000", "ج"},
                                         {"تصویر", "علی", "1500", "الف"},
                                         {"تصویر", "رضا", "-200", "ب"}};
    // The heading keeps the currency in brackets that the dialog's labels leave out. "30,000"
    // reads back as "30000" because the cell holds a number, not the shown text.
    EXPECT_EQ(written, expected);

    // Its buttons open the file and its folder, and leave the dialog open.
    ASSERT_TRUE(H::press(QStringLiteral("مشاهده فایل")));
    ASSERT_TRUE(H::press(QStringLiteral("اشتراک گذاری")));
    ASSERT_EQ(opened.urls().size(), 2);
    EXPECT_EQ(opened.urls().at(0), QUrl::fromLocalFile(path(QStringLiteral("people.xlsx"))));
    EXPECT_EQ(opened.urls().at(1), QUrl::fromLocalFile(dir_.path()));
    EXPECT_EQ(H::openDialogCount(), 1);
}

// The closing dialog names the file as a path reads: the folders from the left, then the
// name, the extension at the right end, whatever letters the names are in.
TEST_F(ExportDialogTest, TheClosingDialogShowsThePathInItsOwnOrder)
{
    // Latin, mixed and fully Persian names, the last with a space. None of these files is written;
    // the dialog is given just the path.
    for (const char* name : {"out/people.xlsx", "out/اشخاص_14030512_004712.xlsx", "خروجی/گزارش فروش.pdf"}) {
        SCOPED_TRACE(name);
        const QString file = path(QString::fromUtf8(name));
        ExportHelper::showSaveFile(file);
        TestWindow::settle();
        ASSERT_NE(H::openDialog(), nullptr);
        const QList<DrawnPlace> places = drawnPlaces(H::openDialog(), file);
        // One place per character, so an index into the path is also an index into the places.
        ASSERT_EQ(places.size(), file.size());
        // The first character leftmost on its line; each separator after the one before it,
        // right of it or on a later line.
        const qsizetype extension = file.lastIndexOf(u'.');
        const auto order = [](const DrawnPlace& place) { return std::pair(place.line, place.x); };
        DrawnPlace before = places.first();
        for (qsizetype i = 1; i < file.size(); ++i) {
            // Persian letters run right to left within their name, so they are held only to the
            // left bound of the first character, and only on its line.
            if (places.at(i).line == places.first().line && !file.at(i).isSpace())
                EXPECT_GE(places.at(i).x, places.first().x) << "character " << i;
            // Just the slashes and the last dot must advance; other characters do not move the
            // mark they are compared with.
            if (file.at(i) != u'/' && i != extension)
                continue;
            EXPECT_GT(order(places.at(i)), order(before)) << "separator " << i;
            before = places.at(i);
        }
        Screenshots::save(window_->window(), QStringLiteral("export_saved_path"));
        // Each dialog is closed before the next path, so the next lookup cannot find the old one.
        H::tapOutside();
        TestWindow::settle();
        ASSERT_EQ(H::openDialog(), nullptr);
    }
}

TEST_F(ExportDialogTest, PdfLeavesTheColumnDialogOpen)
{
    ExportHelper::showUserSelectColumePopup(persons(), QStringLiteral("اشخاص"), QStringLiteral("اشخاص"),
                                            {.show_chk_attach_images = false});
    ColumnChoiceDialog* dialog = columnDialog();
    ASSERT_NE(dialog, nullptr);
    // Without the image option the four headings are all that can be chosen.
    ASSERT_EQ(dialog->checkBoxes().size(), 4);
    ASSERT_TRUE(H::press(QStringLiteral("دریافت فایل PDF")));
    EXPECT_EQ(H::texts(), (QStringList{"فایل PDF", "افقی", "عمودی"}));
    Screenshots::save(window_->window(), QStringLiteral("export_pdf_orientation"));
    // The upright page, which is what the width at the end checks.
    tapRow(QStringLiteral("عمودی"));
    // The save dialog proposes the cleaned file name.
    ASSERT_NE(FileDialogHelpers::openDialog(), nullptr);
    // The test does not make the folder "sub" itself.
    ASSERT_TRUE(FileDialogHelpers::choose(path(QStringLiteral("sub/people"))));
    ASSERT_TRUE(waitForText(kSaved));
    // The closing dialog lies over the column dialog, whereas after an Excel export it is the only
    // one.
    EXPECT_EQ(H::openDialogCount(), 2);
    H::press(QStringLiteral("بله"));
    QPdfDocument document;
    ASSERT_EQ(document.load(path(QStringLiteral("sub/people.pdf"))), QPdfDocument::Error::None);
    EXPECT_EQ(document.pageCount(), 1);
    // A4 is about 595 points wide upright; a sideways page would give 842.
    EXPECT_NEAR(document.pagePointSize(0).width(), 595, 1);
}

TEST_F(ExportDialogTest, AFolderWithoutWriteRightShowsTheErrorAndKeepsTheOlderFile)
{
    const QString older = path(QStringLiteral("locked/people.xlsx"));
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("locked"))));
    QFile file(older);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("older");
    file.close();
    // Locked only after the older file is written, since nothing can be created afterwards. The
    // lock ends with the test body, before the fixture deletes its folder.
    const LockedFolder lock(path(QStringLiteral("locked")));
    if (!lock.locked())
        GTEST_SKIP() << "this file system cannot refuse writes to the test";

    ExportHelper::showUserSelectColumePopup(persons(), QStringLiteral("اشخاص"), QStringLiteral("اشخاص"));
    ColumnChoiceDialog* dialog = columnDialog();
    ASSERT_TRUE(H::press(QStringLiteral("دریافت فایل Excel")));
    ASSERT_TRUE(FileDialogHelpers::choose(path(QStringLiteral("locked/people"))));
    ASSERT_TRUE(waitForText(ExportFile::writeFailed()));
    Screenshots::save(window_->window(), QStringLiteral("export_failed"));
    EXPECT_EQ(H::texts().first(), QStringLiteral("خطا"));
    ASSERT_TRUE(H::press(QStringLiteral("باشه")));
    // Closing the error leads back to the same column dialog, so another place can be chosen.
    EXPECT_EQ(columnDialog(), dialog);
    QFile kept(older);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("older"));
    // The older file alone: no half-written file and no probe is left beside it.
    EXPECT_EQ(QDir(path(QStringLiteral("locked"))).entryList(QDir::Files), QStringList{"people.xlsx"});
}
