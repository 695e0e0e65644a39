/*
 * Messages are stored for two accounts and read back over HTTP, to check their order, their format
 * and that an account sees its own alone. A wrong password is refused.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/ServerFixture.h"

using refserver::Json;

namespace {

using MessagesTest = ServerFixture;

} // namespace

TEST_F(MessagesTest, NewestFirstWithTheirFieldsAndOnlyTheCallersOwn)
{
    const Account shop = owner("message_owner");
    const Account other = owner("message_other");
    hooks().addMessage("message_owner", "خوش آمدید", "سطر اول\nسطر دوم", "2024-03-01 09:00:00");
    hooks().addMessage("message_owner", "به روز رسانی", "نسخه تازه", "2024-05-20 18:30:05");
    hooks().addMessage("message_other", "پیام دیگری", "برای حساب دیگر", "2024-06-01 08:00:00");

    // Both actions return the same list, and the second pass still finds two messages, so fetching
    // them does not use them up.
    for (const char* name : {"checkMessages", "readMessages"}) {
        const Json list = action(actionsPath, name, common(shop, {{"username", shop.userName}, {"password", shop.password}})).json();
        ASSERT_EQ(list.size(), 2u) << name;
        EXPECT_EQ(list[0]["title"], "به روز رسانی");
        EXPECT_EQ(list[0]["date_time"], "2024-05-20 18:30:05");
        // The line break stored in the text arrives as a br tag.
        EXPECT_EQ(list[1]["message"], "سطر اول<br>سطر دوم");
        // Ids are sent as strings, and they differ between messages.
        EXPECT_TRUE(list[1]["id"].is_string());
        EXPECT_NE(list[0]["id"], list[1]["id"]);
    }
    const Json others = action(actionsPath, "readMessages", common(other, {{"username", other.userName}, {"password", other.password}})).json();
    ASSERT_EQ(others.size(), 1u);
    EXPECT_EQ(others[0]["title"], "پیام دیگری");
    EXPECT_EQ(action(actionsPath, "readMessages", common(shop, {{"username", shop.userName}, {"password", "x"}})).status, 401);
}
