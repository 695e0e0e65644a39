/*
 * Builds the surroundings for account page tests: a temporary home, an in-process server and a
 * window, made in that order and taken down with the window first and the home last. A test
 * usually seeds and logs in an owner, pushes a page, then waits for dialogs or for requests the
 * server has recorded. The waiting helpers keep the event loop running, so replies and page
 * updates arrive while they wait. Forced replies are set on the server ahead of the request they
 * are meant for.
 */
#include "support/AccountPageFixture.h"

#include <QTest>
#include <QThreadPool>

#include "TestHooks.h"
#include "core/Common.h"
#include "core/S.h"
#include "core/login/Login.h"
#include "core/prefs/MyPreferences.h"
#include "data/DBHelper.h"
#include "data/sync/Sync.h"
#include "kit/MyNavi.h"
#include "kit/Waiting.h"
#include "support/DialogHelpers.h"

namespace {

const std::string kLoginPath = "/app/velmora/login/action.php";

} // namespace

void AccountPageFixture::SetUp()
{
    // The temporary home comes first, so that the preferences loaded next are read from it.
    TempHome::SetUp();
    MyPreferences::loadPref();
    Login::forgetOpenAccount();
    server_ = std::make_unique<RefServer>();
    window_ = std::make_unique<TestWindow>();
}

void AccountPageFixture::TearDown()
{
    // Requests a page left under way (the account status a login starts without waiting)
    // end first: the server would otherwise wait out its read time-out on them.
    QTest::qWait(100);
    // The window goes while the server still stands, and the server stays until the pool is idle,
    // so work still under way has something to talk to.
    window_.reset();
    // Work a login started on the pool must end before its files go.
    QThreadPool::globalInstance()->waitForDone();
    Login::forgetOpenAccount();
    // This flag is shared by the whole process; a test that ended during a sync would otherwise
    // leave it set for the next one.
    Sync::SyncProgressExist = false;
    server_.reset();
    TempHome::TearDown();
}

// The server sees sessions opened in a fixed order. With devicesBefore {"A"} and devicesAfter
// {"B"} it opens A, then "this device", then B, and only the token of "this device" goes into the
// returned account.
RefServer::Account AccountPageFixture::logInOwner(const QString& userName, const OwnerOptions& options)
{
    refserver::TestHooks& hooks = server_->hooks();
    const std::string name = userName.toStdString();
    // Derived from the user name, so "ali" gets "ali-pass"; tests can also read it from the
    // returned account.
    const QString password = userName + QStringLiteral("-pass");
    const refserver::TestHooks::SeededOwner seeded = hooks.seedOwner(
        {.userName = name, .password = password.toStdString(), .storeName = "فروشگاه آزمایشی",
         .mobile = options.mobile.toStdString()},
        options.verified);
    for (const QString& device : options.devicesBefore)
        hooks.openSession(name, device.toStdString());
    const RefServer::Account account{.id = seeded.userId,
                                     .userName = userName,
                                     .password = password,
                                     .storeName = QStringLiteral("فروشگاه آزمایشی"),
                                     .shopCode = QString::fromStdString(seeded.shopCode),
                                     .token = QString::fromStdString(hooks.openSession(name, "this device"))};
    for (const QString& device : options.devicesAfter)
        hooks.openSession(name, device.toStdString());
    // The login comes before the folders and database, which belong to the account logged in.
    RefServer::logIn(account);
    // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
    // returns a value.
    EXPECT_TRUE(DBHelper::createFoldersAndDB());
    return account;
}

void AccountPageFixture::pushPage(QWidget* page)
{
    Common::openActivity(page);
    TestWindow::settle();
}

QWidget* AccountPageFixture::currentPage() const
{
    return window_->navi()->currentPage();
}

bool AccountPageFixture::waitForDialogs(int count, int timeoutMs)
{
    // More dialogs than asked for also satisfy the wait; check the exact number separately where
    // it matters.
    return QTest::qWaitFor([count] { return DialogHelpers::openDialogCount() >= count; }, timeoutMs);
}

int AccountPageFixture::dialogsAfterAWhile(int ms)
{
    // Waits the full time instead of stopping early, which is what lets a test show that no
    // further dialog came.
    QTest::qWait(ms);
    TestWindow::settle();
    return DialogHelpers::openDialogCount();
}

QStringList AccountPageFixture::attention(const QString& text)
{
    return {S::attention(), text};
}

QStringList AccountPageFixture::dialogTexts()
{
    return DialogHelpers::texts();
}

QList<QStringList> AccountPageFixture::dialogStack()
{
    QList<QStringList> stack;
    if (MyNavi::navi() != nullptr) {
        for (QWidget* dialog : MyNavi::navi()->dialogs())
            stack.append(DialogHelpers::texts(dialog));
    }
    return stack;
}

void AccountPageFixture::closeDialogs()
{
    // The stack is read afresh on every round because closing a dialog changes which one is on
    // top.
    while (MyNavi::navi() != nullptr && MyNavi::navi()->topDialog() != nullptr)
        MyNavi::navi()->closeDialog(MyNavi::navi()->topDialog());
    TestWindow::settle();
}

// Nothing is returned both when no such request came and when it lacked the field; a field sent
// empty gives an empty string instead. If a name occurs twice, the first value wins.
std::optional<QString> AccountPageFixture::lastField(const char* action, const char* key)
{
    const std::optional<refserver::RecordedRequest> request = server_->hooks().lastRequest(action);
    if (!request)
        return std::nullopt;
    for (const auto& [name, value] : request->fields) {
        if (name == key)
            return QString::fromStdString(value);
    }
    return std::nullopt;
}

bool AccountPageFixture::sawRequest(const char* action)
{
    return server_->hooks().lastRequest(action).has_value();
}

bool AccountPageFixture::waitForRequest(const char* action, const char* key, const QString& value, int timeoutMs)
{
    // A missing request or field compares unequal to the value, so the wait simply goes on.
    const bool seen = QTest::qWaitFor([&] { return lastField(action, key) == value; }, timeoutMs);
    // Seeing the request does not mean its reply was handled; the overlay's end marks that. This
    // wait has its own time-out, so with 8000 ms the call can take about 16 seconds.
    const bool answered = QTest::qWaitFor([] { return Waiting::shared().overlay() == nullptr; }, timeoutMs);
    TestWindow::settle();
    return seen && answered;
}

void AccountPageFixture::force(const char* action, int status, const QString& body, int times)
{
    server_->hooks().force({.path = kLoginPath, .action = action, .status = status, .body = body.toStdString(), .times = times});
}

void AccountPageFixture::forceDrop(const char* action)
{
    // Qt sends a request once more when its connection drops before any reply.
    server_->hooks().force({.path = kLoginPath, .action = action, .drop = true, .times = 2});
}
