/*
 * Opens the dialogs of MyPopup on a test window and checks their texts, their buttons and what
 * happens when they are answered. DialogHelpers finds the dialog on top and presses, types or taps
 * in it, while MyNavi holds the stack of open dialogs, so a TestWindow has to exist before a
 * dialog can appear. The general tests cover alerts, messages and lists; the password tests also
 * read back the stored preferences. Many checks count the open dialogs, because a refusal puts a
 * message over the dialog it concerns, while a success closes that dialog.
 */
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "core/prefs/MyPreferences.h"
#include "kit/MyNavi.h"
#include "kit/MyText.h"
#include "kit/MyPopup.h"
#include "support/DialogHelpers.h"
#include "support/Screenshots.h"
#include "support/TempHome.h"
#include "support/TestWindow.h"

using H = DialogHelpers;

namespace {

const QString kAttention = QStringLiteral("توجه");

// The texts of the dialog on top, title first.
QStringList topTexts()
{
    return H::texts();
}

} // namespace

TEST(MyPopup, DialogAlertButtonsFollowTheGivenActions)
{
    TestWindow w;
    // Without a no_work the alert has no second button, and a tap outside closes it.
    MyPopup::dialogAlert(QStringLiteral("حذف شود؟"), {.yes_work = [] {}});
    EXPECT_EQ(H::buttons(), QStringList{QStringLiteral("بله")});
    Screenshots::saveAtSizes(w.window(), QStringLiteral("dialog_alert_one_button"));
    H::tapOutside();
    EXPECT_EQ(H::openDialog(), nullptr);

    QStringList order;
    MyPopup::dialogAlert(QStringLiteral("حذف شود؟"), {.desc = QStringLiteral("این سند حذف میشود."),
                                                    .no_work = [&] { order << QStringLiteral("no"); },
                                                    .yes_work = [&] { order << QStringLiteral("yes"); }});
    EXPECT_EQ(H::buttons(), (QStringList{QStringLiteral("بله"), QStringLiteral("نه")}));  // yes first, read right to left
    EXPECT_EQ(topTexts(), (QStringList{QStringLiteral("حذف شود؟"), QStringLiteral("این سند حذف میشود.")}));
    Screenshots::saveAtSizes(w.window(), QStringLiteral("dialog_alert_yes_no"));
    ASSERT_TRUE(H::press(QStringLiteral("نه")));
    // The whole list is compared, so this also shows that the yes action did not run.
    EXPECT_EQ(order, QStringList{QStringLiteral("no")});
    EXPECT_EQ(H::openDialog(), nullptr);

    // Here there is a label for yes but no yes_work, and the yes button is still shown, with the
    // given labels replacing the default ones.
    MyPopup::dialogAlert(QStringLiteral("x"), {.no = QStringLiteral("انصراف"), .no_work = [] {},
                                               .yes = QStringLiteral("ادامه")});
    EXPECT_EQ(H::buttons(), (QStringList{QStringLiteral("ادامه"), QStringLiteral("انصراف")}));
}

TEST(MyPopup, ActionsRunAfterTheDialogIsClosed)
{
    TestWindow w;
    // Starts at -1 so that an action that never ran cannot be mistaken for one that ran with 0
    // dialogs open.
    int openWhenRun = -1;
    // The count is taken inside the action. An action that opens a dialog of its own depends on
    // this order, since closing afterwards could take away the new one.
    MyPopup::dialogAlert(QStringLiteral("x"), {.yes_work = [&] { openWhenRun = H::openDialogCount(); }});
    ASSERT_TRUE(H::press(QStringLiteral("بله")));
    EXPECT_EQ(openWhenRun, 0);
}

