/*
 * Drives the side menu through its public accessors and real mouse clicks, inside a test window
 * with an account logged in. A test opens the drawer either from the main page, which brings that
 * page's own callback, or directly with a callback that counts its calls. It then clicks and
 * compares what the drawer shows with what Login, MyPreferences, Access, G and DB hold. Those
 * stores are global, so values must be written before the drawer that should show them is opened,
 * and the sync flag and theme id are put back after each test.
 */
#include <QFile>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "app/ActivityMain.h"
#include "app/ActivitySettings.h"
#include "app/AppDrawer.h"
#include "core/S.h"
#include "core/login/Login.h"
#include "core/prefs/MyPreferences.h"
#include "data/Access.h"
#include "data/DB.h"
#include "data/G.h"
#include "data/Settings.h"
#include "data/sync/Sync.h"
#include "kit/AnimatedClipRect.h"
#include "kit/AnimatedIconButton.h"
#include "kit/MyAppBar.h"
#include "kit/MyNavi.h"
#include "kit/MyText.h"
#include "kit/Waiting.h"
#include "pages/account/ActivityViewAccount.h"
#include "support/AccountFixture.h"
#include "support/DialogHelpers.h"
#include "support/RefServer.h"
#include "support/Screenshots.h"
#include "support/SideMenuPath.h"
#include "support/TestWindow.h"

using H = DialogHelpers;

namespace {

const QString kThemeKey = QStringLiteral("selected_theme");

class AppDrawerTest : public AccountFixture {
protected:
    // Both values are statics that would outlive the test. Resetting them here instead of at the
    // end of a test body also covers a test that stops early at a failed ASSERT; a sync flag left
    // true would make later account switches be refused.
    void TearDown() override
    {
        Sync::SyncProgressExist = false;
        G::selected_theme_id = 0;
        AccountFixture::TearDown();
    }

    // Two more saved accounts: a staff member's and an owner's.
    static void saveOtherAccounts()
    {
        Login::addAccountToArray(QStringLiteral("owner_two"), QStringLiteral("فروشگاه دوم"), QStringLiteral("pass-2"),
                                 QStringLiteral("3003"), QStringLiteral("token-2"), false);
        Login::addAccountToArray(QStringLiteral("staff_one"), QStringLiteral("فروشگاه همکار"), QStringLiteral("pass-1"),
                                 QStringLiteral("2002"), QStringLiteral("token-1"), true);
        // The logged-in account stays first, as when it was the last to log in.
        QList<Account> accounts = Login::getAccountsArray();
        // New accounts go in at the front, so the array reads staff_one, owner_two, testuser at
        // this point. Rotating by two gives testuser, staff_one, owner_two, and the row numbers
        // used by the tests below rest on that order. It needs the logged-in account to be in the
        // array already, as the third entry.
        std::rotate(accounts.begin(), accounts.begin() + 2, accounts.end());
        Login::setAccountsArray(accounts);
    }

    // The main page, then its side menu from the menu button of the tab's search bar.
    AppDrawer* openFromMain()
    {
        main_ = SideMenuPath::openMain(w_);
        return SideMenuPath::openMenu(main_);
    }

    // Skips the main page, so main_ stays null in tests that use this. The callback holds the
    // fixture pointer and adds to callbacks_ for every drawer opened this way; a test that opens
    // several must reset the counter itself.
    AppDrawer* openWithCounter()
    {
        AppDrawer* drawer = AppDrawer::open([this] { ++callbacks_; });
        TestWindow::settle();
        return drawer;
    }

    // Gives the rows in display order, so comparing the result checks the order of the accounts as
    // well as their names.
    QStringList accountNames(AppDrawer* drawer) const
    {
        QStringList names;
        for (QAbstractButton* row : drawer->accountRows())
            names << row->accessibleName();
        return names;
    }

    TestWindow w_;
    ActivityMain* main_ = nullptr;
    int callbacks_ = 0;
};

} // namespace

