/*
 * Tests the editor for a staff member from both sides: what the page shows and keeps, and what the
 * server receives and stores. The fixture's helpers open the page, type into its fields and tap
 * the segmented controls, which are found by the key of their right; rightsText() builds the
 * rights string a save is expected to send. Tests either let the test server handle the request
 * and then look the account up, or force or drop a reply to see how the page copes. The rest
 * covers the order of the input checks, the layout on both sides of the 700-pixel limit, and
 * removal with its two questions.
 */
#include <QAbstractButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "StaffActions.h"
#include "data/Access.h"
#include "kit/MyEditText.h"
#include "kit/MySegmented.h"
#include "kit/Waiting.h"
#include "pages/staff/ActivityAddOrEditMarketer.h"
#include "pages/staff/StaffFixture.h"
#include "support/DialogHelpers.h"
#include "support/Screenshots.h"
#include "support/TextFit.h"

using H = DialogHelpers;

namespace {

const QString kSave = QStringLiteral("ذخیره");
// Taken from the server's own constant, so the comparison follows it if the placeholder changes.
const QString kPlaceholder = QString::fromStdString(refserver::StaffActions::passwordPlaceholder);

// Phone and info default to empty, so a case can give just the three fields the input checks look
// at.
struct Form {
    QString name;
    QString userName;
    QString password;
    QString phone{};
    QString info{};
};

class ActivityAddOrEditMarketerTest : public StaffFixture {
protected:
    // An id of 0 opens the form for a new member. The wait uses EXPECT because a fatal assertion
    // cannot stand in a function that returns a value; the page is therefore returned even when
    // loading failed.
    ActivityAddOrEditMarketer* openEditor(qint64 id = 0)
    {
        auto* page = open(new ActivityAddOrEditMarketer(id));
        EXPECT_TRUE(waitFor([&] { return page->loaded(); }));
        return page;
    }
    // Clears first, so the field ends up holding exactly the text, whatever an earlier case left
    // there; an empty text leaves it blank.
    static void put(MyEditText* field, const QString& text)
    {
        field->clear();
        if (!text.isEmpty())
            H::type(field, text);
    }
    static void fill(ActivityAddOrEditMarketer* page, const Form& form)
    {
        put(page->nameField(), form.name);
        // For an existing member the user name is read-only and is left as loaded.
        if (!page->userNameField()->isReadOnly())
            put(page->userNameField(), form.userName);
        put(page->passwordField(), form.password);
        put(page->phoneField(), form.phone);
        put(page->infoField(), form.info);
    }
    // Looks for the button inside the page only, so a button with the same caption in a dialog is
    // not taken. A failed ASSERT leaves this helper, and the test itself runs on.
    static void press(ActivityAddOrEditMarketer* page, const QString& caption)
    {
        QAbstractButton* button = H::button(caption, page);
        ASSERT_NE(button, nullptr) << caption.toStdString();
        button->click();
    }
    // Taps the segment of that level on the right's control.
    static void tap(ActivityAddOrEditMarketer* page, const QString& key, int level)
    {
        // The control's object name is the key of its right, and a segment's index is its level:
        // tap(page, "view_sell", 2) sets view_sell to 2. A right whose control is hidden by
        // "admin" cannot be tapped.
        auto* control = page->findChild<MySegmented*>(key);
        ASSERT_NE(control, nullptr) << key.toStdString();
        control->segment(level)->click();
        TestWindow::settle();
    }
    // Asks whether the control exists, not whether it is visible: a hidden right must have no
    // control in the page at all.
    static bool shows(ActivityAddOrEditMarketer* page, const QString& key)
    {
        TestWindow::settle();
        return page->findChild<MySegmented*>(key) != nullptr;
    }
    // The rights text with these levels and every other right 0, in the wire order.
    static QString rightsText(const QHash<QString, int>& levels = {})
    {
        QStringList entries;
        // value() gives 0 for a key missing from levels, so {"admin": 1} becomes
        // {"admin":1,"add_person":0,...}. A key that Access::rights() does not list is dropped
        // without notice, so a misspelt one shows up as a mismatch in the caller.
        for (const QString& key : Access::rights())
            entries.append(QStringLiteral("\"%1\":%2").arg(key).arg(levels.value(key)));
        return u'{' + entries.join(u',') + u'}';
    }
};

TEST_F(ActivityAddOrEditMarketerTest, ANewMemberGoesOutFieldByFieldWithEveryRightAtNone)
{
    ActivityAddOrEditMarketer* page = openEditor();
    EXPECT_TRUE(H::hasText(QStringLiteral("کارمند جدید"), page));
    EXPECT_EQ(H::button(QStringLiteral("حذف کارمند"), page), nullptr);
    // The double space and the trailing one in the name must reach the server and be stored
    // untouched. The password may contain a space, which the user name may not.
    fill(page, {.name = QStringLiteral("سارا  احمدی "), .userName = QStringLiteral("sara_1"),
                .password = QStringLiteral("pass word"), .phone = QStringLiteral("09120000000"),
                .info = QStringLiteral("صندوقدار")});
    press(page, kSave);
    waitAnswered();

    const QString rights = rightsText();
    // rightsText() reads its order from the application's own list; these two literals pin both
    // ends of it, so a reordering there does not pass unnoticed.
    EXPECT_TRUE(rights.startsWith(QStringLiteral("{\"admin\":0,\"add_person\":0,")));
    EXPECT_TRUE(rights.endsWith(QStringLiteral("\"api\":0,\"catalog\":0}")));
    // Compares the whole list, so a field that is added, lost or moved fails the test. The owner's
    // own credentials close the request, after the member's data.
    EXPECT_EQ(fieldsAfterAction("updateMarketer"),
              (QStringList{QStringLiteral("marketer_id=0"), QStringLiteral("marketer_name=سارا  احمدی "),
                           QStringLiteral("marketer_username=sara_1"), QStringLiteral("marketer_phone=09120000000"),
                           QStringLiteral("marketer_pass=pass word"), QStringLiteral("info=صندوقدار"),
                           QStringLiteral("permitions=") + rights, QStringLiteral("userName=") + owner().userName,
                           QStringLiteral("password=") + owner().password}));
    // Saved: the editor closes and says so.
    EXPECT_EQ(top<ActivityAddOrEditMarketer>(), nullptr);
    EXPECT_TRUE(H::takeMessage().contains(QStringLiteral("اطلاعات با موفقیت ذخیره شد.")));
    // No reply was forced in this test, so the account found here was created by the request
    // itself.
    const auto stored = server().context().accounts.user("sara_1");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(QString::fromStdString(stored->name), QStringLiteral("سارا  احمدی "));
}

TEST_F(ActivityAddOrEditMarketerTest, AnAdministratorHidesTheOtherRightsAndSendsThemAsTheyStand)
{
    ActivityAddOrEditMarketer* page = openEditor();
    tap(page, QStringLiteral("view_sell"), 2);
    tap(page, QStringLiteral("sms"), 1);
    tap(page, QStringLiteral("edit_recive"), 1);
    // "admin" comes last because raising it takes the other controls away, and a later tap would
    // not find them.
    tap(page, QStringLiteral("admin"), 1);
    EXPECT_FALSE(shows(page, QStringLiteral("sms")));
    EXPECT_FALSE(shows(page, QStringLiteral("view_sell")));
    EXPECT_FALSE(H::hasText(StaffRights::title(StaffRights::Section::AddOns), page));
    // Back to 0: the rights show again with their levels.
    tap(page, QStringLiteral("admin"), 0);
    ASSERT_TRUE(shows(page, QStringLiteral("view_sell")));
    EXPECT_EQ(page->findChild<MySegmented*>(QStringLiteral("view_sell"))->value(), 2);
    // Raised again before saving, so the request is built while the other rights are hidden; their
    // levels must still go out.
    tap(page, QStringLiteral("admin"), 1);

    fill(page, {.name = QStringLiteral("مدیر"), .userName = QStringLiteral("boss_2"), .password = QStringLiteral("12345")});
    press(page, kSave);
    waitAnswered();
    // "admin" at 1 neither clears nor raises the others: view_sell stays 2, sms and edit_recive
    // stay 1, and the remaining rights are 0, both in the request and in the stored account.
    const QString expected = rightsText({{QStringLiteral("admin"), 1}, {QStringLiteral("view_sell"), 2},
                                         {QStringLiteral("sms"), 1}, {QStringLiteral("edit_recive"), 1}});
    EXPECT_EQ(lastField("updateMarketer", "permitions"), expected);
    EXPECT_EQ(QString::fromStdString(server().context().accounts.user("boss_2")->permitions), expected);
}

TEST_F(ActivityAddOrEditMarketerTest, ChecksRunInTheirOrderAndSendNothing)
{
    const struct {
        Form form;
        QString message;
    } cases[] = {
        {{QString(), QStringLiteral("ab c"), QStringLiteral("1")}, QStringLiteral("نام کارمند وارد نشده است.")},
        // Only spaces is a name; four characters fail on length before the space.
        {{QStringLiteral("   "), QStringLiteral("ab c"), QStringLiteral("1")},
         QStringLiteral("نام کاربری باید حداقل ۵ کاراکتر باشد.")},
        {{QStringLiteral("علی"), QStringLiteral("ali_1"), QStringLiteral("1234")},
         QStringLiteral("کلمه عبور باید حداقل ۵ کاراکتر باشد.")},
        {{QStringLiteral("علی"), QStringLiteral("ali 1"), QStringLiteral("12345")},
         QStringLiteral("نام کاربری باید بدون فاصله باشد.")},
        {{QStringLiteral("علی"), QStringLiteral("aliپ1"), QStringLiteral("12345")},
         QStringLiteral("نام کاربری باید شامل حروف انگلیسی یا اعداد انگلیسی باشد.")},
    };
    ActivityAddOrEditMarketer* page = openEditor();
    for (const auto& c : cases) {
        fill(page, c.form);
        press(page, kSave);
        // Settling is enough here: a failed check answers on the page itself, with no request to
        // wait for.
        TestWindow::settle();
        EXPECT_EQ(dialogTexts(), (QStringList{QStringLiteral("توجه"), c.message}))
            << c.message.toStdString();
        closeDialogs();
    }
    EXPECT_FALSE(sawRequest("updateMarketer"));
    EXPECT_EQ(top<ActivityAddOrEditMarketer>(), page);
}

TEST_F(ActivityAddOrEditMarketerTest, RefusalsAndFailuresKeepTheEditorAsTyped)
{
    const struct {
        const char* label;
        int status;  // 0: no reply at all
        QString body;
        QString message;
    } cases[] = {
        {"user name taken", 200, QStringLiteral("userNameExist"),
         QStringLiteral("نام کاربری قبلا استفاده شده است. لطفا نام کاربری دیگری وارد کنید.")},
        {"another body", 200, QStringLiteral("error"), QStringLiteral("خطا. لطفا دوباره تلاش کنید.")},
        {"server error", 500, QString(), QStringLiteral("لطفا دقایقی بعد دوباره تلاش کنید. .Code: 500")},
        {"no reply", 0, QString(), QStringLiteral("خطا در برقراری ارتباط. لطفا اتصال اینترنت را بررسی نمایید.")},
    };
    // The form is filled once, ahead of the loop. Each later save therefore works with what the
    // previous failure left in the editor, which is what the test is about.
    ActivityAddOrEditMarketer* page = openEditor();
    fill(page, {.name = QStringLiteral("رضا"), .userName = QStringLiteral("reza_7"), .password = QStringLiteral("secret"),
                .phone = QStringLiteral("0913")});
    tap(page, QStringLiteral("add_sell"), 1);
    for (const auto& c : cases) {
        if (c.status == 0)
            dropStaff("updateMarketer");
        else
            forceStaff("updateMarketer", c.status, c.body);
        press(page, kSave);
        waitAnswered();
        EXPECT_EQ(Waiting::shared().overlay(), nullptr) << c.label;
        EXPECT_TRUE(dialogTexts().contains(c.message)) << c.label;
        closeDialogs();
        // Fatal because the lines below read through page, which must not be used once the editor
        // has closed.
        ASSERT_EQ(top<ActivityAddOrEditMarketer>(), page) << c.label;
        EXPECT_EQ(page->userNameField()->text(), QStringLiteral("reza_7")) << c.label;
        EXPECT_EQ(page->phoneField()->text(), QStringLiteral("0913")) << c.label;
        EXPECT_EQ(page->level(QStringLiteral("add_sell")), 1) << c.label;
    }
    // The forced and dropped replies took the place of the real action, so the server must not
    // know this user.
    EXPECT_FALSE(server().context().accounts.user("reza_7").has_value());
}

TEST_F(ActivityAddOrEditMarketerTest, EditingShowsTheMemberAndAnUntouchedPasswordStays)
{
    // The stored rights name just two keys; those missing, such as view_buy, must show as level 0.
    const RefServer::Account clerk = member(QStringLiteral("clerk_one"), QStringLiteral(R"({"view_sell":1,"edit_person":2})"));
    // Kept to compare after the save: the request always carries some password text, so only the
    // hash can tell whether the password really stayed.
    const std::string hashBefore = server().context().accounts.user("clerk_one")->passHash;
    ActivityAddOrEditMarketer* page = openEditor(clerk.id);
    EXPECT_TRUE(H::hasText(QStringLiteral("ویرایش کارمند"), page));
    EXPECT_TRUE(page->userNameField()->isReadOnly());
    EXPECT_EQ(page->userNameField()->text(), QStringLiteral("clerk_one"));
    EXPECT_EQ(page->passwordField()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(page->level(QStringLiteral("view_sell")), 1);
    EXPECT_EQ(page->level(QStringLiteral("edit_person")), 2);
    EXPECT_EQ(page->level(QStringLiteral("view_buy")), 0);
    EXPECT_NE(H::button(QStringLiteral("حذف کارمند"), page), nullptr);

    // Just the name and one right are changed. The password field is not touched, so the save
    // sends what loading put there.
    put(page->nameField(), QStringLiteral("کارمند تازه"));
    tap(page, QStringLiteral("view_buy"), 2);
    press(page, kSave);
    waitAnswered();
    EXPECT_EQ(top<ActivityAddOrEditMarketer>(), nullptr);
    // The read-only user name is sent too, and the stand-in for the password keeps it.
    EXPECT_EQ(lastField("updateMarketer", "marketer_username"), QStringLiteral("clerk_one"));
    EXPECT_EQ(lastField("updateMarketer", "marketer_pass"), kPlaceholder);
    const auto stored = server().context().accounts.user("clerk_one");
    EXPECT_EQ(stored->passHash, hashBefore);
    EXPECT_EQ(QString::fromStdString(stored->name), QStringLiteral("کارمند تازه"));
    // The account began with two rights in its text; after the save it holds the full list, with
    // the two old levels kept and view_buy added at 2.
    EXPECT_EQ(QString::fromStdString(stored->permitions),
              rightsText({{QStringLiteral("view_sell"), 1}, {QStringLiteral("edit_person"), 2}, {QStringLiteral("view_buy"), 2}}));
}

TEST_F(ActivityAddOrEditMarketerTest, AFailedLoadClosesTheEditor)
{
    const RefServer::Account clerk = member(QStringLiteral("clerk_two"));
    // Must precede the opening, since the page reads the member as it opens. openEditor() is not
    // used below because it expects the load to succeed.
    forceStaff("readMarketer", 500, QString());
    open(new ActivityAddOrEditMarketer(clerk.id));
    ASSERT_TRUE(waitFor([&] { return top<ActivityAddOrEditMarketer>() == nullptr; }));
    EXPECT_TRUE(dialogTexts().contains(QStringLiteral("لطفا دقایقی بعد دوباره تلاش کنید. .Code: 500")));
}

TEST_F(ActivityAddOrEditMarketerTest, TheRightsStandInATableAboveSevenHundredAndInSectionsUpToIt)
{
    // 700 is the last width with sections and 701 the first with the table, so the two sizes in
    // this test sit directly on the limit.
    window().window()->resize(700, 900);
    ActivityAddOrEditMarketer* page = openEditor();
    TestWindow::settle();
    EXPECT_FALSE(page->wide());
    EXPECT_EQ(page->findChild<QWidget*>(QStringLiteral("rightsTable")), nullptr);
    EXPECT_TRUE(H::hasText(StaffRights::title(StaffRights::Section::Edit), page));
    Screenshots::save(window().window(), QStringLiteral("staff_editor_narrow"));

    window().window()->resize(701, 900);
    // The same page has to change its layout after the resize, so it gets time before it is
    // inspected.
    QTest::qWait(50);
    TestWindow::settle();
    EXPECT_TRUE(page->wide());
    auto* table = page->findChild<QWidget*>(QStringLiteral("rightsTable"));
    ASSERT_NE(table, nullptr);
    // The receipt row: add, view and edit side by side, right to left.
    const auto at = [&](const char* key) { return page->findChild<MySegmented*>(key)->mapTo(table, QPoint()); };
    // Equal y means the same row, and a larger x means further right. "Add" must lie right of
    // "view", and "view" right of "edit"; payments must share a row of their own.
    EXPECT_EQ(at("add_recive").y(), at("view_recive").y());
    EXPECT_EQ(at("view_recive").y(), at("edit_recive").y());
    EXPECT_GT(at("add_recive").x(), at("view_recive").x());
    EXPECT_GT(at("view_recive").x(), at("edit_recive").x());
    EXPECT_EQ(at("add_pay").y(), at("edit_pay").y());
    EXPECT_NE(at("add_pay").y(), at("add_recive").y());
    // The levels rise from left to right.
    auto* view = page->findChild<MySegmented*>(QStringLiteral("view_recive"));
    // Inside a control the order runs the other way from the table's columns: segment 0 lies left
    // of segment 2.
    EXPECT_LT(view->segment(0)->mapTo(table, QPoint()).x(), view->segment(2)->mapTo(table, QPoint()).x());
    // A tap in the table must change its own right and leave the neighbour in the same row at 0.
    tap(page, QStringLiteral("view_recive"), 1);
    EXPECT_EQ(page->level(QStringLiteral("view_recive")), 1);
    EXPECT_EQ(page->level(QStringLiteral("add_recive")), 0);
    Screenshots::saveAtSizes(window().window(), QStringLiteral("staff_editor"));
    // Every caption whole, the three-way controls in the table's cells included.
    const QStringList cuts = TextFit::cutAtSizes(window().window());
    // The list names the captions that were cut; joined by line breaks, it becomes the failure
    // text.
    EXPECT_TRUE(cuts.isEmpty()) << cuts.join(u'\n').toStdString();
    for (const QSize size : {QSize(800, 600), QSize(1920, 1080)}) {
        window().window()->resize(size);
        TestWindow::settle();
        scrollTo(page, QStringLiteral("دسترسی نمایش"));
        Screenshots::save(window().window(), QStringLiteral("staff_editor_table_%1").arg(size.width()));
    }
}

// A reply with status 200 closes the editor whether the removal worked or not; the 500 below
// leaves it open. That is why one page serves the first three steps and a new one is opened for
// the last.
TEST_F(ActivityAddOrEditMarketerTest, RemovingAsksTwiceAndEveryAnswerOfTheServerClosesTheEditor)
{
    const RefServer::Account clerk = member(QStringLiteral("clerk_gone"));
    ActivityAddOrEditMarketer* page = openEditor(clerk.id);
    const QString removeButton = QStringLiteral("حذف کارمند");

    // "لغو" at the first question, then any way out of the second, removes nothing.
    press(page, removeButton);
    ASSERT_TRUE(H::press(QStringLiteral("لغو")));
    press(page, removeButton);
    ASSERT_TRUE(H::press(QStringLiteral("بله")));
    TestWindow::settle();
    // One open dialog with the second text shows that the first question has gone and the second
    // has taken its place.
    ASSERT_EQ(H::openDialogCount(), 1);
    EXPECT_TRUE(H::hasText(QStringLiteral("با حذف کارمند امکان بازیابی آن وجود نخواهد داشت.\nآیا برای حذف کارمند مطمئن هستید؟")));
    H::pressEscape();
    TestWindow::settle();
    EXPECT_EQ(H::openDialogCount(), 0);
    EXPECT_FALSE(sawRequest("removeMarketer"));

    // Another status leaves the editor as it is, with nothing said.
    forceStaff("removeMarketer", 500, QString());
    page->remove();
    ASSERT_TRUE(H::press(QStringLiteral("بله")));
    ASSERT_TRUE(H::press(QStringLiteral("بله")));
    // Waits for the request before checking for silence, because "no dialog" would hold just as
    // well if nothing had been sent.
    ASSERT_TRUE(waitFor([&] { return sawRequest("removeMarketer"); }));
    waitAnswered();
    EXPECT_EQ(H::openDialogCount(), 0);
    EXPECT_EQ(top<ActivityAddOrEditMarketer>(), page);

    // A refusal with a message: the message, then the failure, over the closed editor.
    forceStaff("removeMarketer", 200, QStringLiteral(R"({"result":"error","message":"کارمند سند دارد"})"));
    page->remove();
    H::press(QStringLiteral("بله"));
    H::press(QStringLiteral("بله"));
    ASSERT_TRUE(waitFor([&] { return top<ActivityAddOrEditMarketer>() == nullptr; }));
    waitAnswered();
    EXPECT_TRUE(dialogTexts().contains(QStringLiteral("در فرایند حذف کارمند خطایی رخ داده است. لطفا مجدد تلاش کنید.")));
    // The failure lies on top of the server's message, so it has to be confirmed before the
    // message can be read.
    H::press(QStringLiteral("باشه"));
    TestWindow::settle();
    EXPECT_TRUE(dialogTexts().contains(QStringLiteral("کارمند سند دارد")));
    closeDialogs();
    EXPECT_TRUE(server().context().accounts.user("clerk_gone").has_value());

    // "ok": removed on the server.
    page = openEditor(clerk.id);
    page->remove();
    H::press(QStringLiteral("بله"));
    H::press(QStringLiteral("بله"));
    ASSERT_TRUE(waitFor([&] { return top<ActivityAddOrEditMarketer>() == nullptr; }));
    waitAnswered();
    EXPECT_TRUE(dialogTexts().contains(QStringLiteral("حذف کارمند با موفقیت انجام شد.")));
    // No reply is forced for this last removal, so the account is gone because the server really
    // handled the request.
    EXPECT_FALSE(server().context().accounts.user("clerk_gone").has_value());
}

} // namespace
