/*
 * Checks the MyTag chip in its outlined and small label looks, and the MyWrap row that lays chips
 * out from right to left. Chips are built directly from options, then probed through their parts
 * (label, close mark, icon, emoji), their colours and the callbacks run by simulated clicks. The
 * wrap test compares pixel positions at two widths, and the gallery only saves a picture.
 */
#include <QGuiApplication>
#include <QStyleHints>
#include <QPalette>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "kit/MyTag.h"
#include "kit/MyText.h"
#include "kit/MyWrap.h"
#include "support/Screenshots.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"

namespace {

// Counts how often each callback of a chip runs. The callbacks made by options() hold a pointer to
// this object, so it must outlive the chip and must not be moved or copied in between.
struct Taps {
    int tap = 0;
    int close = 0;
    int hold = 0;
    // Takes the base by value and replaces just the three callbacks, so other settings such as
    // type pass through unchanged.
    MyTagOptions options(MyTagOptions base = {})
    {
        base.onTagPressed = [this] { ++tap; };
        base.onCloseIconPressed = [this] { ++close; };
        base.onTagLongPressed = [this] { ++hold; };
        return base;
    }
};

TEST(MyTagTest, TapCloseMarkAndLongPressEachRunTheirOwnCallback)
{
    Taps taps;
    MyTag tag(QStringLiteral("حراج"), taps.options());
    tag.show();
    // Aimed at the label's centre so that the click lands on the chip's text and not on the close
    // mark.
    QTest::mouseClick(&tag, Qt::LeftButton, {}, tag.label()->geometry().center());
    QTest::mouseClick(tag.closeIcon(), Qt::LeftButton);
    // Still 1 after the click on the close mark: that click must not count as a tap on the chip as
    // well.
    EXPECT_EQ(taps.tap, 1);
    EXPECT_EQ(taps.close, 1);

    const QPoint middle = tag.label()->geometry().center();
    QTest::mousePress(&tag, Qt::LeftButton, {}, middle);
    // The hold time is a platform setting, so it is asked for and not fixed; the extra 200 ms
    // leaves room for a late timer.
    QTest::qWait(QGuiApplication::styleHints()->mousePressAndHoldInterval() + 200);
    QTest::mouseRelease(&tag, Qt::LeftButton, {}, middle);
    EXPECT_EQ(taps.hold, 1);
    EXPECT_EQ(taps.tap, 1) << "the release after a long press is no tap";
}

TEST(MyTagTest, OutlinedColoursFollowTheSelection)
{
    MyTag plain(QStringLiteral("a"), {.onTagPressed = [] {}});
    MyTag selected(QStringLiteral("a"), {.onTagPressed = [] {}, .isSelected = true});
    EXPECT_EQ(plain.background(), QColor("#f3f8fe"));
    EXPECT_EQ(plain.label()->options().color, QColor("#3159e6"));
    EXPECT_EQ(selected.background(), QColor("#3159e6"));
    EXPECT_EQ(selected.label()->options().color, QColor("#f3f8fe"));
    EXPECT_TRUE(selected.label()->options().bold);
    // setDown gives the pressed look without a mouse, and the colour must change even on a
    // selected chip.
    selected.setDown(true);
    EXPECT_EQ(selected.background(), QColor("#9ebcff"));
    // The type-2 background option means nothing to the outlined look.
    EXPECT_EQ(MyTag("a", {.bg_color = MyColors::red()}).background(), QColor("#f3f8fe"));
}

TEST(MyTagTest, PartsAreLeftOutWhenNotGiven)
{
    // An icon and an emoji may be given together; neither one replaces the other.
    MyTag empty(QString(), {.icon = MyIcons::store(Qt::black, 14), .icon_as_widget = QStringLiteral("🔥")});
    EXPECT_EQ(empty.label(), nullptr);
    // The close mark is there by default, even without text or a close callback; it takes
    // showCloseIcon = false to remove it.
    EXPECT_NE(empty.closeIcon(), nullptr);
    EXPECT_TRUE(empty.hasIcon());
    EXPECT_EQ(empty.emoji()->text(), QStringLiteral("🔥"));

    MyTag bare(QStringLiteral("x"), {.showCloseIcon = false});
    EXPECT_EQ(bare.closeIcon(), nullptr);
    EXPECT_FALSE(bare.hasIcon());
    EXPECT_EQ(bare.emoji(), nullptr);
}

TEST(MyTagTest, WithoutTapActionTheChipIgnoresTapsButItsCloseMarkWorks)
{
    int closed = 0;
    MyTag tag(QStringLiteral("مشتری"), {.onCloseIconPressed = [&] { ++closed; }, .isSelected = true});
    tag.show();
    EXPECT_FALSE(tag.tappable());
    QTest::mouseClick(&tag, Qt::LeftButton, {}, tag.label()->geometry().center());
    EXPECT_FALSE(tag.isDown());
    QTest::mouseClick(tag.closeIcon(), Qt::LeftButton);
    EXPECT_EQ(closed, 1);
}

TEST(MyTagTest, SmallLabelTextContrastsWithItsBackground)
{
    struct Case {
        // Left empty, the chip falls back to the grey in the last case.
        std::optional<QColor> bg;
        QColor expectedBg;
        QColor text;
    };
    const QList<Case> cases{
        {QColor("#000000"), QColor("#000000"), MyColors::text_always_white()},
        {QColor("#1a237e"), QColor("#1a237e"), MyColors::text_always_white()},
        {QColor("#ffff00"), QColor("#ffff00"), MyColors::text_always_black()},
        {std::nullopt, MyColors::bg_gray(), MyColors::text_always_black()},
    };
    for (const Case& c : cases) {
        MyTag tag(QStringLiteral("قرمز"), {.type = 2, .bg_color = c.bg});
        EXPECT_EQ(tag.background(), c.expectedBg);
        EXPECT_EQ(tag.label()->options().color, c.text) << c.expectedBg.name().toStdString();
        // Nothing turned the close mark off here; type 2 has none in the first place.
        EXPECT_EQ(tag.closeIcon(), nullptr);
        EXPECT_EQ(tag.sizeHint().height(), 20);
    }
    int pressed = 0;
    MyTag tappable(QStringLiteral("XL"), {.onTagPressed = [&] { ++pressed; }, .type = 2});
    tappable.show();
    QTest::mouseClick(&tappable, Qt::LeftButton);
    EXPECT_EQ(pressed, 1);
}

TEST(MyTagTest, OtherTypesShowNothing)
{
    // 0 and 3 are the neighbours of the valid types on either side.
    for (const int type : {0, 3}) {
        Taps taps;
        // All the callbacks are set, so a tap count of zero comes from the type and not from a
        // missing action.
        MyTag tag(QStringLiteral("x"), taps.options({.type = type}));
        tag.show();
        QTest::mouseClick(&tag, Qt::LeftButton);
        // The chip stays hidden even though show() was called on it.
        EXPECT_FALSE(tag.isVisible());
        EXPECT_EQ(tag.label(), nullptr);
        EXPECT_EQ(tag.closeIcon(), nullptr);
        EXPECT_EQ(taps.tap, 0);
    }
}

TEST(MyWrapTest, RightToLeftAndWrapsWhenNarrow)
{
    QList<QWidget*> chips;
    for (const QString& name : {QStringLiteral("یک"), QStringLiteral("دو"), QStringLiteral("سه")})
        chips.append(new MyTag(name, {.isSelected = true}));
    // The row has no parent, so the unique_ptr is what frees it.
    std::unique_ptr<QWidget> row(MyWrap::row(chips));
    row->show();
    QCoreApplication::processEvents();
    // Three chips in one line have two gaps of 3 pixels between them; the chip widths are added
    // below.
    int oneLine = 2 * 3;
    for (const QWidget* chip : chips)
        oneLine += chip->sizeHint().width();
    // Drops any sizes the layout kept from before the row was shown, so its hint is worked out
    // from the same chip hints as the sum above.
    row->layout()->invalidate();
    EXPECT_EQ(row->sizeHint().width(), oneLine);
    row->resize(oneLine, row->layout()->heightForWidth(oneLine));
    QCoreApplication::processEvents();
    EXPECT_GT(chips[0]->x(), chips[1]->x());
    EXPECT_GT(chips[1]->x(), chips[2]->x());
    EXPECT_EQ(chips[0]->y(), chips[2]->y());
    // QRect::right() is the last pixel inside, so in a row 100 wide the first chip ends at 99.
    EXPECT_EQ(chips[0]->geometry().right(), row->width() - 1);
    // The same inclusive edge explains the - 1: a chip ending at pixel 49 and the next starting at
    // 53 leave 53 - 49 - 1 = 3 pixels.
    EXPECT_EQ(chips[0]->x() - chips[1]->geometry().right() - 1, 3);
    Screenshots::save(row.get(), "MyTag_wrap_one_line");

    // Exactly enough for two chips and their gap, so the third has to wrap.
    const int narrow = chips[0]->width() + chips[1]->width() + 3;
    row->resize(narrow, row->layout()->heightForWidth(narrow));
    QCoreApplication::processEvents();
    EXPECT_EQ(chips[0]->y(), chips[1]->y());
    EXPECT_EQ(chips[2]->y(), chips[0]->geometry().bottom() + 1 + 3);
    EXPECT_EQ(chips[2]->geometry().right(), narrow - 1);
    EXPECT_EQ(row->height(), chips[2]->geometry().bottom() + 1);
}

TEST(MyTagTest, Gallery)
{
    QWidget page;
    page.setAutoFillBackground(true);
    page.setPalette(QPalette(Qt::white));
    const QList<QWidget*> chips{
        new MyTag(QStringLiteral("حراج"), {.onTagPressed = [] {}, .icon_as_widget = QStringLiteral("🔥"), .isSelected = true}),
        new MyTag(QStringLiteral("پوشاک"), {.onTagPressed = [] {}, .showCloseIcon = false}),
        new MyTag(QStringLiteral("انبار"), {.icon = MyIcons::store(Qt::black, 14), .isSelected = true}),
        new MyTag(QString(), {.isSelected = true}),
        new MyTag(QStringLiteral("قرمز"), {.type = 2, .bg_color = QColor("#ff0000")}),
        new MyTag(QStringLiteral("زرد"), {.type = 2, .bg_color = QColor("#ffff00")}),
        new MyTag(QStringLiteral("XL"), {.type = 2}),
    };
    QWidget* row = MyWrap::row(chips, {.margin = 3});
    // The parent is set before page.show(), because a child added to a visible widget stays hidden
    // until it is shown itself. It also lets the page delete the row.
    row->setParent(&page);
    page.resize(320, row->layout()->heightForWidth(320));
    // The page has no layout of its own, so the row is sized by hand.
    row->resize(page.size());
    page.show();
    Screenshots::save(&page, "MyTag_gallery");
    // Nothing is compared here; the saved picture is the result.
    SUCCEED();
}

}  // namespace
