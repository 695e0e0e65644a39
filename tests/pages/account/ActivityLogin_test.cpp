/*
 * Drives the login page as a user would, by typing, pressing buttons and picking accounts, and
 * checks what follows against a test server. Most cases first set up accounts or force a reply,
 * then act on the page, wait for the request to show up, and compare the open dialogs with the
 * expected texts. After a login the checks move on to the state it leaves: the saved account list,
 * the current login, the database connection, the settings and the page stack. That state is
 * shared across the rows of a table, so the loops close dialogs and pages, and drop forced replies
 * or saved accounts where the next row needs a clean start.
 */
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "Accounts.h"
#include "ServerSettings.h"
#include "TestHooks.h"
#include "app/ActivityMain.h"
#include "core/Common.h"
#include "core/S.h"
#include "core/login/Login.h"
#include "core/prefs/MyPreferences.h"
#include "data/Access.h"
#include "data/DB.h"
#include "data/Settings.h"
#include "data/sync/Sync.h"
#include "kit/MyEditText.h"
#include "kit/MyNavi.h"
#include "kit/MyText.h"
#include "pages/account/ActivityLogin.h"
#include "support/AccountPageFixture.h"
#include "support/DialogHelpers.h"
#include "support/ScopedEnv.h"
#include "support/Screenshots.h"
#include "support/TestAccount.h"
#include "support/TestServer.h"

using H = DialogHelpers;

namespace {

// The LastSync value a login has to leave behind, whatever was stored for that user before.
const QString kNeverSynced = QStringLiteral("2022-01-01 00:00:00");
const QString kMobile = QStringLiteral("09121234567");

// An account saved on the device only; the server need not know it.
void saveOnDevice(const QString& userName, bool isMarketer = false)
{
    // All fields derive from the name: "device_0" gets the password "device_0-pass", the shop code
    // "device_0-shop" and the token "device_0-token". Saving an account this way does not log it
    // in.
    Login::addAccountToArray(userName, QStringLiteral("فروشگاه ") + userName, userName + QStringLiteral("-pass"),
                             userName + QStringLiteral("-shop"), userName + QStringLiteral("-token"), isMarketer);
}

// Keeps the order of the saved list, because the tests rely on the latest login standing first.
QStringList savedNames()
{
    QStringList names;
    for (const Account& account : Login::getAccountsArray())
        names.append(account.userName);
    return names;
}

// A reply of the server and what the page makes of it.
struct ReplyCase {
    const char* name;
    int status;  // -1: no reply at all
    QString body;
    // One inner list holds the texts of one dialog; an empty outer list means that no dialog may
    // appear.
    QList<QStringList> dialogs;  // oldest first
    // True when the request is expected to take the login page off the top of the stack.
    bool pageClosed = false;
};

// The cases give the successful replies; every request of the mobile way also fails
// alike: the login page closes and only a status other than 408 and 600 is told.
QList<ReplyCase> withFailures(QList<ReplyCase> cases)
{
    // The status is part of the text the user sees, so 500 ends in " .Code: 500".
    cases.append({"status 500", 500, QStringLiteral("x"),
                  {{S::error(), S::error_try_again_later() + QStringLiteral(" .Code: 500")}}, true});
    // Without a reply the page closes silently, which is why both the body and the dialogs are
    // empty.
    cases.append({"no reply", -1, {}, {}, true});
    return cases;
}

class ActivityLoginTest : public AccountPageFixture {
protected:
    ActivityLogin* openLogin() { return open(new ActivityLogin); }

