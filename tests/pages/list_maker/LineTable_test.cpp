/*
 * Drives the list editor's desktop table: its columns and totals, the editable cells, the row
 * buttons and menu, and the search cell that adds new lines. Tests open an EditorHost with
 * prepared lines, send real key and mouse events, and compare the drawn text with the shared line
 * objects and the editor's state. Lines are shared pointers, so a test sees at once what a cell
 * wrote into them. Searching and the focus change after an addition run on timers, so those tests
 * must wait for the constants that ItemSearchCell names.
 */
#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "data/DB.h"
#include "data/Formater.h"
#include "data/G.h"
#include "kit/MyEditText.h"
#include "kit/MyIconButtonSmall.h"
#include "kit/MyNavi.h"
#include "kit/SnackBar.h"
#include "kit/SuggestionList.h"
#include "kit/table/DraggableCell.h"
#include "kit/table/DraggableTable.h"
#include "pages/list_maker/EditorHost.h"
#include "pages/list_maker/ItemSearchCell.h"
#include "pages/list_maker/LineCells.h"
#include "pages/list_maker/LineTable.h"
#include "pages/list_maker/PriceCell.h"
#include "pages/product/ActivityViewProduct_normal.h"
#include "support/AccountFixture.h"
#include "support/DialogHelpers.h"
#include "support/Screenshots.h"

namespace {

// Unlike a plain lookup by position, the helpers here find cells by column name and rowKey, so
// they still work after lines have been moved or removed.
class LineTableTest : public AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        product(8001, {{"name", "کفش"}, {"unit", "جفت"}, {"sell_price", 2000}, {"bar_code", "4455"}});
        product(8002, {{"name", "جوراب"}, {"unit", "عدد"}, {"unit_sub", "بسته"}, {"zarib", 12}, {"sell_price", 1200},
                       {"sell_price_sub", 100}});
        // Two products share the bar code 9999 so that a scan of it is ambiguous, while 4455
        // belongs to one product only.
        product(8011, {{"name", "دوقلو یک"}, {"bar_code", "9999"}});
        product(8012, {{"name", "دوقلو دو"}, {"bar_code", "9999"}});
        // This name begins like that of product 8001, so a search for the first letters finds two
        // items.
        product(8013, {{"name", "کفش کتانی"}, {"sell_price", 3000}});
        // A past sale of product 8001 at 1950. The price cell later offers this figure as the last
        // sale's price, so it differs on purpose from the default 2000.
        ASSERT_NE(DB::insert("in_out", {{"product_id", 8001}, {"output", 2}, {"price", "1950"}, {"buy_sell_id", 900}}, true), 0);
    }

    static void product(qint64 id, KeyValues values)
    {
        // The list is taken by value because the id is put in front of it; the caller's list is
        // not changed.
        values.prepend({"product_id", id});
        ASSERT_NE(DB::insert("product", values, true), 0) << DB::lastError().toStdString();
    }

    static std::shared_ptr<ListStruct> line(const QString& name, double fee, double count, qint64 product = 0)
    {
        return EditorHost::line(name, fee, count, product);
    }

    EditorHost* open(const ListMakerOptions& options, const ListRows& rows = {})
    {
        return EditorHost::open(window_, options, rows);
    }

    template <typename T = QWidget>
    static T* cell(ListMaker* editor, const QString& name, const std::shared_ptr<ListStruct>& row)
    {
        return editor->lineTable()->findChild<T*>(name + "_" + QString::number(row->rowKey));
    }

    static QString text(ListMaker* editor, const QString& name, const std::shared_ptr<ListStruct>& row)
    {
        QWidget* found = cell(editor, name, row);
        if (auto* edit = qobject_cast<QLineEdit*>(found))
            return edit->text();
        if (auto* label = qobject_cast<MyText*>(found))
            return label->text();
        return "<none>";
    }

    static void press(QWidget* target, int key)
    {
        QTest::keyClick(target, Qt::Key(key));
        TestWindow::settle();
    }

    // Settles first so that a message raised by the last action is already up. With no message
    // showing it returns an empty string.
    static QString snack()
    {
        TestWindow::settle();
        return SnackBar::current() != nullptr ? SnackBar::current()->text() : QString();
    }

    // The search starts kPauseMs after the last key, and 60 ms more give the timer and the list
    // time to act.
    static void waitForSearch() { QTest::qWait(ItemSearchCell::kPauseMs + 60); }

    TestWindow window_;
};

