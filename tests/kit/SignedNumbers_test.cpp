/*
 * Runs SignedNumbers::leftToRight over a table of texts and compares each result with the exact
 * string expected.
 */
#include <gtest/gtest.h>

#include "kit/SignedNumbers.h"

// Only a minus that signs a number is drawn with it; one that joins words or numbers is left.
TEST(SignedNumbersTest, IsolatesOnlyTheNumbersAMinusSigns)
{
    // U+2066 opens a left-to-right isolate and U+2069 closes it, which keeps a minus on the left
    // of its digits inside Persian text. A direction mark before the minus goes inside the
    // isolate, and a full stop after the number stays outside.
    const QString lri(QChar(0x2066));
    const QString pdi(QChar(0x2069));
    const struct {
        QString text;
        QString drawn;
    } cases[] = {
        {QStringLiteral("-1,475,000 تومان"), lri + QStringLiteral("-1,475,000") + pdi + QStringLiteral(" تومان")},
        {QStringLiteral("مانده: \u200E\u2212۱٬۵۰۰٫۲۵."), QStringLiteral("مانده: ") + lri + QStringLiteral("\u200E\u2212۱٬۵۰۰٫۲۵") + pdi + u'.'},
        {QStringLiteral("(-7 عدد و -2.5 کیلو)"),
         u'(' + lri + QStringLiteral("-7") + pdi + QStringLiteral(" عدد و ") + lri + QStringLiteral("-2.5") + pdi + QStringLiteral(" کیلو)")},
        {QStringLiteral("1403/01/05 - 10:00:00"), QStringLiteral("1403/01/05 - 10:00:00")},
        {QStringLiteral("2024-03-25"), QStringLiteral("2024-03-25")},
        {QStringLiteral("کد A-12 و ۱۲-۳"), QStringLiteral("کد A-12 و ۱۲-۳")},
        {QStringLiteral("-"), QStringLiteral("-")},
        {QStringLiteral("1,500"), QStringLiteral("1,500")},
    };
    for (const auto& [text, drawn] : cases)
        EXPECT_EQ(SignedNumbers::leftToRight(text), drawn) << text.toStdString();
}
