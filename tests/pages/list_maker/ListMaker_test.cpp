/*
 * Runs the list editor inside a host page in a test window and works it as a user would, by
 * clicking toolbar buttons and menu rows. Results are read from the page on top of the navigator,
 * open dialogs, the snack bar and the editor's state. The window is settled after clicks and page
 * changes, before anything is read. The rules of the list itself belong to ListMakerState; here
 * the concern is that the widgets reach them and report back.
 */
#include <QTest>
#include <gtest/gtest.h>

#include "data/Settings.h"
#include "kit/MyBtn.h"
#include "kit/MyExpandLayout.h"
#include "kit/MyIconButtonSmall.h"
#include "kit/MyText.h"
#include "kit/SnackBar.h"
#include "pages/list_maker/ListMaker.h"
#include "pages/pickers/ActivitySelect.h"
#include "pages/pickers/ActivitySelectProduct.h"
#include "support/AccountFixture.h"
#include "support/DialogHelpers.h"
#include "support/Screenshots.h"
#include "support/TestWindow.h"
#include "pages/list_maker/EditorHost.h"

namespace {

class ListMakerTest : public AccountFixture {
protected:
    static QStringList captions(const ListMaker* editor)
    {
        QStringList shown;
        for (const MyBtn* button : editor->toolbarButtons()) {
            // Buttons hidden for the document's type still exist, so they are filtered out here.
            // isVisibleTo asks about visibility relative to the editor, not whether the window is
            // on screen.
            if (button->isVisibleTo(editor))
                shown << DialogHelpers::plain(button->caption());
        }
        return shown;
    }

    // Returns null when no caption matches, and hidden buttons are found too. Callers pass the
    // result straight to a click, so the caption must exist.
    static MyBtn* button(const ListMaker* editor, const QString& caption)
    {
        for (MyBtn* b : editor->toolbarButtons()) {
            if (DialogHelpers::plain(b->caption()) == caption)
                return b;
        }
        return nullptr;
    }

    static void openMenuAndTap(ListMaker* editor, const QString& entry)
    {
        QTest::mouseClick(editor->section()->moreButton(), Qt::LeftButton);
        TestWindow::settle();
        // A failed assertion leaves only this helper; the calling test continues with the menu
        // still open.
        ASSERT_TRUE(DialogHelpers::tapRow(entry)) << entry.toStdString();
        TestWindow::settle();
    }