// Works the totals out of three lines, one of them removed. The shoe has both a discount of 10
// percent and a fixed 500; the percent wins, so 200 a piece and 1800 * 2 = 3600. The sock gives
// 100 * 3.5 = 350, and the removed 99 counts nowhere, which leaves a sum of 3950.
TEST_F(LineTableTest, LinesTotalsAndColumns)
{
    auto shoe = line("کفش", 2000, 2, 8001);
    shoe->off_percent = 10;
    shoe->off = 500;
    shoe->invoice_info = "سفید";
    auto removed = line("حذف شده", 99, 1);
    removed->is_remove = true;
    auto sock = line("جوراب", 100, 3.5, 8002);
    sock->tax = 10;
    EditorHost* page = open({.type = 2}, {shoe, removed, sock});
    ListMaker* editor = page->editor;
    ASSERT_NE(editor->lineTable(), nullptr);
    DraggableTable* table = editor->lineTable()->table();
    // Cells at 0 to 8 and none at 9 make nine columns, and the header of column 4 is the price
    // with the currency in brackets.
    ASSERT_NE(table->cell(0, 8), nullptr);
    EXPECT_EQ(table->cell(0, 9), nullptr) << "nine columns";
    EXPECT_EQ(DialogHelpers::plain(static_cast<MyText*>(table->cell(0, 4)->content())->text()), "فی (" + G::currency() + ")");
    EXPECT_EQ(text(editor, "row", sock), "2") << "removed lines are not numbered";
    EXPECT_EQ(cell(editor, "row", removed), nullptr);
    EXPECT_EQ(text(editor, "off", shoe), Formater::formater(200));
    EXPECT_EQ(text(editor, "total", shoe), Formater::formater(3600));
    EXPECT_EQ(text(editor, "total", sock), Formater::formater(350)) << "tax only when the document charges it";
    EXPECT_EQ(text(editor, "info", shoe), "سفید");
    EXPECT_EQ(text(editor, "unit", sock), "عدد");
    EXPECT_DOUBLE_EQ(editor->state().sum, 3950);
    // The header is row 0 and the two live lines are rows 1 and 2, yet the totals are in row 4.
    // The removed line takes up no row, so adding a live line to this test would move these
    // indexes.
    auto* totals = static_cast<MyText*>(table->cell(4, 6)->content());
    EXPECT_EQ(totals->text(), Formater::formater(3950));
    // Counts keep their fraction in the total, 2 + 3.5 = 5.5, and the discount is 200 for each of
    // two pieces.
    EXPECT_EQ(static_cast<MyText*>(table->cell(4, 2)->content())->text(), Formater::formater(5.5));
    EXPECT_EQ(static_cast<MyText*>(table->cell(4, 5)->content())->text(), Formater::formater(400));
    EXPECT_GT(page->totals, 0);

    // The sock had a tax of 10 all along; once the document charges tax, its 350 becomes 385.
    // Since the flag is set directly, refresh() must follow.
    editor->state().haveTax = true;
    editor->refresh();
    TestWindow::settle();
    EXPECT_EQ(text(editor, "total", sock), Formater::formater(385));
    Screenshots::saveAtSizes(window_.window(), "LineTable_lines");

    EditorHost* back = open({.type = 5}, {line("برگشتی", 100, 1, 8001)});
    DraggableTable* backTable = back->editor->lineTable()->table();
    EXPECT_NE(backTable->cell(0, 7), nullptr);
    EXPECT_EQ(backTable->cell(0, 8), nullptr) << "eight columns in return mode";
    // The pattern is anchored to the start of the name, so it finds discount fields only. Their
    // absence explains the missing ninth column.
    EXPECT_EQ(back->editor->lineTable()->findChildren<QLineEdit*>(QRegularExpression("^off_")).size(), 0);
}

