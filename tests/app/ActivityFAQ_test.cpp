/*
 * Checks the page of frequent questions: loading, unfolding answers, links inside answers,
 * searching, and the empty and offline views. The tests compare two sources, shownQuestions() for
 * what the page holds and the header widgets sorted by position for what a user sees. RefServer
 * supplies a realistic list for the walk through the menu, while TestServer returns bodies written
 * in the test. The request goes out when the page opens, so the reply must be set before open().
 * LinkedText, which turns an answer into markup, is also tested directly without a page.
 */
#include <QAction>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "app/ActivityFAQ.h"
#include "kit/LinkedText.h"
#include "app/ActivityHelpVideo.h"
#include "core/S.h"
#include "kit/AnimatedIconButton.h"
#include "kit/MyAppBar.h"
#include "kit/MyListTile.h"
#include "kit/MyNavi.h"
#include "support/AccountFixture.h"
#include "support/DialogHelpers.h"
#include "support/OpenedLinks.h"
#include "support/RefServer.h"
#include "support/ScopedEnv.h"
#include "support/Screenshots.h"
#include "support/SideMenuPath.h"
#include "support/TestServer.h"
#include "support/TestWindow.h"

using H = DialogHelpers;

namespace {

// Builds the reply body, a JSON array with one object for each tuple, in the order given. That
// order counts, since the tests compare it with the order on screen.
QByteArray questions(const QList<std::tuple<QString, QString, QString>>& items)
{
    QJsonArray array;
    for (const auto& [question, answer, tags] : items)
        array.append(QJsonObject{{"question", question}, {"answer", answer}, {"tags", tags}});
    return QJsonDocument(array).toJson();
}

class ActivityFAQTest : public AccountFixture {
protected:
    ActivityFAQ* open()
    {
        auto* page = new ActivityFAQ;
        w_.navi()->push(page);
        TestWindow::settle();
        return page;
    }

    // Reports only that the reply has been handled; onScreen() lets the window settle itself
    // before it looks at widgets.
    static bool waitLoaded(ActivityFAQ* page)
    {
        return QTest::qWaitFor([page] { return page->loaded(); }, 15000);
    }

    // The page's own list, without looking at widgets. Compare with onScreen() to check that both
    // agree.
    static QStringList shown(ActivityFAQ* page)
    {
        QStringList list;
        for (const ActivityFAQ::Question& question : page->shownQuestions())
            list << question.question;
        return list;
    }

    // Every question on screen, top to bottom.
    static QStringList onScreen(ActivityFAQ* page)
    {
        TestWindow::settle();
        // Headers that are hidden within the page are left out, and the rest are sorted by their
        // height in the page's coordinates, because findChildren returns them in object order and
        // not in layout order. isVisibleTo(page) asks about the page's content and doesn't need
        // the page itself to be on screen.
        QList<MyListTile*> headers;
        for (MyListTile* header : page->findChildren<MyListTile*>(QStringLiteral("faqHeader")))
            if (header->isVisibleTo(page))
                headers << header;
        std::sort(headers.begin(), headers.end(),
                  [page](QWidget* a, QWidget* b) { return a->mapTo(page, QPoint()).y() < b->mapTo(page, QPoint()).y(); });
        QStringList texts;
        for (MyListTile* header : headers)
            texts << header->text();
        return texts;
    }

    static void search(ActivityFAQ* page, const QString& text)
    {
        // The search button is clicked only while the field is closed, so this can be called
        // several times on one page.
        MyAppBar* bar = page->searchBar();
        if (!bar->searchOpen())
            QTest::mouseClick(bar->searchButton(), Qt::LeftButton);
        H::type(bar->searchField(), text);
        TestWindow::settle();
    }

    TestWindow w_;
};

} // namespace

