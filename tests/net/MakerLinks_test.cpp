/*
 * Builds chat and channel links from base addresses set through the environment and checks that a
 * value from the server is encoded into its own part of the link.
 */
#include <gtest/gtest.h>

#include "net/MakerLinks.h"
#include "support/ScopedEnv.h"

TEST(MakerLinks, ServerValuesStayInsideTheirPartOfTheLink)
{
    const ScopedEnv chat("FENDREL_WHATSAPP_CHAT", "https://chat.example/send");
    const ScopedEnv telegram("FENDREL_TELEGRAM_LINK", "https://tg.example/");
    EXPECT_EQ(MakerLinks::whatsappChat(QStringLiteral("989120000000")).toString(),
              QStringLiteral("https://chat.example/send?phone=989120000000"));
    // A value cannot add a query field, a path or another host.
    const QUrl sneaky = MakerLinks::whatsappChat(QStringLiteral("+98 912&text=hi#x"));
    EXPECT_EQ(sneaky.host(), QStringLiteral("chat.example"));
    // The fully encoded form is compared because a decoded one could show %26 and a real ampersand
    // alike. Plus, blank, ampersand, equals sign and hash must all be encoded.
    EXPECT_EQ(sneaky.query(QUrl::FullyEncoded), QStringLiteral("phone=%2B98%20912%26text%3Dhi%23x"));
    EXPECT_TRUE(sneaky.fragment().isEmpty());

    EXPECT_EQ(MakerLinks::telegramLink(QStringLiteral("fendrel_news")).toString(), QStringLiteral("https://tg.example/fendrel_news"));
    const QUrl channel = MakerLinks::telegramLink(QStringLiteral("../x?y=1#z"));
    EXPECT_EQ(channel.host(), QStringLiteral("tg.example"));
    // The slash becomes %2F, so the two dots stay part of one segment and cannot climb a level.
    EXPECT_EQ(channel.path(QUrl::FullyEncoded), QStringLiteral("/..%2Fx%3Fy%3D1%23z"));
    EXPECT_TRUE(channel.query().isEmpty());
}
