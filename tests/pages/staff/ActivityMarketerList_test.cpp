/*
 * Tests the list of staff members: its cards, its empty and offline views, and the pages reached
 * from a card, its menu and the add button. Whether the list reads again after a page closes is
 * seen by adding a member on the server in the meantime and comparing the number of rows. The last
 * test follows a whole path: the owner opens the list from the dashboard and adds a member, the
 * member signs in on a fresh database, and the right set in the editor decides which sales they
 * may see.
 */
#include <QAbstractButton>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "app/ActivityMain.h"
#include "core/login/Login.h"
#include "data/Access.h"
#include "data/DB.h"
#include "data/DBHelper.h"
#include "kit/MyEditText.h"
#include "kit/MyNavi.h"
#include "kit/MySegmented.h"
#include "kit/MyText.h"
#include "kit/list/ListRow.h"
#include "kit/list/MyList.h"
#include "net/AccountRequests.h"
#include "pages/report/ActivityLastChanges.h"
#include "pages/report/ActivityReport.h"
#include "pages/staff/ActivityAddOrEditMarketer.h"
#include "pages/staff/ActivityMarketerList.h"
#include "pages/staff/StaffFixture.h"
#include "support/DialogHelpers.h"
#include "support/Screenshots.h"

using H = DialogHelpers;

namespace {

class ActivityMarketerListTest : public StaffFixture {
protected:
    // Suits replies that load; a test with a dropped reply opens the page itself, because loaded()
    // is expected here.
    ActivityMarketerList* openList()
    {
        auto* page = open(new ActivityMarketerList);
        EXPECT_TRUE(waitFor([&] { return page->loaded(); }));
        return page;
    }
    static QStringList cardTexts(ActivityMarketerList* page, int index)
    {
        QStringList texts;
        // A row without a widget gives an empty list, so the caller's contains() fails without
        // touching a null card.
        if (QWidget* card = page->list()->rowWidget(index))
            for (const MyText* text : card->findChildren<MyText*>())
                texts << text->shownText();
        return texts;
    }
    static void tapCard(ActivityMarketerList* page, int index)
    {
        QWidget* card = page->list()->rowWidget(index);
        ASSERT_NE(card, nullptr);
        // Sends a real mouse click to the card, in the middle of its width and 10 pixels below its
        // top edge.
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() / 2, 10));
        TestWindow::settle();
    }
    // Closes the page on top and waits for the list to have read (or not) again.
    void closeTop()
    {
        // Returns once the window has settled and does not wait for a reply; a test that expects
        // new rows must follow it with reloaded().
        window().navi()->closePage(currentPage());
        TestWindow::settle();
    }
    // loaded() may still be true from the previous read, so the row count is what proves a new
    // one. It has to differ from the count before.
    static bool reloaded(ActivityMarketerList* page, int rows)
    {
        return waitFor([&] { return page->loaded() && page->rows().size() == rows; });
    }
};

TEST_F(ActivityMarketerListTest, CardsShowTheServersRowsAndAnUnreadableIdOpensANewMember)
{
    // "x7" is no number and must become id 0, the id of a new member, which is why tapping that
    // card opens an empty editor. The empty last_seen must show as a dash, and the unknown field
    // "x" must do no harm.
    forceStaff("readMyMarketer", 200,
               QStringLiteral(R"({"array":[{"id":"x7","name":"مینا","marketer_username":"mina_1","last_seen":""},)"
                              R"({"id":12,"name":"کاوه","marketer_username":"kaveh_2","last_seen":"2023-07-31 08:03:07","x":1}]})"));
    ActivityMarketerList* page = openList();
    ASSERT_EQ(page->rows().size(), 2);
    EXPECT_EQ(page->rows()[0].id, 0);
    EXPECT_EQ(page->rows()[1].id, 12);
    TestWindow::settle();
    EXPECT_TRUE(cardTexts(page, 0).contains(QStringLiteral("آخرین بازدید:  - ")));
    EXPECT_TRUE(cardTexts(page, 1).contains(QStringLiteral("نام کاربری: kaveh_2")));
    // Either digit style passes, as the test does not set the preference. 2023-07-31 becomes
    // 1402/05/09, and the time keeps its leading zeros.
    EXPECT_TRUE(cardTexts(page, 1).contains(QStringLiteral("آخرین بازدید: ۱۴۰۲/۰۵/۰۹ ۰۸:۰۳:۰۷"))
                || cardTexts(page, 1).contains(QStringLiteral("آخرین بازدید: 1402/05/09 08:03:07")))
        << cardTexts(page, 1).join(u'|').toStdString();
    Screenshots::saveAtSizes(window().window(), QStringLiteral("staff_list"));

    tapCard(page, 0);
    auto* editor = top<ActivityAddOrEditMarketer>();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(H::hasText(QStringLiteral("کارمند جدید"), editor));
    EXPECT_FALSE(editor->userNameField()->isReadOnly());
}

