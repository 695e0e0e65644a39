#include <gtest/gtest.h>

#include <QUrlQuery>

#include "net/ContactLinks.h"
#include "support/ScopedEnv.h"

TEST(ContactLinks, TheMessengersNumberRule)
{
    const std::pair<QString, QString> cases[] = {
        {"00989123456789", "989123456789"},  // "0098" becomes "98"; then 12 characters stay
        {"9123456789", "989123456789"},      // ten characters
        {"09123456789", "989123456789"},     // eleven beginning with "0"
        {"19123456789", "19123456789"},      // eleven not beginning with "0"
        {"0093701234567", "93701234567"},    // "0093" becomes "93"; 11 characters not from "0"
        {"009312345678", "939312345678"},    // "0093" becomes "93", and ten characters get "93" in front
        {"00930701234567", "930701234567"},  // twelve characters after "93": as they are
        {"989123456789", "989123456789"},
        {"123", "123"},
        {"", ""},
    };
    for (const auto& [stored, sent] : cases)
        EXPECT_EQ(ContactLinks::messengerNumber(stored), sent) << stored.toStdString();
}

TEST(ContactLinks, PhoneLinksCarryOnlyTheNumber)
{
    ScopedEnv host("FENDREL_WHATSAPP_CHAT", "https://chat.example/send");
    struct Case {
        QString stored;
        QString tel;
        QString phoneParameter;
    };
    const Case cases[] = {
        {"09123456789", "tel:09123456789", "989123456789"},
        // The rule reads the phone as stored: with its blanks it is no eleven-digit number.
        {"0912 345 6789", "tel:09123456789", "09123456789"},
        {"+98 912 345 6789", "tel:+989123456789", "+989123456789"},
        // Text that would add parameters or change the host is dropped.
        {"0912&text=hi#x", "tel:0912", "0912"},
        {"@evil.example/?q=1", "tel:1", "1"},
        {"javascript:alert(1)", "tel:1", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        EXPECT_EQ(ContactLinks::tel(c.stored).toString(), c.tel);
        EXPECT_EQ(ContactLinks::sms(c.stored).toString(), "sms:" + c.tel.mid(4));
        const QUrl chat = ContactLinks::messenger(c.stored);
        EXPECT_EQ(chat.host(), "chat.example");
        EXPECT_EQ(chat.path(), "/send");
        const QUrlQuery query(chat);
        EXPECT_EQ(query.queryItems().size(), 1);
        EXPECT_EQ(query.queryItemValue("phone", QUrl::FullyDecoded), c.phoneParameter);
    }
}

TEST(ContactLinks, OnlyWebAddressesAreLinks)
{
    const std::pair<QString, QString> cases[] = {
        {"https://shop.example/a?b=1", "https://shop.example/a?b=1"},
        {"http://shop.example", "http://shop.example"},
        {"instagram.com/shop", "https://instagram.com/shop"},
        {"  x.ir  ", "https://x.ir"},
        {"javascript:alert(1)", ""},
        {"file:///etc/passwd", ""},
        {"mailto:a@b.c", ""},
        {"https://", ""},
        {"", ""},
    };
    for (const auto& [stored, link] : cases) {
        const std::optional<QUrl> url = ContactLinks::webLink(stored);
        EXPECT_EQ(url ? url->toString() : QString(), link) << stored.toStdString();
    }
    // A server's reply is a link only as it stands.
    EXPECT_TRUE(ContactLinks::httpLink("https://s.example/app/velmora/extra/transactions/ab12"));
    EXPECT_FALSE(ContactLinks::httpLink("error"));
    EXPECT_FALSE(ContactLinks::httpLink("s.example/x"));
    EXPECT_FALSE(ContactLinks::httpLink("<html>oops</html>"));
}