TEST(MyPopup, EnterConfirms)
{
    struct Case {
        const char* name;
        bool closeAfterClick;
        bool withYes;
        int expectedRuns;
    };
    // Enter closes the dialog in each of these cases, but runs the yes action only if the dialog
    // is one that closes on a click. For a keep-open dialog Enter therefore differs from pressing
    // the yes button, which would run the action and leave it open.
    const Case cases[] = {
        {"closes and runs yes", true, true, 1},
        {"closes, nothing to run", true, false, 0},
        {"keep-open dialog closes and runs nothing", false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWindow w;
        int runs = 0;
        // The lambda is wrapped in std::function because the two branches of the conditional need
        // a common type, and a bare lambda and nullptr have none.
        MyPopup::dialogAlert(QStringLiteral("ادامه؟"),
                             {.closePopupAfterClick = c.closeAfterClick, .no_work = [] {},
                              .yes_work = c.withYes ? std::function<void()>([&] { ++runs; }) : nullptr});
        H::pressEnter();
        EXPECT_EQ(H::openDialog(), nullptr);
        EXPECT_EQ(runs, c.expectedRuns);
    }
}

TEST(MyPopup, KeepOpenDialogLetsTheActionDecide)
{
    TestWindow w;
    int saved = 0;
    MyPopup::dialogAlert(QStringLiteral("ذخیره"), {.closePopupAfterClick = false, .yes_work = [&] { ++saved; }});
    QWidget* dialog = H::openDialog();
    ASSERT_TRUE(H::press(QStringLiteral("بله")));
    // The second press works only if the first left the dialog open with its button still live.
    ASSERT_TRUE(H::press(QStringLiteral("بله")));
    EXPECT_EQ(saved, 2);
    // Compares the widget itself, so a dialog closed and opened again would not pass as the one
    // kept open.
    EXPECT_EQ(H::openDialog(), dialog);
}

TEST(MyPopup, MessageHasOneOkButtonAndAnEmptyDescriptionLine)
{
    TestWindow w;
    int clicked = 0;
    MyPopup::message(QStringLiteral("خطا"), {.onClick = [&] { ++clicked; }});
    EXPECT_EQ(H::buttons(), QStringList{QStringLiteral("باشه")});
    // Without a description the message still has its second text, which is empty. listAlert()
    // differs: it leaves the line out.
    EXPECT_EQ(topTexts(), (QStringList{QStringLiteral("خطا"), QString()}));
    Screenshots::saveAtSizes(w.window(), QStringLiteral("message"));
    // Enter does the same as the OK button here: it runs onClick once and closes the message.
    H::pressEnter();
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(H::openDialog(), nullptr);

    // A message over a message: the top one answers first.
    MyPopup::message(QStringLiteral("اول"));
    // The bold marks are markup and do not count as text, so the description reads back without
    // them.
    MyPopup::message(QStringLiteral("دوم"), {.desc = QStringLiteral("<bold>متن<//bold> پیام")});
    EXPECT_EQ(H::openDialogCount(), 2);
    EXPECT_TRUE(H::hasText(QStringLiteral("متن پیام")));
    // Both messages have a button with this label. The press goes to the dialog on top, and the
    // first message is then uncovered.
    ASSERT_TRUE(H::press(QStringLiteral("باشه")));
    EXPECT_TRUE(H::hasText(QStringLiteral("اول")));
}

TEST(MyPopup, FixedDialogs)
{
    TestWindow w;
    MyPopup::noPermision();
    EXPECT_EQ(topTexts(), (QStringList{QStringLiteral("دسترسی محدود"), QStringLiteral("دسترسی به این بخش محدود میباشد.")}));
    EXPECT_EQ(H::buttons(), QStringList{QStringLiteral("باشه")});
    Screenshots::saveAtSizes(w.window(), QStringLiteral("no_permission"));
    H::pressEnter();

    MyPopup::noIntenet();
    EXPECT_EQ(topTexts(), (QStringList{QStringLiteral("خطا"),
                                       QStringLiteral("خطا در برقراری ارتباط. لطفا اتصال اینترنت را بررسی نمایید.")}));
    Screenshots::saveAtSizes(w.window(), QStringLiteral("no_internet"));
}

TEST(MyPopup, DialogsNeedTheWindow)
{
    // No TestWindow is made in this test, so there is no navigator. It also relies on the windows
    // of earlier tests having taken theirs away when they were destroyed.
    ASSERT_EQ(MyNavi::navi(), nullptr);
    MyPopup::message(QStringLiteral("x"));  // nothing to show it in; must not crash
    TestWindow::settle();
}

class MyPopupPassword : public TempHome {};

TEST_F(MyPopupPassword, EmptyPasswordWithNoneStoredIsAccepted)
{
    TestWindow w;
    // Set to "1" beforehand, so the "0" read after saving must have been written by the dialog.
    MyPreferences::setString(QStringLiteral("request_intro_pass"), QStringLiteral("1"));
    MyPopup::enter_password_popup();
    EXPECT_TRUE(H::hasText(QStringLiteral("تنظیم رمز ورود به برنامه")));
    // The field for the previous password appears only if a password is stored.
    EXPECT_EQ(H::field(QStringLiteral("رمز ورود قبلی")), nullptr);
    Screenshots::saveAtSizes(w.window(), QStringLiteral("password_set"));
    ASSERT_TRUE(H::press(QStringLiteral("ذخیره")));
    // An empty password passes although a filled one must have four characters: empty means no
    // password is wanted.
    EXPECT_EQ(MyPreferences::getString(QStringLiteral("intro_pass")), QString());
    EXPECT_EQ(MyPreferences::getString(QStringLiteral("request_intro_pass")), QStringLiteral("0"));
    EXPECT_EQ(H::openDialogCount(), 1);  // only the success message is left
    EXPECT_TRUE(H::hasText(QStringLiteral("رمز ورود با موفقبت ذخیره شد.")));
}

TEST_F(MyPopupPassword, RefusalsKeepTheDialogOpen)
{
    struct Case {
        const char* name;
        QString stored, old, fresh, repeat, message;
    };
    // Each case breaks one rule and keeps the others, so the message shows which check refused.
    // The wrong old password comes with a matching new pair, the differing repeat has four
    // characters on both sides, and the three characters are repeated correctly.
    const Case cases[] = {
        {"wrong old", "1234", "9999", "5678", "5678", "رمز قبلی بدرستی وارد نشده است."},
        {"repeat differs", "", "", "1234", "1243", "تکرار رمز صحیح نمیباشد."},
        {"three characters", "", "", "123", "123", "رمز ورود باید ۴ رقمی باشد."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWindow w;
        // Written in each round, even when empty, because the preferences last for the whole test
        // and the "1234" of the first case would otherwise carry over.
        MyPreferences::setString(QStringLiteral("intro_pass"), c.stored);
        MyPopup::enter_password_popup();
        QWidget* dialog = H::openDialog();
        // With nothing stored the dialog has no such field to type into.
        if (!c.stored.isEmpty())
            H::type(H::field(QStringLiteral("رمز ورود قبلی")), c.old);
        H::type(H::field(QStringLiteral("رمز ورود جدید")), c.fresh);
        H::type(H::field(QStringLiteral("تکرار رمز ورود جدید")), c.repeat);
        ASSERT_TRUE(H::press(QStringLiteral("ذخیره")));
        EXPECT_EQ(H::texts(), (QStringList{kAttention, c.message}));
        EXPECT_EQ(H::openDialogCount(), 2);
        // The first entry is the lowest in the stack: the password dialog is still the same widget
        // under the message, so what was typed is not thrown away.
        EXPECT_EQ(MyNavi::navi()->dialogs().first(), dialog);
        EXPECT_EQ(MyPreferences::getString(QStringLiteral("intro_pass")), c.stored);
    }
}

TEST_F(MyPopupPassword, ChangeAndClearAStoredPassword)
{
    TestWindow w;
    MyPreferences::setString(QStringLiteral("intro_pass"), QStringLiteral("1234"));
    MyPopup::enter_password_popup();
    EXPECT_TRUE(H::hasText(QStringLiteral("ویرایش رمز ورود به برنامه")));
    Screenshots::saveAtSizes(w.window(), QStringLiteral("password_edit"));
    H::type(H::field(QStringLiteral("رمز ورود قبلی")), QStringLiteral("1234"));
    H::type(H::field(QStringLiteral("رمز ورود جدید")), QStringLiteral("ab۱۲"));  // length is all that is checked
    H::type(H::field(QStringLiteral("تکرار رمز ورود جدید")), QStringLiteral("ab۱۲"));
    ASSERT_TRUE(H::press(QStringLiteral("ذخیره")));
    EXPECT_EQ(MyPreferences::getString(QStringLiteral("intro_pass")), QStringLiteral("ab۱۲"));
    // Closes the success message, the last dialog left, so the next round starts with none open.
    ASSERT_TRUE(H::press(QStringLiteral("باشه")));
    EXPECT_EQ(H::openDialog(), nullptr);

    MyPopup::enter_password_popup();
    // The new password and its repeat are left empty, which removes the stored one. The old
    // password is still required for that.
    H::type(H::field(QStringLiteral("رمز ورود قبلی")), QStringLiteral("ab۱۲"));
    ASSERT_TRUE(H::press(QStringLiteral("ذخیره")));
    EXPECT_EQ(MyPreferences::getString(QStringLiteral("intro_pass")), QString());
    EXPECT_EQ(MyPreferences::getString(QStringLiteral("request_intro_pass")), QStringLiteral("0"));
}

TEST_F(MyPopupPassword, FieldsTakeAtMostFourCharacters)
{
    TestWindow w;
    MyPopup::enter_password_popup();
    QLineEdit* fresh = H::field(QStringLiteral("رمز ورود جدید"));
    ASSERT_NE(fresh, nullptr);
    H::type(fresh, QStringLiteral("123456"));
    // The field itself stops at four, so a longer password is cut while typing and saving never
    // gets to see it.
    EXPECT_EQ(fresh->text(), QStringLiteral("1234"));
    EXPECT_EQ(fresh->echoMode(), QLineEdit::Password);
}

TEST(MyPopup, MobileNumberMustBeElevenCharactersFrom09)
{
    const QString wrong = QStringLiteral("شماره موبایل وارد شده صحیح نمیباشد.\nبرای مثال: 09123456789");
    // The check covers the length and the leading 09, not that the rest are digits. "09ab3456789"
    // has eleven characters and starts with 09, so it passes and is handed over unchanged.
    struct Case {
        QString typed;
        bool accepted;
    };
    const Case cases[] = {
        {"0912345678", false},   // ten characters
        {"19123456789", false},  // eleven, not from 09
        {"09123456789", true},
        {"09ab3456789", true},   // handed over as typed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        TestWindow w;
        QStringList handed;
        MyPopup::enter_mobile([&](const QString& number) { handed << number; });
        // The dialog looks the same in each round, so one set of screenshots is enough.
        if (c.typed == cases[0].typed)
            Screenshots::saveAtSizes(w.window(), QStringLiteral("enter_mobile"));
        QLineEdit* field = H::field(QStringLiteral("شماره موبایل"));
        ASSERT_NE(field, nullptr);
        H::type(field, c.typed);
        QTest::keyClick(field, Qt::Key_Return);  // the field's submit key does what the button does
        TestWindow::settle();
        if (c.accepted) {
            EXPECT_EQ(handed, QStringList{c.typed});
            EXPECT_EQ(H::openDialog(), nullptr);
        } else {
            EXPECT_TRUE(handed.isEmpty());
            EXPECT_EQ(H::texts(), (QStringList{QStringLiteral("خطا"), wrong}));
            // The error message lies over the entry dialog, which stays open so the number can be
            // corrected.
            EXPECT_EQ(H::openDialogCount(), 2);
        }
    }
}

TEST(MyPopup, CodeDialogHandsOverWhatIsTypedAndIgnoresOutsideTaps)
{
    TestWindow w;
    QStringList handed;
    MyPopup::enter_recived_code([&](const QString& code) { handed << code; });
    Screenshots::saveAtSizes(w.window(), QStringLiteral("enter_code"));
    H::tapOutside();
    // An alert closes on an outside tap; this dialog must stay.
    ASSERT_NE(H::openDialog(), nullptr);
    EXPECT_EQ(H::buttons(), (QStringList{QStringLiteral("ارسال"), QStringLiteral("لغو")}));
    ASSERT_TRUE(H::press(QStringLiteral("ارسال")));
    // An empty code is handed over like any other, so the receiver has to deal with an empty
    // string.
    EXPECT_EQ(handed, QStringList{QString()});
    EXPECT_EQ(H::openDialog(), nullptr);

    MyPopup::enter_recived_code([&](const QString& code) { handed << code; });
    H::type(H::field(QStringLiteral("کد تایید")), QStringLiteral("12345678"));
    ASSERT_TRUE(H::press(QStringLiteral("ارسال")));
    // Eight digits are typed and the field keeps the first six.
    EXPECT_EQ(handed.last(), QStringLiteral("123456"));

    MyPopup::enter_recived_code([&](const QString& code) { handed << code; });
    ASSERT_TRUE(H::press(QStringLiteral("لغو")));
    // Still the two codes sent before: cancelling closes the dialog without calling the receiver.
    EXPECT_EQ(handed.size(), 2);
    EXPECT_EQ(H::openDialog(), nullptr);
}

TEST(MyPopup, ListAlertRowsRunTheirActionsAndLeaveClosingToThem)
{
    TestWindow w;
    int taps = 0;
    // Tapping a row does not close the list by itself. The first action leaves it open, and the
    // second pops it from the navigator.
    MyPopup::listAlert({BottomSheetStruct{.title = QStringLiteral("ویرایش"), .onTap = [&] { ++taps; }},
                        BottomSheetStruct{.title = QStringLiteral("حذف"), .onTap = [&] {
                                              MyNavi::navi()->pop();
                                              ++taps;
                                          }}},
                       {.title = QStringLiteral("عملیات")});
    EXPECT_EQ(H::texts(), (QStringList{QStringLiteral("عملیات"), QStringLiteral("ویرایش"), QStringLiteral("حذف")}));
    EXPECT_TRUE(H::buttons().isEmpty() || !H::buttons().contains(QStringLiteral("باشه")));
    Screenshots::saveAtSizes(w.window(), QStringLiteral("list_alert"));
    QWidget* dialog = H::openDialog();
    // The rows sit right under the title, their texts starting where the title's does.
    const auto textBox = [dialog](const QString& text) {
        for (MyText* label : dialog->findChildren<MyText*>()) {
            if (label->text() == text)
                return QRect(label->mapTo(dialog, QPoint()), label->size());
        }
        return QRect();
    };
    const QRect title = textBox(QStringLiteral("عملیات"));
    const QRect row = textBox(QStringLiteral("ویرایش"));
    // The text runs from right to left, so lines start at their right edge and that is the edge
    // that must agree.
    EXPECT_NEAR(row.right(), title.right(), 2);
    EXPECT_LE(row.top() - title.bottom(), 16);
    // A lambda returning void, as FAIL needs. FAIL leaves just the lambda; the test goes on, and
    // the count of taps then fails as well.
    auto tapRow = [&](const QString& title) {
        for (MyText* text : dialog->findChildren<MyText*>()) {
            if (text->text() == title) {
                QTest::mouseClick(text, Qt::LeftButton);
                TestWindow::settle();
                // Returns straight after the click: the action may have closed the dialog and
                // deleted its labels, so the list of pointers must not be walked further.
                return;
            }
        }
        FAIL() << "no row " << title.toStdString();
    };
    tapRow(QStringLiteral("ویرایش"));
    EXPECT_EQ(taps, 1);
    // The same dialog is still open, so the second row can be looked up in it.
    EXPECT_EQ(H::openDialog(), dialog);
    tapRow(QStringLiteral("حذف"));
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(H::openDialog(), nullptr);

    // A description line only when there is one; no rows leaves the title alone.
    MyPopup::listAlert({}, {.desc = QStringLiteral("توضیح"), .title = QStringLiteral("خالی")});
    EXPECT_EQ(H::texts(), (QStringList{QStringLiteral("خالی"), QStringLiteral("توضیح")}));
    // Shows that a list can be closed by an outside tap, and clears the way for the next one.
    H::tapOutside();
    MyPopup::listAlert({}, {.title = QStringLiteral("خالی")});
    EXPECT_EQ(H::texts(), QStringList{QStringLiteral("خالی")});
}

TEST(MyPopup, LoginOpensTheRegisteredAccountPages)
{
    TestWindow w;
    // A copy, taken because knownPages() returns a reference to state that outlives this test.
    const NaviPages saved = MyNavi::knownPages();
    QWidget* signup = nullptr;
    // Replaces the maker of the sign-up page with one that remembers the widget it made, so the
    // page shown can be compared with it.
    MyNavi::knownPages().signup = [&] { return signup = new QWidget; };
    MyPopup::login();
    EXPECT_EQ(H::texts(), (QStringList{QStringLiteral("حساب کاربری"), QStringLiteral("ورود به حساب کاربری"),
                                       QStringLiteral("ساخت حساب کاربری جدید")}));
    Screenshots::saveAtSizes(w.window(), QStringLiteral("login"));
    for (MyText* text : H::openDialog()->findChildren<MyText*>()) {
        if (text->text() == QStringLiteral("ساخت حساب کاربری جدید")) {
            QTest::mouseClick(text, Qt::LeftButton);
            // Stops at once, since the tap closes the dialog and the remaining labels may go with
            // it.
            break;
        }
    }
    TestWindow::settle();
    EXPECT_EQ(H::openDialog(), nullptr);
    // The page has to be the very widget made by the function above, which proves that the dialog
    // went through the registered pages.
    EXPECT_EQ(w.navi()->currentPage(), signup);
    // Without this the registered function would keep a reference to the local signup after the
    // test ends. The checks above are EXPECTs, so a failure there still reaches this line.
    MyNavi::knownPages() = saved;
}
