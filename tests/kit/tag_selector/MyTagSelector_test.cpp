/*
 * Tests a selector that shows a caller's tags as chips and works on the caller's own list through
 * a shared pointer. A tap flips the selected flag in that list and does not run the change
 * callback. A long press opens a dialog whose edit entry leads to the tag page, and the add button
 * leads there too; the callback runs once that page has closed, and the chips then follow the
 * list. The tests reach chips through chips() each time, because the set changes with the list.
 */
#include <QGuiApplication>
#include <QPushButton>
#include <QStyleHints>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "kit/MyAppBar.h"
#include "kit/MyBtn.h"
#include "kit/MyNavi.h"
#include "kit/MyTag.h"
#include "kit/MyText.h"
#include "kit/tag_selector/MyTagSelector.h"
#include "pages/product/ActivityAddOrEditTag.h"
#include "support/AccountFixture.h"
#include "support/DialogHelpers.h"
#include "support/Screenshots.h"
#include "support/TestWindow.h"

namespace {

class MyTagSelectorTest : public AccountFixture {
protected:
    // The selector and the test hold the same list, so a change by either is seen by the other.
    // The second tag starts selected and has no emoji, which covers both differences.
    std::shared_ptr<QList<Tags>> tags = std::make_shared<QList<Tags>>(QList<Tags>{
        {.id = 11, .name = QStringLiteral("حراج"), .emoji = QStringLiteral("🔥")},
        {.id = 12, .name = QStringLiteral("جدید"), .selected = true},
        {.id = 13, .name = QStringLiteral("پرفروش"), .emoji = QStringLiteral("⭐")},
    });
    int changed = 0;

    // A selector on a page of its own, as a product form holds it.
    MyTagSelector* open(TestWindow& w, bool hideAdd)
    {
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        auto* selector = new MyTagSelector(tags, [this] { ++changed; }, hideAdd);
        column->addWidget(selector);
        column->addStretch();
        w.navi()->push(page);
        TestWindow::settle();
        return selector;
    }

    static void tap(MyTag* chip)
    {
        // geometry() is relative to the label's parent, so the point fits the chip that receives
        // the click.
        QTest::mouseClick(chip, Qt::LeftButton, {}, chip->label()->geometry().center());
        TestWindow::settle();
    }

    static void longPress(MyTag* chip)
    {
        const QPoint middle = chip->label()->geometry().center();
        QTest::mousePress(chip, Qt::LeftButton, {}, middle);
        // The hold time comes from the platform's style hints, with 200 ms to spare. The button
        // stays down through the wait, and the release at the same point must not count as a tap.
        QTest::qWait(QGuiApplication::styleHints()->mousePressAndHoldInterval() + 200);
        QTest::mouseRelease(chip, Qt::LeftButton, {}, middle);
        TestWindow::settle();
    }

    // Taps the row of the open list dialog with that title.
    static void tapRow(const QString& title)
    {
        // A dialog must be open, since the result of openDialog() is used unchecked. The first
        // text that matches is clicked.
        for (MyText* text : DialogHelpers::openDialog()->findChildren<MyText*>())
            if (text->text() == title) {
                QTest::mouseClick(text, Qt::LeftButton);
                TestWindow::settle();
                // The click can close the dialog and destroy its texts, so the loop must not go on
                // to the next one.
                return;
            }
        FAIL() << "no row " << title.toStdString();
    }

