/*
 * Runs the list editor in a window 700 wide, where it draws its narrow layout, and checks what the
 * user sees and what the lines then hold. Tests open an EditorHost in the fixture's window, act on
 * it with real mouse and key events, let the window settle and then read both the drawn texts and
 * the editor's state. Cells are found by object name, a column name joined to the line's rowKey,
 * so a line is followed wherever it is drawn. Code that changes the state directly has to call
 * refresh() before the table shows it.
 */
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "core/Test.h"
#include "data/Access.h"
#include "data/DB.h"
#include "data/Formater.h"
#include "data/product/Product.h"
#include "kit/MyBtn.h"
#include "kit/MyText.h"
#include "kit/SuggestionList.h"
#include "kit/table/DraggableCell.h"
#include "kit/table/DraggableTable.h"
#include "pages/list_maker/EditorHost.h"
#include "pages/list_maker/LineTable.h"
#include "pages/list_maker/LineTableMobile.h"
#include "pages/list_maker/MobileEntryRow.h"
#include "pages/list_maker/PriceCell.h"
#include "pages/list_maker/ProductLinePopup.h"
#include "support/AccountFixture.h"
#include "support/DialogHelpers.h"
#include "support/Screenshots.h"

namespace {

// GoogleTest builds a new fixture object for each test, so the window and the inserted rows are
// set up afresh every time. The base SetUp() runs first, before the inserts that use the database.
class LineTableMobileTest : public AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        insert("product", {{"product_id", 8001}, {"name", "کفش"}, {"unit", "جفت"}, {"sell_price", 2000}, {"buy_price", 1500}});
        // Product 8002 is the one with a second unit. Its sell_price_sub of 100 equals 1200 / 12,
        // the main price divided by zarib.
        insert("product", {{"product_id", 8002}, {"name", "جوراب"}, {"unit", "عدد"}, {"unit_sub", "بسته"}, {"zarib", 12},
                           {"sell_price", 1200}, {"sell_price_sub", 100}});
        // Product 8003 is given no price of its own; the 900 that the entry row shows after a pick
        // comes from its SKU 8021.
        insert("product", {{"product_id", 8003}, {"name", "پیراهن"}, {"unit", "عدد"}, {"is_advanced_product", 1}});
        insert("sku", {{"sku_id", 8021}, {"product_id", 8003}, {"name", "پیراهن آبی"}, {"sell_price", 900}});
        insert("service", {{"service_id", 8050}, {"name", "نصب"}, {"price", 1000}});
        // 700 is the last width that still gets the narrow layout, so one pixel more would leave
        // mobileTable() and mobileEntry() null in these tests.
        window_.window()->resize(700, 700);
    }

    static void insert(const QString& table, const KeyValues& values)
    {
        // A failed ASSERT leaves only this helper, but it still counts as a fatal failure. When
        // that happens during SetUp(), GoogleTest skips the test body.
        ASSERT_NE(DB::insert(table, values, true), 0) << DB::lastError().toStdString();
    }

    EditorHost* open(const ListMakerOptions& options, const ListRows& rows = {})
    {
        return EditorHost::open(window_, options, rows);
    }

    static std::shared_ptr<ListStruct> line(const QString& name, double fee, double count, qint64 product = 0)
    {
        return EditorHost::line(name, fee, count, product);
    }

    static QString text(ListMaker* editor, const QString& name, const std::shared_ptr<ListStruct>& row = nullptr)
    {
        const QString key = row ? name + "_" + QString::number(row->rowKey) : name;
        auto* cell = editor->mobileTable()->findChild<MyText*>(key);
        return cell != nullptr ? DialogHelpers::plain(cell->text()) : "<none>";
    }

    // Clicks the middle of the widget and waits for the window to settle, so that checks after it
    // see the redrawn state. A null widget is reported here before its rectangle is read.
    static void tap(QWidget* widget)
    {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        TestWindow::settle();
    }

    // Types into the narrow search field and picks the suggestion of that name.
    static void pick(MobileEntryRow* entry, const QString& typed, const QString& name)
    {
        entry->searchField()->setFocus();
        DialogHelpers::type(entry->searchField(), typed);
        TestWindow::settle();
        SuggestionList* list = entry->suggestionList();
        ASSERT_TRUE(list->isShowing());
        for (int i = 0; i < list->count(); ++i) {
            // Entries of a SuggestionList may have no drawn row, so row(i) is tested for null
            // before its label is looked up. The label must equal the name exactly, not just
            // contain it.
            auto* shown = list->row(i) != nullptr ? list->row(i)->findChild<MyText*>() : nullptr;
            if (shown != nullptr && shown->text() == name) {
                QTest::mouseClick(shown, Qt::LeftButton);
                TestWindow::settle();
                return;
            }
        }
        // FAIL() returns from pick() only; the calling test goes on and its later checks will fail
        // as well.
        FAIL() << "no suggestion " << name.toStdString();
    }

    TestWindow window_;
};