TEST_F(ActivityMarketerListTest, NoArrayShowsTheEmptyView)
{
    // A null array, a missing one and an empty one must look the same to the user.
    for (const QString& body : {QStringLiteral(R"({"array":null})"), QStringLiteral("{}"), QStringLiteral(R"({"array":[]})")}) {
        forceStaff("readMyMarketer", 200, body);
        ActivityMarketerList* page = openList();
        TestWindow::settle();
        EXPECT_TRUE(page->rows().isEmpty()) << body.toStdString();
        EXPECT_TRUE(H::hasText(QStringLiteral("موردی یافت نشد"), page)) << body.toStdString();
        closeTop();
    }
}

TEST_F(ActivityMarketerListTest, NoReplyOffersToTryAgain)
{
    dropStaff("readMyMarketer");
    auto* page = open(new ActivityMarketerList);
    ASSERT_TRUE(waitFor([&] { return page->offline(); }));
    EXPECT_TRUE(H::hasText(QStringLiteral("اتصال به اینترنت یافت نشد."), page));
    // The dropped reply affects one request, so the retry on the same page gets the server's real
    // answer and must also clear the offline state.
    ASSERT_TRUE(H::press(QStringLiteral("تلاش دوباره"), page));
    ASSERT_TRUE(waitFor([&] { return page->loaded(); }));
    EXPECT_FALSE(page->offline());
}

TEST_F(ActivityMarketerListTest, TheEditorFromACardOrTheAddButtonReadsAgainAndTheMenusDoesNot)
{
    member(QStringLiteral("first_one"));
    ActivityMarketerList* page = openList();
    ASSERT_EQ(page->rows().size(), 1);

    // Added on the server behind the list's back: the page goes on showing one row until it reads
    // again, and then shows two.
    member(QStringLiteral("second_one"));
    page->openMenu(page->rows()[0]);
    ASSERT_TRUE(H::tapRow(QStringLiteral("ویرایش")));
    ASSERT_TRUE(waitFor([&] { return top<ActivityAddOrEditMarketer>() != nullptr; }));
    closeTop();
    // Gives an unwanted read time to arrive; checked at once, the old count would prove nothing.
    QTest::qWait(300);
    EXPECT_EQ(page->rows().size(), 1);

    // The same editor opened from the card does bring a new read, which now finds both members.
    tapCard(page, 0);
    ASSERT_NE(top<ActivityAddOrEditMarketer>(), nullptr);
    closeTop();
    EXPECT_TRUE(reloaded(page, 2));

    member(QStringLiteral("third_one"));
    page->addButton()->click();
    TestWindow::settle();
    ASSERT_NE(top<ActivityAddOrEditMarketer>(), nullptr);
    closeTop();
    EXPECT_TRUE(reloaded(page, 3));
}

TEST_F(ActivityMarketerListTest, TheMenuOpensTheMembersStatementAndChangeLog)
{
    member(QStringLiteral("clerk_log"));
    ActivityMarketerList* page = openList();

    page->openMenu(page->rows()[0]);
    ASSERT_TRUE(H::tapRow(QStringLiteral("معاملات کارمند")));
    ASSERT_TRUE(waitFor([&] { return top<ActivityReport>() != nullptr; }));
    EXPECT_EQ(top<ActivityReport>()->report().staffUserName, QStringLiteral("clerk_log"));
    closeTop();

    page->openMenu(page->rows()[0]);
    ASSERT_TRUE(H::tapRow(QStringLiteral("نمایش فعالیت کارمند")));
    EXPECT_NE(top<ActivityLastChanges>(), nullptr);
    // Neither page read the list again when it closed.
    closeTop();
    EXPECT_EQ(top<ActivityMarketerList>(), page);
    EXPECT_TRUE(page->loaded());
}

