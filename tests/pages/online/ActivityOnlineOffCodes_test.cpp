/*
 * Fills the discount code page, saves it and checks both the JSON it sends and what it shows when
 * opened again. A successful save closes the page, while a bad percent, a failed request or a
 * refusal leaves it open with the typed text. The test server keeps the codes between openings, so
 * reopening the page shows what was really stored. Slots are found by their captions, counted from
 * 1.
 */
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "TestHooks.h"
#include "kit/MyNavi.h"
#include "kit/NaviPages.h"
#include "kit/SnackBar.h"
#include "pages/online/ActivityOnlineOffCodes.h"
#include "support/DialogHelpers.h"
#include "support/OnlineShopFixture.h"
#include "support/Screenshots.h"

using H = DialogHelpers;

namespace {

// Caption of a slot's code field. Slots count from 1, so code(0) matches no field.
QString code(int slot)
{
    return QStringLiteral("کد تخفیف %1").arg(slot);
}

QString percent(int slot)
{
    return QStringLiteral("درصد تخفیف %1").arg(slot);
}

class ActivityOnlineOffCodesTest : public OnlineShopFixture {
protected:
    // Returns once the first read is done, so the slots already hold the server's codes when a
    // test types into them.
    ActivityOnlineOffCodes* openLoaded()
    {
        auto* page = open(qobject_cast<ActivityOnlineOffCodes*>(MyNavi::knownPages().onlineOffCodes()));
        EXPECT_TRUE(waitFor([page] { return page->loaded(); }));
        return page;
    }

    // The codes and percents the page shows, slot by slot.
    QStringList slots()
    {
        // A slot reads as code/percent, such as "SUMMER/12.5"; an empty one is just "/".
        QStringList texts;
        for (int slot = 1; slot <= ActivityOnlineOffCodes::kSlots; ++slot)
            texts << field(code(slot))->text() + QLatin1Char('/') + field(percent(slot))->text();
        return texts;
    }

    // Only for saves that reach the server, since it waits for an answer after the press.
    void save()
    {
        pressCircularButton();
        waitAnswered();
    }
};

} // namespace

TEST_F(ActivityOnlineOffCodesTest, CompleteSlotsAreSentInOrderAndComeBackFromTheFirstSlot)
{
    openLoaded();
    EXPECT_EQ(slots(), QStringList(5, QStringLiteral("/")));
    type(code(1), QStringLiteral("SUMMER"));
    type(percent(1), QStringLiteral("12.5"));
    // Half slots go without a word.
    type(code(2), QStringLiteral("HALF"));
    // Slot 2 has a code without a percent and slot 3 a percent without a code; neither is sent.
    type(percent(3), QStringLiteral("5"));
    type(code(4), QStringLiteral("VIP"));
    type(percent(4), QStringLiteral("100"));
    Screenshots::saveAtSizes(window().window(), QStringLiteral("online_off_codes"));
    save();

    // The gaps close up: the code in slot 4 is sent second and comes back in slot 2 when the page
    // is opened again.
    EXPECT_EQ(lastField("update_off_code", "off_code"),
              QStringLiteral(R"([{"code":"SUMMER","percent":"12.5"},{"code":"VIP","percent":"100"}])"));
    const std::optional<refserver::RecordedRequest> sent = server().hooks().lastRequest("update_off_code");
    ASSERT_TRUE(sent.has_value());
    QStringList tail;
    // Takes the last four fields, as fields come before them that this test does not compare.
    // Their order is checked as well as their names.
    for (auto it = sent->fields.end() - 4; it != sent->fields.end(); ++it)
        tail << QString::fromStdString(it->first);
    EXPECT_EQ(tail, (QStringList{"action", "username", "password", "off_code"}));
    // The page is already gone while the confirmation is still on screen.
    EXPECT_EQ(top<ActivityOnlineOffCodes>(), nullptr);
    EXPECT_EQ(H::texts(), (QStringList{QStringLiteral("توجه"), QStringLiteral("اطلاعات با موفقیت ثبت شد.")}));
    closeDialogs();

    openLoaded();
    EXPECT_EQ(slots(), (QStringList{"SUMMER/12.5", "VIP/100", "/", "/", "/"}));
}