// Lines can be moved in two ways from the same cell: a held press drags the row, and a short click
// asks for a number. Both work on live positions, so a and c are 1 and 2 although b lies between
// them.
TEST_F(LineTableTest, DragAndRowNumbers)
{
    auto a = line("A", 1, 1);
    auto b = line("B", 1, 1);
    auto c = line("C", 1, 1);
    b->is_remove = true;
    EditorHost* page = open({.type = 0}, {a, b, c});
    ListMaker* editor = page->editor;
    EXPECT_EQ(text(editor, "row", a), "1");
    EXPECT_EQ(text(editor, "row", c), "2");

    QWidget* from = cell(editor, "row", c);
    QTest::mousePress(from, Qt::LeftButton, {}, from->rect().center());
    // The press has to last longer than longPressMs before the move; otherwise it does not count
    // as a drag.
    QTest::qWait(DraggableTable::longPressMs + 100);
    QWidget* onto = cell(editor, "row", a);
    QTest::mouseMove(onto, onto->rect().center());
    QTest::mouseRelease(onto, Qt::LeftButton, {}, onto->rect().center());
    TestWindow::settle();
    EXPECT_EQ(c->invoice_row_id, 1);
    EXPECT_EQ(a->invoice_row_id, 2);

    QTest::mouseClick(cell(editor, "row", c), Qt::LeftButton);
    TestWindow::settle();
    EXPECT_TRUE(DialogHelpers::hasText("لطفا شماره ردیف را وارد کنید."));
    QLineEdit* number = DialogHelpers::field("شماره ردیف");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->text(), "1");
    number->clear();
    // The rows hold three lines but only two are live, so 3 is already out of range. The message
    // names the range 1 to 2.
    DialogHelpers::type(number, "3");
    ASSERT_TRUE(DialogHelpers::press("ذخیره"));
    EXPECT_EQ(snack(), "مقدار باید بین ۱ تا ۲ باشد.");
    EXPECT_EQ(DialogHelpers::openDialogCount(), 1) << "the dialog stays open";
    // The rejected number is still in the open dialog, so it is cleared before the valid one is
    // typed.
    number->clear();
    DialogHelpers::type(number, "2");
    ASSERT_TRUE(DialogHelpers::press("ذخیره"));
    EXPECT_EQ(DialogHelpers::openDialogCount(), 0);
    EXPECT_EQ(c->invoice_row_id, 2);
    EXPECT_EQ(a->invoice_row_id, 1);
}

