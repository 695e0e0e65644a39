/*
 * Covers the two formatters that regroup amounts and card numbers, and then the MyEditText field
 * that takes keys, pastes and clicks. The formatters are called statically with the value before
 * and after an edit, caret included, and return the value to show. In the field tests each key is
 * a separate edit, so a final text is the outcome of many small regroupings. Tests of the
 * calculator and of focus place the field inside a MyNavi, where an opened dialog can be found as
 * topDialog().
 */
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "kit/CardNumberFormatter.h"
#include "kit/CustomTextInputFormatter.h"
#include "kit/MyEditText.h"
#include "kit/MyIconButtonSmall.h"
#include "kit/MyNavi.h"
#include "kit/Test2.h"
#include "kit/calculator/Calculator.h"

#include "support/TempHome.h"

namespace {

// Persian text through QTest::keyClicks aborts the binary: send key events that carry it.
void type(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        // The key code is 0 and the character travels only as the event's text. sendEvent delivers
        // straight to the widget before returning, so a field can be typed into without being
        // shown or focused.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

void backspace(QWidget* widget)
{
    QTest::keyClick(widget, Qt::Key_Backspace);
}

class MyEditTextTest : public TempHome {};

}  // namespace

TEST_F(MyEditTextTest, AmountFormatterWorkedValues)
{
    // Decimals past the limit of 2 are cut, not rounded: 12.3456 gives 12.34, where rounding would
    // give 12.35. Signs, slashes and leading zeros go, and a bare dot gains a 0 in front.
    const QList<std::pair<QString, QString>> cases = {
        {"1234567", "1,234,567"}, {"۱۲۳۴٫۵", "1,234.5"},  {"12.3456", "12.34"},
        {".", "0."},              {".5", "0.5"},          {"1.2.3", "1.23"},
        {"1.2.3.4", "1.2"},       {"007", "7"},           {"-50", "50"},
        {"12/5", "125"},          {"1,234,567.891", "1,234,567.89"},
        // No floating-point step: twenty digits stay exactly as typed.
        {"98765432109876543210", "98,765,432,109,876,543,210"},
    };
    for (const auto& [typed, grouped] : cases) {
        const TextEditValue result =
            CustomTextInputFormatter::formatEditUpdate({}, TextEditValue::atEnd(typed), 2);
        // The whole value is compared, so the caret must also end up behind the last character
        // after separators were added.
        EXPECT_EQ(result, TextEditValue::atEnd(grouped)) << typed.toStdString();
    }
    // With the caret at 0 the text comes back untouched, letter included.
    EXPECT_EQ(CustomTextInputFormatter::formatEditUpdate({}, TextEditValue::collapsed("12a", 0), 2).text, "12a");
    // A limit of 0 removes the decimals but leaves the dot itself.
    EXPECT_EQ(CustomTextInputFormatter::formatEditUpdate({}, TextEditValue::atEnd("5.678"), 0).text, "5.");
}

TEST_F(MyEditTextTest, CardFormatterSteps)
{
    const auto edit = [](const QString& before, const QString& after) {
        return CardNumberFormatter::formatEditUpdate(TextEditValue::atEnd(before), TextEditValue::atEnd(after)).text;
    };
    // The space comes with the digit that begins a new group, not when a group fills up; so
    // deleting that digit, in the next check, takes the space away too.
    EXPECT_EQ(edit("1234", "12345"), "1234 5");
    EXPECT_EQ(edit("1234 5", "1234 "), "1234");
    EXPECT_EQ(edit("1234 567", "1234 5678"), "1234 5678");
    // Sixteen digits arriving in a single edit come back without spaces; the grouping above
    // happens in steps of one key.
    EXPECT_EQ(edit("", "1234567812345678"), "1234567812345678");
}

TEST_F(MyEditTextTest, TypingIntoAnAmountFieldGroupsAndReads)
{
    QStringList changes;
    MyEditText field({}, {.isPrice = true, .onChanged = [&](const QString& t) { changes << t; }});
    field.resize(300, 70);
    field.show();
    // Persian digits and the Persian decimal mark turn into Latin ones, and the third decimal, 1,
    // is not taken.
    type(&field, "۱۲۳۴۵۶۷٫۸۹۱");
    EXPECT_EQ(field.text(), "1,234,567.89");
    EXPECT_DOUBLE_EQ(Test2::getDouble(field), 1234567.89);
    EXPECT_EQ(changes.last(), "1,234,567.89");

    // Three presses remove the 9, the 8 and then the dot itself.
    backspace(&field);
    backspace(&field);
    backspace(&field);
    EXPECT_EQ(field.text(), "1,234,567");
    backspace(&field);
    // Losing the 7 moves each separator: 1,234,567 becomes 123,456.
    EXPECT_EQ(field.text(), "123,456");

    // Fifteen characters at most (separators count) when the limit is 0.
    MyEditText limited({}, {.isPrice = true, .max_lenght = 0});
    type(&limited, "12345678901234567");
    // Twelve digits and three commas make exactly 15 characters; a thirteenth digit would need a
    // fourth comma and make 17.
    EXPECT_EQ(limited.text(), "123,456,789,012");
}

TEST_F(MyEditTextTest, TypingACardNumber)
{
    MyEditText field({}, {.isCard = true});
    type(&field, "۶۰۳۷abc99771234567890");
    // The letters are skipped and the field stops at 16 digits, so the final 9 and 0 of the typed
    // text are lost.
    EXPECT_EQ(field.text(), "6037 9977 1234 5678");
    backspace(&field);
    EXPECT_EQ(field.text(), "6037 9977 1234 567");
    backspace(&field);
    backspace(&field);
    backspace(&field);
    // These three presses remove 7, 6 and 5, and the space before the 5 goes with it.
    EXPECT_EQ(field.text(), "6037 9977 1234");
}

TEST_F(MyEditTextTest, DigitsOnlyAndPlainFields)
{
    MyEditText digits({}, {.isOnlyNum = true});
    type(&digits, "a1b۲-3");
    EXPECT_EQ(digits.text(), "123");

    MyEditText plain;
    type(&plain, "سلام ۱۲");
    EXPECT_EQ(plain.text(), "سلام ۱۲");
}

TEST_F(MyEditTextTest, MultiLineFieldKeepsItsLimit)
{
    // The text has five characters, its line break counted as one, so a limit of 3 keeps the first
    // word and the break. Here 0 means no limit, unlike in an amount field, where it means 15.
    const std::pair<int, QString> cases[] = {{0, "یک\nدو"}, {3, "یک\n"}, {100, "یک\nدو"}};
    for (const auto& [limit, kept] : cases) {
        MyEditText notes({}, {.max_lenght = limit, .max_line = 3});
        ASSERT_NE(notes.multiLine(), nullptr);
        // Replaces the whole document without any key event, so the limit has to act on the
        // changed text and not on keys.
        notes.multiLine()->setPlainText("یک\nدو");
        EXPECT_EQ(notes.text(), kept) << limit;
    }
}

TEST_F(MyEditTextTest, ClearButtonCallsOnChangedWithOldThenEmpty)
{
    QStringList changes;
    MyEditText field("abc", {.onChanged = [&](const QString& t) { changes << t; }});
    field.resize(300, 70);
    field.show();
    ASSERT_TRUE(field.clearShown());
    QTest::mouseClick(field.clearButton(), Qt::LeftButton);
    // One click reports twice, first the text being removed and then the empty one; a listener
    // must take the last report as the field's state.
    EXPECT_EQ(changes, QStringList({"abc", ""}));
    EXPECT_EQ(field.text(), "");
    EXPECT_FALSE(field.clearShown());

    EXPECT_FALSE(MyEditText("x", {.readOnly = true}).clearShown());
    EXPECT_FALSE(MyEditText("x", {.alwaysShowClearBtn = false}).clearShown());
    MyEditText date("1403/01/01", {.isDateView = true});
    EXPECT_TRUE(date.clearShown());
    // A date field offers its clear button but takes no typed text.
    type(&date, "5");
    EXPECT_EQ(date.text(), "1403/01/01");
}

TEST_F(MyEditTextTest, NarrowFieldCollapsesItsButtons)
{
    int pressed = 0;
    auto* pageButton = new MyIconButtonSmall([&] { ++pressed; });
    MyEditText field("12", {.isPrice = true, .left_icons = {pageButton}});
    field.show();
    field.resize(170, 70);
    // With this set of buttons the switch lies between widths of 170 and 180. The field below has
    // no page button and no text to clear, and keeps its button open even at 120.
    EXPECT_TRUE(field.buttonsCollapsed());
    field.resize(180, 70);
    EXPECT_FALSE(field.buttonsCollapsed());
    EXPECT_TRUE(field.calculatorButton()->isVisible());

    MyEditText single("", {.isPrice = true});
    single.show();
    single.resize(120, 70);
    EXPECT_FALSE(single.buttonsCollapsed());
}

TEST_F(MyEditTextTest, CalculatorOpensEmptyOnZeroAndWritesBack)
{
    MyNavi navi;
    navi.resize(400, 700);
    navi.show();
    int changed = 0;
    int after = 0;
    auto* field = new MyEditText("0.00", {.afterCalculate = [&] { ++after; }, .isPrice = true,
                                          .onChanged = [&](const QString&) { ++changed; }});
    field->setParent(&navi);
    // Setting a parent hides a widget in Qt, so it has to be shown again before it can be clicked.
    field->show();
    QTest::mouseClick(field->calculatorButton(), Qt::LeftButton);
    // An amount equal to zero is removed on opening, even when written as 0.00.
    EXPECT_EQ(field->text(), "");
    auto* calculator = qobject_cast<Calculator*>(navi.topDialog());
    ASSERT_NE(calculator, nullptr);
    EXPECT_EQ(calculator->display(), "0");
    for (const QString& key : {"2", "5", "0", "0", "x", "2"})
        calculator->press(key);
    calculator->press("ثبت");
    EXPECT_EQ(field->text(), "5,000");
    EXPECT_EQ(after, 1);
    // The single report comes from the result being written back; emptying the field on opening
    // told nobody.
    EXPECT_EQ(changed, 1);
    EXPECT_TRUE(field->clearShown());
}

TEST_F(MyEditTextTest, ARefusedOrCutEditIsToldUnderTheFieldAndTheKeyboardStaysThere)
{
    const QString invalid = QStringLiteral("مقدار وارد شده معتبر نیست");
    const QString shortened = QStringLiteral("فقط 100 نویسه اول نگه داشته شد");
    struct Case {
        const char* name;
        MyEditTextOptions options;
        QString typed;   // key by key
        QString pasted;  // after the keys
        QString shown;
        QString notice;
    };
    // The notice reflects the latest edit: "ab12c" ends on a refused letter and keeps it, while in
    // "x1200" the digits taken after the x clear it. With default options the limit is 100
    // characters, reached by one paste of 150 or by the 101st key.
    const Case cases[] = {
        {"letters among an amount's digits", {.isPrice = true}, "ab12c", "", "12", invalid},
        {"letters among a count's digits", {.isOnlyNum = true}, "ab12c", "", "12", invalid},
        {"a valid amount", {.isPrice = true}, "1234", "", "1,234", ""},
        {"a letter refused, then an amount taken", {.isPrice = true}, "x1200", "", "1,200", ""},
        {"a name longer than the limit", {}, "", QString(150, u'ن'), QString(100, u'ن'), shortened},
        {"a key past the limit", {}, QString(101, u'ب'), "", QString(100, u'ب'), shortened},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MyNavi navi;
        navi.resize(400, 300);
        auto* field = new MyEditText({}, c.options, &navi);
        field->setGeometry(20, 20, 300, field->sizeHint().height());
        navi.show();
        navi.activateWindow();
        field->setFocus();
        QApplication::processEvents();
        // Measured before any input, as the height without a notice that the last check compares
        // with.
        const int plainHeight = field->sizeHint().height();
        // Each key goes where the keyboard is, as the user's keys do.
        for (const QChar key : c.typed) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(key));
            // The focus widget is looked up anew for each key, so if a message took the keyboard,
            // the remaining keys would miss the field and its text would differ.
            QApplication::sendEvent(QApplication::focusWidget(), &press);
        }
        if (!c.pasted.isEmpty()) {
            QGuiApplication::clipboard()->setText(c.pasted);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        }
        EXPECT_EQ(field->text(), c.shown);
        EXPECT_EQ(field->notice(), c.notice);
        EXPECT_EQ(QApplication::focusWidget(), field);
        EXPECT_EQ(navi.topDialog(), nullptr);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        // The field grows by the notice's line, so the notice covers nothing.
        EXPECT_EQ(field->sizeHint().height() > plainHeight, !c.notice.isEmpty());
    }
}
