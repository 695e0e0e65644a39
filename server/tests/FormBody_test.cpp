/*
 * Pins down how FormBody::parse turns a urlencoded body into ordered name and value pairs, and
 * which bodies it refuses as a whole instead of returning the fields that were readable.
 */
#include <gtest/gtest.h>

#include "FormBody.h"

using refserver::FormBody;

TEST(FormBody, DecodesTheAppsFormInOrder)
{
    const auto form = FormBody::parse("charset=utf8mb4&name=%D9%81%D8%B1%D9%88%D8%B4&plus=a+b%2Bc&empty=&bare&&name=second");
    ASSERT_TRUE(form);
    // Seven pieces lie between the ampersands, but the empty one in && gives no field, so six
    // remain; the repeated name counts twice.
    ASSERT_EQ(form->fields().size(), 6u);
    EXPECT_EQ(form->fields()[0].first, "charset");
    EXPECT_EQ(form->value("name"), "فروش");   // the first of two
    EXPECT_EQ(form->value("plus"), "a b+c");
    EXPECT_TRUE(form->contains("empty"));
    EXPECT_TRUE(form->contains("bare"));
    EXPECT_EQ(form->value("missing"), "");
    EXPECT_FALSE(form->contains("missing"));
}

TEST(FormBody, RefusesBrokenEscapesBytesThatAreNotUtf8AndNul)
{
    // %ED%A0%80 encodes a surrogate and %C0%AF is an overlong slash: well-formed escapes, yet not
    // valid UTF-8.
    for (const char* body : {"a=%", "a=%4", "a=%zz", "a=%C3%28", "%FF=1", "a=%ED%A0%80", "a=%C0%AF", "a=b%00c", "%00=1"})
        EXPECT_FALSE(FormBody::parse(body)) << body;
    EXPECT_TRUE(FormBody::parse(""));
    EXPECT_TRUE(FormBody::parse("a=%F0%9F%98%80"));   // a character outside the BMP
}