    // Only types and does not submit, so a test can still choose between the button and Enter. The
    // fields are cleared first because one page may serve several rows and typing would add to the
    // old text.
    static void fill(ActivityLogin* page, const QString& userName, const QString& password)
    {
        page->userNameField()->clear();
        page->passwordField()->clear();
        H::type(page->userNameField(), userName);
        H::type(page->passwordField(), password);
    }
    // Types the account and presses the login button, as the user does.
    static void logInWith(ActivityLogin* page, const QString& userName, const QString& password)
    {
        fill(page, userName, password);
        // A failed ASSERT leaves only this helper, not the test that called it; the same holds for
        // the other void helpers here.
        ASSERT_TRUE(H::press(S::login(), page));
    }
    // Matching on the user name tells this request from those of earlier rows, so rows that share
    // a test need different names.
    bool waitForSignIn(const QString& userName) { return waitForRequest("signIn", "userName", userName); }
    bool mainPageAlone()
    {
        // Both conditions are needed: the main page must be on top and the login page must be gone
        // from beneath it. The result is false if that has not happened within 8 seconds.
        return QTest::qWaitFor([&] { return window().navi()->pages().size() == 1 && top<ActivityMain>() != nullptr; },
                               8000);
    }
    void closeTop()
    {
        // Dialogs go before the page they belong to, and the final settle lets the closing finish
        // before the next page is opened.
        closeDialogs();
        window().navi()->closePage(window().navi()->currentPage());
        TestWindow::settle();
    }
    // The reply of the next `action`: a status and body, or no reply at all (status -1).
    void forceReply(const char* action, int status, const QString& body)
    {
        if (status == -1)
            forceDrop(action);
        else
            force(action, status, body);
    }
    // The dialogs a request of the mobile way leaves, and whether it closed the login page;
    // then the page and the dialogs go for the next case.
    void expectOutcome(const QList<QStringList>& dialogs, bool pageClosed)
    {
        // Called for its wait, not its result: a late or surplus dialog gets time to appear, so a
        // row that expects none cannot pass too early.
        dialogsAfterAWhile(100);
        EXPECT_EQ(dialogStack(), dialogs);
        EXPECT_EQ(top<ActivityLogin>() == nullptr, pageClosed);
        // When the request has already closed the login page, closing the current page here would
        // take away the one below it.
        if (!pageClosed)
            closeTop();
        closeDialogs();
        // A forced reply that was not used would otherwise answer a request of the next row.
        server().hooks().clearForced();
    }
    // Types a number into the mobile dialog and sends it.
    static void enterMobile(const QString& number)
    {
        // The field can be looked up only once the dialog is open. Both the field and the send
        // button are searched without naming a page, since they belong to the dialog.
        ASSERT_TRUE(waitForDialogs(1));
        H::type(H::field(S::phone_number()), number);
        ASSERT_TRUE(H::press(QStringLiteral("ارسال")));
    }
};

} // namespace