    // The title of the tag form on top; empty when another page is on top.
    static QString pageTitle()
    {
        // The cast gives null for any other kind of page, and the title is then empty, so a
        // comparison fails plainly and does not crash.
        auto* page = qobject_cast<ActivityAddOrEditTag*>(MyNavi::navi()->currentPage());
        auto* bar = page != nullptr ? page->findChild<MyAppBar*>() : nullptr;
        return bar != nullptr ? bar->titleText()->text() : QString();
    }
};

TEST_F(MyTagSelectorTest, TapsFlipTheCallersEntriesAtOnce)
{
    TestWindow w;
    MyTagSelector* selector = open(w, false);
    ASSERT_EQ(selector->chips().size(), 3);
    // Chips in list order, right to left, with the emoji only where there is one.
    EXPECT_EQ(selector->chips().at(0)->label()->text(), QStringLiteral("حراج"));
    EXPECT_EQ(selector->chips().at(0)->emoji()->text(), QStringLiteral("🔥"));
    EXPECT_EQ(selector->chips().at(1)->emoji(), nullptr);
    EXPECT_EQ(selector->chips().at(0)->closeIcon(), nullptr);
    EXPECT_GT(selector->chips().at(0)->x(), selector->chips().at(1)->x());
    EXPECT_TRUE(selector->chips().at(1)->options().isSelected);
    Screenshots::save(w.window(), "MyTagSelector");

    tap(selector->chips().at(0));
    EXPECT_TRUE(tags->at(0).selected);
    EXPECT_TRUE(selector->chips().at(0)->options().isSelected);
    // Several tags can be selected together: choosing the first leaves the second as it was.
    EXPECT_TRUE(tags->at(1).selected);
    tap(selector->chips().at(0));
    EXPECT_FALSE(tags->at(0).selected);
    EXPECT_FALSE(selector->chips().at(0)->options().isSelected);
    tap(selector->chips().at(1));
    EXPECT_FALSE(tags->at(1).selected);
    EXPECT_EQ(changed, 0) << "a tap writes nothing and reloads nothing";

    // The bar folds the section and opens it again.
    auto* header = selector->findChild<QPushButton*>(QStringLiteral("tagSectionHeader"));
    ASSERT_NE(header, nullptr);
    QTest::mouseClick(header, Qt::LeftButton);
    // Read straight after the click, without settling, so the state must change at once.
    EXPECT_FALSE(selector->isOpen());
    QTest::mouseClick(header, Qt::LeftButton);
    EXPECT_TRUE(selector->isOpen());
}

TEST_F(MyTagSelectorTest, EditOpensTheTagPageAndTheCallbackWaitsForItToClose)
{
    TestWindow w;
    MyTagSelector* selector = open(w, false);
    longPress(selector->chips().at(2));
    ASSERT_NE(DialogHelpers::openDialog(), nullptr);
    EXPECT_EQ(DialogHelpers::texts(), (QStringList{QStringLiteral("پرفروش"), QStringLiteral("ویرایش")}));
    EXPECT_FALSE(tags->at(2).selected) << "a long press is no tap";

    tapRow(QStringLiteral("ویرایش"));
    EXPECT_EQ(DialogHelpers::openDialog(), nullptr);
    EXPECT_EQ(pageTitle(), QStringLiteral("ویرایش تگ"));
    // Opening the page changes no tag yet, so the caller has no reason to reload.
    EXPECT_EQ(changed, 0);

    // The tag page renamed the tag; the caller reloads its list in the callback.
    tags->last().name = QStringLiteral("ویژه");
    // The rename above is written straight into the shared list, in place of a reload by the
    // caller. Closing the page is what triggers the callback and the new chip texts.
    w.navi()->pop();
    TestWindow::settle();
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(selector->chips().at(2)->label()->text(), QStringLiteral("ویژه"));

    ASSERT_NE(selector->addButton(), nullptr);
    QTest::mouseClick(selector->addButton(), Qt::LeftButton);
    TestWindow::settle();
    EXPECT_EQ(pageTitle(), QStringLiteral("افزودن تگ جدید"));
    // Added while the page is still open; the fourth chip is expected only after the pop.
    tags->append({.id = 14, .name = QStringLiteral("هدیه")});
    w.navi()->pop();
    TestWindow::settle();
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(selector->chips().size(), 4);
}

TEST_F(MyTagSelectorTest, HideAddLeavesOutTheButtonButNotTheEdit)
{
    TestWindow w;
    MyTagSelector* selector = open(w, true);
    EXPECT_EQ(selector->addButton(), nullptr);
    // Not just hidden: the selector has no button of this kind at all.
    EXPECT_TRUE(selector->findChildren<MyBtn*>().isEmpty());
    longPress(selector->chips().at(0));
    EXPECT_EQ(DialogHelpers::texts(), (QStringList{QStringLiteral("حراج"), QStringLiteral("ویرایش")}));
    tapRow(QStringLiteral("ویرایش"));
    EXPECT_EQ(pageTitle(), QStringLiteral("ویرایش تگ"));
}

TEST_F(MyTagSelectorTest, WithoutATagPageThereIsNothingToOpen)
{
    TestWindow w;
    // Takes the tag page out of the shared table of known pages and keeps the old entry. It must
    // be done before open(), as the selector is expected to come up without its add button.
    const auto saved = std::exchange(MyNavi::knownPages().addOrEditTag, nullptr);
    MyTagSelector* selector = open(w, false);
    EXPECT_EQ(selector->addButton(), nullptr);
    longPress(selector->chips().at(0));
    EXPECT_EQ(DialogHelpers::openDialog(), nullptr);
    // The table outlives this test, so the entry has to go back. The checks above are EXPECTs,
    // which carry on after a failure, so this line is still reached.
    MyNavi::knownPages().addOrEditTag = saved;
}

} // namespace
