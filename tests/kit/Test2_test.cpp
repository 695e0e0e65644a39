/*
 * Checks that the two field readers give what the text parser gives: grouped Persian digits read
 * as a number, and a word reads as 0.
 */
#include <QLineEdit>
#include <gtest/gtest.h>

#include "core/Test.h"
#include "kit/Test2.h"

TEST(Readers, Test2ReadsTheFieldText)
{
    QLineEdit field;
    field.setText(QStringLiteral("۱٬۲۵۰٫۷۵"));
    EXPECT_EQ(Test2::getDouble(field), 1250.75);
    // The whole-number reader drops the fraction: 1250.75 becomes 1250.
    EXPECT_EQ(Test2::getInt(field), 1250);
    field.setText(QStringLiteral("چند"));
    EXPECT_EQ(Test2::getDouble(field), 0);
    EXPECT_EQ(Test2::getInt(field), 0);
}

TEST(Readers, Test2ReadsWhateverTheFieldHolds)
{
    QLineEdit field;
    for (const QString& text : {QStringLiteral("NaN"), QStringLiteral("-inf"), QStringLiteral("1e400"), QStringLiteral("\u06F1\u06F2"),
                                QString::fromUtf8("\xef\xbf\xbf\xff"), QStringLiteral("99999999999999999999999")}) {
        field.setText(text);
        // Odd texts are held against the parser's own answer, not fixed numbers.
        EXPECT_EQ(Test2::getDouble(field), ::Test::tDouble(text)) << text.toStdString();
        EXPECT_EQ(Test2::getInt(field), ::Test::tInt(text)) << text.toStdString();
    }
}