TEST_F(ActivityLoginTest, LayoutAndScreenshot)
{
    // Set before the page opens, because the version appears in one of the page's texts.
    Common::setVersion(42, QStringLiteral("4.2.0"));
    ActivityLogin* page = openLogin();
    EXPECT_EQ(H::texts(page), (QStringList{S::login(), QStringLiteral("شماره نسخه: 4.2.0")}));
    // The first button is left out of the comparison; only those from the second on are fixed by
    // this test.
    EXPECT_EQ(H::buttons(page).mid(1), (QStringList{S::login(), QStringLiteral("ورود با شماره موبایل")}));
    EXPECT_EQ(page->passwordField()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(H::field(S::username(), page), page->userNameField());
    // What is typed at once goes into the user name.
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // The keys go to whichever widget has the focus, not to a named field, so the text arriving in
    // the user name proves where the focus starts.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ali"));
    EXPECT_EQ(page->userNameField()->text(), QStringLiteral("ali"));
    Screenshots::save(window().window(), QStringLiteral("login_page"));
    window().window()->resize(300, 300);
    // Lets the layout adapt to the 300 by 300 window before the picture is taken.
    TestWindow::settle();
    Screenshots::save(window().window(), QStringLiteral("login_page_300"));
}

TEST_F(ActivityLoginTest, ChecksRunInTheirOrderAndSendNothing)
{
    saveOnDevice(QStringLiteral("saved_user"));
    struct Case {
        const char* name;
        QString userName;
        QString password;
        // Sets the sync flag for this row just before the form is submitted.
        bool syncRunning = false;
        // Submits with Enter in the password field instead of pressing the login button.
        bool enter = false;
        // Left empty when the page must refuse without a dialog, as it does for an empty user
        // name.
        QString message{};
    };
    // Rows that break two rules at once fix the order of the checks. "saved_user" with an empty
    // password must give the message about the saved account, not the one about the password, and
    // a running sync with both fields empty must give the sync message.
    const Case cases[] = {
        {"empty user name", QString(), QStringLiteral("secret1")},
        {"empty user name, Enter", QString(), QStringLiteral("secret1"), false, true},
        {"blank inside", QStringLiteral("ab cd"), QStringLiteral("secret1"), false, false, S::user_name_cant_space()},
        {"blank first", QStringLiteral(" abcde"), QStringLiteral("secret1"), false, false, S::user_name_cant_space()},
        {"blank last", QStringLiteral("abcde "), QStringLiteral("secret1"), false, true, S::user_name_cant_space()},
        // The name on the device is refused whatever the password.
        {"already on the device", QStringLiteral("saved_user"), QString(), false, false, S::loged_befor()},
        {"empty password", QStringLiteral("new_user"), QString(), false, true, S::password_empty()},
        // A running sync comes before every other check.
        {"sync running", QString(), QString(), true, false, S::system_doing_sync_prosecc()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActivityLogin* page = openLogin();
        fill(page, c.userName, c.password);
        // This flag is global, so it is set only after the form is filled and is reset before the
        // page closes; left on, it would block the logins of later rows.
        Sync::SyncProgressExist = c.syncRunning;
        if (c.enter) {
            QTest::keyClick(page->passwordField(), Qt::Key_Return);
            TestWindow::settle();
        } else {
            ASSERT_TRUE(H::press(S::login(), page));
        }
        if (c.message.isEmpty()) {
            EXPECT_EQ(dialogsAfterAWhile(), 0);
        } else {
            ASSERT_TRUE(waitForDialogs(1));
            EXPECT_EQ(dialogTexts(), attention(c.message));
        }
        // A refusal must leave the form as typed: "abcde " keeps its trailing blank and is not
        // trimmed.
        EXPECT_EQ(page->userNameField()->text(), c.userName);
        EXPECT_EQ(page->passwordField()->text(), c.password);
        Sync::SyncProgressExist = false;
        closeTop();
    }
    // Checked once after the loop, so a request sent by any of the rows would fail here.
    EXPECT_FALSE(sawRequest("signIn"));
    EXPECT_FALSE(Login::isLogIn());
}

TEST_F(ActivityLoginTest, SignInRepliesAndRefusalsLeaveTheDeviceAsItWas)
{
    const RefServer::Account shop = server().owner(QStringLiteral("shop_owner"));
    struct Case {
        const char* name;
        QString userName;
        // 0 lets the test server answer by itself, -1 drops the reply, and any other value is
        // forced together with the body.
        int status;
        QString body;
        QList<QStringList> dialogs;  // oldest first
    };
    const QString massageToShow = QStringLiteral("پیام سرور برای همه");
    // The code in "massage" and the text in "massage_to_show" are handled independently. A known
    // code with a text gives two dialogs, the code's first; an unknown code with a text gives only
    // the text; an unknown code alone, or a body that is not JSON, gives none. A dropped reply
    // shows the same error as status 500 but without the " .Code: 500" ending.
    const QList<Case> cases = {
        {"wrong password", shop.userName, 0, {}, {attention(S::user_name_or_pass_incorect())}},
        {"old version", QStringLiteral("old_version"), 200, R"({"massage":"app_version_old"})",
         {attention(S::app_vertion_old())}},
        {"server error", QStringLiteral("server_error"), 200, R"({"massage":"errorInServer"})",
         {attention(S::server_error())}},
        {"unknown code", QStringLiteral("unknown_code"), 200, R"({"massage":"what_is_this"})", {}},
        {"not JSON", QStringLiteral("not_json"), 200, QStringLiteral("<html>"), {}},
        {"massage_to_show after the case", QStringLiteral("with_text"), 200,
         QStringLiteral(R"({"massage":"logInError","massage_to_show":"%1"})").arg(massageToShow),
         {attention(S::user_name_or_pass_incorect()), attention(massageToShow)}},
        {"massage_to_show alone", QStringLiteral("text_alone"), 200,
         QStringLiteral(R"({"massage":"what","massage_to_show":"%1"})").arg(massageToShow), {attention(massageToShow)}},
        {"status 500", QStringLiteral("status_500"), 500, QStringLiteral("boom"),
         {{S::error(), S::error_try_again_later() + QStringLiteral(" .Code: 500")}}},
        {"no reply", QStringLiteral("no_reply"), -1, {}, {{S::error(), S::error_try_again_later()}}},
    };
    // One page serves all rows on purpose: after each refusal it must still be on top and ready
    // for another attempt.
    ActivityLogin* page = openLogin();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.status != 0)
            forceReply("signIn", c.status, c.body);
        // The password is wrong in every row, but it decides the result only in the first, where
        // the account exists and no reply is forced.
        logInWith(page, c.userName, QStringLiteral("wrong-password"));
        ASSERT_TRUE(waitForSignIn(c.userName));
        EXPECT_EQ(lastField("signIn", "password"), QStringLiteral("wrong-password"));
        dialogsAfterAWhile(100);
        EXPECT_EQ(dialogStack(), c.dialogs);
        closeDialogs();
        server().hooks().clearForced();
        EXPECT_EQ(top<ActivityLogin>(), page);
        EXPECT_EQ(page->userNameField()->text(), c.userName);
        EXPECT_FALSE(Login::isLogIn());
        EXPECT_TRUE(Login::getAccountsArray().isEmpty());
    }
}

