/*
 * Types into MyPinField through its focus proxy and checks the text it holds, what its cells
 * display and when completed() fires, once for a hidden PIN and once for a visible code.
 */
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "kit/MyPinField.h"

TEST(MyPinField, HidesWhatIsTypedAndSignalsOnlyWhenFull)
{
    MyPinField field(4);
    field.show();
    QSignalSpy completed(&field, &MyPinField::completed);
    QTest::keyClicks(field.focusProxy(), QStringLiteral("987"));
    EXPECT_EQ(field.shownCells(), (QStringList{"*", "*", "*", ""}));
    EXPECT_EQ(completed.count(), 0);
    QTest::keyClick(field.focusProxy(), Qt::Key_Backspace);
    EXPECT_EQ(field.text(), QStringLiteral("98"));
    // Keys past the last cell are dropped.
    QTest::keyClicks(field.focusProxy(), QStringLiteral("7654"));
    EXPECT_EQ(field.text(), QStringLiteral("9876"));
    ASSERT_EQ(completed.count(), 1);
    EXPECT_EQ(completed.at(0).at(0).toString(), QStringLiteral("9876"));
}

TEST(MyPinField, ACodeFieldShowsItsDigitsInSmallerCells)
{
    MyPinField code(6, {.cellSize = 52, .hidden = false});
    code.show();
    QTest::keyClicks(code.focusProxy(), QStringLiteral("123"));
    EXPECT_EQ(code.shownCells(), (QStringList{"1", "2", "3", "", "", ""}));
    // Six cells of 52 take 312, which leaves at most 88 for the gaps and edges.
    EXPECT_LE(code.sizeHint().width(), 400);
    EXPECT_EQ(code.sizeHint().height(), 52);
}