// Resizes one open editor across the limit and back. The accessors of the layout not in use return
// null, so a pointer taken from them must not be kept over a resize, while the editor itself stays
// the same object.
TEST_F(LineTableMobileTest, WidthChoosesTheLayout)
{
    EditorHost* page = open({.type = 2}, {line("کفش", 2000, 1, 8001)});
    ListMaker* editor = page->editor;
    EXPECT_NE(editor->mobileTable(), nullptr) << "700 wide is narrow";
    EXPECT_EQ(editor->lineTable(), nullptr);
    ASSERT_NE(editor->mobileEntry(), nullptr);
    EXPECT_TRUE(editor->mobileEntry()->isVisible());
    window_.window()->resize(701, 700);
    TestWindow::settle();
    EXPECT_NE(editor->lineTable(), nullptr) << "701 draws the desktop table";
    EXPECT_EQ(editor->mobileTable(), nullptr);
    EXPECT_EQ(editor->mobileEntry(), nullptr);
    window_.window()->resize(700, 700);
    TestWindow::settle();
    EXPECT_NE(editor->mobileTable(), nullptr);
}

// The hint appears in place of the table while the document has no lines. Its first sentence
// depends on the document type and its second is the same for all five cases.
TEST_F(LineTableMobileTest, HintByDocumentType)
{
    const QString next = "برای ادامه یکی از گزینه های زیر را انتخاب کنید.";
    // Type 0 has an empty first sentence but keeps the line break, so its expected text is "\n"
    // followed by the second sentence.
    const std::pair<int, QString> cases[] = {
        {1, "کالاها یا خدماتی که " + ::Test::bold("خریداری کردید") + " را در این قسمت وارد کنید."},
        {2, "کالاها یا خدماتی که " + ::Test::bold("فروختید") + " را در این قسمت وارد کنید."},
        {4, "کالاها یا خدماتی که " + ::Test::bold("برگشت داده\u200Cاید") + " را در این قسمت وارد کنید."},
        {5, "کالاها یا خدماتی که " + ::Test::bold("برگشت داده شده\u200Cاند") + " را در این قسمت وارد کنید."},
        {0, ""},
    };
    for (const auto& [type, first] : cases) {
        SCOPED_TRACE(type);
        EditorHost* page = open({.type = type});
        auto* hint = page->editor->mobileTable()->findChild<MyText*>("hint");
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->text(), first + "\n" + next);
        // With the hint on show no table is built, so table() is null and has to be checked before
        // use.
        EXPECT_EQ(page->editor->mobileTable()->table(), nullptr);
        if (type == 2)
            Screenshots::save(window_.window(), "LineTableMobile_hint");
    }

    // Every line removed: the table with zero totals, and no hint.
    auto gone = line("کفش", 2000, 1, 8001);
    // A removed line stays in the rows with a flag. The hint therefore depends on there being no
    // rows, not on there being no live ones, and this document gets a table whose totals are 0.
    gone->is_remove = true;
    EditorHost* page = open({.type = 2}, {gone});
    EXPECT_EQ(page->editor->mobileTable()->findChild<MyText*>("hint"), nullptr);
    ASSERT_NE(page->editor->mobileTable()->table(), nullptr);
    EXPECT_EQ(text(page->editor, "totalSum"), Formater::formater(0));
    EXPECT_EQ(text(page->editor, "totalCount"), Formater::formater(0));
}