TEST_F(ActivityLoginTest, TooManyDevicesOffersToEndTheOtherSessions)
{
    const RefServer::Account shop = server().owner(QStringLiteral("busy_owner"));
    // With a limit of 1 this account's first login from the page already counts as one too many,
    // so no second device has to be set up.
    server().hooks().changeSettings([](refserver::ServerSettings& settings) { settings.sessionLimit = 1; });
    ActivityLogin* page = openLogin();
    logInWith(page, shop.userName, shop.password);
    ASSERT_TRUE(waitForSignIn(shop.userName));
    ASSERT_EQ(dialogsAfterAWhile(100), 1);
    EXPECT_EQ(dialogTexts(), attention(S::to_many_login_are_you_want_remove_other()));
    EXPECT_EQ(H::buttons(), (QStringList{S::yes(), S::no()}));
    Screenshots::save(window().window(), QStringLiteral("login_too_many"));

    ASSERT_TRUE(H::press(S::yes()));
    ASSERT_TRUE(waitForDialogs(1));
    EXPECT_EQ(dialogTexts(), attention(S::now_can_please_login()));
    // The request carries the name and password typed in the form, as there is no login yet whose
    // token could be used.
    EXPECT_EQ(lastField("removeAllSessions", "userName"), shop.userName);
    EXPECT_EQ(lastField("removeAllSessions", "password"), shop.password);
    EXPECT_FALSE(Login::isLogIn());  // the user logs in again by hand
    closeDialogs();

    // The other answers of the server; a message shorter than three characters stays unsaid.
    struct Case {
        const char* name;
        QString body;
        QList<QStringList> dialogs;
    };
    const Case cases[] = {
        {"wrong password", R"({"result":"user_pass_not_found","message":""})",
         {attention(S::user_name_or_pass_incorect())}},
        {"short message", R"({"result":"ok","message":"ab"})", {attention(S::now_can_please_login())}},
        {"error and message", R"({"result":"error","message":"پیام سرور"})",
         {attention(S::server_error()), attention(QStringLiteral("پیام سرور"))}},
        {"unknown result", R"({"result":"what","message":""})", {}},
    };
    // The form is not refilled here: the user name and password typed at the start stay in the
    // page through all these rounds and serve the last login too.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Forces the question to appear again although the sessions have been ended by now; the
        // second forced reply then answers the "yes".
        force("signIn", 200, R"({"massage":"login_to_many"})");
        force("removeAllSessions", 200, c.body);
        ASSERT_TRUE(H::press(S::login(), page));
        ASSERT_TRUE(waitForDialogs(1));
        ASSERT_TRUE(H::press(S::yes()));
        // The question itself must be gone by now, since the row with an unknown result expects a
        // count of 0.
        EXPECT_EQ(dialogsAfterAWhile(), c.dialogs.size());
        // Only the newest dialog's texts are compared, so for "error and message" the count above
        // covers the first of the two.
        if (!c.dialogs.isEmpty())
            EXPECT_EQ(dialogTexts(), c.dialogs.last());
        closeDialogs();
    }
    // With the sessions ended, the next press logs in.
    ASSERT_TRUE(H::press(S::login(), page));
    EXPECT_TRUE(mainPageAlone());
    EXPECT_EQ(Login::getLoginUserName(), shop.userName);
}