TEST_F(AppDrawerTest, TheMainPageMenuOpensTheSideMenuWithItsEntries)
{
    AppDrawer* drawer = openFromMain();
    ASSERT_NE(drawer, nullptr);
    // Gives the sheet time to reach its resting place before its geometry is measured.
    // QRect::right() is left + width - 1, so in a navi 400 wide a sheet against the right edge has
    // right() == 399.
    QTest::qWait(300);
    // A side sheet on the right, the window's full height.
    EXPECT_EQ(drawer->geometry().right(), w_.navi()->width() - 1);
    EXPECT_EQ(drawer->height(), w_.navi()->height());
    EXPECT_EQ(drawer->storeNameText()->text(), QStringLiteral("فروشگاه آزمایشی"));
    EXPECT_EQ(drawer->userNameText()->text(), QStringLiteral("testuser"));
    // isVisibleTo asks whether the mark itself was hidden, whatever the state of the widgets above
    // the drawer, so a mark merely covered or not yet painted would still count as shown.
    EXPECT_FALSE(drawer->staffMark()->isVisibleTo(drawer));
    EXPECT_FALSE(drawer->themeButton()->showsSecond());
    QStringList entries;
    for (QAbstractButton* entry : drawer->findChildren<QAbstractButton*>(QStringLiteral("drawerEntry")))
        entries << entry->text();
    EXPECT_EQ(entries, (QStringList{S::settings(), S::help_video(), S::contact_suport()}));
    Screenshots::save(w_.window(), QStringLiteral("drawer_open"));

    // An entry opens its page on top; the menu gives way to it.
    ASSERT_TRUE(H::press(S::settings(), drawer));
    EXPECT_NE(qobject_cast<ActivitySettings*>(w_.navi()->currentPage()), nullptr);
    EXPECT_EQ(H::openDialogCount(), 0);

    // The account block, names and picture alike, opens the account page: a click where
    // each shows goes to whatever lies there.
    for (const QString& part : {QStringLiteral("accountBlock"), QStringLiteral("profilePicture")}) {
        SCOPED_TRACE(part.toStdString());
        // Each round starts with one page too many: the settings page the first time, the account
        // page opened by the previous round the second time. Popping it brings the main page back,
        // whose menu is then opened anew.
        w_.navi()->pop();
        TestWindow::settle();
        drawer = SideMenuPath::openMenu(main_);
        auto* shown = drawer->findChild<QWidget*>(part);
        ASSERT_NE(shown, nullptr);
        // The click goes to the deepest child found at the part's centre, not to the part itself.
        // Clicking the named widget directly would pass even if something on top of it swallowed
        // the user's click.
        const QPoint centre = shown->mapTo(drawer, shown->rect().center());
        QWidget* under = drawer->childAt(centre);
        ASSERT_NE(under, nullptr);
        QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(drawer, centre));
        TestWindow::settle();
        EXPECT_NE(qobject_cast<ActivityViewAccount*>(w_.navi()->currentPage()), nullptr);
    }
}

TEST_F(AppDrawerTest, OtherAccountsAreListedWithoutTheLoggedInOne)
{
    AppDrawer* alone = openWithCounter();
    EXPECT_TRUE(alone->accountRows().isEmpty());
    // Closed before the accounts are saved, so that the next drawer builds its list from the new
    // array.
    w_.navi()->closeDialog(alone);
    TestWindow::settle();

    saveOtherAccounts();
    AppDrawer* drawer = openWithCounter();
    EXPECT_EQ(accountNames(drawer), (QStringList{QStringLiteral("staff_one"), QStringLiteral("owner_two")}));
    EXPECT_FALSE(drawer->accountsOpen());
    EXPECT_EQ(drawer->accountList()->value(), 0.0);

    // The open state flips with the click, while the list's clip value runs from 0.0 to 1.0 over
    // time. That is why accountsOpen() is checked at once and the value is waited for, both here
    // and on closing.
    QTest::mouseClick(drawer->accountsToggle(), Qt::LeftButton);
    EXPECT_TRUE(drawer->accountsOpen());
    EXPECT_TRUE(QTest::qWaitFor([&] { return drawer->accountList()->value() == 1.0; }, 2000));
    TestWindow::settle();
    EXPECT_TRUE(drawer->addAccountButton()->isVisible());
    Screenshots::save(w_.window(), QStringLiteral("drawer_accounts"));
    QTest::mouseClick(drawer->accountsToggle(), Qt::LeftButton);
    EXPECT_FALSE(drawer->accountsOpen());
    EXPECT_TRUE(QTest::qWaitFor([&] { return drawer->accountList()->value() == 0.0; }, 2000));
}