TEST_F(ActivityOnlineOffCodesTest, PercentChecksStopTheSaveAtTheFirstBadSlot)
{
    const QString notNumber = QStringLiteral("درصد تخفیف باید بصورت عدد و انگلیسی باشد.");
    const QString aboveHundred = QStringLiteral("درصد تخفیف نمیتواند بیشتر از ۱۰۰ باشد.");
    struct Case {
        QString first;
        QString second;
        QString message;
    };
    // The first bad slot decides the message: 101 in slot 1 is reported as too high although slot
    // 2 holds "x". Persian digits do not count as a number, while "1e3" is read as 1000 and is
    // therefore too high.
    const QList<Case> cases = {
        {QStringLiteral("100.5"), QStringLiteral("10"), aboveHundred},
        {QStringLiteral("۱۰"), QStringLiteral("10"), notNumber},
        {QStringLiteral("ده"), QStringLiteral("200"), notNumber},
        {QStringLiteral("101"), QStringLiteral("x"), aboveHundred},
        {QStringLiteral("10"), QStringLiteral("1e3"), aboveHundred},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first.toStdString() + " " + c.second.toStdString());
        ActivityOnlineOffCodes* page = openLoaded();
        type(code(1), QStringLiteral("A"));
        type(percent(1), c.first);
        type(code(2), QStringLiteral("B"));
        type(percent(2), c.second);
        // Called directly, without the helper of the same name, because a refused percent sends no
        // request and there would be no answer to wait for.
        page->save();
        TestWindow::settle();
        ASSERT_NE(SnackBar::current(), nullptr);
        EXPECT_EQ(SnackBar::current()->text(), c.message);
        EXPECT_EQ(top<ActivityOnlineOffCodes>(), page);
        EXPECT_EQ(field(percent(1))->text(), c.first);
        // Leaves the page with its unsaved text, so the next case starts from a newly loaded one.
        window().navi()->pop();
        TestWindow::settle();
    }
    // Gives a request sent by mistake time to arrive before the check that there was none.
    QTest::qWait(300);
    EXPECT_FALSE(sawRequest("update_off_code"));
}

TEST_F(ActivityOnlineOffCodesTest, EmptySlotsRemoveEveryCode)
{
    openLoaded();
    type(code(1), QStringLiteral("OLD"));
    type(percent(1), QStringLiteral("3"));
    // Stores a code first, so the empty save that follows has something to remove.
    save();
    closeDialogs();
    openLoaded();
    field(code(1))->clear();
    field(percent(1))->clear();
    save();
    // Clearing all the slots still sends a request, with an empty list that replaces the stored
    // one.
    EXPECT_EQ(lastField("update_off_code", "off_code"), QStringLiteral("[]"));
    EXPECT_EQ(top<ActivityOnlineOffCodes>(), nullptr);
    closeDialogs();
    openLoaded();
    EXPECT_EQ(slots(), QStringList(5, QStringLiteral("/")));
}

TEST_F(ActivityOnlineOffCodesTest, AListOfSixShowsTheFirstFiveAndSavesThem)
{
    // The second percent is a JSON number and the others are strings. It is shown as "2" like the
    // rest and goes back as a string.
    force("get_off_code", 200,
          QStringLiteral(R"([{"code":"C1","percent":"1"},{"code":"C2","percent":2},{"code":"C3","percent":"3"},)"
                         R"({"code":"C4","percent":"4"},{"code":"C5","percent":"5"},{"code":"C6","percent":"6"}])"));
    openLoaded();
    EXPECT_EQ(slots(), (QStringList{"C1/1", "C2/2", "C3/3", "C4/4", "C5/5"}));
    // Saved with nothing changed. What is sent comes from the five slots on the page, so C6 is not
    // in it.
    save();
    EXPECT_EQ(lastField("update_off_code", "off_code"),
              QStringLiteral(R"([{"code":"C1","percent":"1"},{"code":"C2","percent":"2"},{"code":"C3","percent":"3"},)"
                             R"({"code":"C4","percent":"4"},{"code":"C5","percent":"5"}])"));
}

TEST_F(ActivityOnlineOffCodesTest, AFailedOrRefusedSaveKeepsThePageWithWhatWasTyped)
{
    struct Case {
        int status;
        QString body;
        QStringList dialog;  // empty: the snack bar "error" gives
    };
    const QList<Case> cases = {
        {500, QStringLiteral("boom"), {QStringLiteral("توجه"), QStringLiteral("خطا")}},
        {200, QStringLiteral("error"), {}},
        {200, QStringLiteral("odd"), {}},
    };
    // One page serves all the cases and is filled only once, so each failure must keep the text
    // for the next round to have something to send.
    ActivityOnlineOffCodes* page = openLoaded();
    type(code(1), QStringLiteral("KEEP"));
    type(percent(1), QStringLiteral("7"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body.toStdString());
        force("update_off_code", c.status, c.body);
        save();
        EXPECT_EQ(top<ActivityOnlineOffCodes>(), page);
        EXPECT_EQ(slots().first(), QStringLiteral("KEEP/7"));
        // An empty list here asserts that no dialog is open, which sets the two answers with
        // status 200 apart from the failed request.
        EXPECT_EQ(H::texts(), c.dialog);
        if (c.body == QStringLiteral("error")) {
            ASSERT_NE(SnackBar::current(), nullptr);
            EXPECT_EQ(SnackBar::current()->text(), QStringLiteral("خطایی رخ داده. دوباره تلاش کنید."));
        }
        // Closes the dialog of the 500 case, so that it does not cover the page at the next press.
        closeDialogs();
    }
}
