/*
 * Checks colour and text conversion, theme switching and the colour dialog. Themed colours depend
 * on the global G::selected_theme_id, so tests that compare them set it first. The dialog tests
 * create a Window, open the dialog through MyColors::color_picker(), find the picker inside the
 * top dialog, change its colour and press OK; the callback gets its text at that press and not
 * before.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "kit/MyBtn.h"
#include "kit/MyNavi.h"
#include "kit/color_picker/ColorPicker.h"
#include "kit/color_picker/HexPicker.h"
#include "kit/color_picker/PalettePicker.h"
#include "kit/color_picker/PaletteSaturationPicker.h"
#include "support/Screenshots.h"

#include "data/G.h"
#include "kit/MyColors.h"

TEST(MyColors, ColorFromHexReadsRgbAndArgb)
{
    // Six digits give an opaque colour, eight carry their alpha in front, and a leading # changes
    // nothing. Too few digits or non-hex text give 0, which is also what "00000000" gives, so the
    // result alone cannot tell an error from transparent black.
    const std::pair<const char*, QRgb> cases[] = {
        {"#2196f3", 0xFF2196F3},
        {"2196f3", 0xFF2196F3},
        {"ff2196f3", 0xFF2196F3},
        {"#80ff0000", 0x80FF0000},
        {"00000000", 0x00000000},
        {"", 0x00000000},
        {"#", 0x00000000},
        {"#fff", 0x00000000},
        {"12345", 0x00000000},
        {"#12345", 0x00000000},
        {"1234567", 0xF1234567}, // "FF" put before, lowest 32 bits kept
        {"#zzzzzz", 0x00000000},
    };
    for (const auto& [text, argb] : cases)
        EXPECT_EQ(MyColors::colorFromHex(QString::fromLatin1(text)).rgba(), argb) << text;
}

TEST(MyColors, DarkColoursByLuminance)
{
    // The theme must be fixed before luminance is checked: bg_white() is FAFAFA in theme 0 but
    // 161616 in theme 1, which would turn the expected answer round.
    G::selected_theme_id = 0;
    EXPECT_TRUE(MyColors::isColorDark(MyColors::color_primary()));
    EXPECT_FALSE(MyColors::isColorDark(MyColors::bg_white()));
    EXPECT_TRUE(MyColors::isColorDark(Qt::black));
    EXPECT_FALSE(MyColors::isColorDark(Qt::white));
    EXPECT_FALSE(MyColors::isColorDark(MyColors::gold()));
}

TEST(MyColors, ThemeSwitchShowsAtNextCall)
{
    G::selected_theme_id = 0;
    EXPECT_EQ(MyColors::text_black().rgba(), 0xFF000000u);
    EXPECT_EQ(MyColors::bg_white().rgba(), 0xFFFAFAFAu);
    EXPECT_EQ(MyColors::color_attention().rgba(), 0xFFFAAB1Au);
    G::selected_theme_id = 1;
    EXPECT_EQ(MyColors::text_black().rgba(), 0xFFEDF0F2u);
    EXPECT_EQ(MyColors::bg_white().rgba(), 0xFF161616u);
    EXPECT_EQ(MyColors::color_attention().rgba(), 0xFF03DAC6u);
    EXPECT_EQ(MyColors::color_primary().rgba(), 0xFF223651u); // not themed
    // The id is global and outlives this test, so it is put back for those that run later in the
    // same process.
    G::selected_theme_id = 0;
    EXPECT_EQ(MyColors::transparent().alpha(), 0);
}

TEST(MyColors, ColorToTextIsLowerCaseArgb)
{
    EXPECT_EQ(MyColors::colorToText(QColor(255, 0, 0)), QStringLiteral("ffff0000"));
    // The number is written without leading zeros, so a value of 0 becomes one digit. Read back,
    // "0" is too short and again gives 0.
    EXPECT_EQ(MyColors::colorToText(MyColors::transparent()), QStringLiteral("0"));
    EXPECT_EQ(MyColors::colorFromHex(MyColors::colorToText(MyColors::sell_color())), MyColors::sell_color());
}

namespace {
// A window with the page stack, as the program has one.
struct Window {
    Window()
    {
        navi.resize(800, 600);
        navi.show();
    }
    // Gives null both when no dialog is open and when the top one holds no picker, so tests check
    // the result before using it.
    ColorPicker* picker() const
    {
        return navi.topDialog() == nullptr ? nullptr : navi.topDialog()->findChild<ColorPicker*>();
    }
    // ASSERT_NE needs a void function and leaves only this helper. The calling test carries on
    // after a missing button, and its own checks then fail too.
    void pressOk() const
    {
        auto* ok = navi.topDialog()->findChild<MyBtn*>(QStringLiteral("color_picker_ok"));
        ASSERT_NE(ok, nullptr);
        QTest::mouseClick(ok, Qt::LeftButton);
    }
    MyNavi navi;
};
} // namespace

TEST(MyColors, ColorDialogStartsOnIndigoAndReportsPickedColour)
{
    Window window;
    QStringList picked;
    MyColors::color_picker(MyColors::transparent(), [&](const QString& text) { picked << text; });
    ColorPicker* picker = window.picker();
    ASSERT_NE(picker, nullptr);
    // The transparent colour passed in is not shown as such; the dialog opens on this opaque one
    // instead.
    EXPECT_EQ(picker->color().rgba(), 0xFF3F51B5u);
    EXPECT_EQ(picker->width(), 300);
    ASSERT_NE(qobject_cast<PaletteSaturationPicker*>(picker->view()), nullptr);
    EXPECT_EQ(picker->hexPicker()->editor()->text(), QStringLiteral("3F51B5"));

    QLineEdit* code = picker->hexPicker()->editor();
    code->setFocus();
    // Typing replaces a selection; without it the digits would be added to the "3F51B5" already in
    // the field.
    code->selectAll();
    QTest::keyClicks(code, QStringLiteral("ff0000"));
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_TRUE(picked.isEmpty()); // nothing until the button
    window.pressOk();
    // Six digits were typed but eight come back, because the reported text includes the alpha.
    EXPECT_EQ(picked, QStringList{QStringLiteral("ffff0000")});
    EXPECT_TRUE(window.navi.dialogs().isEmpty());
}

TEST(MyColors, ColorDialogClosedOtherwiseReportsNothing)
{
    Window window;
    bool called = false;
    MyColors::color_picker(QColor(0x21, 0x96, 0xf3), [&](const QString&) { called = true; });
    ASSERT_NE(window.picker(), nullptr);
    EXPECT_EQ(window.picker()->color(), QColor(0x21, 0x96, 0xf3));
    window.navi.pop();
    // Lets posted events run, so that a callback arriving late would still be noticed below.
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.navi.dialogs().isEmpty());
    EXPECT_FALSE(called);
}

TEST(MyColors, ColorDialogHandsBackTheColourShown)
{
    Window window;
    QStringList picked;
    MyColors::color_picker(QColor(0x21, 0x96, 0xf3), [&](const QString& text) { picked << text; });
    ColorPicker* picker = window.picker();
    ASSERT_NE(picker, nullptr);
    PalettePicker* palette = qobject_cast<PaletteSaturationPicker*>(picker->view())->palette();
    const QRect box = palette->contentsRect();
    // The drag passes one point on its way and is released where the last move ended, a third
    // across and a quarter down. Positions come from contentsRect(), which is in the palette's own
    // coordinates, as the mouse helpers expect.
    QTest::mousePress(palette, Qt::LeftButton, {}, box.center());
    QTest::mouseMove(palette, box.center() + QPoint(50, 30));
    QTest::mouseMove(palette, box.topLeft() + QPoint(box.width() / 3, box.height() / 4));
    QTest::mouseRelease(palette, Qt::LeftButton, {}, box.topLeft() + QPoint(box.width() / 3, box.height() / 4));
    // Read before OK is pressed, because that closes the dialog the picker sits in.
    const QColor shown = picker->color();
    EXPECT_NE(shown, QColor(0x21, 0x96, 0xf3));
    EXPECT_EQ(picker->hexPicker()->editor()->text(), shown.name(QColor::HexRgb).mid(1).toUpper());
    Screenshots::save(&window.navi, QStringLiteral("color_dialog"));
    window.pressOk();
    EXPECT_EQ(picked, QStringList{MyColors::colorToText(shown)});
    // QColor compares the colour model as well as the channels, so this holds only if the picker
    // reports a plain RGB colour without finer steps than eight bits.
    EXPECT_EQ(MyColors::colorFromHex(picked.value(0)), shown);
}
