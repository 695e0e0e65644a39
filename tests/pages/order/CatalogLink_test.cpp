/*
 * Checks the dialog that a request for a catalogue's online link ends in, against the test server.
 * The fixture logs an owner in and stores a catalogue that is switched online; ask() sends the
 * request and waits for the dialog, and reply() makes the server answer that request in a chosen
 * way beforehand. The first test needs the catalogue synced and follows the link through text, QR
 * code, clipboard and browser; the second goes through the answers that hold no usable link.
 */
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "TestHooks.h"
#include "core/Common.h"
#include "core/S.h"
#include "core/login/Login.h"
#include "data/DB.h"
#include "data/order/Catalog.h"
#include "kit/Waiting.h"
#include "pages/order/ActivityViewCatalog.h"
#include "pages/order/CatalogLink.h"
#include "support/AccountPageFixture.h"
#include "support/DialogHelpers.h"
#include "support/OpenedUrls.h"
#include "support/Screenshots.h"
#include "support/SyncSeed.h"

using H = DialogHelpers;

namespace {

// The path and action together pick out the link request, so that a forced reply does not hit the
// sync or other calls to the server.
const char* const kAction = "add_catalog_online";
const std::string kPath = "/app/velmora/extra/catalog.php";

class CatalogLinkTest : public AccountPageFixture {
protected:
    void SetUp() override
    {
        AccountPageFixture::SetUp();
        // The login comes first, so that the catalogue is written as this owner's.
        logInOwner(QStringLiteral("catalog_link_owner"));
        catalog = DB::generateRandomNumber(Catalog::TABLE);
        ASSERT_NE(DB::insert(Catalog::TABLE, {{Catalog::ID, catalog}, {Catalog::TITLE, "بهار"}, {Catalog::IS_ONLINE, 1}}, true), 0);
    }
    // Asks for the catalogue's link and waits for the reply's dialog, or a while when none is due.
    void ask(bool dialog = true)
    {
        CatalogLink::request(window().root(), catalog);
        if (dialog)
            ASSERT_TRUE(waitForDialogs(1));
        else
            dialogsAfterAWhile(600);
        // The waiting overlay is shared by the whole program and is taken down separately from the
        // dialog's appearance. The test goes on only when it is gone, so that it does not cover
        // the button pressed next.
        ASSERT_TRUE(QTest::qWaitFor([] { return Waiting::shared().overlay() == nullptr; }, 8000));
        TestWindow::settle();
    }
    void reply(int status, const std::string& body, bool drop = false)
    {
        // A dropped connection is forced twice, other replies once: if the request is tried again
        // after the first drop, the second try has to fail as well, or the server's real answer
        // would come through.
        server().hooks().force({.path = kPath, .action = kAction, .status = status, .body = body, .drop = drop,
                                .times = drop ? 2 : 1});
    }
    static QString decode(const QPixmap& picture)
    {
        // The code is read by an outside program, zbarimg, and not by the library that drew it. A
        // missing program is recorded as a failure with a hint, as this function returns a value
        // and cannot use ASSERT.
        const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
        EXPECT_FALSE(zbarimg.isEmpty()) << "zbar-tools is installed by scripts/install-deps.sh";
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("qr.png"));
        // A quiet margin of white around the code, as a printed one would have.
        QImage sheet(picture.width() + 80, picture.height() + 80, QImage::Format_RGB32);
        // The image starts with undefined pixels, so it is filled first. The 80 extra pixels each
        // way leave a border of 40 on every side.
        sheet.fill(Qt::white);
        // The painter is a temporary and is gone at the end of this statement, so the drawing is
        // finished before the image is saved.
        QPainter(&sheet).drawPixmap(40, 40, picture);
        EXPECT_TRUE(sheet.save(path));
        QProcess scan;
        scan.start(zbarimg, {QStringLiteral("--quiet"), QStringLiteral("--raw"), path});
        EXPECT_TRUE(scan.waitForFinished(60000));
        // With --raw the program prints the bare content and a line end, which is trimmed so the
        // result can be compared with the link.
        return QString::fromUtf8(scan.readAllStandardOutput()).trimmed();
    }
    qint64 catalog = 0;
};