// Traces two lines through the arithmetic. The shoe is 2000 with 10 percent off, so 200 a piece
// and 1800 * 2 = 3600. The sock is 1200 * 3 = 3600 plus 10 percent tax, which makes 3960. Together
// they give the sum of 7560.
TEST_F(LineTableMobileTest, TableCellsTotalsAndTaps)
{
    auto shoe = line("کفش", 2000, 2, 8001);
    shoe->off_percent = 10;
    shoe->invoice_info = "سفید";
    auto sock = line("جوراب", 1200, 3, 8002);
    sock->tax = 10;
    sock->sub_unit = "بسته";
    EditorHost* page = open({.type = 2}, {shoe, sock});
    ListMaker* editor = page->editor;
    // The line's own tax rate counts only while the document has haveTax set. The flag is written
    // straight into the state, so refresh() is needed to recompute and redraw.
    editor->state().haveTax = true;
    editor->refresh();
    TestWindow::settle();
    DraggableTable* table = editor->mobileTable()->table();
    ASSERT_NE(table, nullptr);
    // Columns count from 0: a cell at 7 and none at 8 in the header row proves exactly eight.
    EXPECT_NE(table->cell(0, 7), nullptr);
    EXPECT_EQ(table->cell(0, 8), nullptr) << "eight columns";
    EXPECT_EQ(text(editor, "off", shoe), Formater::formater(200));
    EXPECT_EQ(text(editor, "total", shoe), Formater::formater(3600));
    EXPECT_EQ(text(editor, "total", sock), Formater::formater(3960));
    EXPECT_EQ(text(editor, "info", shoe), "سفید");
    EXPECT_EQ(text(editor, "totalCount"), Formater::formater(5));
    // The total discount covers all pieces, 200 * 2 = 400, whereas the line's own cell shows the
    // 200 for one piece.
    EXPECT_EQ(text(editor, "totalDiscount"), Formater::formater(400));
    EXPECT_DOUBLE_EQ(editor->state().sum, 7560);
    Screenshots::save(window_.window(), "LineTableMobile_lines");

    // The unit switch: the sub-unit's price, the count kept.
    tap(editor->mobileTable()->findChild<MyText*>("unit_" + QString::number(sock->rowKey)));
    EXPECT_TRUE(sock->isSub);
    EXPECT_EQ(sock->fee, 100);
    // Switching units changes the price from 1200 to 100 but does not convert the quantity: 3
    // stays 3 and does not become 36.
    EXPECT_EQ(sock->count, 3);
    EXPECT_EQ(text(editor, "unit", sock), "بسته");
    // line() leaves the product id at 0 here, which marks a free-text line. It is appended
    // directly to the rows, so it has no cells until refresh() has run.
    auto plain = line("آزاد", 10, 1);
    editor->state().rows << plain;
    editor->refresh();
    TestWindow::settle();
    tap(editor->mobileTable()->findChild<MyText*>("unit_" + QString::number(plain->rowKey)));
    EXPECT_FALSE(plain->isSub) << "a line without a product has no sub-unit";

    // The name opens the line's popup; the count its dialog.
    tap(editor->mobileTable()->findChild<MyText*>("name_" + QString::number(shoe->rowKey)));
    ASSERT_NE(DialogHelpers::openDialog(), nullptr);
    EXPECT_NE(DialogHelpers::openDialog()->findChild<ProductLinePopup*>(), nullptr);
    // The popup is dismissed before the next tap, so that the text looked for afterwards belongs
    // to the count dialog.
    DialogHelpers::tapOutside();
    TestWindow::settle();
    tap(editor->mobileTable()->findChild<MyText*>("count_" + QString::number(shoe->rowKey)));
    EXPECT_TRUE(DialogHelpers::hasText("تعداد جدید را وارد کنید (عدد)"));
    DialogHelpers::tapOutside();
    TestWindow::settle();

    // Return mode: no discount column.
    EditorHost* back = open({.type = 5}, {line("برگشتی", 100, 1, 8001)});
    // One column fewer than on a sale: the header ends at index 6, which makes seven.
    EXPECT_NE(back->editor->mobileTable()->table()->cell(0, 6), nullptr);
    EXPECT_EQ(back->editor->mobileTable()->table()->cell(0, 7), nullptr);
}

