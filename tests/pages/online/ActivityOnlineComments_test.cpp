/*
 * Shows an online shop's comments page and checks its row texts, the statuses it holds and the
 * requests its buttons send. The answers are either forced, to reach odd statuses and errors, or
 * come from the test server with comments added through its hooks. A test waits for the first read
 * before touching a row, and each press waits for its answer, so the checks see the state after
 * the reply. Later reads are started by the pull.
 */
#include <QTest>
#include <gtest/gtest.h>

#include "TestHooks.h"
#include "data/sync/Sync.h"
#include "kit/MyBtn.h"
#include "kit/MyNavi.h"
#include "kit/NaviPages.h"
#include "kit/SnackBar.h"
#include "kit/list/MyList.h"
#include "kit/list/PullToSync.h"
#include "pages/online/ActivityOnlineComments.h"
#include "support/DialogHelpers.h"
#include "support/OnlineShopFixture.h"
#include "support/Screenshots.h"

using H = DialogHelpers;

namespace {

// Builds one comment as JSON, with id and status as strings. The name is also worked into the
// title and the text. Nothing is escaped, so the arguments must hold no quotes or backslashes.
QString comment(const QString& id, const QString& status, const QString& name)
{
    return QStringLiteral(R"({"id":"%1","product_id":"3","status":"%2","name":"%3","title":"عنوان %3","comment":"متن %3","add_date":"2024-03-20 10:05:00"})")
        .arg(id, status, name);
}

class ActivityOnlineCommentsTest : public OnlineShopFixture {
protected:
    ActivityOnlineComments* openLoaded()
    {
        // The page comes from the registered factory, as it does when the program opens it, and is
        // cast back to its class.
        auto* page = open(qobject_cast<ActivityOnlineComments*>(MyNavi::knownPages().onlineComments()));
        EXPECT_TRUE(waitFor([page] { return page->loaded(); }));
        return page;
    }

    // Presses the button of that caption on the row.
    static void press(ActivityOnlineComments* page, int row, const QString& caption)
    {
        // A row out of view has no widget, so only rows that fit the window can be pressed.
        QWidget* shown = page->list()->rowWidget(row);
        ASSERT_NE(shown, nullptr);
        for (MyBtn* button : shown->findChildren<MyBtn*>())
            if (button->caption() == caption) {
                QTest::mouseClick(button, Qt::LeftButton);
                // Without this wait a caller could read the statuses before the reply has changed
                // them.
                waitAnswered();
                return;
            }
        FAIL() << "no button " << caption.toStdString();
    }

    // Reads the page's data and not its widgets, so rows out of view are included, in list order.
    static QList<int> statuses(const ActivityOnlineComments* page)
    {
        QList<int> result;
        for (const ActivityOnlineComments::Comment& c : page->comments())
            result << c.status;
        return result;
    }
};

} // namespace

TEST_F(ActivityOnlineCommentsTest, EachStatusHasItsTextAndUnknownOnesReadAsRemoved)
{
    force("get_all_comments", 200,
          QLatin1Char('[') + QStringList{comment("1", "0", "آرش"), comment("2", "1", "بهار"), comment("3", "2", "کاوه"),
                                         comment("4", "3", "دنیا"), comment("5", "7", "سارا"), comment("6", "x", "نیما")}
                                 .join(QLatin1Char(','))
              + QLatin1Char(']'));
    ActivityOnlineComments* page = openLoaded();
    const QStringList expected = {
        QStringLiteral("آرش  (در انتظار تایید...)"), QStringLiteral("بهار  (تایید شده)"), QStringLiteral("کاوه  (تایید نشده)"),
        QStringLiteral("دنیا  (حذف شده)"), QStringLiteral("سارا  (حذف شده)"), QStringLiteral("نیما  (در انتظار تایید...)"),
    };
    Screenshots::saveAtSizes(window().window(), QStringLiteral("online_comments"));
    for (int row = 0; row < expected.size(); ++row) {
        QWidget* shown = page->list()->rowWidget(row);
        if (shown == nullptr)
            continue;  // out of view on a small window
        SCOPED_TRACE(row);
        EXPECT_TRUE(H::hasText(expected.at(row), shown));
        EXPECT_TRUE(H::hasText(QStringLiteral("2024-03-20 10:05:00"), shown));
        // The same three buttons stand on each row, whatever its status.
        EXPECT_EQ(H::buttons(shown), (QStringList{QStringLiteral("تایید"), QStringLiteral("رد"), QStringLiteral("حذف")}));
    }
    // An unknown number is kept as it came: 7 stays 7 and only reads as removed. Text that is no
    // number becomes 0, so "x" reads as waiting for approval.
    EXPECT_EQ(statuses(page), (QList<int>{0, 1, 2, 3, 7, 0}));
}