// Themes 0 and 1 swap with each other, and the button's second picture stands for a stored value
// other than 0. A stored 5 belongs to neither, so a click keeps 5 and the picture, yet the holder
// is still called once.
TEST_F(AppDrawerTest, ThemeSwitchTogglesTheKnownThemesAndAlwaysTellsTheHolder)
{
    struct Case {
        qint64 stored;
        qint64 after;
        bool moonBefore;
        bool moonAfter;
    };
    for (const Case& c : {Case{0, 1, false, true}, Case{1, 0, true, false}, Case{5, 5, true, true}}) {
        // Stored before the drawer opens, since the picture is expected to be right from the
        // start, before any click. The counter is reset because it would otherwise carry over from
        // the previous case.
        MyPreferences::getPrefrences().setInt(kThemeKey, c.stored);
        callbacks_ = 0;
        AppDrawer* drawer = openWithCounter();
        EXPECT_EQ(drawer->themeButton()->showsSecond(), c.moonBefore) << c.stored;
        QTest::mouseClick(drawer->themeButton(), Qt::LeftButton);
        EXPECT_EQ(MyPreferences::getPrefrences().getInt(kThemeKey), c.after) << c.stored;
        EXPECT_EQ(callbacks_, 1) << c.stored;
        EXPECT_EQ(drawer->themeButton()->showsSecond(), c.moonAfter) << c.stored;
        // The live theme id is compared just for the two values that switch; for 5 the test makes
        // no claim about it.
        if (c.stored != 5)
            EXPECT_EQ(G::selected_theme_id, c.after);
        w_.navi()->closeDialog(drawer);
        TestWindow::settle();
    }
}

// The theme button serves as a trigger here, as it calls the holder on every click. With the
// database closed beforehand, a connection for testuser afterwards can only come from the main
// page's callback.
TEST_F(AppDrawerTest, TheMainPagesCallbackOpensTheDatabaseAgain)
{
    AppDrawer* drawer = openFromMain();
    ASSERT_NE(drawer, nullptr);
    DB::dispose();
    ASSERT_TRUE(DB::connectionUserName().isEmpty());
    QTest::mouseClick(drawer->themeButton(), Qt::LeftButton);
    TestWindow::settle();
    EXPECT_EQ(DB::connectionUserName(), QStringLiteral("testuser"));
}

TEST_F(AppDrawerTest, ALongStoreNameIsCutAtThirtyCharacters)
{
    // This name has 38 characters. The first 30 end exactly with the fifth word, so the space and
    // the last word, 8 characters, give way to three dots. The check reads shownText(), the text
    // as drawn.
    Login::setStoreName(QStringLiteral("فروشگاه لوازم خانگی و آشپزخانه برادران"));
    AppDrawer* drawer = openWithCounter();
    EXPECT_EQ(drawer->storeNameText()->shownText(), QStringLiteral("فروشگاه لوازم خانگی و آشپزخانه") + QStringLiteral("..."));
}

TEST_F(AppDrawerTest, SwitchingToAStaffAccountPreparesItAndGrantsNothing)
{
    saveOtherAccounts();
    // These lines leave traces of the old account that must not survive the switch: a selected
    // year, a currency and an access right of 2. The cached currency is dropped so that the next
    // read takes the new setting, which the ASSERT confirms before the switch is judged.
    MyPreferences::setString(QStringLiteral("selected_year_testuser"), QStringLiteral("1"));
    Settings::setString(QStringLiteral("currency"), QStringLiteral("ریال"), {.sendServer = false});
    G::currencyDispose();
    ASSERT_EQ(G::currency(), QStringLiteral("ریال"));
    Access::setValue(QStringLiteral("view_sell"), 2);

    AppDrawer* drawer = openWithCounter();
    QString userAtCallback;
    QString databaseAtCallback;
    // The callback copies the user and the database name at the moment it runs. Reading them after
    // the click would show just the final state and miss a callback that came too early. The
    // strings are captured by reference and must stay alive as long as this drawer can call back.
    AppDrawer* watched = AppDrawer::open([&] {
        userAtCallback = Login::getLoginUserName();
        databaseAtCallback = DB::connectionUserName();
    });
    w_.navi()->closeDialog(drawer);
    TestWindow::settle();
    QTest::mouseClick(watched->accountsToggle(), Qt::LeftButton);
    // Row 0 is staff_one, by the order set up in saveOtherAccounts().
    QTest::mouseClick(watched->accountRows().at(0), Qt::LeftButton);
    TestWindow::settle();

    // Everything of the new account is in place before the holder hears of it.
    EXPECT_EQ(userAtCallback, QStringLiteral("staff_one"));
    EXPECT_EQ(databaseAtCallback, QStringLiteral("staff_one"));
    EXPECT_EQ(Login::getLoginStoreName(), QStringLiteral("فروشگاه همکار"));
    EXPECT_EQ(Login::getLoginPassword(), QStringLiteral("pass-1"));
    EXPECT_EQ(Login::getLoginShopCode(), QStringLiteral("2002"));
    EXPECT_EQ(Login::getToken(), QStringLiteral("token-1"));
    EXPECT_TRUE(Login::isLogAsMarketer());
    EXPECT_TRUE(QFile::exists(G::dbDir() + QStringLiteral("db.sqlite")));
    // The right was 2 under the old account and must read 0 now: a staff account starts without
    // rights instead of inheriting those of the account before it.
    EXPECT_EQ(Access::getValue(QStringLiteral("view_sell")), 0);
    EXPECT_TRUE(MyPreferences::getString(QStringLiteral("selected_year_testuser")).isEmpty());
    EXPECT_EQ(G::currency(), QStringLiteral("تومان"));
    EXPECT_EQ(Waiting::shared().overlay(), nullptr);

    // The menu now shows the new account and lists the one that was left.
    EXPECT_FALSE(watched->accountsOpen());
    EXPECT_EQ(watched->userNameText()->text(), QStringLiteral("staff_one"));
    EXPECT_TRUE(watched->staffMark()->isVisibleTo(watched));
    // The account just left comes first among the others, ahead of owner_two.
    EXPECT_EQ(accountNames(watched), (QStringList{QStringLiteral("testuser"), QStringLiteral("owner_two")}));
}