TEST_F(ActivityFAQTest, FromTheSideMenuThroughTheVideosToTheServersQuestions)
{
    RefServer server;
    RefServer::logIn(server.owner(QStringLiteral("faq_owner")));
    auto* videos = qobject_cast<ActivityHelpVideo*>(SideMenuPath::openEntry(w_, S::help_video()));
    ASSERT_NE(videos, nullptr);
    // The videos page loads its own data first; the questions are reached through a button on it.
    ASSERT_TRUE(QTest::qWaitFor([videos] { return videos->loaded(); }, 15000));
    ASSERT_TRUE(H::press(QStringLiteral("سوالات متداول"), videos));
    auto* page = qobject_cast<ActivityFAQ*>(w_.navi()->currentPage());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitLoaded(page));
    EXPECT_EQ(page->searchBar()->titleText()->text(), QStringLiteral("سوالات متداول"));
    ASSERT_EQ(page->shownQuestions().size(), 3);
    EXPECT_EQ(onScreen(page), shown(page));

    // An answer opens under its question, with its line breaks and its addresses as links.
    QList<QLabel*> answers = page->findChildren<QLabel*>(QStringLiteral("faqAnswer"));
    ASSERT_EQ(answers.size(), 3);
    // Answers start folded. Headers and answers are matched by index here, so both lookups rely on
    // being created in the same order.
    EXPECT_FALSE(answers[1]->isVisibleTo(page));
    QTest::mouseClick(page->findChildren<MyListTile*>(QStringLiteral("faqHeader")).at(1), Qt::LeftButton);
    QTest::mouseClick(page->findChildren<MyListTile*>(QStringLiteral("faqHeader")).at(2), Qt::LeftButton);
    // Looked at after the third question was opened too, so opening one answer must not fold
    // another.
    EXPECT_TRUE(answers[1]->isVisibleTo(page));
    EXPECT_TRUE(answers[1]->text().contains(QStringLiteral("<br>")));
    EXPECT_TRUE(answers[1]->text().contains(QStringLiteral("href=\"https://www.fendrel.example/help/excel\"")));
    EXPECT_TRUE(answers[2]->text().contains(QStringLiteral("href=\"mailto:support@fendrel.example\"")));
    EXPECT_TRUE(answers[1]->textInteractionFlags() & Qt::TextSelectableByMouse);
    Screenshots::save(w_.window(), QStringLiteral("faq"));

    OpenedLinks opened;
    // Emits the label's signal directly instead of clicking at a position in the text. This checks
    // what the page does with an activated link, while the href checks above cover the markup.
    Q_EMIT answers[1]->linkActivated(QStringLiteral("https://www.fendrel.example/help/excel"));
    Q_EMIT answers[2]->linkActivated(QStringLiteral("mailto:support@fendrel.example"));
    EXPECT_EQ(opened.links(), (QList<QUrl>{QUrl(QStringLiteral("https://www.fendrel.example/help/excel")),
                                          QUrl(QStringLiteral("mailto:support@fendrel.example"))}));
}

TEST_F(ActivityFAQTest, AnswersLinkOnlyTheirAddresses)
{
    // One text with the difficult cases together: an address without a scheme, an "&" in a query,
    // a full stop right after an address, a foreign tag, a line break tag and a javascript text.
    const QString html = LinkedText::html(
        QStringLiteral("راهنما: www.fendrel.example/a?x=1&y=2. یا <b>پیام</b> به help@fendrel.example<br>سطر دوم javascript:alert(1)"));
    EXPECT_TRUE(html.contains(QStringLiteral("href=\"http://www.fendrel.example/a?x=1&amp;y=2\"")));
    EXPECT_TRUE(html.contains(QStringLiteral(">www.fendrel.example/a?x=1&amp;y=2</a>. یا")));
    EXPECT_TRUE(html.contains(QStringLiteral("href=\"mailto:help@fendrel.example\"")));
    // The server's own tags are shown as text, never taken as markup.
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;b&gt;پیام&lt;/b&gt;")));
    // A <br> from the server is the exception: it stays a line break while <b> is escaped.
    EXPECT_TRUE(html.contains(QStringLiteral("<br>سطر دوم")));
    // Two links, the web address and the mail address; the javascript text remains plain text.
    EXPECT_EQ(html.count(QStringLiteral("href=")), 2);

}