TEST_F(ActivityLoginTest, OwnerLoginPreparesTheAccountAndOpensTheMainPage)
{
    const RefServer::Account shop = server().owner(QStringLiteral("owner_one"), QStringLiteral("تولیدی نمونه"));
    const QString massageToShow = QStringLiteral("خوش آمدید");
    server().hooks().changeSettings([&](refserver::ServerSettings& s) { s.messageToShow = massageToShow.toStdString(); });
    // An old sync time is planted so that the check further down can show that the login resets
    // it, and not merely that the key was unset.
    MyPreferences::getPrefrences().setString(shop.userName + QStringLiteral("LastSync"), QStringLiteral("2024-01-01 00:00:00"));
    ActivityLogin* page = openLogin();
    logInWith(page, shop.userName, shop.password);
    ASSERT_TRUE(mainPageAlone());

    EXPECT_EQ(Login::getLoginUserName(), shop.userName);
    EXPECT_EQ(Login::getLoginPassword(), shop.password);
    EXPECT_EQ(Login::getLoginShopCode(), shop.shopCode);
    EXPECT_EQ(Login::getLoginStoreName(), QStringLiteral("تولیدی نمونه"));
    EXPECT_FALSE(Login::getToken().isEmpty());
    EXPECT_NE(Login::getToken(), shop.token);  // a session of its own
    EXPECT_FALSE(Login::isLogAsMarketer());
    const QList<Account> accounts = Login::getAccountsArray();
    ASSERT_EQ(accounts.size(), 1);
    EXPECT_EQ(accounts[0].userName, shop.userName);
    // The saved entry and the current login must hold the same token, the one issued by this
    // sign-in.
    EXPECT_EQ(accounts[0].token, Login::getToken());
    EXPECT_FALSE(accounts[0].isMarketer);
    EXPECT_EQ(MyPreferences::getPrefrences().getString(shop.userName + QStringLiteral("LastSync")), kNeverSynced);
    EXPECT_EQ(DB::connectionUserName(), shop.userName);
    EXPECT_EQ(Settings::getString(QStringLiteral("user_name"), QString()), shop.userName);
    // The server's text shows over the main page.
    ASSERT_EQ(H::openDialogCount(), 1);
    EXPECT_EQ(dialogTexts(), attention(massageToShow));
    // The status request may follow the opening of the main page, so it is waited for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return sawRequest("checkAccountStatus"); }, 5000));
    Screenshots::save(window().window(), QStringLiteral("login_main_page"));
}

TEST_F(ActivityLoginTest, StaffLoginTakesItsRightsFromTheAccountStatus)
{
    const RefServer::Account shop = server().owner(QStringLiteral("staff_boss"));
    // The two rights in this JSON are the values expected back from the access store at the end of
    // the test.
    const RefServer::Account member =
        server().staff(shop, QStringLiteral("staff_member"), QStringLiteral(R"({"view_sell":1,"edit_person":2})"));
    // Rights left from an earlier account go at once.
    Access::setValue(QStringLiteral("view_buy"), 2);
    ActivityLogin* page = openLogin();
    logInWith(page, member.userName, member.password);
    ASSERT_TRUE(mainPageAlone());
    EXPECT_TRUE(Login::isLogAsMarketer());
    EXPECT_EQ(Login::getLoginShopCode(), shop.shopCode);
    ASSERT_EQ(Login::getAccountsArray().size(), 1);
    EXPECT_TRUE(Login::getAccountsArray()[0].isMarketer);
    EXPECT_EQ(DB::connectionUserName(), member.userName);
    // A staff login leaves the shop's user name setting alone.
    EXPECT_EQ(Settings::getString(QStringLiteral("user_name"), QString()), QString());
    // The rights arrive after the main page has opened, so the first one is polled for up to 5
    // seconds. The two checks that follow do not wait; they rely on the whole set being stored by
    // then.
    ASSERT_TRUE(QTest::qWaitFor([] { return Access::getValue(QStringLiteral("view_sell")) == 1; }, 5000));
    EXPECT_EQ(Access::getValue(QStringLiteral("edit_person")), 2);
    // Was 2 before the login and is not among the member's rights, so 0 shows that old rights are
    // removed and not merged with the new ones.
    EXPECT_EQ(Access::getValue(QStringLiteral("view_buy")), 0);
}

TEST_F(ActivityLoginTest, AnOwnerBeyondTenAccountsIsRefusedAfterTheServerAnswers)
{
    const RefServer::Account eleventh = server().owner(QStringLiteral("eleventh_owner"));
    const RefServer::Account shop = server().owner(QStringLiteral("tenth_owner"));
    const RefServer::Account member = server().staff(shop, QStringLiteral("staff_eleventh"), QStringLiteral("{}"));
    // Nine saved accounts plus the logged-in "device_first" make exactly ten, the count at which a
    // further owner is refused.
    for (int i = 0; i < 9; ++i)
        saveOnDevice(QStringLiteral("device_%1").arg(i));
    TestAccount::logIn({.userName = QStringLiteral("device_first")});
    ASSERT_EQ(Login::howManyLogin(), 10);

    ActivityLogin* page = openLogin();
    logInWith(page, eleventh.userName, eleventh.password);
    // Seeing the request shows that the limit is not checked before sending: the page has to ask
    // the server first, because a staff account would be let through.
    ASSERT_TRUE(waitForSignIn(eleventh.userName));
    ASSERT_TRUE(waitForDialogs(1));
    EXPECT_EQ(dialogTexts(), attention(S::max_account_login()));
    EXPECT_EQ(Login::howManyLogin(), 10);
    // The refused attempt must not disturb the login that was active before it.
    EXPECT_EQ(Login::getLoginUserName(), QStringLiteral("device_first"));
    EXPECT_EQ(top<ActivityLogin>(), page);
    closeDialogs();

    // A staff account is added whatever the count.
    logInWith(page, member.userName, member.password);
    ASSERT_TRUE(mainPageAlone());
    EXPECT_EQ(Login::howManyLogin(), 11);
    EXPECT_EQ(savedNames().first(), member.userName);
}

