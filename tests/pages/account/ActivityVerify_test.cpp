/*
 * Runs the mobile verification page against the test server, from the request for a code to the
 * accepted number. A test logs in an account with a chosen mobile and opens the page, which asks
 * for a code by itself through getMobileNumAddCode. The outcome is then read from the dialogs, the
 * countdown and the page on top. Where a test needs an exact reply it calls force() before the
 * request goes out; otherwise the server's own answer is used.
 */
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "TestHooks.h"
#include "core/Common.h"
#include "core/S.h"
#include "kit/MyNavi.h"
#include "kit/MyPinField.h"
#include "kit/MyText.h"
#include "net/AccountRequests.h"
#include "pages/account/ActivityVerify.h"
#include "support/AccountPageFixture.h"
#include "support/DialogHelpers.h"
#include "support/Screenshots.h"

using H = DialogHelpers;

namespace {

const QString kMobile = QStringLiteral("09123334444");
const QString kResend = QStringLiteral("ارسال دوباره");

class ActivityVerifyTest : public AccountPageFixture {
protected:
    // Opens the page over a root page and waits until the server has answered it.
    ActivityVerify* openVerify()
    {
        auto* page = open(new ActivityVerify);
        // EXPECT is used because a fatal ASSERT contains a plain return, which does not compile in
        // a function that returns a value.
        EXPECT_TRUE(QTest::qWaitFor([&] { return sawRequest("getMobileNumAddCode"); }, 8000));
        // A request that was seen may not have been answered and handled yet. The extra 200 ms
        // gives the page time for that; the dialog count is not needed here.
        dialogsAfterAWhile(200);
        return page;
    }
    // Finds the line by its fixed beginning and returns it whole, clock included. An empty string
    // means that no countdown line is on the page.
    static QString waitLine(ActivityVerify* page)
    {
        for (const QString& text : H::texts(page)) {
            if (text.startsWith(QStringLiteral("ارسال دوباره کد بعد از ")))
                return text;
        }
        return {};
    }
    static void typeCode(ActivityVerify* page, const QString& code)
    {
        // The text goes to the line edit behind the pin field, its focus proxy. No button is
        // pressed afterwards: a full code is sent by typing alone.
        H::type(qobject_cast<QLineEdit*>(page->codeField()->focusProxy()), code);
        TestWindow::settle();
    }
};

} // namespace

TEST_F(ActivityVerifyTest, ACodeSentShowsTheNumberAndCountsDown)
{
    logInOwner(QStringLiteral("counting_owner"), {.mobile = kMobile});
    force("getMobileNumAddCode", 200,
          QStringLiteral(R"({"mobile":"%1","mobile_valid":0,"remaining":125,"message":null})").arg(kMobile));
    ActivityVerify* page = openVerify();
    ASSERT_EQ(top<ActivityVerify>(), page);
    EXPECT_EQ(H::openDialogCount(), 0);  // a null message says nothing
    EXPECT_TRUE(H::hasText(QStringLiteral("تایید شماره موبایل برای:  ") + kMobile, page));
    // The clock puts the seconds first: 125 seconds are 2 minutes and 5 seconds, hence "05 : 02",
    // and 124 give "04 : 02". These checks have to run before the first tick.
    EXPECT_EQ(page->countdown(), QStringLiteral("05 : 02"));
    EXPECT_EQ(waitLine(page), QStringLiteral("ارسال دوباره کد بعد از \n05 : 02"));
    EXPECT_EQ(H::button(kResend, page), nullptr);
    Screenshots::save(window().window(), QStringLiteral("verify_page"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->remaining() == 124; }, 3000));
    EXPECT_EQ(waitLine(page), QStringLiteral("ارسال دوباره کد بعد از \n04 : 02"));

    // A new code starts the countdown again; its last second gives way to the button.
    force("getMobileNumAddCode", 200,
          QStringLiteral(R"({"mobile":"%1","mobile_valid":0,"remaining":1,"message":"کد ارسال شد"})").arg(kMobile));
    // Called directly because the resend button is absent while seconds remain. The forced reply
    // leaves one second, so the end of the countdown comes quickly.
    page->getMobileNumAddCode();
    ASSERT_TRUE(waitForDialogs(1));
    EXPECT_EQ(dialogTexts(), (QStringList{S::attention(), QStringLiteral("کد ارسال شد")}));
    closeDialogs();
    ASSERT_TRUE(QTest::qWaitFor([&] { return H::button(kResend, page) != nullptr; }, 3000));
    EXPECT_EQ(page->remaining(), 0);
    EXPECT_TRUE(waitLine(page).isEmpty());
}

