/*
 * Drives the slider page through its link fields and its save: which input it refuses, what it
 * sends as update_slider and where saved slides appear on the next opening. The tests open the
 * page with openLoaded, reach fields through the captions built by picture and destination, then
 * compare the dialog texts and the requests seen. Tests that expect no request wait a little
 * before they look.
 */
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "kit/MyNavi.h"
#include "kit/NaviPages.h"
#include "pages/online/ActivityOnlineSliders.h"
#include "support/DialogHelpers.h"
#include "support/OnlineShopFixture.h"
#include "support/Screenshots.h"

using H = DialogHelpers;

namespace {

QString picture(int slot)
{
    return QStringLiteral("لینک تصویر %1").arg(slot);
}

QString destination(int slot)
{
    return QStringLiteral("لینک مقصد %1").arg(slot);
}

class ActivityOnlineSlidersTest : public OnlineShopFixture {
protected:
    // Waits for the first read, so that a test doesn't type into fields the answer could still
    // fill. EXPECT is used because gtest's ASSERT macros can't return from a function with a
    // value.
    ActivityOnlineSliders* openLoaded()
    {
        auto* page = open(qobject_cast<ActivityOnlineSliders*>(MyNavi::knownPages().onlineSliders()));
        EXPECT_TRUE(waitFor([page] { return page->loaded(); }));
        return page;
    }
};

} // namespace

TEST_F(ActivityOnlineSlidersTest, TheFirstForbiddenCharacterInFieldOrderIsNamed)
{
    struct Case {
        QList<std::pair<QString, QString>> typed;  // field label, text
        QString named;
    };
    // The third case types slot 2 first, yet expects the ">" of slot 1: the order of the fields
    // decides, not the order of typing.
    const QList<Case> cases = {
        {{{destination(3), QStringLiteral("https://shop.example/\"x")}}, QStringLiteral("\"")},
        // Destination before picture within a slot, slot 1 before slot 2.
        {{{picture(1), QStringLiteral("a;b")}, {destination(1), QStringLiteral("a|b")}}, QStringLiteral("|")},
        {{{destination(2), QStringLiteral("a{b")}, {picture(1), QStringLiteral("a>b")}}, QStringLiteral(">")},
        // Of two in one link, the earlier in the list of nine.
        {{{picture(5), QStringLiteral("a<b'c")}}, QStringLiteral("'")},
        {{{picture(4), QStringLiteral("a\\b")}}, QStringLiteral("\\")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named.toStdString());
        ActivityOnlineSliders* page = openLoaded();
        for (const auto& [label, text] : c.typed)
            field(label)->setText(text);
        page->save();
        TestWindow::settle();
        EXPECT_EQ(H::texts(), (QStringList{QStringLiteral("توجه"), QStringLiteral("لینک نمیتواند شامل کاراکتر %1 باشد.").arg(c.named)}));
        closeDialogs();
        EXPECT_EQ(top<ActivityOnlineSliders>(), page);
        EXPECT_EQ(field(c.typed.first().first)->text(), c.typed.first().second);
        // The refused save left the page open, so it is popped here to let the next case start
        // from a newly loaded one.
        window().navi()->pop();
        TestWindow::settle();
    }
    // A request might go out only after save() returns; without the wait its absence would prove
    // little.
    QTest::qWait(300);
    EXPECT_FALSE(sawRequest("update_slider"));
}

TEST_F(ActivityOnlineSlidersTest, OnlyHalfSlotsAskForALinkAndSendNothing)
{
    ActivityOnlineSliders* page = openLoaded();
    // Slot 1 gets a picture without a destination and slot 4 a destination without a picture, so
    // no slot is complete.
    type(picture(1), QStringLiteral("https://cdn.example/1.jpg"));
    type(destination(4), QStringLiteral("https://shop.example/4"));
    Screenshots::saveAtSizes(window().window(), QStringLiteral("online_sliders"));
    page->save();
    TestWindow::settle();
    EXPECT_EQ(H::texts(), (QStringList{QStringLiteral("توجه"), QStringLiteral("لینک نمیتواند خالی باشد.")}));
    closeDialogs();
    QTest::qWait(300);
    EXPECT_FALSE(sawRequest("update_slider"));
}

TEST_F(ActivityOnlineSlidersTest, SlidesOfSlotsTwoAndFiveComeBackInSlotsOneAndTwo)
{
    openLoaded();
    type(picture(2), QStringLiteral("https://cdn.example/2.jpg"));
    type(destination(2), QStringLiteral("https://shop.example/2"));
    type(picture(5), QStringLiteral("https://cdn.example/5.jpg"));
    type(destination(5), QStringLiteral("https://shop.example/5"));
    pressCircularButton();
    waitAnswered();
    // The request lists just the filled slots and carries no slot numbers, so the gaps at 1, 3 and
    // 4 are lost.
    EXPECT_EQ(lastField("update_slider", "slider"),
              QStringLiteral(R"([{"img":"https://cdn.example/2.jpg","link":"https://shop.example/2"},)"
                             R"({"img":"https://cdn.example/5.jpg","link":"https://shop.example/5"}])"));
    EXPECT_EQ(top<ActivityOnlineSliders>(), nullptr);
    EXPECT_EQ(H::texts(), (QStringList{QStringLiteral("توجه"), QStringLiteral("اطلاعات با موفقیت ثبت شد.")}));
    closeDialogs();

    openLoaded();
    EXPECT_EQ(field(picture(1))->text(), QStringLiteral("https://cdn.example/2.jpg"));
    // The second entry of the list now fills slot 2, so the link typed in slot 5 is read there.
    EXPECT_EQ(field(destination(2))->text(), QStringLiteral("https://shop.example/5"));
    EXPECT_TRUE(field(picture(3))->text().isEmpty());
}