TEST_F(ActivityLoginTest, WithNineAccountsTheTenthOwnerIsAccepted)
{
    const RefServer::Account shop = server().owner(QStringLiteral("tenth_account"));
    // Eight saved accounts plus the logged-in one make nine, one below the count that is refused,
    // so this owner becomes the tenth and last.
    for (int i = 0; i < 8; ++i)
        saveOnDevice(QStringLiteral("device_%1").arg(i));
    TestAccount::logIn({.userName = QStringLiteral("device_first")});
    ASSERT_EQ(Login::howManyLogin(), 9);
    logInWith(openLogin(), shop.userName, shop.password);
    ASSERT_TRUE(mainPageAlone());
    EXPECT_EQ(Login::howManyLogin(), 10);
    EXPECT_EQ(savedNames().first(), shop.userName);
    EXPECT_EQ(Login::getLoginUserName(), shop.userName);
}

TEST_F(ActivityLoginTest, AGuestLoginIsEndedFirst)
{
    const RefServer::Account shop = server().owner(QStringLiteral("after_guest"));
    saveOnDevice(QStringLiteral("older_one"));
    TestAccount::logIn({.userName = QStringLiteral("Quest")});
    ASSERT_EQ(savedNames(), (QStringList{QStringLiteral("Quest"), QStringLiteral("older_one")}));
    logInWith(openLogin(), shop.userName, shop.password);
    ASSERT_TRUE(mainPageAlone());
    // "Quest" disappears from the list while "older_one" stays: the guest's entry is removed, not
    // the whole list.
    EXPECT_EQ(savedNames(), (QStringList{shop.userName, QStringLiteral("older_one")}));
    EXPECT_EQ(Login::getLoginUserName(), shop.userName);
    EXPECT_EQ(DB::connectionUserName(), shop.userName);
}

TEST_F(ActivityLoginTest, AcceptedNameThatCannotBeAFolderIsRefused)
{
    // Two names contain a slash and the third only Persian letters, so refusing path separators
    // alone would not pass this test.
    for (const QString& name : {QStringLiteral("../evil"), QStringLiteral("کاربر"), QStringLiteral("a/b")}) {
        SCOPED_TRACE(name.toStdString());
        // The success is forced because no such accounts exist on the test server; the refusal
        // therefore has to come from the page, after a positive answer.
        force("signIn", 200, R"({"massage":"logInSuccessful","shop_code":"s","token":"t","shop_name":"n"})");
        ActivityLogin* page = openLogin();
        logInWith(page, name, QStringLiteral("whatever"));
        ASSERT_TRUE(waitForSignIn(name));
        ASSERT_TRUE(waitForDialogs(1));
        EXPECT_EQ(dialogTexts(), attention(S::user_name_or_pass_incorect()));
        EXPECT_FALSE(Login::isLogIn());
        EXPECT_TRUE(Login::getAccountsArray().isEmpty());
        // No database may have been opened under the refused name.
        EXPECT_TRUE(DB::connectionUserName().isEmpty());
        closeTop();
    }
}

TEST_F(ActivityLoginTest, WithoutAConnectionTheTryAgainViewTakesTheFormsPlace)
{
    const RefServer::Account shop = server().owner(QStringLiteral("offline_owner"));
    ActivityLogin* page = openLogin();
    {
        // Points the program at a closed port for this block only. The old address returns when
        // the block ends, so the retry has to be pressed after it.
        const ScopedEnv offline("FENDREL_SERVER", QStringLiteral("http://127.0.0.1:%1").arg(TestServer::closedPort()).toUtf8());
        logInWith(page, shop.userName, shop.password);
        ASSERT_TRUE(QTest::qWaitFor([&] { return H::button(QStringLiteral("تلاش دوباره"), page) != nullptr; }, 8000));
        EXPECT_TRUE(H::hasText(QStringLiteral("اتصال به اینترنت یافت نشد."), page));
        // Asks about visibility relative to the page, so the result depends on the form being
        // hidden and not on the state of the window.
        EXPECT_FALSE(page->userNameField()->isVisibleTo(page));
        Screenshots::save(window().window(), QStringLiteral("login_try_again"));
    }
    ASSERT_TRUE(H::press(QStringLiteral("تلاش دوباره"), page));
    EXPECT_EQ(page->userNameField()->text(), shop.userName);
    // Only the retry button was pressed, so the login must go on with the typed account without a
    // second press of the login button.
    EXPECT_TRUE(mainPageAlone());
}

