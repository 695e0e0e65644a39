/*
 * Checks the account page and what can be reached from it: the mobile button, the editor, the
 * session list and logout. The fixture opens the page through its registry entry and works the
 * bottom sheet by tapping rows, as a user would. Results are read in three places: the texts on
 * screen, the login state kept by Login and the requests the test server received. The login state
 * is shared with the page, which draws from it and also updates it from the server's reply, so
 * checks on it come after a wait.
 */
#include <QTest>
#include <gtest/gtest.h>

#include "TestHooks.h"
#include "app/ActivityMain.h"
#include "core/S.h"
#include "core/login/Login.h"
#include "data/DBHelper.h"
#include "kit/MyIconButtonSmall.h"
#include "kit/MyNavi.h"
#include "kit/MyText.h"
#include "kit/list/MyList.h"
#include "pages/account/ActivityAddOrEditAccount.h"
#include "pages/account/ActivityMustLogin.h"
#include "pages/account/ActivitySessions.h"
#include "pages/account/ActivityVerify.h"
#include "pages/account/ActivityViewAccount.h"
#include "support/AccountPageFixture.h"
#include "support/DialogHelpers.h"
#include "support/ScopedEnv.h"
#include "support/Screenshots.h"
#include "support/TestServer.h"

using H = DialogHelpers;

namespace {

const QString kVerify = QStringLiteral("تایید شماره موبایل");
const QString kVerified = QStringLiteral("تایید شده");
const QString kThisDevice = QStringLiteral(" (همین دستگاه) ");

class ActivityViewAccountTest : public AccountPageFixture {
protected:
    // Opens the account page through its role and waits until it has read the account.
    ActivityViewAccount* openAccount()
    {
        // The registry returns a general page, so the cast also checks that the viewAccount role
        // is filled by this very type.
        auto* page = qobject_cast<ActivityViewAccount*>(open(MyNavi::knownPages().viewAccount()));
        EXPECT_NE(page, nullptr);
        // The store name label shows that the content is drawn, not that its values came from the
        // server. A test that depends on the server's values has to wait for them itself.
        EXPECT_TRUE(QTest::qWaitFor([&] { return H::hasText(S::store_name(), page); }, 8000));
        return page;
    }
    // Taps the row of the top dialog (a sheet or list) with that title.
    static bool tapRow(const QString& title)
    {
        // A dialog must be open, since the result is used without a check. The loop stops at the
        // first match because the tap may close the dialog and delete the remaining labels.
        for (MyText* text : H::openDialog()->findChildren<MyText*>()) {
            if (H::plain(text->text()) == title) {
                QTest::mouseClick(text, Qt::LeftButton);
                TestWindow::settle();
                return true;
            }
        }
        return false;
    }
    void openMenuRow(ActivityViewAccount* page, const QString& title)
    {
        page->openBottomSheet();
        TestWindow::settle();
        // A fatal failure here leaves only this helper; the calling test carries on with its next
        // line.
        ASSERT_TRUE(tapRow(title));
    }
    // The sessions page's titles, top first.
    QStringList sessionTitles(ActivitySessions* page)
    {
        TestWindow::settle();
        QStringList titles;
        // Reading from the viewport leaves out the page's own heading. A row also holds its last
        // activity and its IP, and dropping these by their beginnings leaves one title for each
        // session.
        for (const QString& text : H::texts(page->list()->viewport())) {
            if (!text.startsWith(QStringLiteral("آخرین فعالیت: ")) && !text.startsWith(QStringLiteral("IP: ")))
                titles.append(text);
        }
        return titles;
    }
    ActivitySessions* openSessions(ActivityViewAccount* page)
    {
        openMenuRow(page, QStringLiteral("نشستهای فعال"));
        auto* sessions = top<ActivitySessions>();
        EXPECT_NE(sessions, nullptr);
        // The heading is polled for because the page can be on top before its content is there.
        // The wait ends after eight seconds at the latest.
        EXPECT_TRUE(QTest::qWaitFor([&] { return H::hasText(QStringLiteral("مدیریت نشستهای فعال"), sessions); }, 8000));
        return sessions;
    }
};

} // namespace