// The removed line b sits between a and c in the rows but is not drawn. Positions in the drag are
// thus positions among live lines, and the test fails if they are taken as indexes into all rows.
TEST_F(LineTableMobileTest, DraggingAmongLiveLines)
{
    auto a = line("A", 1, 1);
    auto b = line("B", 1, 1);
    auto c = line("C", 1, 1);
    auto d = line("D", 1, 1);
    b->is_remove = true;
    EditorHost* page = open({.type = 0}, {a, b, c, d});
    ListMaker* editor = page->editor;
    QWidget* from = editor->mobileTable()->findChild<MyText*>("row_" + QString::number(d->rowKey));
    QTest::mousePress(from, Qt::LeftButton, {}, from->rect().center());
    // A drag starts only after the press has been held for longPressMs; the extra 100 ms leaves
    // room for a late timer. Moving at once would not pick the row up.
    QTest::qWait(DraggableTable::longPressMs + 100);
    QWidget* onto = editor->mobileTable()->findChild<MyText*>("row_" + QString::number(a->rowKey));
    QTest::mouseMove(onto, onto->rect().center());
    QTest::mouseRelease(onto, Qt::LeftButton, {}, onto->rect().center());
    TestWindow::settle();
    // The live order goes from a, c, d to d, a, c. The numbers in invoice_row_id follow it and
    // start at 1.
    EXPECT_EQ(editor->state().liveRows(), (ListRows{d, a, c})) << "the third live line goes to the top";
    EXPECT_TRUE(b->is_remove);
    EXPECT_EQ(d->invoice_row_id, 1);
}

