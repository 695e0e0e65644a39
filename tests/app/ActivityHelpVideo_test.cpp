/*
 * Drives the help-video page and its chooser of places to watch, from the server's reply to the
 * address that gets opened. The fixture pushes the page on its own window, offered() reads which
 * places the open dialog lists, and pressRow() picks one while OpenedLinks records the result.
 * Loading is asynchronous, so the tests that open the page wait for loaded() or offline() before
 * they look at it. The chooser is also called directly, without a page, to check how it sorts out
 * a joined list of addresses.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "app/ActivityHelpVideo.h"
#include "core/S.h"
#include "kit/MyListTile.h"
#include "kit/MyNavi.h"
#include "kit/MyText.h"
#include "support/AccountFixture.h"
#include "support/DialogHelpers.h"
#include "support/OpenedLinks.h"
#include "support/RefServer.h"
#include "support/ScopedEnv.h"
#include "support/Screenshots.h"
#include "support/TestServer.h"
#include "support/TestWindow.h"

using H = DialogHelpers;

namespace {

// The order counts: 0 is Instagram, 1 YouTube and 2 Aparat. The tests pick rows by these positions
// and expect the dialog to list its places in this order.
const QStringList kPlaces = {QStringLiteral("مشاهده در اینستاگرام"), QStringLiteral("نمایش در یوتیوب"),
                             QStringLiteral("نمایش در آپارات")};

class ActivityHelpVideoTest : public AccountFixture {
protected:
    // Returns before the videos have to be in, so a caller waits on the page's own state next.
    ActivityHelpVideo* open()
    {
        auto* page = new ActivityHelpVideo;
        w_.navi()->push(page);
        TestWindow::settle();
        return page;
    }

    // The places the open list dialog offers, in its order.
    static QStringList offered()
    {
        // Keeps just the texts that are in kPlaces, so the title and description drop out. A new
        // kind of place has to be added to kPlaces before these tests can see it.
        QStringList places;
        for (const QString& text : H::texts())
            if (kPlaces.contains(text))
                places << text;
        return places;
    }

    // Needs an open dialog, because the rows are looked up inside it. A title without a row is
    // reported as a test failure.
    static void pressRow(const QString& title)
    {
        for (QPushButton* row : H::openDialog()->findChildren<QPushButton*>(QStringLiteral("sheet_row"))) {
            const MyText* text = row->findChild<MyText*>();
            if (text != nullptr && text->text() == title) {
                QTest::mouseClick(row, Qt::LeftButton);
                TestWindow::settle();
                // Leaves the loop at once: the click may have closed the dialog and destroyed the
                // rows still in the list.
                return;
            }
        }
        ADD_FAILURE() << "no row " << title.toStdString();
    }

    TestWindow w_;
};

} // namespace

TEST_F(ActivityHelpVideoTest, TheServersVideosOfferTheirPlacesToWatch)
{
    RefServer server;
    RefServer::logIn(server.owner(QStringLiteral("video_owner")));
    ActivityHelpVideo* page = open();
    ASSERT_TRUE(QTest::qWaitFor([page] { return page->loaded(); }, 15000));
    TestWindow::settle();
    ASSERT_EQ(page->videos().size(), 2);
    EXPECT_TRUE(H::hasText(QStringLiteral("فیلمهای آموزشی"), page));
    EXPECT_NE(H::button(QStringLiteral("سوالات متداول"), page), nullptr);
    Screenshots::save(w_.window(), QStringLiteral("help_videos"));

    // Created before the first click, so that no opened address is missed.
    OpenedLinks opened;
    QTest::mouseClick(page->findChildren<MyListTile*>(QStringLiteral("videoRow")).at(0), Qt::LeftButton);
    TestWindow::settle();
    EXPECT_TRUE(H::hasText(page->videos()[0].description));
    // This video's places leave out Instagram, so positions 1 and 2 are expected.
    EXPECT_EQ(offered(), (QStringList{kPlaces[1], kPlaces[2]}));
    Screenshots::save(w_.window(), QStringLiteral("help_videos_places"));
    pressRow(kPlaces[2]);
    EXPECT_EQ(H::openDialogCount(), 0);
    EXPECT_EQ(opened.links(), QList<QUrl>{QUrl(QStringLiteral("https://www.aparat.com/v/fendrel-intro"))});
}

TEST_F(ActivityHelpVideoTest, PlacesAreKnownByTheirAddressesInAFixedOrder)
{
    struct Case {
        QString link;
        QStringList places;
    };
    // One link string can hold several addresses joined by '#'. The first case names Aparat before
    // YouTube, yet expects YouTube first, so the order comes from the dialog and not from the
    // link.
    const QList<Case> cases = {
        {QStringLiteral("https://aparat.com/v/1#https://youtube.com/w/1"), {kPlaces[1], kPlaces[2]}},
        {QStringLiteral("https://youtube.com/w/1#https://aparat.com/v/1#https://instagram.com/p/1"), kPlaces},
        {QStringLiteral("https://instagram.com/p/1"), {kPlaces[0]}},
        // The tests are case-sensitive, and a link of no known kind offers nothing.
        {QStringLiteral("https://YouTube.com/w/1"), {}},
        {QStringLiteral("https://vimeo.com/1"), {}},
    };
    TestWindow::settle();
    for (const Case& c : cases) {
        ActivityHelpVideo::openPopUp(QStringLiteral("ویدیو"), c.link);
        TestWindow::settle();
        // The dialog opens even when it has no place to offer, as for the vimeo address.
        ASSERT_NE(H::openDialog(), nullptr) << c.link.toStdString();
        EXPECT_TRUE(H::hasText(QStringLiteral("ویدیو")));
        EXPECT_EQ(offered(), c.places) << c.link.toStdString();
        // Closed before the next round, or offered() could read the places of the previous case.
        H::pressEscape();
    }

    // A later address of the same kind replaces an earlier one.
    OpenedLinks opened;
    ActivityHelpVideo::openPopUp(QStringLiteral("ویدیو"), QStringLiteral("https://youtube.com/w/1#https://youtube.com/w/2"));
    TestWindow::settle();
    pressRow(kPlaces[1]);
    EXPECT_EQ(opened.links(), QList<QUrl>{QUrl(QStringLiteral("https://youtube.com/w/2"))});
}

TEST_F(ActivityHelpVideoTest, LinksLoseTheirLineBreaksAndAnUnreadableReplyShowsTheEmptyView)
{
    TestServer server;
    // The link ends in percent-coded line breaks and a real one: ".../w/1%0D%0A\n" must come out
    // as ".../w/1".
    const QJsonArray videos = {QJsonObject{{"description", "اول"}, {"link", "https://youtube.com/w/1%0D%0A\n"}}};
    server.setReply({.body = QJsonDocument(videos).toJson()});
    ActivityHelpVideo* page = open();
    ASSERT_TRUE(QTest::qWaitFor([page] { return page->loaded(); }, 15000));
    EXPECT_EQ(server.requests().at(0).field(QStringLiteral("action")), QStringLiteral("getEducationVideos"));
    ASSERT_EQ(page->videos().size(), 1);
    EXPECT_EQ(page->videos()[0].link, QStringLiteral("https://youtube.com/w/1"));
    w_.navi()->pop();
    TestWindow::settle();

    // A body that is not JSON still ends the loading: loaded() turns true, a dialog names the
    // status 200, and the page below it shows the empty view.
    server.setReply({.body = "not a list"});
    page = open();
    ASSERT_TRUE(QTest::qWaitFor([page] { return page->loaded(); }, 15000));
    TestWindow::settle();
    EXPECT_TRUE(H::hasText(QStringLiteral("لطفا دقایقی بعد دوباره تلاش کنید. .Code: 200")));
    H::press(S::ok());
    EXPECT_TRUE(H::hasText(QStringLiteral("موردی یافت نشد"), page));
    Screenshots::save(w_.window(), QStringLiteral("help_videos_empty"));
}

TEST_F(ActivityHelpVideoTest, WithoutAConnectionTheTryAgainViewKeepsThePageTitle)
{
    // Set before the page is opened and kept to the end of the test, so the page's request goes to
    // a local port where nothing listens.
    const ScopedEnv offline("FENDREL_SERVER", QStringLiteral("http://127.0.0.1:%1").arg(TestServer::closedPort()).toUtf8());
    ActivityHelpVideo* page = open();
    ASSERT_TRUE(QTest::qWaitFor([page] { return page->offline(); }, 10000));
    TestWindow::settle();
    EXPECT_TRUE(H::hasText(QStringLiteral("راهنما - فیلمهای آموزشی"), page));
    EXPECT_TRUE(H::hasText(QStringLiteral("اتصال به اینترنت یافت نشد."), page));
    EXPECT_NE(H::button(QStringLiteral("تلاش دوباره"), page), nullptr);
}
