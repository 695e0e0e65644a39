#include <gtest/gtest.h>

#include <string>

#include "Pictures.h"
#include "support/ServerFixture.h"

using refserver::Pictures;

TEST(Pictures, Base64IsReadStrictly)
{
    struct Case {
        const char* text;
        const char* decoded;   // null: refused
    };
    const Case cases[] = {
        {"aGVsbG8=", "hello"}, {"aGk=", "hi"},   {"aGlp", "hii"},
        {"aGVsbG8", nullptr},  {"aGVs bG8=", nullptr}, {"aGVs\nbG8=", nullptr},
        {"aGVsbG8-", nullptr}, {"a=Vs", nullptr},  {"", nullptr}, {"====", nullptr},
    };
    for (const Case& c : cases) {
        const auto decoded = Pictures::decodeBase64(c.text, 100);
        if (c.decoded)
            EXPECT_EQ(decoded, std::string(c.decoded)) << c.text;
        else
            EXPECT_FALSE(decoded) << c.text;
    }
    EXPECT_FALSE(Pictures::decodeBase64("aGVsbG8=", 4));   // over the cap
}

TEST(Pictures, OnlyJpegsUpToTheCap)
{
    EXPECT_TRUE(Pictures::decodeJpeg(ServerFixture::base64(ServerFixture::jpeg(500))));
    EXPECT_TRUE(Pictures::decodeJpeg(ServerFixture::base64(ServerFixture::jpeg(Pictures::maxBytes))));
    EXPECT_FALSE(Pictures::decodeJpeg(ServerFixture::base64(ServerFixture::jpeg(Pictures::maxBytes + 1))));
    EXPECT_FALSE(Pictures::decodeJpeg(ServerFixture::base64("\x89PNG\r\n" + std::string(500, 'p'))));
    EXPECT_FALSE(Pictures::decodeJpeg(ServerFixture::base64("\xFF\xD8")));
}