TEST_F(ActivityFAQTest, SearchFindsAnyCaseAndBringsQuestionsBackAtTheEnd)
{
    TestServer server;
    server.setReply({.body = questions({{QStringLiteral("ab"), QStringLiteral("first"), QStringLiteral("Backup")},
                                        {QStringLiteral("abc"), QStringLiteral("second"), QStringLiteral("")},
                                        {QStringLiteral("abcd"), QStringLiteral("third"), QStringLiteral("sync")}})});
    ActivityFAQ* page = open();
    ASSERT_TRUE(waitLoaded(page));
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests()[0].field(QStringLiteral("action")), QStringLiteral("faq"));
    EXPECT_EQ(onScreen(page), (QStringList{"ab", "abc", "abcd"}));

    // "Backup" occurs only in the tags of "ab", so this covers both the tags and the letter case.
    search(page, QStringLiteral("BACKUP"));
    EXPECT_EQ(onScreen(page), QStringList{"ab"});
    // Returns to the full list, so that the order checked below starts from a search of its own.
    page->searchBar()->clearAction()->trigger();
    TestWindow::settle();

    search(page, QStringLiteral("abcd"));
    EXPECT_EQ(onScreen(page), QStringList{"abcd"});
    // Deleting one letter at a time widens the search from "abcd" to "abc" to "ab". Questions that
    // match again are added after those already shown, which gives abcd, abc, ab and not the
    // server's order.
    QTest::keyClick(page->searchBar()->searchField(), Qt::Key_Backspace);
    EXPECT_EQ(onScreen(page), (QStringList{"abcd", "abc"}));
    QTest::keyClick(page->searchBar()->searchField(), Qt::Key_Backspace);
    EXPECT_EQ(onScreen(page), (QStringList{"abcd", "abc", "ab"}));
    Screenshots::save(w_.window(), QStringLiteral("faq_search"));

    // Clearing the search puts the server's order back; the answers are searched too.
    page->searchBar()->clearAction()->trigger();
    EXPECT_EQ(onScreen(page), (QStringList{"ab", "abc", "abcd"}));
    // "third" is the answer of "abcd" and appears in no question or tag.
    search(page, QStringLiteral("THIRD"));
    EXPECT_EQ(onScreen(page), QStringList{"abcd"});
}

TEST_F(ActivityFAQTest, AnEmptyListOrAReplyThatIsNoListShowsTheEmptyView)
{
    TestServer server;
    // An empty list, a JSON object and a body that is no JSON. In each case the page counts as
    // loaded and shows the empty view, so waitLoaded works for bad replies too.
    for (const QByteArray& body : {QByteArray("[]"), QByteArray(R"({"question":"x"})"), QByteArray("error")}) {
        server.setReply({.body = body});
        ActivityFAQ* page = open();
        ASSERT_TRUE(waitLoaded(page)) << body.toStdString();
        TestWindow::settle();
        EXPECT_TRUE(H::hasText(QStringLiteral("موردی یافت نشد"), page)) << body.toStdString();
        EXPECT_TRUE(page->shownQuestions().isEmpty());
        // Only a reply that is no list at all is reported.
        const bool reported = H::openDialog() != nullptr;
        EXPECT_EQ(reported, body != "[]") << body.toStdString();
        if (reported) {
            // The code is 200 because the request itself succeeded; it is the content that could
            // not be used.
            EXPECT_TRUE(H::hasText(QStringLiteral("لطفا دقایقی بعد دوباره تلاش کنید. .Code: 200")));
            H::press(S::ok());
        }
        if (body == "[]")
            Screenshots::save(w_.window(), QStringLiteral("faq_empty"));
        // Searching with no questions at hand must keep the list empty.
        search(page, QStringLiteral("a"));
        EXPECT_TRUE(page->shownQuestions().isEmpty());
        // Each body gets a page of its own, so the old one is taken off before the next round.
        w_.navi()->pop();
        TestWindow::settle();
    }
}

TEST_F(ActivityFAQTest, WithoutAConnectionTheTryAgainButtonReadsAgain)
{
    TestServer server;
    server.setReply({.body = questions({{QStringLiteral("q"), QStringLiteral("a"), QStringLiteral("t")}})});
    // Declared outside the block because the page must outlive the offline setting, which ends
    // with the block. The retry below then reaches the TestServer again.
    ActivityFAQ* page = nullptr;
    {
        const ScopedEnv offline("FENDREL_SERVER", QStringLiteral("http://127.0.0.1:%1").arg(TestServer::closedPort()).toUtf8());
        page = open();
        ASSERT_TRUE(QTest::qWaitFor([page] { return page->offline(); }, 10000));
    }
    TestWindow::settle();
    EXPECT_TRUE(H::hasText(QStringLiteral("اتصال به اینترنت یافت نشد."), page));
    // The failed attempt went to the closed port, so the request answered later is the one from
    // the button.
    EXPECT_TRUE(server.requests().isEmpty());
    Screenshots::save(w_.window(), QStringLiteral("faq_offline"));

    ASSERT_TRUE(H::press(QStringLiteral("تلاش دوباره"), page));
    // The offline view goes away with the press itself, before the reply is in.
    EXPECT_FALSE(page->offline());
    ASSERT_TRUE(waitLoaded(page));
    EXPECT_EQ(shown(page), QStringList{"q"});
}
