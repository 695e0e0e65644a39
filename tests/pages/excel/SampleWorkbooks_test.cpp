/*
 * Proves that the sample workbook an import page offers is one that the same page can read. The
 * first test takes the address the page asks the system to open, downloads it from the reference
 * server over HTTP and imports the result, once for persons and once for products. The second
 * follows the fallback dialog, saves the sample through the file dialog, compares it with the
 * server's bytes and imports it. Both end in ImportDriver::pick, which waits for the reading, so
 * the preview model is looked at only after it.
 */
#include <gtest/gtest.h>

#include <httplib.h>

#include <QAbstractButton>
#include <QFile>
#include <QFileDialog>
#include <QStringListModel>
#include <QTest>

#include <functional>

#include "kit/MyNavi.h"
#include "pages/excel/ActivityImportPersonsFromExcel.h"
#include "pages/excel/ActivityImportProductsFromExcel.h"
#include "pages/excel/ImportDriver.h"
#include "support/OpenedUrls.h"
#include "support/RefServer.h"
#include "support/Screenshots.h"

namespace D = ImportDriver;
using H = DialogHelpers;

namespace {

using SampleWorkbooksTest = ImportPageTest;

} // namespace

// The sample each import page offers, fetched from the reference server as the browser
// would, reads into the page whole.
TEST_F(SampleWorkbooksTest, EachImportReadsTheSampleItOffers)
{
    RefServer server;
    // Has to stand before the link is tapped, as the address is read back from it. The other test
    // makes no such object and gets the fallback dialog.
    OpenedUrls opened({QStringLiteral("http"), QStringLiteral("https")});
    struct Case {
        const char* name;
        std::function<ExcelImportPage*()> open;
        QString first;  // the first record's name
    };
    // The name is the trace label and also the stem of both file names: "person" gives
    // /app/velmora/assets/person.xlsx on the server and person.xlsx in the test's folder. The
    // lambdas put off opening a page until its own turn in the loop.
    const Case cases[] = {
        {"person", [] { return D::open<ActivityImportPersonsFromExcel>(MyNavi::knownPages().importPersons); },
         QStringLiteral("علی رضایی")},
        {"product", [] { return D::open<ActivityImportProductsFromExcel>(MyNavi::knownPages().importProducts); },
         QStringLiteral("مداد مشکی")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExcelImportPage* page = c.open();
        ASSERT_NE(page, nullptr);
        QTest::mouseClick(page->findChild<QAbstractButton*>(QStringLiteral("bottomBarMore")), Qt::LeftButton);
        TestWindow::settle();
        ASSERT_TRUE(H::tapRow(QStringLiteral("دریافت فایل نمونه")));
        // last() needs a non-empty list. The recorder outlives both cases, so the last entry is
        // the one this tap added.
        ASSERT_FALSE(opened.urls().isEmpty());
        const QString url = opened.urls().last().path();
        EXPECT_EQ(url, QStringLiteral("/app/velmora/assets/%1.xlsx").arg(QString::fromLatin1(c.name)));

        httplib::Client client("127.0.0.1", server.port());
        const httplib::Result got = client.Get(url.toStdString());
        // A result without a response converts to false and must not be dereferenced, so this
        // check goes before the status.
        ASSERT_TRUE(got);
        ASSERT_EQ(got->status, 200);
        QFile file(dir_.filePath(QString::fromLatin1(c.name) + QStringLiteral(".xlsx")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The length is passed because a workbook is a zip archive and may hold zero bytes.
        // Closing the file flushes it before the page reads it.
        file.write(got->body.data(), qint64(got->body.size()));
        file.close();

        D::pick(page, file.fileName());
        const QStringList rows = page->previewModel()->stringList();
        ASSERT_EQ(rows.size(), 2);
        EXPECT_TRUE(rows.first().contains(c.first)) << rows.first().toStdString();
        MyNavi::navi()->closePage(page);
        TestWindow::settle();
    }
}

// Without a browser the sample's link says so and offers the file itself: saved where the
// user picks, it is the server's sample and reads into the page.
TEST_F(SampleWorkbooksTest, WithoutABrowserTheSampleIsSavedWhereTheUserPicks)
{
    RefServer server;
    ExcelImportPage* page = D::open<ActivityImportProductsFromExcel>(MyNavi::knownPages().importProducts);
    ASSERT_NE(page, nullptr);
    QTest::mouseClick(page->findChild<QAbstractButton*>(QStringLiteral("bottomBarMore")), Qt::LeftButton);
    TestWindow::settle();
    ASSERT_TRUE(H::tapRow(QStringLiteral("دریافت فایل نمونه")));
    TestWindow::settle();
    const QString link = server.url() + QStringLiteral("/app/velmora/assets/product.xlsx");
    EXPECT_TRUE(H::texts().join(u'\n').contains(link)) << H::texts().join(u'\n').toStdString();
    EXPECT_EQ(H::buttons(), (QStringList{QStringLiteral("ذخیره فایل"), QStringLiteral("کپی لینک")}));
    Screenshots::saveAtSizes(window().window(), QStringLiteral("sample_unopened"));

    ASSERT_TRUE(H::press(QStringLiteral("ذخیره فایل")));
    QFileDialog* save = FileDialogHelpers::openDialog();
    ASSERT_NE(save, nullptr);
    // Only the part after the last slash is compared, so the proposed folder doesn't matter;
    // value(0) yields an empty string when nothing is selected.
    EXPECT_EQ(save->selectedFiles().value(0).section(u'/', -1), QStringLiteral("product.xlsx"));
    ASSERT_TRUE(FileDialogHelpers::choose(dir_.filePath(QStringLiteral("نمونه کالا"))));
    ASSERT_TRUE(QTest::qWaitFor([] { return H::texts().join(u'\n').contains(QStringLiteral("ذخیره فایل با موفقیت انجام شد.")); },
                                10000))
        << H::texts().join(u'\n').toStdString();
    // The name was typed without an extension, so the saving has to add .xlsx itself.
    const QString saved = dir_.filePath(QStringLiteral("نمونه کالا.xlsx"));
    EXPECT_TRUE(H::texts().join(u'\n').contains(saved));

    httplib::Client client("127.0.0.1", server.port());
    const httplib::Result got = client.Get("/app/velmora/assets/product.xlsx");
    ASSERT_TRUE(got);
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray::fromStdString(got->body));
    // The success message has to go first: pick() stops waiting as soon as any dialog is open, and
    // would take this one for the end of the reading.
    H::tapOutside();
    TestWindow::settle();
    D::pick(page, saved);
    EXPECT_EQ(page->previewModel()->stringList().size(), 2);
}