TEST_F(AppDrawerTest, SwitchingAndAddingAreRefusedDuringASync)
{
    saveOtherAccounts();
    AppDrawer* drawer = openWithCounter();
    QTest::mouseClick(drawer->accountsToggle(), Qt::LeftButton);
    // Set with the drawer already open, so the refusal has to come from a check made at the click,
    // not from one made when the menu was built.
    Sync::SyncProgressExist = true;

    QTest::mouseClick(drawer->accountRows().at(1), Qt::LeftButton);
    TestWindow::settle();
    EXPECT_TRUE(H::hasText(S::system_doing_sync_prosecc()));
    EXPECT_TRUE(H::hasText(S::attention()));
    H::press(S::ok());
    EXPECT_EQ(Login::getLoginUserName(), QStringLiteral("testuser"));
    EXPECT_EQ(callbacks_, 0);

    QTest::mouseClick(drawer->addAccountButton(), Qt::LeftButton);
    TestWindow::settle();
    EXPECT_TRUE(H::hasText(S::system_doing_sync_prosecc()));
    H::press(S::ok());
    // The message is gone and the menu is the open dialog again, so a refusal leaves the user
    // where they were.
    EXPECT_EQ(H::openDialog(), drawer);

    // Once the sync is over, adding offers the login choice in place of the menu.
    Sync::SyncProgressExist = false;
    QTest::mouseClick(drawer->addAccountButton(), Qt::LeftButton);
    TestWindow::settle();
    // A count of one shows that the choice replaced the menu; stacked on top of it, the count
    // would be two.
    EXPECT_EQ(H::openDialogCount(), 1);
    EXPECT_TRUE(H::hasText(S::user_account()));
    EXPECT_TRUE(H::hasText(S::login()));
}

TEST_F(AppDrawerTest, TheVersionLineOpensTheHistoryAndTheButtonChecksForUpdates)
{
    // Declared before the drawer and kept to the end of the test, because the update check at the
    // bottom is answered by it.
    RefServer server;
    RefServer::logIn(server.owner(QStringLiteral("drawer_owner")));
    AppDrawer* drawer = openWithCounter();
    // Persian digits whatever the digit setting says; the system it runs on.
    EXPECT_EQ(drawer->versionButton()->findChild<MyText*>()->shownText(),
              QStringLiteral("شماره نسخه: ۲.۲.۳\n (LINUX)"));
    QTest::mouseClick(drawer->versionButton(), Qt::LeftButton);
    TestWindow::settle();
    EXPECT_TRUE(H::hasText(QStringLiteral("تغییرات نسخه")));
    H::pressEscape();
    EXPECT_EQ(H::openDialog(), drawer);

    QTest::mouseClick(drawer->updateButton(), Qt::LeftButton);
    // Checked right after the click, before the event loop runs again and the answer can take the
    // overlay away. The wait below then lets the reply in and ends with the overlay gone.
    ASSERT_NE(Waiting::shared().overlay(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([] { return H::hasText(QStringLiteral("شما از آخرین نسخه نرمافزار استفاده میکنید.")); }, 15000));
    EXPECT_EQ(Waiting::shared().overlay(), nullptr);
}