// Checks that every keystroke reaches the line at once and that Enter leads from count to price to
// discount and on to the search cell.
TEST_F(LineTableTest, CellsWriteTheLineAndEnterMovesOn)
{
    auto shoe = line("کفش", 2000, 1, 8001);
    shoe->off_percent = 10;
    auto sock = line("جوراب", 1200, 1, 8002);
    EditorHost* page = open({.type = 2}, {shoe, sock});
    ListMaker* editor = page->editor;

    auto* count = cell<QLineEdit>(editor, "count", shoe);
    count->selectAll();
    DialogHelpers::type(count, "3");
    EXPECT_EQ(shoe->count, 3);
    EXPECT_EQ(count->text(), "3") << "the typed text stays while the totals follow";
    // 2000 less 10 percent is 1800, and 1800 * 3 = 5400. With the untouched sock at 1200 the sum
    // becomes 6600.
    EXPECT_EQ(text(editor, "total", shoe), Formater::formater(5400));
    EXPECT_DOUBLE_EQ(editor->state().sum, 6600);
    const int before = page->totals;

    press(count, Qt::Key_Return);
    auto* fee = cell<QLineEdit>(editor, "fee", shoe);
    EXPECT_TRUE(fee->hasFocus());
    // Enter selects the whole content of the next cell, so the following type() replaces the price
    // without a selectAll().
    EXPECT_EQ(fee->selectedText(), fee->text());
    DialogHelpers::type(fee, "2500");
    EXPECT_EQ(shoe->fee, 2500);
    // The discount is derived from the percent again: 10 percent of 2500 is 250, up from 200.
    EXPECT_EQ(text(editor, "off", shoe), Formater::formater(250)) << "the percent's part follows the price";
    EXPECT_GT(page->totals, before);
    press(fee, Qt::Key_Return);
    // The price cell also has suggestions that Enter can take. With no arrow key pressed, the
    // typed 2500 must survive.
    EXPECT_EQ(fee->text(), Formater::formater(2500)) << "Enter keeps the typed price";
    auto* off = cell<QLineEdit>(editor, "off", shoe);
    EXPECT_TRUE(off->hasFocus());
    off->selectAll();
    DialogHelpers::type(off, "100");
    // Percent and amount exclude each other once the user types. Were the 10 percent left in
    // place, it would override the typed 100, because the percent takes precedence.
    EXPECT_EQ(shoe->off_percent, 0) << "a typed discount clears the percent";
    EXPECT_EQ(shoe->off, 100);
    press(off, Qt::Key_Return);
    ASSERT_NE(editor->searchCell(), nullptr);
    EXPECT_TRUE(editor->searchCell()->hasFocus()) << "back to the search cell for the next item";

    auto* info = cell<QLineEdit>(editor, "info", sock);
    DialogHelpers::type(info, "آبی");
    EXPECT_EQ(sock->invoice_info, "آبی");

    // Arrow keys on a count cell step it: one step a press.
    auto* sockCount = cell<QLineEdit>(editor, "count", sock);
    sockCount->setFocus();
    QTest::keyClick(sockCount, Qt::Key_Up);
    EXPECT_EQ(sock->count, 2);
    QTest::keyClick(sockCount, Qt::Key_Down);
    QTest::keyClick(sockCount, Qt::Key_Down);
    EXPECT_EQ(sock->count, 1) << "a count of 1 stays 1";
    // No refresh() runs here, so the line and its cell are both set by hand to agree before the
    // key is sent.
    sock->count = 0.5;
    sockCount->setText(Formater::formater(0.5));
    QTest::keyClick(sockCount, Qt::Key_Down);
    // A step down from 0.5 stops at 0 and does not go to -0.5, whereas a count of exactly 1 is not
    // lowered at all.
    EXPECT_EQ(sock->count, 0);
    // An empty cell counts as 0, so one step up gives 1.
    sockCount->clear();
    QTest::keyClick(sockCount, Qt::Key_Up);
    EXPECT_EQ(sock->count, 1);
    EXPECT_EQ(sockCount->text(), Formater::formater(1));
}

