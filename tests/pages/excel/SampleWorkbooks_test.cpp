#include <gtest/gtest.h>

#include <httplib.h>

#include <QAbstractButton>
#include <QFile>
#include <QStringListModel>
#include <QTest>

#include <functional>

#include "kit/MyNavi.h"
#include "pages/excel/ActivityImportPersonsFromExcel.h"
#include "pages/excel/ActivityImportProductsFromExcel.h"
#include "pages/excel/ImportDriver.h"
#include "support/OpenedUrls.h"
#include "support/RefServer.h"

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
    OpenedUrls opened({QStringLiteral("http"), QStringLiteral("https")});
    struct Case {
        const char* name;
        std::function<ExcelImportPage*()> open;
        QString first;  // the first record's name
    };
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
        ASSERT_FALSE(opened.urls().isEmpty());
        const QString url = opened.urls().last().path();
        EXPECT_EQ(url, QStringLiteral("/app/velmora/assets/%1.xlsx").arg(QString::fromLatin1(c.name)));

        httplib::Client client("127.0.0.1", server.port());
        const httplib::Result got = client.Get(url.toStdString());
        ASSERT_TRUE(got);
        ASSERT_EQ(got->status, 200);
        QFile file(dir_.filePath(QString::fromLatin1(c.name) + QStringLiteral(".xlsx")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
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