    static QString snack()
    {
        TestWindow::settle();
        return SnackBar::current() != nullptr ? SnackBar::current()->text() : QString();
    }
};

TEST_F(ListMakerTest, ToolbarByType)
{
    TestWindow window;
    const QStringList plain{"انتخاب کالا", "کالای جدید", "خدمات", "هزینه", "ردیف جدید"};
    const QStringList back{"انتخاب کالا", "انتخاب کالا از لیست معاملات"};
    for (const auto& [type, expected] : QList<std::pair<int, QStringList>>{{0, plain}, {1, plain}, {2, plain},
                                                                           {4, back}, {5, back}}) {
        EditorHost* page = EditorHost::open(window, {.type = type});
        EXPECT_EQ(captions(page->editor), expected) << type;
        EXPECT_EQ(DialogHelpers::plain(page->editor->section()->title()->text()), "کالا یا خدمات");
        if (type == 2)
            Screenshots::saveAtSizes(window.window(), "ListMaker_toolbar_sale");
        if (type == 5)
            Screenshots::save(window.window(), "ListMaker_toolbar_return");
        // Leaves the page so the next type opens on the same navigator stack.
        window.navi()->pop();
        TestWindow::settle();
    }
}

TEST_F(ListMakerTest, ToolbarOpensThePickers)
{
    TestWindow window;
    EditorHost* page = EditorHost::open(window, {.type = 2});
    // Leftovers of an earlier pick. If they survived, they would be mixed into the new one.
    page->editor->state().selected_products = {"product1"};
    page->editor->state().selected_inouts = {7};
    QTest::mouseClick(button(page->editor, "انتخاب کالا"), Qt::LeftButton);
    TestWindow::settle();
    EXPECT_NE(qobject_cast<ActivitySelectProduct*>(window.navi()->currentPage()), nullptr);
    EXPECT_TRUE(page->editor->state().selected_products.isEmpty()) << "a new pick empties both queues";
    EXPECT_TRUE(page->editor->state().selected_inouts.isEmpty());
    window.navi()->pop();
    TestWindow::settle();

    for (const auto& [caption, kind] : {std::pair{"خدمات", "service"}, std::pair{"هزینه", "invoice_cost"}}) {
        QTest::mouseClick(button(page->editor, caption), Qt::LeftButton);
        TestWindow::settle();
        auto* select = qobject_cast<ActivitySelect*>(window.navi()->currentPage());
        ASSERT_NE(select, nullptr) << caption;
        EXPECT_EQ(select->kind().title, SelectKind::of(kind, 0).title);
        window.navi()->pop();
        TestWindow::settle();
    }
}

TEST_F(ListMakerTest, PastLinesNeedAPerson)
{
    TestWindow window;
    EditorHost* page = EditorHost::open(window, {.type = 5});
    page->editor->state().selected_products = {"product1"};
    QTest::mouseClick(button(page->editor, "انتخاب کالا از لیست معاملات"), Qt::LeftButton);
    TestWindow::settle();
    // The queue is emptied even though the missing person stops the picker from opening.
    EXPECT_TRUE(page->editor->state().selected_products.isEmpty());
    EXPECT_EQ(DialogHelpers::texts(), (QStringList{"توجه", "شخص انتخاب نشده است."}));
}

TEST_F(ListMakerTest, ListMenuCopiesPastesAndClears)
{
    TestWindow window;
    EditorHost* page = EditorHost::open(window, {.type = 2});
    ListMaker* editor = page->editor;

    ASSERT_TRUE(Settings::setString("BuySellListCopy", "[]"));
    openMenuAndTap(editor, "ک\u200Dپی لیست");
    EXPECT_EQ(DialogHelpers::openDialogCount(), 0) << "the entry closes the menu first";
    EXPECT_EQ(snack(), "لیست خالی میباشد.");
    // The failed copy leaves the stored one as it was.
    EXPECT_EQ(Settings::getString("BuySellListCopy", {}), "[]");

    auto line = ListStruct::make();
    line->name = "پیراهن";
    line->fee = 1000;
    line->count = 2;
    line->inout_id = 55;
    editor->state().rows = {line};
    editor->refresh();
    openMenuAndTap(editor, "ک\u200Dپی لیست");
    EXPECT_EQ(DialogHelpers::openDialogCount(), 0) << "copy shows no confirmation";

    // The host counts updates of the total. Starting from 0 shows that one paste reports exactly
    // once.
    page->totals = 0;
    openMenuAndTap(editor, "چسباندن لیست");
    ASSERT_EQ(editor->state().rows.size(), 2);
    EXPECT_EQ(editor->state().rows[1]->inout_id, 0);
    EXPECT_EQ(editor->state().rows[1]->invoice_row_id, 2);
    // Two lines of 1000 * 2 make 4000.
    EXPECT_DOUBLE_EQ(editor->state().sum, 4000);
    EXPECT_EQ(page->totals, 1);

    openMenuAndTap(editor, "خالی کردن لیست");
    // Clearing marks the lines removed rather than dropping them, so the size stays 2 while the
    // sum falls to 0.
    EXPECT_EQ(editor->state().rows.size(), 2);
    EXPECT_TRUE(editor->state().rows[0]->is_remove && editor->state().rows[1]->is_remove);
    EXPECT_DOUBLE_EQ(editor->state().sum, 0);

    openMenuAndTap(editor, "ک\u200Dپی لیست");
    openMenuAndTap(editor, "چسباندن لیست");
    // The copy holds two removed lines, so there is nothing to paste and the user gets the same
    // message as for an empty list.
    EXPECT_EQ(snack(), "لیست خالی میباشد.");
    EXPECT_EQ(editor->state().rows.size(), 2);

    // The id is text instead of a number, which makes the copy unreadable. That is reported in a
    // dialog, not in the snack bar, and the list keeps its two lines.
    ASSERT_TRUE(Settings::setString("BuySellListCopy", "[{\"product_id\":\"5\"}]"));
    openMenuAndTap(editor, "چسباندن لیست");
    EXPECT_EQ(DialogHelpers::texts(), (QStringList{"توجه", "لیست کپی شده قابل خواندن نیست."}));
    EXPECT_EQ(editor->state().rows.size(), 2);
}

} // namespace