TEST_F(CatalogLinkTest, ASyncedCataloguesLinkIsShownWithAQrCodeToOpenCopyAndShare)
{
    // The server gives a link only for a catalogue it knows, so a sync has to run to its end
    // before the link is asked for.
    const SyncSeed::Call synced;
    ASSERT_TRUE(synced.ended());
    ask();

    QStringList keys;
    const std::optional<refserver::RecordedRequest> request = server().hooks().lastRequest(kAction);
    ASSERT_TRUE(request);
    for (const auto& [key, value] : request->fields)
        keys << QString::fromStdString(key);
    // The comparison includes the order: the common parameters come first, then the four fields of
    // this request.
    EXPECT_EQ(keys, (Common::params().keys() + QStringList{"action", "catalog_id", "username", "password"}));
    EXPECT_EQ(lastField(kAction, "catalog_id"), QString::number(catalog));

    const QStringList texts = dialogTexts();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0], QStringLiteral("لینک کاتالوگ"));
    ASSERT_TRUE(texts[1].startsWith(QStringLiteral("لینک :\nhttp://127.0.0.1:")));
    // The rest of the dialog's text after its heading line is the link, which the QR code, the
    // clipboard and the browser are then compared with.
    const QString link = texts[1].mid(QStringLiteral("لینک :\n").size());
    EXPECT_TRUE(link.contains(QStringLiteral("/app/velmora/extra/catalog/")));
    EXPECT_EQ(H::buttons(), (QStringList{QStringLiteral("مشاهده"), QStringLiteral("کپی لینک"), QStringLiteral("اشتراک گذاری")}));
    auto* code = H::openDialog()->findChild<QLabel*>(QStringLiteral("catalogQr"));
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(decode(code->pixmap()), link);
    Screenshots::saveAtSizes(window().window(), QStringLiteral("catalog_link"));

    ASSERT_TRUE(H::press(QStringLiteral("کپی لینک")));
    EXPECT_EQ(QApplication::clipboard()->text(), link);
    closeDialogs();
    // The first dialog has been closed, so the link is asked for again with the recorder in place.
    // It collects the addresses that get opened under these schemes, and exactly one is expected.
    OpenedUrls links({"http", "https", "javascript"});
    ask();
    ASSERT_TRUE(H::press(QStringLiteral("مشاهده")));
    ASSERT_EQ(links.urls().size(), 1);
    EXPECT_EQ(links.urls()[0].toString(), link);
}

TEST_F(CatalogLinkTest, RepliesThatAreNoLink)
{
    const QStringList retry{S::attention(), S::error_try_again_later()};
    struct Case {
        const char* name;
        int status;
        std::string body;
        bool drop;
        QStringList dialog;
    };
    // Status 0 without a drop forces nothing, so the server answers by itself that it has no such
    // catalogue. With status 200 the body decides: an error object, an HTML page and a link that
    // is not a web address all end in the same retry message. Status 500 adds its code to the
    // message, and a lost connection has its own.
    const Case cases[] = {
        {"a catalogue the server does not know", 0, "", false,
         {S::attention(), QStringLiteral("کاتالوگ یافت نشد. ابتدا اطلاعات را با سرور همگام سازی کنید.")}},
        {"error", 200, R"({"result":"error","message":"x"})", false, retry},
        {"an error page", 200, "<html><body>maintenance</body></html>", false, retry},
        {"a link to another scheme", 200, "javascript:alert(1)", false, retry},
        {"a server error", 500, "oops", false, {S::error(), S::error_try_again_later() + " .Code: 500"}},
        {"no reply at all", 0, "", true,
         {S::error(), QStringLiteral("خطا در برقراری ارتباط. لطفا اتصال اینترنت را بررسی نمایید.")}},
    };
    // Stored as a row that came from the server is: no upload starts, so the server never learns
    // of it (the fixture's catalogue, written by the user, is uploaded by the run its commit starts).
    catalog = DB::generateRandomNumber(Catalog::TABLE);
    ASSERT_NE(DB::insert(Catalog::TABLE, {{Catalog::ID, catalog}, {Catalog::TITLE, "پاییز"}, {Catalog::IS_ONLINE, 1}}, false), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.status != 0 || c.drop)
            reply(c.status, c.body, c.drop);
        ask();
        EXPECT_EQ(dialogTexts(), c.dialog);
        closeDialogs();
        // A forced reply that was not used up would otherwise answer the request of the next
        // round.
        server().hooks().clearForced();
    }
}

} // namespace
