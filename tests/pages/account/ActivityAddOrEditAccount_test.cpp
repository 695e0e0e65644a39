/*
 * Drives the account page in both its modes, sign-up and editing, through real key presses and
 * clicks against a reference server. A test opens the page, fills its fields, presses the button
 * and then looks at the dialogs, the recorded requests and the login data kept on the device.
 * Success leaves the main page alone on the stack; most failures keep the form open. Replies come
 * through the event loop, so each result is waited for before it is checked.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QTest>
#include <gtest/gtest.h>

#include "ServerSettings.h"
#include "TestHooks.h"
#include "app/ActivityMain.h"
#include "core/FormFields.h"
#include "core/S.h"
#include "core/login/Login.h"
#include "data/DB.h"
#include "data/Settings.h"
#include "data/sync/Sync.h"
#include "data/utils/Img.h"
#include "kit/MyEditText.h"
#include "kit/MyNavi.h"
#include "pages/account/ActivityAddOrEditAccount.h"
#include "support/AccountPageFixture.h"
#include "support/DialogHelpers.h"
#include "support/Screenshots.h"

using H = DialogHelpers;

namespace {

// The button is found by its label: this one on the sign-up form, kSave in the editor.
const QString kCreate = QStringLiteral("ساخت حساب کاربری");
const QString kSave = QStringLiteral("ذخیره");

// Filled by position in the tests, so the order of the members matters.
struct Form {
    QString storeName;
    QString userName;
    QString password;
    QString repeat;
    QString mobile;
};

class ActivityAddOrEditAccountTest : public AccountPageFixture {
protected:
    // Types a form into the page. A field that does not exist, such as the repeat field in the
    // editor, or that is read-only is passed over. An empty member still clears its field, so {}
    // does not mean that the old text stays.
    static void fill(ActivityAddOrEditAccount* page, const Form& form)
    {
        const auto put = [](MyEditText* field, const QString& text) {
            if (field == nullptr || field->isReadOnly())
                return;
            // Without this the typed text would be added to what the editor read from the server.
            field->clear();
            H::type(field, text);
        };
        put(page->storeNameField(), form.storeName);
        put(page->userNameField(), form.userName);
        put(page->passwordField(), form.password);
        put(page->repeatField(), form.repeat);
        put(page->mobileField(), form.mobile);
    }
    // Waits up to 8 seconds for the state after a success: one page on the stack, and that page
    // the main one.
    bool mainPageAlone()
    {
        return QTest::qWaitFor([&] { return window().navi()->pages().size() == 1 && top<ActivityMain>() != nullptr; },
                               8000);
    }
    // Opens the editor of the logged-in account and waits until it has read the account.
    ActivityAddOrEditAccount* openEditor()
    {
        // The save button is missing until the read has ended, so its presence is the signal.
        // EXPECT is used because ASSERT cannot return from a function with a result.
        auto* page = open(new ActivityAddOrEditAccount(true));
        EXPECT_TRUE(QTest::qWaitFor([&] { return H::button(kSave, page) != nullptr; }, 8000));
        return page;
    }
    // Gives the field names that follow action in the last such request, in the order sent, or an
    // empty list if there was none. The common fields before it are left out.
    QStringList fieldsAfterAction(const char* action)
    {
        QStringList keys;
        // Held by name: a range over a member of the returned temporary would outlive it.
        const std::optional<refserver::RecordedRequest> request = server().hooks().lastRequest(action);
        if (!request)
            return keys;
        bool after = false;
        for (const auto& [key, value] : request->fields) {
            if (after)
                keys.append(QString::fromStdString(key));
            // Set only after the check above, so action itself is not in the list.
            after = after || key == "action";
        }
        return keys;
    }
};

} // namespace

TEST_F(ActivityAddOrEditAccountTest, SignUpChecksComeInTheirOrderBeforeAnyRequest)
{
    struct Case {
        const char* name;
        Form form;
        bool syncRunning = false;
        QString message{};
    };
    const QString tooShort = QStringLiteral("نام کاربری باید حداقل ۵ کاراکتر باشد.");
    const QString notEnglish = QStringLiteral("نام کاربری باید شامل حروف انگلیسی یا اعداد انگلیسی باشد.");
    // Each form passes the checks before the one it is meant to fail. ab-12 is long enough and
    // fails on the hyphen alone, while ab_12 passes both name checks and so reaches the password.
    // The last form is valid and is stopped only by the running sync.
    const Case cases[] = {
        {"four characters", {{}, "ab12", "12345", "12345"}, false, tooShort},
        {"a hyphen", {{}, "ab-12", "12345", "12345"}, false, notEnglish},
        {"Persian letters", {{}, QStringLiteral("کاربرجدید"), "12345", "12345"}, false, notEnglish},
        {"password of four", {{}, "ab_12", "1234", "1234"}, false, QStringLiteral("کلمه عبور باید حداقل ۵ کاراکتر باشد.")},
        {"different repeat", {{}, "ab_12", "12345", "12346"}, false, QStringLiteral("تکرار کلمه عبور اشتباه میباشد.")},
        {"sync running", {{}, "ab_12", "12345", "12345"}, true, S::system_doing_sync_prosecc()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* page = open(new ActivityAddOrEditAccount(false));
        fill(page, c.form);
        // A flag shared by the whole program: set after the page is open, and taken back below so
        // that the next case starts without a sync.
        Sync::SyncProgressExist = c.syncRunning;
        ASSERT_TRUE(H::press(kCreate, page));
        ASSERT_TRUE(waitForDialogs(1));
        EXPECT_EQ(dialogTexts(), attention(c.message));
        // A refused form keeps what was typed.
        EXPECT_EQ(page->userNameField()->text(), c.form.userName);
        Sync::SyncProgressExist = false;
        closeDialogs();
        window().navi()->closePage(page);
    }
    // Gives a late dialog or request time to show up before both are ruled out.
    EXPECT_EQ(dialogsAfterAWhile(100), 0);
    EXPECT_FALSE(sawRequest("add_user"));
}

// At 800 x 600 the create button lies below the fields: Tab from the last field scrolls it
// into view.
TEST_F(ActivityAddOrEditAccountTest, TabReachesTheCreateButtonAtTheSmallestUsualWindow)
{
    window().window()->resize(800, 600);
    auto* page = open(new ActivityAddOrEditAccount(false));
    QAbstractButton* create = H::button(kCreate, page);
    ASSERT_NE(create, nullptr);
    page->mobileField()->setFocus();
    TestWindow::settle();
    // The visible region is clipped by the scroll area, so less than the full height means that
    // the button is at least partly out of sight.
    EXPECT_LT(create->visibleRegion().boundingRect().height(), create->height()) << "below the fields at first";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    TestWindow::settle();
    // Focus alone is not enough: the whole button must have been scrolled into view.
    EXPECT_EQ(create->visibleRegion().boundingRect().size(), create->size());
}

TEST_F(ActivityAddOrEditAccountTest, SignUpLogsTheNewAccountInAndOpensTheMainPage)
{
    // An entry already on the device, so that the checks below can tell that the new account is
    // put in front and the old one kept.
    Login::addAccountToArray(QStringLiteral("older_shop"), QString(), QStringLiteral("x"), QString(), QString(), false);
    auto* page = open(new ActivityAddOrEditAccount(false));
    EXPECT_EQ(page->repeatField()->accessibleName(), QStringLiteral("تکرار کلمه عبور"));
    EXPECT_FALSE(page->userNameField()->isReadOnly());
    // Five characters with an underscore, and a password of five, pass.
    fill(page, {QStringLiteral("تولیدی تازه"), QStringLiteral("new_1"), QStringLiteral("12345"),
                QStringLiteral("12345"), QStringLiteral("09121110000")});
    Screenshots::save(window().window(), QStringLiteral("signup_page"));
    ASSERT_TRUE(H::press(kCreate, page));
    ASSERT_TRUE(mainPageAlone());

    // The order is part of what is checked, not just the names.
    EXPECT_EQ(fieldsAfterAction("add_user"),
              (QStringList{QStringLiteral("name"), QStringLiteral("userName"), QStringLiteral("pass"),
                           QStringLiteral("mobile"), QStringLiteral("email")}));
    EXPECT_EQ(lastField("add_user", "name"), QStringLiteral("تولیدی تازه"));
    // No picture was chosen, so the field is left out altogether rather than sent empty.
    EXPECT_FALSE(lastField("add_user", "base64string").has_value());
    // The message has to be open over the main page, after the form has gone.
    ASSERT_EQ(H::openDialogCount(), 1);
    EXPECT_EQ(dialogTexts(), attention(QStringLiteral("حساب کاربری با موفقیت ثبت شد.")));

    // From here on, every place that holds the current account must have switched to the new one:
    // the login values, the account list, the database connection and the settings.
    EXPECT_EQ(Login::getLoginUserName(), QStringLiteral("new_1"));
    EXPECT_EQ(Login::getLoginPassword(), QStringLiteral("12345"));
    EXPECT_EQ(Login::getLoginStoreName(), QStringLiteral("تولیدی تازه"));
    EXPECT_FALSE(Login::getLoginShopCode().isEmpty());
    EXPECT_FALSE(Login::getToken().isEmpty());
    EXPECT_FALSE(Login::isLogAsMarketer());
    const QList<Account> accounts = Login::getAccountsArray();
    ASSERT_EQ(accounts.size(), 2);
    EXPECT_EQ(accounts[0].userName, QStringLiteral("new_1"));
    // The list entry must carry the shop code that the login got, not an empty one.
    EXPECT_EQ(accounts[0].shop_code, Login::getLoginShopCode());
    EXPECT_EQ(DB::connectionUserName(), QStringLiteral("new_1"));
    EXPECT_EQ(Settings::getString(QStringLiteral("user_name"), QString()), QStringLiteral("new_1"));
}

TEST_F(ActivityAddOrEditAccountTest, SignUpRepliesThatKeepThePage)
{
    // Makes the name exist on the server, so the first case gets the server's own answer instead
    // of a forced one.
    server().owner(QStringLiteral("taken_name"));
    server().hooks().changeSettings([](refserver::ServerSettings& s) { s.messageToShow = "پیام سرور"; });
    struct Case {
        const char* name;
        QString userName;
        // 0 leaves the answer to the server, -1 drops the connection, and any other value is
        // forced together with the body.
        int status;
        QString body;
        // One list of texts for each dialog expected to be open.
        QList<QStringList> dialogs;
        bool pageClosed = false;
    };
    // Only status 500 closes the page. The other code opens two dialogs, the general error and the
    // server's own text.
    const Case cases[] = {
        // The server's text is left out after a taken name.
        {"taken name", QStringLiteral("taken_name"), 0, {}, {attention(QStringLiteral("نام کاربری قبلا انتخاب شده است."))}},
        {"other code", QStringLiteral("other_code"), 200, R"({"massage":"error","massage_to_show":"پیام سرور"})",
         {attention(S::error_try_again_later()), attention(QStringLiteral("پیام سرور"))}},
        {"no reply", QStringLiteral("no_reply"), -1, {}, {{S::error(), S::error_try_again_later()}}},
        {"status 500", QStringLiteral("status_500"), 500, QStringLiteral("x"),
         {{S::error(), S::error_try_again_later() + QStringLiteral(" .Code: 500")}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.status == -1)
            forceDrop("add_user");
        else if (c.status != 0)
            force("add_user", c.status, c.body);
        auto* page = open(new ActivityAddOrEditAccount(false));
        fill(page, {{}, c.userName, QStringLiteral("12345"), QStringLiteral("12345")});
        ASSERT_TRUE(H::press(kCreate, page));
        // Waits for this case's user name, since the earlier cases have sent add_user requests as
        // well.
        ASSERT_TRUE(waitForRequest("add_user", "userName", c.userName));
        dialogsAfterAWhile(100);
        EXPECT_EQ(dialogStack(), c.dialogs);
        EXPECT_EQ(top<ActivityAddOrEditAccount>() == nullptr, c.pageClosed);
        // A failed sign-up must leave no trace on the device: neither a login nor an entry in the
        // list.
        EXPECT_FALSE(Login::isLogIn());
        EXPECT_TRUE(Login::getAccountsArray().isEmpty());
        closeDialogs();
        // After status 500 the page is already gone and must not be closed a second time.
        if (!c.pageClosed)
            window().navi()->closePage(page);
        // A forced answer would otherwise also meet the next case.
        server().hooks().clearForced();
    }
}

TEST_F(ActivityAddOrEditAccountTest, OnlyANewlyCroppedPictureWhoseFileIsThereIsSent)
{
    logInOwner(QStringLiteral("picture_owner"));
    const QString crop = Img::cropPath();
    ASSERT_FALSE(crop.isEmpty());
    struct Case {
        const char* name;
        ImagePick pick;
        bool cropFile;
        bool sent;
    };
    // All three conditions are needed: a path, the changed mark and a file on the disk. Each later
    // row takes away just one of them.
    const Case cases[] = {
        {"cropped", {.path = crop, .changed = true}, true, true},
        {"not changed", {.path = crop, .changed = false}, true, false},
        {"no path", {.path = {}, .changed = true}, true, false},
        {"no crop file", {.path = crop, .changed = true}, false, false},
    };
    // The length 17 takes in the closing NUL of the literal. With that and the non-text bytes at
    // the front, reading the file as text would give a different result.
    const QByteArray bytes("\xff\xd8 picture bytes", 17);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case wrote, so the last row really finds no file.
        QFile::remove(crop);
        if (c.cropFile) {
            // The block ends before the picture is read, which closes the file and writes its
            // bytes out.
            QFile file(crop);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        FormFields fields;
        ActivityAddOrEditAccount::addImageToParam(fields, c.pick);
        EXPECT_EQ(fields.contains(QStringLiteral("base64string")), c.sent);
        if (c.sent)
            EXPECT_EQ(fields.value(QStringLiteral("base64string")), QString::fromLatin1(bytes.toBase64()));
    }
    // A page that opens drops a crop left from earlier.
    open(new ActivityAddOrEditAccount(false));
    // Otherwise a picture cropped for one account could be sent with the next form.
    EXPECT_FALSE(QFile::exists(crop));
}

TEST_F(ActivityAddOrEditAccountTest, EditingReadsTheAccountAndAVerifiedMobileStaysAsItIs)
{
    // The verified mark is what locks the mobile field; the editing test below uses an account
    // without it and finds the field open.
    logInOwner(QStringLiteral("verified_owner"), {.mobile = QStringLiteral("09125550000"), .verified = true});
    ActivityAddOrEditAccount* page = openEditor();
    EXPECT_EQ(page->storeNameField()->text(), QStringLiteral("فروشگاه آزمایشی"));
    EXPECT_EQ(page->userNameField()->text(), QStringLiteral("verified_owner"));
    EXPECT_TRUE(page->userNameField()->isReadOnly());
    EXPECT_EQ(page->passwordField()->text(), QString());  // the server never sends it
    EXPECT_EQ(page->mobileField()->text(), QStringLiteral("09125550000"));
    EXPECT_TRUE(page->mobileField()->isReadOnly());
    // The editor has no repeat field, so code that works in both modes must expect null here.
    EXPECT_EQ(page->repeatField(), nullptr);
    EXPECT_TRUE(H::hasText(QStringLiteral("* نام کاربری قابل ویرایش نمیباشد."), page));
    Screenshots::save(window().window(), QStringLiteral("account_editor"));

    // The password must be typed again before anything is sent.
    ASSERT_TRUE(H::press(kSave, page));
    ASSERT_TRUE(waitForDialogs(1));
    // The wording differs slightly from the sign-up message for a short password, so the two texts
    // are not interchangeable.
    EXPECT_EQ(dialogTexts(), attention(QStringLiteral("کلمه عبور حداقل ۵ کاراکتر باشد.")));
    EXPECT_FALSE(sawRequest("edit"));
}

TEST_F(ActivityAddOrEditAccountTest, ASavedEditChangesOnlyTheMatchingEntryOfTheDevice)
{
    // Added before the login, as a second entry that the edit must not touch.
    Login::addAccountToArray(QStringLiteral("other_shop"), QStringLiteral("دیگری"), QStringLiteral("other-pass"),
                             QStringLiteral("s2"), QStringLiteral("t2"), false);
    const RefServer::Account owner = logInOwner(QStringLiteral("editing_owner"), {.mobile = QStringLiteral("0912")});
    ActivityAddOrEditAccount* page = openEditor();
    EXPECT_FALSE(page->mobileField()->isReadOnly());
    // The user name may stay empty, since fill() passes over the read-only field.
    fill(page, {QStringLiteral("نام تازه"), {}, QStringLiteral("newpass1"), {}, QStringLiteral("09127770000")});
    ASSERT_TRUE(H::press(kSave, page));
    ASSERT_TRUE(mainPageAlone());
    EXPECT_EQ(dialogTexts(), attention(QStringLiteral("تغییرات ذخیره شد.")));
    // Both pass and password are sent: pass carries the new password, password the one the account
    // had until now.
    EXPECT_EQ(fieldsAfterAction("edit"),
              (QStringList{QStringLiteral("name"), QStringLiteral("mobile"), QStringLiteral("userName"),
                           QStringLiteral("pass"), QStringLiteral("email"), QStringLiteral("password")}));
    EXPECT_EQ(lastField("edit", "password"), owner.password);
    EXPECT_EQ(lastField("edit", "pass"), QStringLiteral("newpass1"));

    // The device must take over the new password at once, as later requests send the stored one.
    EXPECT_EQ(Login::getLoginPassword(), QStringLiteral("newpass1"));
    EXPECT_EQ(Login::getLoginStoreName(), QStringLiteral("نام تازه"));
    const QList<Account> accounts = Login::getAccountsArray();
    ASSERT_EQ(accounts.size(), 2);
    EXPECT_EQ(accounts[0].userName, owner.userName);
    EXPECT_EQ(accounts[0].storeName, QStringLiteral("نام تازه"));
    EXPECT_EQ(accounts[0].pass, QStringLiteral("newpass1"));
    // The other shop keeps its name and password, which shows that the entry is matched and not
    // the whole list rewritten.
    EXPECT_EQ(accounts[1].storeName, QStringLiteral("دیگری"));
    EXPECT_EQ(accounts[1].pass, QStringLiteral("other-pass"));

    // Any other body keeps the page.
    closeDialogs();
    // Status 200 alone does not count as saved; the body decides.
    force("edit", 200, QStringLiteral("error"));
    page = openEditor();
    fill(page, {{}, {}, QStringLiteral("another1"), {}, {}});
    ASSERT_TRUE(H::press(kSave, page));
    // An edit request from the first half is already recorded, so the wait looks for the new
    // password.
    ASSERT_TRUE(waitForRequest("edit", "pass", QStringLiteral("another1")));
    ASSERT_TRUE(waitForDialogs(1));
    EXPECT_EQ(dialogTexts(), attention(QStringLiteral("خطا. لطفا دوباره تلاش کنید.")));
    EXPECT_EQ(top<ActivityAddOrEditAccount>(), page);
    // The refused password must not replace the one saved before.
    EXPECT_EQ(Login::getLoginPassword(), QStringLiteral("newpass1"));
}

// The running application is right to left as a whole (tests keep it left to right): the
// save button still has its height there, and a click where it shows saves.
TEST_F(ActivityAddOrEditAccountTest, SaveWorksWithTheWholeApplicationRightToLeft)
{
    const Qt::LayoutDirection before = QGuiApplication::layoutDirection();
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    // Puts the direction back even when an assertion leaves the test early, since the setting
    // holds for the whole application.
    const auto restore = qScopeGuard([before] { QGuiApplication::setLayoutDirection(before); });
    logInOwner(QStringLiteral("rtl_owner"), {.mobile = QStringLiteral("0912")});
    ActivityAddOrEditAccount* page = openEditor();
    QWidget* shown = window().window();
    // Makes sure that the window really took the new direction, or the rest would prove nothing.
    ASSERT_EQ(shown->layoutDirection(), Qt::RightToLeft);
    for (const QSize size : {QSize(1920, 1080), QSize(800, 600)}) {
        shown->resize(size);
        TestWindow::settle();
        // Looked up anew for each size, after the layout has settled.
        QAbstractButton* save = H::button(kSave, page);
        ASSERT_NE(save, nullptr);
        EXPECT_GE(save->height(), save->minimumSizeHint().height()) << size.width();
        Screenshots::save(shown, QStringLiteral("account_editor_rtl_%1").arg(size.width()));
        const QPoint at = save->mapTo(shown, save->rect().center());
        // Finds the widget on top at the middle of the button. It may be a child of the button,
        // but anything else would mean that the button is covered or drawn elsewhere.
        QWidget* hit = shown->childAt(at);
        EXPECT_TRUE(hit == save || save->isAncestorOf(hit)) << size.width();
    }
    fill(page, {{}, {}, QStringLiteral("another1"), {}, {}});
    QAbstractButton* save = H::button(kSave, page);
    const QPoint at = save->mapTo(shown, save->rect().center());
    QWidget* hit = shown->childAt(at);
    ASSERT_NE(hit, nullptr);
    // Clicks what lies at that point instead of the button object, so a widget in the way would
    // take the click and no request would follow.
    QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(shown, at));
    EXPECT_TRUE(waitForRequest("edit", "pass", QStringLiteral("another1")));
}

TEST_F(ActivityAddOrEditAccountTest, AFailedReadShowsTheFormEmpty)
{
    logInOwner(QStringLiteral("unread_owner"));
    // Only the read fails; the login before it has already gone through.
    force("readMyAccount", 500, QStringLiteral("x"));
    auto* page = open(new ActivityAddOrEditAccount(true));
    // The button must appear after a failed read too, or the page would stay without a form.
    ASSERT_TRUE(QTest::qWaitFor([&] { return H::button(kSave, page) != nullptr; }, 8000));
    // The page does not fall back on the user name known from the login.
    EXPECT_EQ(page->userNameField()->text(), QString());
    ASSERT_TRUE(waitForDialogs(1));
    // The HTTP status is added to the end of the error text.
    EXPECT_EQ(dialogTexts(), (QStringList{S::error(), S::error_try_again_later() + QStringLiteral(" .Code: 500")}));
}

TEST_F(ActivityAddOrEditAccountTest, AStaffAccountSeesOnlyTheNoPermissionView)
{
    const RefServer::Account shop = server().owner(QStringLiteral("staff_shop"));
    RefServer::logIn(server().staff(shop, QStringLiteral("staff_user"), QStringLiteral("{}")), true);
    // The limit holds in both modes, so a staff login can neither edit the account nor sign up a
    // new one from here.
    for (const bool edit : {true, false}) {
        auto* page = open(new ActivityAddOrEditAccount(edit));
        EXPECT_EQ(H::texts(page), (QStringList{QString(), QStringLiteral("دسترسی محدود")}));
        EXPECT_EQ(H::button(kSave, page), nullptr);
        EXPECT_EQ(H::button(kCreate, page), nullptr);
        window().navi()->closePage(page);
    }
    // The refusal is the page itself, with no dialog on top.
    EXPECT_EQ(dialogsAfterAWhile(), 0);
    // The permission is checked before the read, so the account data is not even asked for.
    EXPECT_FALSE(sawRequest("readMyAccount"));
}
