/*
 * Walks one new user through the whole program in a single test: sign up from the start page,
 * reach the main page, log out from the account page and log in again. Each step presses a button
 * by its label and then waits for the page that should come on top. Steps depend on the ones
 * before them, so page pointers are asserted before they are used.
 */
#include <QLineEdit>
#include <QTest>
#include <QThreadPool>
#include <gtest/gtest.h>

#include <memory>

#include "app/ActivityMain.h"
#include "app/MainWindow.h"
#include "core/Common.h"
#include "core/S.h"
#include "core/login/Login.h"
#include "data/DB.h"
#include "kit/MyNavi.h"
#include "kit/MyText.h"
#include "pages/account/ActivityAddOrEditAccount.h"
#include "pages/account/ActivityLogin.h"
#include "pages/account/ActivityMustLogin.h"
#include "pages/account/ActivityViewAccount.h"
#include "support/DialogHelpers.h"
#include "support/RefServer.h"
#include "support/Screenshots.h"
#include "support/TempHome.h"
#include "support/TestWindow.h"

using H = DialogHelpers;

namespace {

// A fresh data root with nobody on the device, the reference server in process, and the
// program's own window.
class NewUserRoadTest : public TempHome {
protected:
    // The server is running before the test body creates its MainWindow, so the window's first
    // requests can already be answered.
    void SetUp() override
    {
        TempHome::SetUp();
        Login::forgetOpenAccount();
        server_ = std::make_unique<RefServer>();
    }
    // The order matters: requests under way and pool jobs finish while the server still exists,
    // and the server goes before the temporary data root does.
    void TearDown() override
    {
        QTest::qWait(100);  // the account status a login starts without waiting
        QThreadPool::globalInstance()->waitForDone();
        Login::forgetOpenAccount();
        server_.reset();
        TempHome::TearDown();
    }

    // Polls the top page for up to 8 seconds and returns null if no page of that type came up. The
    // page belongs to the stack, so a pointer should not be used after moving on; the test fetches
    // the start page again after logging out.
    template <typename Page>
    static Page* waitForTop(const MyNavi* navi)
    {
        if (!QTest::qWaitFor([&] { return qobject_cast<Page*>(navi->currentPage()) != nullptr; }, 8000))
            return nullptr;
        return qobject_cast<Page*>(navi->currentPage());
    }
    // An ASSERT in a helper leaves just the helper. A missing field is recorded as a failure with
    // its label, but the calling test goes on.
    static void type(QWidget* page, const QString& label, const QString& text)
    {
        QLineEdit* field = H::field(label, page);
        ASSERT_NE(field, nullptr) << label.toStdString();
        H::type(field, text);
    }

private:
    // Held by pointer so that its lifetime can sit inside that of the data root instead of
    // matching the fixture's.
    std::unique_ptr<RefServer> server_;
};

} // namespace

TEST_F(NewUserRoadTest, StartPageSignUpMainPageLogoutAndLoginAgain)
{
    const QString userName = QStringLiteral("road_user");
    const QString password = QStringLiteral("road-pass");
    MainWindow window;
    window.show();
    MyNavi* navi = window.navi();
    ActivityMustLogin* start = waitForTop<ActivityMustLogin>(navi);
    ASSERT_NE(start, nullptr);
    Screenshots::save(&window, QStringLiteral("road_start"));

    ASSERT_TRUE(H::press(S::signup(), start));
    auto* signup = waitForTop<ActivityAddOrEditAccount>(navi);
    ASSERT_NE(signup, nullptr);
    type(signup, S::store_name(), QStringLiteral("تولیدی جاده"));
    type(signup, S::username(), userName);
    type(signup, S::password(), password);
    type(signup, QStringLiteral("تکرار کلمه عبور"), password);
    ASSERT_TRUE(H::press(QStringLiteral("ساخت حساب کاربری"), signup));
    ASSERT_NE(waitForTop<ActivityMain>(navi), nullptr);
    // One page on the stack means that the start and sign-up pages were replaced, so going back
    // cannot lead to them.
    EXPECT_EQ(navi->pages().size(), 1);
    EXPECT_EQ(DB::connectionUserName(), userName);
    Screenshots::save(&window, QStringLiteral("road_main"));
    H::pressEnter();

    // Out again from the account page; the device is left with nobody.
    Common::openActivity(MyNavi::knownPages().viewAccount());
    auto* account = waitForTop<ActivityViewAccount>(navi);
    ASSERT_NE(account, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return H::hasText(QStringLiteral("تولیدی جاده"), account); }, 8000));
    account->openBottomSheet();
    TestWindow::settle();
    // Looks for the logout row by its exact text and stops after the click, which may change the
    // sheet being searched. If no row matches, nothing is clicked and the failure shows at the
    // press of "yes" below.
    for (MyText* text : H::openDialog()->findChildren<MyText*>()) {
        if (text->text() == QStringLiteral("خروج از حساب کاربری")) {
            QTest::mouseClick(text, Qt::LeftButton);
            break;
        }
    }
    TestWindow::settle();
    ASSERT_TRUE(H::press(S::yes()));
    start = waitForTop<ActivityMustLogin>(navi);
    ASSERT_NE(start, nullptr);
    EXPECT_FALSE(Login::isLogIn());

    // And in again by name and password.
    ASSERT_TRUE(H::press(S::login(), start));
    auto* login = waitForTop<ActivityLogin>(navi);
    ASSERT_NE(login, nullptr);
    type(login, S::username(), userName);
    type(login, S::password(), password);
    // The search is limited to the login page, since the start page has a button with the same
    // label.
    ASSERT_TRUE(H::press(S::login(), login));
    ASSERT_NE(waitForTop<ActivityMain>(navi), nullptr);
    EXPECT_EQ(Login::getLoginUserName(), userName);
    // The store name was not typed this time, so it has to come back with the login. The count of
    // one shows that the second login left a single account on the device.
    EXPECT_EQ(Login::getLoginStoreName(), QStringLiteral("تولیدی جاده"));
    EXPECT_EQ(Login::howManyLogin(), 1);
}