TEST_F(LineTableTest, ButtonsUnitAndMenu)
{
    auto sock = line("جوراب", 1200, 3.5, 8002);
    auto free = line("آزاد", 10, 1);
    EditorHost* page = open({.type = 2}, {sock, free});
    ListMaker* editor = page->editor;
    // Finds a button by its tooltip and returns the first match. Both lines have the same buttons,
    // so the tests below rely on the first match belonging to sock. It searches again on each
    // call, so no pointer is kept while the table is redrawn.
    const auto button = [&](const QString& tip) {
        for (auto* b : editor->lineTable()->findChildren<MyIconButtonSmall*>()) {
            if (b->toolTip() == tip)
                return b;
        }
        // The cast gives this return the same pointer type as the one in the loop; a lambda with a
        // deduced return type needs them to agree.
        return static_cast<MyIconButtonSmall*>(nullptr);
    };
    QTest::mouseClick(button("کاهش تعداد"), Qt::LeftButton);
    TestWindow::settle();
    // The buttons step by a whole 1 and keep the fraction: 3.5, then 2.5, then 3.5 again.
    EXPECT_EQ(sock->count, 2.5);
    EXPECT_EQ(text(editor, "count", sock), Formater::formater(2.5));
    QTest::mouseClick(button("افزایش تعداد"), Qt::LeftButton);
    TestWindow::settle();
    EXPECT_EQ(sock->count, 3.5);

    QTest::mouseClick(cell(editor, "unit", sock), Qt::LeftButton);
    TestWindow::settle();
    EXPECT_TRUE(sock->isSub);
    // The unit switch also replaces the price, 1200 for the main unit and 100 for the sub-unit.
    EXPECT_EQ(sock->fee, 100);
    EXPECT_EQ(text(editor, "fee", sock), Formater::formater(100));
    QTest::mouseClick(cell(editor, "unit", free), Qt::LeftButton);
    TestWindow::settle();
    EXPECT_FALSE(free->isSub) << "a line without a product keeps its unit";

    // The row menu: the item's page is not built yet, so its entry is off; removal asks first.
    QTest::mouseClick(cell(editor, "name", free)->findChild<MyIconButtonSmall*>(), Qt::LeftButton);
    TestWindow::settle();
    EXPECT_EQ(DialogHelpers::texts(), (QStringList{"ویرایش", "مشاهده کالا یا خدمت", "حذف"}));
    QList<QPushButton*> rows = DialogHelpers::openDialog()->findChildren<QPushButton*>("sheet_row");
    ASSERT_EQ(rows.size(), 3);
    // The middle entry opens the item's page, and this line has no product id to open. For a line
    // with product 8002 the same entry is enabled.
    EXPECT_FALSE(rows[1]->isEnabled());
    ASSERT_TRUE(DialogHelpers::tapRow("حذف"));
    EXPECT_TRUE(DialogHelpers::hasText("آیا برای حذف ردیف مطمئن هستید؟"));
    ASSERT_TRUE(DialogHelpers::press("خیر"));
    EXPECT_FALSE(free->is_remove);

    // Set beforehand so that the check after the removal can show that deleting a line clears it.
    editor->state().focus_new_row = true;
    QTest::mouseClick(button("حذف ردیف"), Qt::LeftButton);
    TestWindow::settle();
    ASSERT_TRUE(DialogHelpers::press("بله"));
    TestWindow::settle();
    EXPECT_TRUE(sock->is_remove);
    EXPECT_FALSE(editor->state().focus_new_row);
    // Deleting only flags the line, so both stay in the rows and just the numbering closes up: the
    // remaining line becomes 1.
    EXPECT_EQ(editor->state().rows.size(), 2);
    EXPECT_EQ(text(editor, "row", free), "1");
}

// With a stored product behind the line, the menu's second entry is active and puts the product's
// page on top of the navigation.
TEST_F(LineTableTest, TheRowMenuOpensTheProductsPage)
{
    auto sock = line("جوراب", 1200, 1, 8002);
    EditorHost* page = open({.type = 2}, {sock});
    ListMaker* editor = page->editor;
    QTest::mouseClick(cell(editor, "name", sock)->findChild<MyIconButtonSmall*>(), Qt::LeftButton);
    TestWindow::settle();
    QList<QPushButton*> rows = DialogHelpers::openDialog()->findChildren<QPushButton*>("sheet_row");
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows[1]->isEnabled());
    ASSERT_TRUE(DialogHelpers::tapRow("مشاهده کالا یا خدمت"));
    // The cast gives null if any other kind of page is on top, so the next check covers both no
    // page and the wrong one.
    auto* shown = qobject_cast<ActivityViewProduct_normal*>(window_.navi()->currentPage());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->productId(), 8002);
}

