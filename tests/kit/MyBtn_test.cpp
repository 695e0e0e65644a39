/*
 * Exercises buttons, check boxes and the help box as widgets without a parent: each is built in
 * the test, clicked or toggled, and judged by what its callback recorded or by its caption and
 * child widgets. The last test works on pixels instead, rendering buttons to images and letting
 * inkRows() measure where the caption was drawn.
 */
#include <QTest>
#include <gtest/gtest.h>

#include "kit/MyBtn.h"
#include "kit/MyCheckBox.h"
#include "kit/MyHelpBox.h"
#include "kit/MyIconButtonSmall.h"
#include "kit/MyText.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"

namespace {

// Rows of a rendered button that hold caption ink: pixels that differ from the fill
// above the caption, between the rounded ends.
std::pair<int, int> inkRows(const QImage& image)
{
    // Every other pixel is compared with this single sample, so it must land on the fill. On a
    // border or a glyph it would turn the background into ink.
    const QRgb fill = image.pixel(image.width() / 2, 3);
    const auto differs = [fill](QRgb pixel) {
        // The three channel differences are summed, giving 0 to 765. A grey 40 steps away in each
        // channel sums to 120 and is still fill; 41 steps give 123 and count as ink, so faint edge
        // smoothing is left out.
        return std::abs(qRed(pixel) - qRed(fill)) + std::abs(qGreen(pixel) - qGreen(fill))
                   + std::abs(qBlue(pixel) - qBlue(fill)) > 120;
    };
    int top = -1;
    int bottom = -1;
    // Skips the rounded ends, whose outside would count as ink. For a 240 by 64 image the margin
    // is 36, so columns 36 to 203 are searched.
    const int side = image.height() / 2 + 4;
    for (int y = 3; y < image.height() - 3; ++y) {
        for (int x = side; x < image.width() - side; ++x) {
            if (differs(image.pixel(x, y))) {
                // The first row with ink fixes top, while bottom moves on with each later one. One
                // pixel settles a row, hence the break. Without any ink both stay -1.
                top = top < 0 ? y : top;
                bottom = y;
                break;
            }
        }
    }
    return {top, bottom};
}

} // namespace

TEST(MyBtnTest, PressRunsTheActionAndMarkupCaptionIsRich)
{
    int pressed = 0;
    MyBtn button([&] { ++pressed; }, "<bold>بله<//bold>", {.type = 3});
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(button.captionText()->shownText(), "بله");
    EXPECT_EQ(button.captionText()->options().color, MyColors::color_primary_dark());
}

TEST(MyBtnTest, UnknownTypesShowNothingAndCannotBePressed)
{
    // 0 and 7 lie just outside the range 1 to 6 that the rendering test draws. Such a button stays
    // hidden even after show(), and a click sent straight to it must not reach the action.
    for (const int type : {0, 7}) {
        int pressed = 0;
        MyBtn button([&] { ++pressed; }, "x", {.type = type});
        button.show();
        QTest::mouseClick(&button, Qt::LeftButton);
        EXPECT_EQ(pressed, 0);
        EXPECT_FALSE(button.isVisible());
        EXPECT_EQ(button.caption(), "");
    }
}

TEST(MyBtnTest, CaptionColourFollowsTypeAndTextColor)
{
    EXPECT_EQ(MyBtn({}, "a", {.type = 4}).captionText()->options().color, MyColors::text_black());
    // An explicit text_color wins over the colour of the type: type 4 alone gives text_black(), as
    // the line above checks.
    EXPECT_EQ(MyBtn({}, "a", {.text_color = MyColors::red(), .type = 4}).captionText()->options().color, MyColors::red());
    EXPECT_EQ(MyBtn({}, "a", {.type = 2}).captionText()->options().color, MyColors::text_always_white());
    EXPECT_TRUE(MyBtn({}, "a", {.type = 1}).captionText()->options().bold);
}

TEST(MyCheckBoxTest, TapsOnBoxOrCaptionToggle)
{
    QList<bool> changes;
    MyCheckBox box(false, [&](bool v) { changes << v; }, {.title = QStringLiteral("انبار")});
    box.resize(200, 30);
    box.show();
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(box.width() - 5, 15));  // the box, right to left
    // geometry() is in the coordinates of the caption's parent, so its centre fits a click sent to
    // the box as long as the caption is a direct child.
    QTest::mouseClick(&box, Qt::LeftButton, {}, box.caption()->geometry().center());
    QTest::keyClick(&box, Qt::Key_Space);
    EXPECT_EQ(changes, QList<bool>({true, false, true}));
    EXPECT_TRUE(box.value());
}

TEST(MyCheckBoxTest, DisabledIgnoresTaps)
{
    int changes = 0;
    MyCheckBox box(true, [&](bool) { ++changes; }, {.title = QStringLiteral("x"), .enabled = false});
    box.show();
    QTest::mouseClick(&box, Qt::LeftButton);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(box.value());

    MyCheckBox bare(false, {});
    EXPECT_EQ(bare.caption(), nullptr);
    // Without a title no caption widget exists, and without a callback toggle() must still flip
    // the value.
    bare.toggle();
    EXPECT_TRUE(bare.value());
}

TEST(MyHelpBoxTest, LinesWinOverText)
{
    MyHelpBox both({.text = "one", .lines = QStringList{"a", "b"}});
    QStringList shown;
    for (const MyText* text : both.findChildren<MyText*>())
        shown << text->text();
    EXPECT_EQ(shown, QStringList({"a", "b"}));
    // A list that is present but empty still wins over the text, so nothing is shown; only a
    // missing list falls back to the text.
    EXPECT_TRUE(MyHelpBox({.text = "x", .lines = QStringList{}}).findChildren<MyText*>().isEmpty());
    EXPECT_EQ(MyHelpBox({.text = "x"}).findChildren<MyText*>().size(), 1);
}

TEST(MyIconButtonSmallTest, PressRunsOnTapAndHasTheMoreIcon)
{
    int pressed = 0;
    MyIconButtonSmall button([&] { ++pressed; });
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(pressed, 1);
    EXPECT_FALSE(button.icon().isNull());
}

TEST(MyBtnTest, CaptionSitsOnTheButtonsVerticalCentre)
{
    // The ink of these words is balanced on the font's ascent and descent within half a pixel.
    const QStringList captions = {"<bold>بله<//bold>", "ذخیره", "ارسال", "ثبت", "لغو"};
    // Six types, five captions and two heights make 60 renderings. The messages name the
    // combination, since a failure would otherwise not tell which one it was.
    for (int type = 1; type <= 6; ++type) {
        for (const QString& caption : captions) {
            for (const int height : {0, 64}) {
                MyBtn button({}, caption, {.icon = caption == "لغو" ? MyIcons::close() : QIcon(), .type = type});
                // A height of 0 stands for the button's own size hint; 64 checks that the caption
                // stays centred in a button of a forced height.
                button.resize(240, height > 0 ? height : button.sizeHint().height());
                const QImage image = button.grab().toImage();
                const auto [top, bottom] = inkRows(image);
                ASSERT_GE(top, 0) << type << caption.toStdString();
                // Both rows are inclusive, so the ink ends at bottom + 1. With top 24 and bottom
                // 39 in a 64 high image the middle is (24 + 39 + 1) / 2 = 32, exactly half the
                // height.
                EXPECT_NEAR((top + bottom + 1) / 2.0, image.height() / 2.0, 1.0)
                    << "type " << type << " " << caption.toStdString() << " height " << image.height();
            }
        }
    }
}