TEST_F(ActivityOnlineCommentsTest, TheServersCommentsAreRefusedApprovedAndRemovedAtOnce)
{
    const std::string user = owner().userName.toStdString();
    const std::int64_t older = server().hooks().addComment(user, {.productId = 4, .name = "رضا", .title = "خوب", .comment = "عالی بود"});
    const std::int64_t newer = server().hooks().addComment(user, {.productId = 4, .name = "مینا", .title = "بد", .comment = "دیر رسید"});
    ActivityOnlineComments* page = openLoaded();
    // An ASSERT, because the next line would read past the end of an empty list.
    ASSERT_EQ(page->comments().size(), 2);
    // The newest comment comes first, so row 0 is the one added last.
    EXPECT_EQ(page->comments().at(0).id, newer);

    // Refusing sends status 2 for row 0, and the row shows it without another read of the list.
    press(page, 0, QStringLiteral("رد"));
    EXPECT_EQ(lastField("update_comment_status", "comment_id"), QString::number(newer));
    EXPECT_EQ(lastField("update_comment_status", "status"), QStringLiteral("2"));
    EXPECT_EQ(statuses(page), (QList<int>{2, 0}));
    EXPECT_TRUE(H::hasText(QStringLiteral("مینا  (تایید نشده)"), page->list()->rowWidget(0)));

    // Two presses on one row with no read between them: the status goes from 0 to 1 and then to 3.
    press(page, 1, QStringLiteral("تایید"));
    press(page, 1, QStringLiteral("حذف"));
    EXPECT_EQ(lastField("update_comment_status", "comment_id"), QString::number(older));
    // A removed comment stays until the next read, which no longer lists it.
    EXPECT_EQ(statuses(page), (QList<int>{2, 3}));
    // The pull reads the server's comments again, with no sync run.
    const int syncs = Sync::startCount();
    page->pullToSync()->pull();
    // The list drops from two comments to one when the new read arrives, which makes its size a
    // usable signal that the pull is done.
    ASSERT_TRUE(waitFor([page] { return page->comments().size() == 1; }));
    EXPECT_EQ(statuses(page), (QList<int>{2}));
    EXPECT_EQ(Sync::startCount(), syncs);
}

TEST_F(ActivityOnlineCommentsTest, OkChangesTheFirstRowOfTheIdAndErrorChangesNothing)
{
    // Both comments carry id 9, so a change looked up by id cannot tell the rows apart.
    force("get_all_comments", 200,
          QStringLiteral("[%1,%2]").arg(comment("9", "0", "اول"), comment("9", "0", "دوم")));
    ActivityOnlineComments* page = openLoaded();

    force("update_comment_status", 200, QStringLiteral("ok"));
    press(page, 1, QStringLiteral("تایید"));
    EXPECT_EQ(lastField("update_comment_status", "comment_id"), QStringLiteral("9"));
    // The second row was pressed, but the first one with id 9 took the new status: {0, 0} became
    // {1, 0}.
    EXPECT_EQ(statuses(page), (QList<int>{1, 0}));

    force("update_comment_status", 200, QStringLiteral("error"));
    press(page, 1, QStringLiteral("حذف"));
    // The status changes only after "ok", so there is nothing to roll back when the answer is
    // "error".
    EXPECT_EQ(statuses(page), (QList<int>{1, 0}));
    ASSERT_NE(SnackBar::current(), nullptr);
    EXPECT_EQ(SnackBar::current()->text(), QStringLiteral("خطایی رخ داده. دوباره تلاش کنید."));

    // A read answered "error" keeps the list as it was.
    force("get_all_comments", 200, QStringLiteral("error"));
    page->pullToSync()->pull();
    // A failed read changes nothing that could be waited for, so a fixed time lets its answer
    // arrive before the list is compared.
    QTest::qWait(500);
    TestWindow::settle();
    EXPECT_EQ(statuses(page), (QList<int>{1, 0}));
    EXPECT_EQ(top<ActivityOnlineComments>(), page);
    EXPECT_EQ(H::openDialogCount(), 0);
}