// Walks through one search: typing starts the timer, the pause brings the list, a further key
// hides it and starts the wait again, and Enter or a tap adds the item and moves the focus to its
// count.
TEST_F(LineTableTest, SearchCellSuggestsAfterAPause)
{
    EditorHost* page = open({.type = 2});
    ListMaker* editor = page->editor;
    ItemSearchCell* search = editor->searchCell();
    ASSERT_NE(search, nullptr);
    EXPECT_TRUE(search->hasFocus()) << "the search cell takes the keyboard when the editor opens";
    DialogHelpers::type(search, "کف");
    EXPECT_TRUE(search->searchTimer().isActive());
    EXPECT_FALSE(search->suggestionList()->isShowing()) << "nothing before the pause";
    waitForSearch();
    ASSERT_TRUE(search->suggestionList()->isShowing());
    ASSERT_TRUE(search->suggestions().has_value());
    // Both names starting with the typed letters are found, products 8001 and 8013.
    EXPECT_EQ(search->suggestions()->size(), 2);
    DialogHelpers::type(search, "ش");
    EXPECT_FALSE(search->suggestionList()->isShowing()) << "the next key hides the list";
    waitForSearch();
    ASSERT_TRUE(search->suggestionList()->isShowing());
    Screenshots::save(window_.window(), "LineTable_search_suggestions");

    QTest::keyClick(search, Qt::Key_Down);
    // One Down moves the highlight from entry 0 to entry 1. The name is read before Enter, since
    // the addition empties the search.
    const QString second = search->suggestions()->at(1).name;
    press(search, Qt::Key_Return);
    ASSERT_EQ(editor->state().rows.size(), 1);
    const auto added = editor->state().rows.first();
    EXPECT_EQ(added->name, second);
    EXPECT_EQ(added->count, 1);
    EXPECT_EQ(editor->searchCell()->text(), "") << "the entry row is drawn empty";
    // The focus jumps to the new line's count only after kFocusCountMs, so an earlier check would
    // not find it there yet.
    QTest::qWait(ItemSearchCell::kFocusCountMs + 30);
    auto* count = cell<QLineEdit>(editor, "count", added);
    EXPECT_TRUE(count->hasFocus());
    EXPECT_EQ(count->selectedText(), "1");

    // A tap on a suggestion adds the same item again as a second line.
    DialogHelpers::type(editor->searchCell(), second);
    waitForSearch();
    SuggestionList* list = editor->searchCell()->suggestionList();
    ASSERT_TRUE(list->isShowing());
    QTest::mouseClick(list->row(0), Qt::LeftButton);
    TestWindow::settle();
    EXPECT_EQ(editor->state().rows.size(), 2);
    QTest::qWait(ItemSearchCell::kFocusCountMs + 30);
    EXPECT_TRUE(cell<QLineEdit>(editor, "count", editor->state().rows[1])->hasFocus());

    // Blanks only: nothing.
    DialogHelpers::type(editor->searchCell(), "  ");
    press(editor->searchCell(), Qt::Key_Return);
    EXPECT_EQ(editor->state().rows.size(), 2);
    EXPECT_TRUE(editor->searchCell()->hasFocus());
}

// A scanner types the code and ends with Enter, faster than the search pause. Enter therefore
// looks the text up as a bar code without waiting for suggestions, and the focus stays in the
// search cell for the next scan.
TEST_F(LineTableTest, EnterTakesScannedBarcodes)
{
    EditorHost* page = open({.type = 2});
    ListMaker* editor = page->editor;
    // Typed in Persian digits, it must still match the stored "4455".
    DialogHelpers::type(editor->searchCell(), "۴۴۵۵");
    press(editor->searchCell(), Qt::Key_Return);
    ASSERT_EQ(editor->state().rows.size(), 1);
    EXPECT_EQ(editor->state().rows[0]->product_id, 8001);
    EXPECT_EQ(snack(), "کالای کفش به لیست اضافه شد.");
    EXPECT_EQ(editor->searchCell()->text(), "");
    EXPECT_TRUE(editor->searchCell()->hasFocus());

    DialogHelpers::type(editor->searchCell(), "4455");
    press(editor->searchCell(), Qt::Key_Return);
    // A repeated scan raises the count of the existing line to 2, while picking a suggestion twice
    // makes two lines.
    EXPECT_EQ(editor->state().rows.size(), 1);
    EXPECT_EQ(editor->state().rows[0]->count, 2);
    EXPECT_EQ(snack(), "کالای کفش به " + Formater::formater(2) + " افزایش یافت.");
    EXPECT_EQ(text(editor, "count", editor->state().rows[0]), Formater::formater(2));

    DialogHelpers::type(editor->searchCell(), "9999");
    press(editor->searchCell(), Qt::Key_Return);
    // The code 9999 fits two products, so a chooser opens and the line is added only after one of
    // them is tapped.
    ASSERT_EQ(DialogHelpers::openDialogCount(), 1);
    EXPECT_EQ(DialogHelpers::texts(), (QStringList{"بارکد 9999", "دوقلو یک", "دوقلو دو"}));
    Screenshots::save(window_.window(), "LineTable_barcode_chooser");
    ASSERT_TRUE(DialogHelpers::tapRow("دوقلو دو"));
    TestWindow::settle();
    EXPECT_EQ(DialogHelpers::openDialogCount(), 0);
    ASSERT_EQ(editor->state().rows.size(), 2);
    EXPECT_EQ(editor->state().rows[1]->product_id, 8012);
    EXPECT_EQ(editor->searchCell()->text(), "");
}

