/*
 * Checks when a MyTextView shows its label as a caption and which input runs its action. With a
 * value, the label floats as a smaller gray caption; with an empty value there is no caption and
 * the label takes the value's place, gray but at the value's size. The second test sends mouse and
 * key events to shown views and counts the calls.
 */
#include <QTest>
#include <gtest/gtest.h>

#include "kit/MyColors.h"
#include "kit/MyIconButtonSmall.h"
#include "kit/MyText.h"
#include "kit/MyTextView.h"

TEST(MyTextView, CaptionFloatsOverTheValueOrStandsInItsPlace)
{
    MyTextView filled("<bold>12<//bold> عدد", {.label = "تعداد"});
    ASSERT_NE(filled.captionText(), nullptr);
    EXPECT_EQ(filled.captionText()->text(), "تعداد");
    EXPECT_EQ(filled.captionText()->options().color, MyColors::text_gray());
    EXPECT_EQ(filled.valueText()->shownText(), "12 عدد");
    EXPECT_LT(filled.captionText()->effectiveSize(), filled.valueText()->effectiveSize());

    MyTextView empty("", {.label = "تعداد"});
    EXPECT_EQ(empty.captionText(), nullptr);
    EXPECT_EQ(empty.valueText()->text(), "تعداد");
    EXPECT_EQ(empty.valueText()->options().color, MyColors::text_gray());
    EXPECT_EQ(empty.valueText()->effectiveSize(), filled.valueText()->effectiveSize());
}

TEST(MyTextView, TapsRunTheActionOnlyWhenThereIsOne)
{
    int taps = 0;
    int copies = 0;
    auto* copy = new MyIconButtonSmall([&] { ++copies; });
    MyTextView view("ABC-123", {.label = "کلید", .suffix = copy, .onTap = [&] { ++taps; }});
    view.resize(300, view.sizeHint().height());
    view.show();
    QTest::mouseClick(&view, Qt::LeftButton, {}, view.rect().center());
    EXPECT_EQ(taps, 1);
    // The inset around the box is not the box.
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(taps, 1);
    // The suffix button keeps its own tap.
    QTest::mouseClick(copy, Qt::LeftButton);
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(taps, 1);
    // From the keyboard too.
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_Return);
    QTest::keyClick(&view, Qt::Key_Space);
    // One from the click in the middle, one from Return and one from Space: 1 + 1 + 1 = 3.
    EXPECT_EQ(taps, 3);

    MyTextView still("ABC", {.label = "کلید"});
    still.resize(300, still.sizeHint().height());
    still.show();
    QTest::mouseClick(&still, Qt::LeftButton, {}, still.rect().center());
    // Without an onTap the view stays out of the focus chain, so the keyboard cannot land on
    // something that does nothing.
    EXPECT_EQ(still.focusPolicy(), Qt::NoFocus);
}
