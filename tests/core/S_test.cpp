/*
 * Pins the user-visible texts that S returns, down to their spaces, blank lines and line breaks.
 * Short texts are compared whole, while long ones are split at their newlines and checked by line
 * count and by a few chosen lines. Some texts carry a # that a caller fills in later, and the
 * tests either fill it or check that it is still there.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "core/S.h"

TEST(S, SingleLineTextsAreExact)
{
    // Both sides are compared as UTF-8 bytes, so a look-alike letter, such as an Arabic form in
    // place of the Persian one, makes the test fail.
    const std::pair<QString, QString> cases[] = {
        {S::no(), QStringLiteral("نه")},
        {S::yes(), QStringLiteral("بله")},
        {S::ok(), QStringLiteral("باشه")},
        {S::app_name(), QStringLiteral("Fendrel")},
        {S::error_try_again_later(), QStringLiteral("لطفا دقایقی بعد دوباره تلاش کنید.")},
        {S::loged_befor(), QStringLiteral("قبلا با این حساب کاربری وارد شدهاید.")},
        {S::inn(), QStringLiteral("در")},
        {S::view_account(), QStringLiteral("اطلاعات حساب کاربری")},
    };
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ(actual.toUtf8(), expected.toUtf8());
}

TEST(S, ReturnMessageTakesProductNameInPlaceOfHash)
{
    // Both messages end alike and differ only in the words for sold and bought. QString::replace
    // changes its own string, so each text is first copied into a temporary.
    const QString tail = QStringLiteral(" بیشتر میباشد. لطفا تعداد را تصحیح کرده و مجدد ذخیره نمایید.");
    EXPECT_EQ(QString(S::back_count_large_then_sell()).replace(u'#', QStringLiteral("X")),
              QStringLiteral("تعداد برگشتی کالای X از تعداد فروش آن") + tail);
    EXPECT_EQ(QString(S::back_count_large_then_buy()).replace(u'#', QStringLiteral("X")),
              QStringLiteral("تعداد برگشتی کالای X از تعداد خرید آن") + tail);
}

TEST(S, MultiLineTextsKeepEmptyLinesAndEdgeSpaces)
{
    const QStringList tooMany = S::to_many_login_are_you_want_remove_other().split(u'\n');
    ASSERT_EQ(tooMany.size(), 2);
    EXPECT_TRUE(tooMany[0].endsWith(QStringLiteral("بیشتر میباشد. ")));
    EXPECT_TRUE(tooMany[1].startsWith(QStringLiteral(" برای ادامه")));

    const QStringList zero = S::zero_data().split(u'\n');
    // The split keeps empty parts, so eight parts mean seven newlines. Parts 2 and 3 are two blank
    // lines in a row, and a newline at the end would add a ninth part.
    ASSERT_EQ(zero.size(), 8);
    EXPECT_EQ(zero[2], QString());
    EXPECT_EQ(zero[3], QString());
    EXPECT_EQ(zero[4], QStringLiteral("برای مثال:"));
    EXPECT_FALSE(S::zero_data().endsWith(u'\n'));

    EXPECT_EQ(S::alert_input_price_zero(),
              QStringList({QStringLiteral("قیمت خرید کالا وارد نشده است. در این صورت سود با قیمت خرید صفر محاسبه خواهد شد."),
                           QStringLiteral("  در صورتی که با آگاهی از این مورد قیمت خرید را صفر وارد کرده اید این پیغام را نادیده بگیرید."),
                           QStringLiteral("  در غیر اینصورت قیمت خرید کالا را وارد کنید."),
                           QStringLiteral("  ")})
                  .join(u'\n'));
    EXPECT_EQ(S::draft_tracking_code(),
              QStringLiteral("با تشکر از خرید شما\nمرسوله شما با کد رهگیری # ارسال شد."));

    const QStringList sms = S::sms_panel_desc().split(u'\n');
    ASSERT_EQ(sms.size(), 11);
    EXPECT_EQ(sms[1], QStringLiteral("    (سامانه پیامکی برای ارسال پیامک انبوه میباشد. و با شمارهای مثل 30004757 ارسال میشود.)"));
    EXPECT_EQ(sms[7], QStringLiteral("    توجه:"));
}

TEST(S, TextsCarryNoZeroWidthNonJoiner)
{
    for (const QString& t : {S::zero_data(), S::draft_desc(), S::sms_panel_desc(), S::loged_befor(),
                             S::change_product_price_group()})
        EXPECT_FALSE(t.contains(QChar(0x200C)));
}