TEST_F(LineTableTest, PriceCellSuggestions)
{
    // The selected buyer is a static member that outlives a single editor, so it is reset to keep
    // a value from another test out of the suggestions.
    ListMakerState::selectedBuyerId.reset();
    // A price of 15 digits is wider than the cell and makes the width check below meaningful.
    DB::exec("UPDATE product SET sell_price = 123456789012345 WHERE product_id = 8001");
    auto shoe = line("کفش", 2000, 1, 8001);
    EditorHost* page = open({.type = 2}, {shoe});
    ListMaker* editor = page->editor;
    auto* fee = cell<PriceCell>(editor, "fee", shoe);
    fee->setFocus();
    TestWindow::settle();
    SuggestionList* list = fee->suggestionList();
    ASSERT_TRUE(list->isShowing());
    EXPECT_EQ(list->count(), 4) << "the hidden typed price, the first price, the last sale and the person's";
    EXPECT_EQ(list->highlighted(), 0);
    // Entry 0 holds the typed price and is highlighted at first, so a plain Enter changes nothing.
    // As it has no row widget, the loop below begins at 1.
    EXPECT_EQ(list->row(0), nullptr) << "the typed price is never drawn";
    Screenshots::save(window_.window(), "LineTable_price_suggestions");
    // A price wider than its cell widens the list: no value is cut.
    for (int i = 1; i < list->count(); ++i)
        EXPECT_GE(list->row(i)->width(), list->row(i)->sizeHint().width()) << i;
    // Two steps down lead from the hidden entry 0 past the first price to entry 2, the sale at
    // 1950 inserted in SetUp().
    QTest::keyClick(fee, Qt::Key_Down);
    QTest::keyClick(fee, Qt::Key_Down);
    press(fee, Qt::Key_Return);
    EXPECT_EQ(shoe->fee, 1950) << "the last sale's net price";
    EXPECT_EQ(fee->text(), Formater::formater(1950));
    EXPECT_TRUE(cell<QLineEdit>(editor, "off", shoe)->hasFocus());

    EditorHost* buy = open({.type = 1}, {line("کفش", 1500, 1, 8001)});
    auto* buyFee = buy->editor->lineTable()->findChild<PriceCell*>();
    buyFee->setFocus();
    TestWindow::settle();
    EXPECT_FALSE(buyFee->suggestionList()->isShowing()) << "no suggestions on the buy side";
}

// Uses a header cell as the example: a double click puts its full text, currency included, on the
// clipboard.
TEST_F(LineTableTest, ReadOnlyCellsCopyOnADoubleTap)
{
    EditorHost* page = open({.type = 2}, {line("کفش", 2000, 1, 8001)});
    auto* header = static_cast<MyText*>(page->editor->lineTable()->table()->cell(0, 6)->content());
    QTest::mouseDClick(header, Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), "جمع (" + G::currency() + ")");
}

} // namespace
