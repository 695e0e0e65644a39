/*
 * Uses the emoji picker page as a user does: choose a category or search, perhaps set a tone, then
 * tap a cell of the grid. A pick runs the callback, adds to the stored recents and closes the
 * page, so the picker and panel pointers of that page are not used afterwards and a second pick
 * needs a new open(). Leaving by the back button does none of this. The recents are checked both
 * in EmojiRecents and in the panel that opens on them.
 */
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "kit/MyAppBar.h"
#include "kit/MyEditText.h"
#include "kit/MyNavi.h"
#include "kit/MyText.h"
#include "kit/emoji/EmojiPanel.h"
#include "kit/emoji/EmojiRecents.h"
#include "kit/emoji/EmojiTable.h"
#include "kit/tag_selector/MyEmojiPicker.h"
#include "support/DialogHelpers.h"
#include "support/Screenshots.h"
#include "support/TempHome.h"
#include "support/TestWindow.h"

namespace {

class MyEmojiPickerTest : public TempHome {
protected:
    QStringList picks;

    MyEmojiPicker* open(TestWindow& w)
    {
        auto* picker = new MyEmojiPicker([this](const QString& emoji) { picks.append(emoji); });
        w.navi()->push(picker);
        TestWindow::settle();
        return picker;
    }

    // Taps the grid cell that shows the emoji, as the user would.
    static void tapEmoji(EmojiPanel* panel, const QString& emoji)
    {
        // shown() is a flat list that the grid lays out row by row. With 10 columns, index 23 is
        // row 2, column 3.
        const qsizetype at = panel->shown().indexOf(emoji);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_GE(at, 0) << emoji.toStdString();
        QTableView* grid = panel->grid();
        const QModelIndex index = grid->model()->index(int(at / EmojiPanel::columns), int(at % EmojiPanel::columns));
        // The cell must be in view first: visualRect() is in viewport coordinates, and a cell
        // scrolled away would give a point outside the area that takes clicks. The viewport, not
        // the view, receives the mouse.
        grid->scrollTo(index);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
        TestWindow::settle();
    }

    static void click(QToolButton* button)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        TestWindow::settle();
    }
};

TEST_F(MyEmojiPickerTest, APickCallsBackOnceAndClosesThePage)
{
    TestWindow w;
    MyEmojiPicker* picker = open(w);
    EmojiPanel* panel = picker->panel();
    EXPECT_EQ(picker->findChild<MyAppBar*>()->titleText()->text(), QStringLiteral("انتخاب ایموجی"));
    // It opens on the recent emoji, of which there are none yet.
    EXPECT_EQ(panel->category(), EmojiPanel::recent);
    EXPECT_TRUE(panel->noRecentsText()->isVisible());
    EXPECT_EQ(panel->noRecentsText()->text(), QStringLiteral("No Recents"));
    EXPECT_EQ(panel->searchField()->options().labelText, QStringLiteral("Search"));
    Screenshots::save(w.window(), "MyEmojiPicker_no_recents");

    click(panel->categoryButton(2));
    EXPECT_TRUE(panel->grid()->isVisible());
    EXPECT_EQ(panel->grid()->model()->columnCount(), 10);
    EXPECT_EQ(panel->grid()->columnWidth(0), 35);
    EXPECT_EQ(panel->grid()->rowHeight(0), 35);
    Screenshots::save(w.window(), "MyEmojiPicker_food");
    tapEmoji(panel, QStringLiteral("🍕"));
    EXPECT_EQ(picks, QStringList{QStringLiteral("🍕")});
    // The pick has taken the page away, so only the fixture's list and the navigator are looked at
    // from here on.
    EXPECT_EQ(w.navi()->currentPage(), w.root());
}

TEST_F(MyEmojiPickerTest, LeavingPicksNothing)
{
    TestWindow w;
    MyEmojiPicker* picker = open(w);
    QTest::mouseClick(picker->findChild<MyAppBar*>()->backButton(), Qt::LeftButton);
    TestWindow::settle();
    EXPECT_EQ(w.navi()->currentPage(), w.root());
    EXPECT_TRUE(picks.isEmpty());
    // Opening the picker and leaving it must not count as a use of any emoji.
    EXPECT_TRUE(EmojiRecents::list().isEmpty());
}

TEST_F(MyEmojiPickerTest, RecentsAreNewestFirstAndKeepTwentyEight)
{
    // The loop below reads indexes 0 to 29, so this group must hold at least 30 emoji.
    const QList<Emoji>& animals = EmojiTable::shared().group(1);
    for (int i = 0; i < 30; ++i)
        EmojiRecents::add(animals.at(i).text);
    EmojiRecents::add(animals.at(5).text);  // picked again: moves to the front

    // Built by the same rule by hand: 5 first, then 29 downwards without 5. With room for 28 the
    // list ends at index 2, and the two oldest, 1 and 0, have dropped out.
    QStringList expected{animals.at(5).text};
    for (int i = 29; i >= 0 && expected.size() < EmojiRecents::maxCount; --i)
        if (i != 5)
            expected.append(animals.at(i).text);
    EXPECT_EQ(EmojiRecents::list(), expected);

    TestWindow w;
    EmojiPanel* panel = open(w)->panel();
    EXPECT_EQ(panel->shown(), expected);
    EXPECT_FALSE(panel->noRecentsText()->isVisible());
    Screenshots::save(w.window(), "MyEmojiPicker_recents");
    // Index 20 is already among the recents, so the pick moves it to the front and the count stays
    // at the limit.
    tapEmoji(panel, animals.at(20).text);
    EXPECT_EQ(EmojiRecents::list().first(), animals.at(20).text);
    EXPECT_EQ(EmojiRecents::list().size(), EmojiRecents::maxCount);
}

TEST_F(MyEmojiPickerTest, SearchNarrowsTheGridAndToneChangesThePick)
{
    TestWindow w;
    EmojiPanel* panel = open(w)->panel();
    click(panel->categoryButton(0));
    // The size of the whole group, kept to compare with after a search has been cleared.
    const qsizetype faces = panel->shown().size();
    DialogHelpers::type(panel->searchField(), QStringLiteral("Waving"));
    TestWindow::settle();
    EXPECT_LT(panel->shown().size(), 5);
    EXPECT_TRUE(panel->shown().contains(QStringLiteral("👋")));
    // A search leaves the category, so its button must not look chosen any more.
    EXPECT_FALSE(panel->categoryButton(0)->isChecked());
    Screenshots::save(w.window(), "MyEmojiPicker_search");

    click(panel->toneButton(4));
    // The tone changes the emoji in the grid itself, with the search still in force, so the tap
    // finds the toned form and the callback gets it.
    EXPECT_TRUE(panel->shown().contains(QStringLiteral("👋🏾")));
    tapEmoji(panel, QStringLiteral("👋🏾"));
    EXPECT_EQ(picks, QStringList{QStringLiteral("👋🏾")});

    // A fresh picker: clearing the search gives the whole group back.
    panel = open(w)->panel();
    click(panel->categoryButton(0));
    // Set and cleared without a pause between them; once events have run, the empty field must win
    // and the full group must show.
    panel->searchField()->setText(QStringLiteral("waving"));
    panel->searchField()->setText({});
    TestWindow::settle();
    EXPECT_EQ(panel->shown().size(), faces);
}

} // namespace