TEST_F(ActivityLoginTest, MobileDialogKeepsAWrongNumber)
{
    ActivityLogin* page = openLogin();
    ASSERT_TRUE(H::press(QStringLiteral("ورود با شماره موبایل"), page));
    // Ten digits, one fewer than the eleven of the example in the error text.
    enterMobile(QStringLiteral("0912123456"));
    // The error opens over the mobile dialog, which stays so that the number can be corrected.
    ASSERT_EQ(H::openDialogCount(), 2);
    EXPECT_EQ(dialogTexts(), (QStringList{S::error(), QStringLiteral("شماره موبایل وارد شده صحیح نمیباشد.\nبرای مثال: 09123456789")}));
    EXPECT_FALSE(sawRequest("sendVerifyCodeToMobile"));
}

TEST_F(ActivityLoginTest, CodeRepliesOfTheMobileWay)
{
    const QStringList codeDialog{QStringLiteral("کد تایید"), QStringLiteral("لطفا کد دریافتی را وارد کنید.")};
    // A positive "remaining" opens the code dialog, whether it comes as the number 120 or as the
    // string "90"; 0 gives only the message, and "soon" gives the general error. The order differs
    // as well: the server's message lies under the code dialog, but the error for an absent
    // message opens over it.
    const QList<ReplyCase> cases = withFailures({
        {"a code without message", 200, R"({"remaining":120})", {codeDialog, attention(S::error_try_again_later())}},
        {"a code with message", 200, R"({"remaining":"90","message":"ارسال شد"})",
         {attention(QStringLiteral("ارسال شد")), codeDialog}},
        {"no code", 200, R"({"remaining":0,"message":"بعدا"})", {attention(QStringLiteral("بعدا"))}},
        {"unreadable remaining", 200, R"({"remaining":"soon"})", {attention(S::error_try_again_later())}},
        {"error", 200, QStringLiteral("error"), {{S::error(), S::error()}}},
    });
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(c.name);
        ActivityLogin* page = openLogin();
        forceReply("sendVerifyCodeToMobile", c.status, c.body);
        ASSERT_TRUE(H::press(QStringLiteral("ورود با شماره موبایل"), page));
        enterMobile(kMobile);
        ASSERT_TRUE(waitForRequest("sendVerifyCodeToMobile", "mobile", kMobile));
        // Takes the picture only for the row whose oldest dialog is the code dialog.
        if (c.dialogs.size() == 2 && c.dialogs.first() == codeDialog)
            Screenshots::save(window().window(), QStringLiteral("login_code_dialog"));
        expectOutcome(c.dialogs, c.pageClosed);
    }
}