TEST_F(ActivityVerifyTest, RepliesThatCloseThePage)
{
    struct Case {
        const char* name;
        QString mobile;
        bool verified;
        int status;  // 0: the server's own reply
        QStringList message;
    };
    const QString wrongNumber = QStringLiteral("شماره موبایل وارد شده صحیح نمیباشد.\nبرای مثال: 09123456789");
    // The two bad numbers each break one half of the rule: 0912333444 starts with 09 but has ten
    // characters, and 19123334444 has eleven but starts with 19.
    const Case cases[] = {
        {"already verified", kMobile, true, 0, {S::error(), QStringLiteral("شماره موبایل تایید شده است.")}},
        {"ten characters", QStringLiteral("0912333444"), false, 0, {S::error(), wrongNumber}},
        {"not from 09", QStringLiteral("19123334444"), false, 0, {S::error(), wrongNumber}},
        {"status 500", kMobile, false, 500, {S::error(), S::error_try_again_later() + QStringLiteral(" .Code: 500")}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh owner for each case, closing_0 to closing_3, keeps one account's verified state
        // out of the next case.
        logInOwner(QStringLiteral("closing_%1").arg(n++), {.mobile = c.mobile, .verified = c.verified});
        if (c.status != 0)
            force("getMobileNumAddCode", c.status, QStringLiteral("x"));
        // openVerify() would insist on seeing the request, which is not what this table checks.
        // The page closes itself, so its pointer is only compared below, not followed.
        auto* page = open(new ActivityVerify);
        ASSERT_TRUE(waitForDialogs(1));
        EXPECT_EQ(dialogTexts(), c.message);
        EXPECT_NE(top<ActivityVerify>(), page);
        closeDialogs();
    }
}

TEST_F(ActivityVerifyTest, AnErrorReplyOffersToTryAgain)
{
    logInOwner(QStringLiteral("retry_owner"), {.mobile = kMobile});
    // Status 200 with the body "error" is handled differently from status 500: the page stays open
    // and offers a retry.
    force("getMobileNumAddCode", 200, QStringLiteral("error"));
    ActivityVerify* page = openVerify();
    ASSERT_TRUE(QTest::qWaitFor([&] { return H::button(QStringLiteral("تلاش دوباره"), page) != nullptr; }, 5000));
    EXPECT_TRUE(H::hasText(QStringLiteral("خطا در دریافت اطلاعات"), page));
    ASSERT_TRUE(H::press(QStringLiteral("تلاش دوباره"), page));
    // Seconds can only remain after a proper reply, so the retry must have reached the server's
    // own answer and not the forced one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->remaining() > 0; }, 5000));
    EXPECT_TRUE(page->codeField()->isVisibleTo(page));
}

TEST_F(ActivityVerifyTest, ACodeInPersianDigitsVerifiesTheNumber)
{
    logInOwner(QStringLiteral("digits_owner"), {.mobile = kMobile});
    ActivityVerify* page = openVerify();
    ASSERT_TRUE(waitForDialogs(1));  // the server says the code is on its way
    closeDialogs();
    const std::optional<std::string> code = server().hooks().lastCode(kMobile.toStdString());
    ASSERT_TRUE(code.has_value());
    // Kept to choose a wrong code that cannot be right by chance: zeros normally, ones if the real
    // code happens to be 000000.
    const QString latin = QString::fromStdString(*code);

    // A wrong code empties the field and tells why.
    typeCode(page, latin == u"000000" ? QStringLiteral("۱۱۱۱۱۱") : QStringLiteral("۰۰۰۰۰۰"));
    ASSERT_TRUE(waitForDialogs(1));
    EXPECT_EQ(dialogTexts(), (QStringList{S::attention(), QStringLiteral("کد تایید اشتباه است.")}));
    EXPECT_EQ(page->codeField()->text(), QString());
    closeDialogs();

    // The field receives Persian digits but the request must carry Latin ones, for instance ۱۲۳۴۵۶
    // typed and 123456 sent.
    typeCode(page, Common::enToFa(latin));
    ASSERT_TRUE(waitForRequest("checkCode", "code", latin));
    EXPECT_EQ(lastField("checkCode", "mobile"), kMobile);
    ASSERT_TRUE(waitForDialogs(1));
    EXPECT_EQ(dialogTexts(), (QStringList{S::attention(), QStringLiteral("با موفقیت ثبت شد.")}));
    EXPECT_NE(top<ActivityVerify>(), page);

    // The server now knows the number as verified.
    std::optional<bool> verified;
    // The optional stays empty until the reply arrives, which keeps "no answer yet" apart from
    // "not verified".
    AccountRequests::readMyAccount(nullptr, [&](const HttpReply& reply) {
        verified = AccountRequests::json(reply).value(QStringLiteral("mobile_valid")).toInt() == 1;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return verified.has_value(); }, 5000));
    EXPECT_TRUE(*verified);
}

TEST_F(ActivityVerifyTest, AStaffAccountSeesOnlyTheNoPermissionView)
{
    const RefServer::Account shop = server().owner(QStringLiteral("verify_shop"));
    RefServer::logIn(server().staff(shop, QStringLiteral("verify_staff"), QStringLiteral("{}")), true);
    // Opened without openVerify(), which would fail here because no request is expected.
    auto* page = open(new ActivityVerify);
    EXPECT_EQ(H::texts(page), (QStringList{QString(), QStringLiteral("دسترسی محدود")}));
    // This wait also gives a late request time to show up before the next line says there was
    // none.
    EXPECT_EQ(dialogsAfterAWhile(), 0);
    EXPECT_FALSE(sawRequest("getMobileNumAddCode"));
}