// Follows the entry row through its cycle: pick an item, confirm the count with Enter, confirm the
// price with Enter, and find the row empty again for the next item.
TEST_F(LineTableMobileTest, EntryRowAddsLinesNeverMerged)
{
    EditorHost* page = open({.type = 2});
    ListMaker* editor = page->editor;
    MobileEntryRow* entry = editor->mobileEntry();
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->addButton()->isVisible());

    // Both rounds enter the same SKU with the same count and price, the case where merging would
    // leave one line of 4 instead of two lines of 2.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        pick(entry, "پیراهن", "پیراهن آبی");
        // The search field is locked while an item is picked, so the text can't drift away from
        // the item. It opens again once the line is added or the pick is undone.
        EXPECT_TRUE(entry->searchField()->isReadOnly());
        EXPECT_EQ(entry->countField()->text(), "1");
        EXPECT_TRUE(entry->countField()->hasFocus());
        EXPECT_EQ(entry->priceField()->text(), Formater::formater(900));
        EXPECT_TRUE(entry->addButton()->isVisible());
        EXPECT_FALSE(entry->updatePriceButton()->isVisible()) << "a SKU never offers the update";
        // The field already holds "1"; selecting it makes the typed "2" replace that digit rather
        // than join it.
        entry->countField()->selectAll();
        DialogHelpers::type(entry->countField(), "2");
        QTest::keyClick(entry->countField(), Qt::Key_Return);
        TestWindow::settle();
        EXPECT_TRUE(entry->priceField()->hasFocus());
        if (round == 0)
            Screenshots::save(window_.window(), "LineTableMobile_entry");
        QTest::keyClick(entry->priceField(), Qt::Key_Return);
        TestWindow::settle();
    }
    ASSERT_EQ(editor->state().rows.size(), 2) << "lines of one item are not merged";
    for (const auto& row : editor->state().rows) {
        // The line keeps both ids, the SKU's own and that of the product it belongs to.
        EXPECT_EQ(row->sku_id, 8021);
        EXPECT_EQ(row->product_id, 8003);
        EXPECT_EQ(row->count, 2);
        EXPECT_EQ(row->fee, 900);
    }
    EXPECT_EQ(entry->searchField()->text(), "");
    EXPECT_FALSE(entry->searchField()->isReadOnly());
    EXPECT_FALSE(editor->state().selected_item);
    EXPECT_GT(page->totals, 0);

    // A product's changed price offers the update of its default sell column.
    pick(entry, "کفش", "کفش");
    // The button stays hidden while the field equals the stored price of 2000; typing 2500 makes
    // the two differ and brings it up.
    EXPECT_FALSE(entry->updatePriceButton()->isVisible());
    entry->priceField()->selectAll();
    DialogHelpers::type(entry->priceField(), "2500");
    TestWindow::settle();
    ASSERT_TRUE(entry->updatePriceButton()->isVisible());
    tap(entry->updatePriceButton());
    // The tap writes 2500 into the product itself, before any line is added. Field and stored
    // price are then equal again, which hides the button.
    EXPECT_EQ(Product::getPrice(8001, "sell_price"), 2500);
    EXPECT_FALSE(entry->updatePriceButton()->isVisible());
    tap(entry->addButton());
    EXPECT_EQ(editor->state().rows.last()->fee, 2500);

    // A service: no update button; typed text with nothing picked only empties the row.
    pick(entry, "نصب", "نصب");
    entry->priceField()->selectAll();
    DialogHelpers::type(entry->priceField(), "1");
    TestWindow::settle();
    EXPECT_FALSE(entry->updatePriceButton()->isVisible());
    tap(entry->findChild<QWidget*>("unpick"));
    EXPECT_EQ(entry->searchField()->text(), "");
    DialogHelpers::type(entry->searchField(), "چیزی");
    TestWindow::settle();
    // The size is taken before the tap because the rows already hold earlier lines; only an
    // unchanged size shows that nothing was added.
    const qsizetype before = editor->state().rows.size();
    tap(entry->addButton());
    EXPECT_EQ(editor->state().rows.size(), before);
    EXPECT_EQ(entry->searchField()->text(), "");

    // Widened, the added lines show in the desktop table's cells.
    window_.window()->resize(900, 700);
    TestWindow::settle();
    ASSERT_NE(editor->lineTable(), nullptr);
    auto* count = editor->lineTable()->findChild<QLineEdit*>("count_" + QString::number(editor->state().rows[0]->rowKey));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->text(), Formater::formater(2));
}

// On a buying document the price field stays empty when view_buy_price is 0, though product 8001
// has a buy price of 1500.
TEST_F(LineTableMobileTest, HiddenBuyPriceOnTheEntryRow)
{
    TestAccount::logIn({.isMarketer = true});
    Access::setValue("view_product", 2);
    Access::setValue("view_buy_price", 0);
    Access::setValue("edit_product", 2);
    EditorHost* page = open({.type = 1});
    ListMaker* editor = page->editor;
    editor->state().loadArray();
    MobileEntryRow* entry = editor->mobileEntry();
    pick(entry, "کفش", "کفش");
    EXPECT_EQ(entry->priceField()->text(), "");
    EXPECT_FALSE(entry->updatePriceButton()->isVisible());
    // Showing the button only when the typed price differs would let the user find 1500 by trial,
    // so it must stay hidden for 700 too.
    DialogHelpers::type(entry->priceField(), "700");
    TestWindow::settle();
    EXPECT_FALSE(entry->updatePriceButton()->isVisible()) << "it would tell the hidden price";
    tap(entry->addButton());
    ASSERT_EQ(editor->state().rows.size(), 1);
    // The typed 700 is dropped and the line gets 0, while the product keeps its stored 1500.
    EXPECT_EQ(editor->state().rows[0]->fee, 0) << "a buy price the user may not see is 0";
    EXPECT_EQ(Product::getPrice(8001, "buy_price"), 1500);
}

} // namespace