TEST_F(ActivityLoginTest, MobileCodeLogsInTheAccountsOfTheNumber)
{
    struct Case {
        const char* name;
        QStringList owners;     // on the server with the verified number
        QStringList onDevice;   // already on the device
        QString chosen;         // the account the user picks; empty when none is offered
        QString message;        // shown when no account is left
    };
    const Case cases[] = {
        {"none", {}, {}, {}, QStringLiteral("حساب کاربری یافت نشد.")},
        {"only one on the device", {QStringLiteral("mob_known")}, {QStringLiteral("mob_known")}, {},
         QStringLiteral("حساب کاربری یافت نشد.")},
        {"one", {QStringLiteral("mob_single")}, {}, QStringLiteral("mob_single"), {}},
        {"several", {QStringLiteral("mob_first"), QStringLiteral("mob_device"), QStringLiteral("mob_second")},
         {QStringLiteral("mob_device")}, QStringLiteral("mob_second"), {}},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets its own number, 09120000000 to 09120000003, so owners seeded by earlier
        // rows are not found again. An eleventh row would make the number twelve digits long.
        const QString mobile = QStringLiteral("0912000000%1").arg(number++);
        for (const QString& owner : c.owners) {
            server().hooks().seedOwner({.userName = owner.toStdString(),
                                        .password = "real-password",
                                        .storeName = "فروشگاه",
                                        .mobile = mobile.toStdString()},
                                       true);
        }
        // The saved accounts, dialogs and pages of the previous row are removed first; rows that
        // end early with a message leave theirs open.
        Login::setAccountsArray({});
        for (const QString& name : c.onDevice)
            saveOnDevice(name);
        closeDialogs();
        window().navi()->removeAll(new Activity);
        ActivityLogin* page = openLogin();
        ASSERT_TRUE(H::press(QStringLiteral("ورود با شماره موبایل"), page));
        enterMobile(mobile);
        // The code dialog over the server's message.
        ASSERT_TRUE(waitForDialogs(2));
        // Read from the test server directly, in place of the message a phone would receive.
        const std::optional<std::string> code = server().hooks().lastCode(mobile.toStdString());
        ASSERT_TRUE(code.has_value());
        H::type(H::field(QStringLiteral("کد تایید")), QString::fromStdString(*code));
        ASSERT_TRUE(H::press(QStringLiteral("ارسال")));
        // Clears the server's message that lay under the code dialog, so the dialog counts below
        // start from the reply to the code.
        closeDialogs();
        ASSERT_TRUE(waitForRequest("sendCodeToServerForCheck", "mobile", mobile));
        EXPECT_EQ(lastField("sendCodeToServerForCheck", "code"), QString::fromStdString(*code));
        if (!c.message.isEmpty()) {
            ASSERT_TRUE(waitForDialogs(1));
            EXPECT_EQ(dialogTexts(), attention(c.message));
            // The rows without a login stand first in the table, so no sign-in of an earlier row
            // can be on record here.
            EXPECT_FALSE(sawRequest("signIn"));
            continue;
        }
        // Accounts already on the device are not offered. "several" has 3 owners and 1 on the
        // device, which leaves 2 and needs the list; "one" leaves 1 and logs in without asking.
        if (c.owners.size() - c.onDevice.size() > 1) {
            ASSERT_TRUE(waitForDialogs(1));
            QStringList offered = dialogTexts();
            EXPECT_EQ(offered.takeFirst(), QStringLiteral("لیست حساب کاربری"));
            EXPECT_EQ(offered.takeFirst(), QStringLiteral("برای ورود، یکی از حساب های کاربری را انتخاب کنید."));
            // With the title and the prompt taken off, the names remain, and "mob_device" must not
            // be among them.
            EXPECT_EQ(offered, (QStringList{QStringLiteral("mob_first"), QStringLiteral("mob_second")}));
            Screenshots::save(window().window(), QStringLiteral("login_account_list"));
            for (MyText* text : H::openDialog()->findChildren<MyText*>()) {
                if (text->text() == c.chosen) {
                    QTest::mouseClick(text, Qt::LeftButton);
                    // Stops at once, as the click may close the dialog whose labels are being
                    // walked.
                    break;
                }
            }
        }
        ASSERT_TRUE(mainPageAlone());
        EXPECT_EQ(Login::getLoginUserName(), c.chosen);
        EXPECT_EQ(savedNames().first(), c.chosen);
        // The server's one-time password, never the real one, is what the device keeps.
        EXPECT_NE(Login::getLoginPassword(), QStringLiteral("real-password"));
        EXPECT_FALSE(Login::getLoginPassword().isEmpty());
        // Ends the login so that the next row starts without a current account.
        Login::logOut(window().navi());
    }
}

TEST_F(ActivityLoginTest, CodeCheckRepliesAndFailures)
{
    // The bare text "error" gets a dialog of its own, while JSON goes by "result" and "message". A
    // message is shown for either result; without one, "error" falls back to the general text and
    // an unknown result stays silent.
    const QList<ReplyCase> cases = withFailures({
        {"error text", 200, QStringLiteral("error"), {{S::error(), S::error()}}},
        {"wrong code", 200, R"({"result":"error","message":"کد اشتباه"})", {attention(QStringLiteral("کد اشتباه"))}},
        {"error without message", 200, R"({"result":"error"})", {attention(S::error_try_again_later())}},
        {"other result with message", 200, R"({"result":"what","message":"پیام"})", {attention(QStringLiteral("پیام"))}},
        {"other result", 200, R"({"result":"what"})", {}},
    });
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(c.name);
        ActivityLogin* page = openLogin();
        forceReply("sendCodeToServerForCheck", c.status, c.body);
        // Calls the page directly and so skips both dialogs. The row's name serves as the code,
        // which lets the wait below find exactly this row's request; the forced reply makes the
        // code's value irrelevant.
        page->sendCodeToServerForCheck(kMobile, QString::fromUtf8(c.name));
        ASSERT_TRUE(waitForRequest("sendCodeToServerForCheck", "code", QString::fromUtf8(c.name)));
        expectOutcome(c.dialogs, c.pageClosed);
    }
}