TEST_F(ActivityMarketerListTest, FromTheDashboardTheOwnerAddsAMemberWhoseRightsHoldOnTheirDevice)
{
    open(new ActivityMain(0));
    QAbstractButton* tile = moduleEntry(QStringLiteral("مدیریت کارکنان"));
    ASSERT_NE(tile, nullptr);
    // Dialogs that are open over the dashboard are closed first, so the click goes to the tile.
    closeDialogs();
    QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(tile->width() / 2, tile->height() / 2));
    ASSERT_TRUE(waitFor([&] { return top<ActivityMarketerList>() != nullptr && top<ActivityMarketerList>()->loaded(); }));
    ActivityMarketerList* list = top<ActivityMarketerList>();

    list->addButton()->click();
    TestWindow::settle();
    auto* editor = top<ActivityAddOrEditMarketer>();
    ASSERT_NE(editor, nullptr);
    H::type(editor->nameField(), QStringLiteral("فروشنده"));
    H::type(editor->userNameField(), QStringLiteral("seller_9"));
    H::type(editor->passwordField(), QStringLiteral("seller-pass"));
    // Level 1 for view_sell; the other rights stay at 0. The last checks of this test rest on this
    // choice.
    editor->findChild<MySegmented*>(QStringLiteral("view_sell"))->segment(1)->click();
    TestWindow::settle();
    H::button(QStringLiteral("ذخیره"), editor)->click();
    waitAnswered();
    closeDialogs();
    ASSERT_TRUE(waitFor([&] { return list->loaded() && list->rows().size() == 1; }));
    EXPECT_EQ(list->rows()[0].userName, QStringLiteral("seller_9"));

    // The member signs in with what the owner typed and takes the rights from the account status.
    QJsonObject signedIn;
    bool answered = false;
    // The callback writes to the locals above by reference, so the wait below must see it run
    // before they are read.
    AccountRequests::signIn(QStringLiteral("seller_9"), QStringLiteral("seller-pass"), nullptr, [&](const HttpReply& reply) {
        signedIn = QJsonDocument::fromJson(reply.body).object();
        answered = true;
    });
    ASSERT_TRUE(waitFor([&] { return answered; }));
    ASSERT_EQ(signedIn.value(QStringLiteral("massage")).toString(), QStringLiteral("log_as_marketer"));
    RefServer::logIn({.userName = QStringLiteral("seller_9"),
                      .password = QStringLiteral("seller-pass"),
                      .storeName = owner().storeName,
                      .shopCode = owner().shopCode,
                      .token = signedIn.value(QStringLiteral("token")).toString()},
                     true);
    DB::dispose();
    ASSERT_TRUE(DBHelper::createFoldersAndDB());
    // Everything is denied first, so a level of 1 for view_sell can come only from the account
    // status read below.
    Access::setAllPermitonsDeny();
    // A status request of the dashboard's may still be under way; the member's own follows it.
    bool earlierDone = false;
    // The first refresh lets an earlier request finish, whose answer might still belong to the
    // owner's login; the second is then the member's own.
    Login::refreshAccountStatus([&] { earlierDone = true; });
    ASSERT_TRUE(waitFor([&] { return earlierDone; }));
    Login::refreshAccountStatus({});
    ASSERT_TRUE(waitFor([] { return Access::getValue(QStringLiteral("view_sell")) == 1; }));
    // Sales of the owner and of the member, on the member's device.
    const qint64 ownersSale = DB::insert(QStringLiteral("buy_sell"), {{QStringLiteral("insert_by_user"), owner().userName}}, false);
    const qint64 sellersSale = DB::insert(QStringLiteral("buy_sell"), {{QStringLiteral("insert_by_user"), QStringLiteral("seller_9")}}, false);
    // Level 1 covers the member's own sales and not the owner's. view_buy stayed at 0 and is
    // denied even for a record the member entered.
    EXPECT_FALSE(Access::isDeny(QStringLiteral("view_sell"), sellersSale));
    EXPECT_TRUE(Access::isDeny(QStringLiteral("view_sell"), ownersSale));
    EXPECT_TRUE(Access::isDeny(QStringLiteral("view_buy"), sellersSale));
}

} // namespace