TEST_F(ActivityViewAccountTest, AnOwnersRowsAndAnUnverifiedNumber)
{
    logInOwner(QStringLiteral("page_owner"), {.mobile = QStringLiteral("09124445555")});
    // An outdated name in the login state makes the update visible: the name expected below can
    // then only have come from the server.
    Login::setStoreName(QStringLiteral("نام قدیمی"));
    ActivityViewAccount* page = openAccount();
    // The page draws from the login state first and again once the server answers.
    EXPECT_TRUE(QTest::qWaitFor([&] { return H::hasText(QStringLiteral("فروشگاه آزمایشی"), page); }, 8000));
    QStringList texts = H::texts(page);
    // Empty labels carry no information for this test, and removing them leaves the captions and
    // values in the order they are drawn.
    texts.removeAll(QString());
    EXPECT_EQ(texts, (QStringList{S::view_account(), S::store_name(), QStringLiteral("فروشگاه آزمایشی"),
                                  S::username(), QStringLiteral("page_owner"), S::phone_number(),
                                  QStringLiteral("09124445555")}));
    EXPECT_NE(H::button(kVerify, page), nullptr);
    // The server's store name reaches the login state.
    EXPECT_EQ(Login::getLoginStoreName(), QStringLiteral("فروشگاه آزمایشی"));
    EXPECT_TRUE(sawRequest("checkAccountStatus"));
    Screenshots::save(window().window(), QStringLiteral("account_page"));

    // The ownership question: "no" leads to the editor, "yes" to the verification page.
    ASSERT_TRUE(H::press(kVerify, page));
    ASSERT_EQ(H::openDialogCount(), 1);
    EXPECT_EQ(dialogTexts(),
              (QStringList{QStringLiteral("مالکیت حساب کاربری"),
                           QStringLiteral("مالکیت حساب کاربری صرفاً بر اساس شماره موبایل تأیید شده مشخص میشود.\n"
                                          "آیا شماره موبایل زیر صحیح میباشد؟\n09124445555")}));
    Screenshots::save(window().window(), QStringLiteral("account_ownership"));
    ASSERT_TRUE(H::press(QStringLiteral("خیر. ویرایش شماره")));
    ASSERT_NE(top<ActivityAddOrEditAccount>(), nullptr);
    // Closing the editor brings the account page back on top, so the same button can be pressed
    // again and the question answered the other way.
    window().navi()->closePage(window().navi()->currentPage());
    TestWindow::settle();
    ASSERT_TRUE(H::press(kVerify, page));
    ASSERT_TRUE(H::press(S::yes()));
    EXPECT_NE(top<ActivityVerify>(), nullptr);
}

TEST_F(ActivityViewAccountTest, TheMobileButtonCases)
{
    // An empty dialog list means the press opens nothing. In both cases the account page must stay
    // on top, unlike the press on a valid unverified number in the test above.
    struct Case {
        const char* name;
        QString mobile;
        bool verified;
        QString caption;
        QStringList dialog;  // after a press
    };
    const Case cases[] = {
        {"verified", QStringLiteral("09124445555"), true, kVerified, {}},
        {"ten characters", QStringLiteral("0912444555"), false, kVerify,
         {S::error(), QStringLiteral("شماره موبایل وارد شده صحیح نمیباشد.\nبرای مثال: 09123456789")}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logInOwner(QStringLiteral("button_%1").arg(n++), {.mobile = c.mobile, .verified = c.verified});
        ActivityViewAccount* page = openAccount();
        ASSERT_TRUE(H::press(c.caption, page));
        EXPECT_EQ(dialogTexts(), c.dialog);
        EXPECT_EQ(top<ActivityViewAccount>(), page);
        closeDialogs();
        // The page is closed at the end of a case so that the next owner's page opens on the same
        // stack.
        window().navi()->closePage(page);
    }
}

TEST_F(ActivityViewAccountTest, AStaffAccountHasNoMobileButton)
{
    const RefServer::Account shop = server().owner(QStringLiteral("staff_owner"));
    RefServer::logIn(server().staff(shop, QStringLiteral("staff_viewer"), QStringLiteral("{}")), true);
    ASSERT_TRUE(DBHelper::createFoldersAndDB());
    ActivityViewAccount* page = openAccount();
    // The button carries one of two captions depending on the verified state, so both must be
    // missing to show that there is no button.
    EXPECT_EQ(H::button(kVerify, page), nullptr);
    EXPECT_EQ(H::button(kVerified, page), nullptr);
    EXPECT_TRUE(H::hasText(QStringLiteral("کارمند"), page));
    Screenshots::save(window().window(), QStringLiteral("account_page_staff"));
}

TEST_F(ActivityViewAccountTest, LogoutWithTheServerDownLeavesTheOnlyAccountForTheStartPage)
{
    logInOwner(QStringLiteral("leaving_owner"));
    ActivityViewAccount* page = openAccount();
    page->openBottomSheet();
    TestWindow::settle();
    Screenshots::save(window().window(), QStringLiteral("account_menu"));
    EXPECT_EQ(H::texts(), (QStringList{QStringLiteral("ویرایش اطلاعات حساب کاربری"), QStringLiteral("نشستهای فعال"),
                                       QStringLiteral("خروج از حساب کاربری")}));
    ASSERT_TRUE(tapRow(QStringLiteral("خروج از حساب کاربری")));
    EXPECT_EQ(dialogTexts(), (QStringList{QStringLiteral("خروج از حساب کاربری"),
                                          QStringLiteral("آیا برای خروج از حساب کاربری مطمئن هستید؟")}));
    EXPECT_EQ(H::buttons(), (QStringList{S::yes(), QStringLiteral("خیر")}));
    // The address changes only now, after the page has been read and the question is open, so it
    // is the logout that meets the closed port.
    const ScopedEnv offline("FENDREL_SERVER", QStringLiteral("http://127.0.0.1:%1").arg(TestServer::closedPort()).toUtf8());
    ASSERT_TRUE(H::press(S::yes()));
    // The limit is longer than in the other waits, which leaves room for the request to fail
    // before the start page appears.
    ASSERT_TRUE(QTest::qWaitFor([&] { return top<ActivityMustLogin>() != nullptr; }, 12000));
    EXPECT_EQ(window().navi()->pages().size(), 1);
    EXPECT_FALSE(Login::isLogIn());
    // The account is gone from this device although the server could not be told about the logout.
    EXPECT_TRUE(Login::getAccountsArray().isEmpty());
}

TEST_F(ActivityViewAccountTest, LogoutEndsThisSessionAndFallsBackOnTheNextAccount)
{
    // This second stored account is what logout falls back on. Without it the app would end on the
    // start page, as in the test before.
    Login::addAccountToArray(QStringLiteral("next_account"), QStringLiteral("بعدی"), QStringLiteral("next-pass"),
                             QStringLiteral("s"), QStringLiteral("t"), false);
    const RefServer::Account owner = logInOwner(QStringLiteral("first_account"));
    ActivityViewAccount* page = openAccount();
    openMenuRow(page, QStringLiteral("خروج از حساب کاربری"));
    ASSERT_TRUE(H::press(S::yes()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return top<ActivityMain>() != nullptr; }, 8000));
    // The token to remove is the one of the session in use, so logout ends this login and not
    // another one of the same owner.
    EXPECT_EQ(lastField("removeSession", "tokenForRemove"), owner.token);
    EXPECT_EQ(Login::getLoginUserName(), QStringLiteral("next_account"));
    EXPECT_FALSE(server().hooks().endSession(owner.token.toStdString()));  // the server ended it already
}

