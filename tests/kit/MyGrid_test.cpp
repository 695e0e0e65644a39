/*
 * Checks the tiles of a start grid and the title bar row by placing them on a page and reading the
 * resulting texts and geometry. open() pushes the page and lets the layout settle, so positions
 * are valid only after it returns. The digit style is a process-wide preference that one test
 * turns on, and the fixture's tear-down turns it off for all.
 */
#include <QGridLayout>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "core/Test.h"
#include "core/prefs/MyPreferences.h"
#include "kit/Activity.h"
#include "kit/DisplayPrefs.h"
#include "kit/MyColors.h"
#include "kit/MyGrid.h"
#include "kit/MyGridTitleBar.h"
#include "kit/MyIconButtonSmall.h"
#include "kit/MyNavi.h"
#include "kit/MyText.h"
#include "support/Screenshots.h"
#include "support/TempHome.h"
#include "support/TestWindow.h"

namespace {

class MyGridTest : public TempHome {
protected:
    void open(QWidget* body)
    {
        auto* page = new Activity;
        page->setAutoFillBackground(true);
        page->setPalette(QPalette(MyColors::bg_light()));
        auto* column = new QVBoxLayout(page);
        column->addWidget(body);
        column->addStretch();
        window_.navi()->push(page);
        TestWindow::settle();
    }

    void TearDown() override
    {
        // Done here and not at the end of the test, so that it also happens when a fatal assertion
        // leaves the test early.
        DisplayPrefs::setShowFaNum(false);
        TempHome::TearDown();
    }

    TestWindow window_;
};

TEST_F(MyGridTest, TilesShowTheirLinesAndShortcutAndRunTheirAction)
{
    // Shortcuts keep Latin digits whatever the digit style.
    DisplayPrefs::setShowFaNum(true);
    int taps = 0;
    auto* buy = new MyGrid({.title = QStringLiteral("خرید جدید"),
                            .subtitle = QStringLiteral("خرید کردید؟-از این قسمت ثبت کنید."),
                            .icon = QStringLiteral("buy"),
                            .shortcut = QStringLiteral("F4"),
                            .edgeColor = MyColors::buy_color(),
                            .onTap = [&taps] { ++taps; }});
    // Has neither shortcut nor onTap, so it must show no badge and ignore clicks.
    auto* plain = new MyGrid({.title = QStringLiteral("ابزارها"),
                              .subtitle = QStringLiteral("یک-دو-سه"),
                              .icon = QStringLiteral("no_such_picture"),
                              .edgeColor = MyColors::sell_color()});
    auto* grid = new QWidget;
    auto* cells = new QGridLayout(grid);
    cells->addWidget(buy, 0, 0);
    cells->addWidget(plain, 0, 1);
    open(grid);

    // Each dash in the subtitle becomes a line break, so texts given to a tile cannot show a dash
    // of their own.
    EXPECT_EQ(buy->subtitle()->text(), QStringLiteral("خرید کردید؟\nاز این قسمت ثبت کنید."));
    EXPECT_EQ(plain->subtitle()->text().count(u'\n'), 2) << "two dashes, three lines";
    EXPECT_TRUE(buy->title()->options().bold);
    ASSERT_NE(buy->badge(), nullptr);
    EXPECT_EQ(plain->badge(), nullptr);
    // Compares the text as displayed, after any change of digits, so the 4 must have stayed Latin.
    EXPECT_EQ(buy->badge()->findChild<MyText*>()->shownText(), QStringLiteral("F4"));
    EXPECT_EQ(buy->badge()->pos(), QPoint(5, 5)) << "top left corner, a pixel in";
    EXPECT_TRUE(plain->image()->pixmap().isNull()) << "a missing picture draws nothing";
    // The picture at the start (right), the texts after it.
    EXPECT_GT(buy->image()->geometry().left(), buy->title()->geometry().right());
    Screenshots::save(window_.window(), QStringLiteral("grid_tiles"));

    QTest::mouseClick(buy, Qt::LeftButton, {}, buy->rect().center());
    QTest::mouseClick(plain, Qt::LeftButton, {}, plain->rect().center());
    // The click on the tile without an action neither fails nor reaches its neighbour, so the
    // count stays at 1.
    EXPECT_EQ(taps, 1);
}

TEST_F(MyGridTest, TitleBarRowPutsImageDetailsAndMoreRightToLeft)
{
    auto* image = new QLabel;
    image->setFixedSize(56, 56);
    image->setAutoFillBackground(true);
    image->setPalette(QPalette(MyColors::color_attention()));
    // A name and a line under it, as the product list's rows hold them.
    auto* details = new MyText(::Test::bold(QStringLiteral("مداد مشکی")) + QStringLiteral("\n") + ::Test::small(QStringLiteral("موجودی: ۱۲")),
                               {.height = 0, .size = 13});
    int more = 0;
    auto* button = new MyIconButtonSmall([&more] { ++more; });
    auto* bar = new MyGridTitleBar({.color = MyColors::bg_white(), .image = image, .details = details, .moreButton = button});
    open(bar);

    EXPECT_EQ(bar->height(), MyGridTitleBar::barHeight);
    EXPECT_LE(details->sizeHint().height(), details->height()) << "the details fit the bar";
    // QRect::right() is the last pixel inside the rectangle, one less than left plus width; hence
    // the extra 1 beside the margin of 6. The gaps of 8 below subtract 1 for the same reason.
    EXPECT_EQ(image->geometry().right(), bar->width() - 1 - 6);
    EXPECT_EQ(image->geometry().left() - details->geometry().right() - 1, 8);
    EXPECT_EQ(details->geometry().left() - button->geometry().right() - 1, 8);
    EXPECT_EQ(button->geometry().left(), 6);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(more, 1);
    Screenshots::save(window_.window(), QStringLiteral("grid_title_bar"));
}

} // namespace
