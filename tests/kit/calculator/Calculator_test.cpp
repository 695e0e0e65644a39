/*
 * Feeds key sequences to the calculator and compares its display and its expression line. Most
 * tests call press() with a key's caption, while one goes through the real keyboard and buttons to
 * show that they lead to the same keys. The last test opens it as a dialog over a MyNavi and
 * submits, which writes the result into the calling field, runs the callback and closes the
 * dialog.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "kit/MyNavi.h"
#include "kit/calculator/Calculator.h"

namespace {

struct Sequence {
    QString start;   // the calling field's text
    QString keys;    // space separated
    QString display;
};

// Each sequence gets a new field and calculator, so nothing carries over. The expression is read
// only on request, after the last key.
QString run(const Sequence& s, QString* expression = nullptr)
{
    QLineEdit field(s.start);
    Calculator calculator(field, {});
    for (const QString& key : s.keys.split(u' ', Qt::SkipEmptyParts))
        calculator.press(key);
    if (expression)
        *expression = calculator.expression();
    return calculator.display();
}

}  // namespace

TEST(CalculatorTest, KeySequences)
{
    // Keys work strictly left to right: 2 + 3 is 5, then x 4 gives 20, not 14. A second operator
    // replaces the first, and dividing by zero gives 0. After + or -, a percent is a share of the
    // first number: 10 % of 200 is 20, hence 220 and 180. The same 20 is used with x and /, giving
    // 4,000 and 10.
    const QList<Sequence> cases = {
        {"", "2 + 3 x 4 =", "20"},
        {"", "1 0 / 3 =", "3.33"},
        {"", "1 0 / 4 =", "2.50"},
        {"", "6 / 2 =", "3"},
        {"", "5 / 0 =", "0"},
        {"", "5 + x 3 =", "15"},
        {"", "8 = =", "8"},
        {"", "5 + =", "5"},
        {"", "8 = 1", "81"},
        {"", "1 . 2 3 4", "1.23"},
        {"", "1 . 2 .", "1.2"},
        {"1.5", ".", "1.5"},
        {"", "3 - 1 2 6 =", "-123"},
        {"", "3 - 1 2 3 6 =", "-1,233"},
        {"", "1 - 1 . 5 =", "-0.50"},
        {"", "0 00", "0"},
        {"", "0 5", "5"},
        {"", "0 .", "0."},
        {"", "1 2 3 4 5 6 7", "1,234,567"},
        {"", "1 2 3 4 DEL", "123"},
        {"", "C +", ""},
        {"", "C %", ""},
        {"", "2 0 0 + 1 0 %", "220"},
        {"", "2 0 0 - 1 0 %", "180"},
        {"", "2 0 0 x 1 0 %", "4,000"},
        {"", "2 0 0 / 1 0 %", "10"},
        // The percent has used the addition: x starts from 220, not from 440.
        {"", "2 0 0 + 1 0 % x 2 =", "440"},
        {"", "5 0 %", "0.50"},
        {"", "0 . 1 + 0 . 2 =", "0.30"},
        {"", "5 + . =", "5"},
        {"1,250", "+ 5 0 =", "1,300"},
        {"۱۲۰۰", "+ 1 =", "1,201"},
    };
    for (const Sequence& s : cases)
        EXPECT_EQ(run(s), s.display) << s.start.toStdString() << " | " << s.keys.toStdString();
}

TEST(CalculatorTest, ExpressionLine)
{
    QString expression;
    run({"", "5 + x", ""}, &expression);
    EXPECT_EQ(expression.trimmed(), "5 x");
    run({"", "5 0 %", ""}, &expression);
    EXPECT_EQ(expression, "50.0% = 0.5");
    run({"", "2 + 3 =", ""}, &expression);
    EXPECT_EQ(expression, "");
}

TEST(CalculatorTest, KeyboardAndButtons)
{
    QLineEdit field;
    Calculator calculator(field, {});
    calculator.show();
    QTest::keyClicks(&calculator, "12*3");
    QTest::keyClick(&calculator, Qt::Key_Return);
    EXPECT_EQ(calculator.display(), "36");
    // Backspace also edits a finished result, so 36 becomes 3, while Delete clears everything.
    QTest::keyClick(&calculator, Qt::Key_Backspace);
    EXPECT_EQ(calculator.display(), "3");
    QTest::keyClick(&calculator, Qt::Key_Delete);
    EXPECT_EQ(calculator.display(), "");

    QTest::mouseClick(calculator.findChild<QPushButton*>("calc_7"), Qt::LeftButton);
    QTest::mouseClick(calculator.findChild<QPushButton*>("calc_000"), Qt::LeftButton);
    EXPECT_EQ(calculator.display(), "7,000");
}

TEST(CalculatorTest, SubmitWritesIntoTheFieldAndClosesTheDialog)
{
    MyNavi navi;
    navi.resize(400, 700);
    navi.show();
    QLineEdit field;
    int submitted = 0;
    Calculator::open(field, [&] { ++submitted; });
    auto* calculator = qobject_cast<Calculator*>(navi.topDialog());
    ASSERT_NE(calculator, nullptr);
    // No = is pressed: submitting finishes the pending 12 + 3 itself.
    for (const QString& key : {"1", "2", "+", "3"})
        calculator->press(key);
    calculator->press("ثبت");
    EXPECT_EQ(field.text(), "15");
    EXPECT_EQ(submitted, 1);
    // Deferred deletes wait for an event loop, which this test never enters, so they are delivered
    // by hand before looking at the stack.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(navi.topDialog(), nullptr);
}