TEST_F(ActivityViewAccountTest, SessionsShowThisDeviceFirstAndEndTheOthers)
{
    // The session of this device is created between the other two. Creation order would be Phone
    // A, this device, Phone C, so finding it first shows that the list moves it up.
    logInOwner(QStringLiteral("many_devices"),
               {.devicesBefore = {QStringLiteral("Phone A")}, .devicesAfter = {QStringLiteral("Phone C")}});
    ActivityViewAccount* page = openAccount();
    ActivitySessions* sessions = openSessions(page);
    EXPECT_EQ(sessionTitles(sessions),
              (QStringList{QStringLiteral("this device") + kThisDevice, QStringLiteral("Phone A"), QStringLiteral("Phone C")}));
    EXPECT_EQ(lastField("readSessions", "shopCode"), Login::getLoginShopCode());
    // Only the other devices can be ended.
    EXPECT_EQ(sessions->findChildren<MyIconButtonSmall*>(QStringLiteral("removeSession")).size(), 2);
    Screenshots::save(window().window(), QStringLiteral("sessions_page"));

    // This device has no remove button, so the first one found belongs to Phone A, and Phone C is
    // what must be left.
    QTest::mouseClick(sessions->findChildren<MyIconButtonSmall*>(QStringLiteral("removeSession")).first(), Qt::LeftButton);
    TestWindow::settle();
    EXPECT_EQ(dialogTexts(), (QStringList{QStringLiteral("حذف نشست فعال"), QStringLiteral("آیا برای حذف نشست مطمئن هستید؟")}));
    ASSERT_TRUE(H::press(S::yes()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return sessionTitles(sessions).size() == 2; }, 8000));
    EXPECT_EQ(sessionTitles(sessions), (QStringList{QStringLiteral("this device") + kThisDevice, QStringLiteral("Phone C")}));
}

TEST_F(ActivityViewAccountTest, SessionRepliesWithoutRows)
{
    logInOwner(QStringLiteral("empty_sessions"));
    ActivityViewAccount* page = openAccount();
    // The page reads its sessions as it opens, so the reply has to be in place before the menu row
    // is tapped. An empty array is a valid answer: the page stays, with no rows and no dialog.
    force("readSessions", 200, QStringLiteral("[]"));
    ActivitySessions* sessions = openSessions(page);
    EXPECT_TRUE(sessionTitles(sessions).isEmpty());
    EXPECT_EQ(dialogsAfterAWhile(), 0);
    window().navi()->closePage(sessions);

    force("readSessions", 500, QStringLiteral("x"));
    // openSessions() expects the sessions page to remain on top, but after status 500 it closes,
    // so only the menu row is tapped here.
    openMenuRow(page, QStringLiteral("نشستهای فعال"));
    ASSERT_TRUE(waitForDialogs(1));
    EXPECT_EQ(dialogTexts(), (QStringList{S::error(), S::error_try_again_later() + QStringLiteral(" .Code: 500")}));
    EXPECT_EQ(top<ActivityViewAccount>(), page);
}
