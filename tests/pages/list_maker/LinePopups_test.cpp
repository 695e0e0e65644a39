/*
 * Drives the product, service, invoice-cost and free-line popups of the line editor through typed
 * keys and clicks, against rows seeded for each test. A test opens an EditorHost page, opens a
 * popup directly or through the page, and reaches its fields by object name in the open dialog. It
 * then compares the line object, the document's rows and the stored prices with what was entered.
 * Steps in a test share one editor and one database, so a popup left open or a changed price
 * carries over into the steps after it.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/S.h"
#include "core/Test.h"
#include "core/login/Login.h"
#include "core/prefs/MyPreferences.h"
#include "data/Access.h"
#include "data/DB.h"
#include "data/Formater.h"
#include "data/G.h"
#include "data/product/Product.h"
#include "data/product/SKU.h"
#include "data/product/Service.h"
#include "kit/MyBtn.h"
#include "kit/MyColors.h"
#include "kit/MyCheckBox.h"
#include "kit/MyDateView.h"
#include "kit/MyEditText.h"
#include "kit/MyNavi.h"
#include "kit/MyText.h"
#include "pages/list_maker/EditorHost.h"
#include "pages/list_maker/FreeLinePopup.h"
#include "pages/list_maker/LineGoods.h"
#include "pages/list_maker/LineTable.h"
#include "pages/list_maker/ProductLinePopup.h"
#include "pages/list_maker/ServiceLinePopup.h"
#include "pages/pickers/ActivitySelectProduct.h"
#include "pages/pickers/ProductPickList.h"
#include "support/AccountFixture.h"
#include "support/DialogHelpers.h"
#include "support/Screenshots.h"
#include "support/TextFit.h"

namespace {

// Gives every test the same goods, services and invoice cost, a window, and helpers that act on
// whichever dialog is open.
class LinePopupsTest : public AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        LineGoods::seed({{"tax", 9}});
        // This service has a unit, a cost price and a tax rate, while 8051 below has none of them,
        // so tests can check both the presence and the absence of the matching parts.
        insert("service", {{"service_id", 8050}, {"name", "نصب"}, {"unit", "ساعت"}, {"price", 1000}, {"fix_price", 300},
                           {"tax", 9}});
        insert("service", {{"service_id", 8051}, {"name", "مشاوره"}, {"price", 500}});
        insert("invoice_cost", {{"invoice_cost_id", 8060}, {"name", "حمل"}, {"price", 250}});
    }

    void TearDown() override
    {
        // The page registry outlives the test, and one test puts a lambda there that refers to its
        // own local variable. Clearing it here also covers a test that stopped early at a failed
        // assertion.
        MyNavi::knownPages().startCreateNewPoroduct = {};
        AccountFixture::TearDown();
    }

    static void insert(const QString& table, const KeyValues& values)
    {
        // A failed ASSERT leaves only this helper; the calling test runs on without the row.
        ASSERT_NE(DB::insert(table, values, true), 0) << DB::lastError().toStdString();
    }

    EditorHost* open(const ListMakerOptions& options, const ListRows& rows = {})
    {
        return EditorHost::open(window_, options, rows);
    }

    // Finds a child of the open dialog by object name and type, or gives nullptr when there is no
    // dialog or no match. While a message stands on top of a popup, the popup's fields are out of
    // reach.
    template <typename T = QLineEdit>
    static T* part(const QString& name)
    {
        QWidget* dialog = DialogHelpers::openDialog();
        return dialog != nullptr ? dialog->findChild<T*>(name) : nullptr;
    }

    // Empties a field of the open popup and types the text as a user would.
    static void retype(const QString& name, const QString& text)
    {
        QLineEdit* field = part(name);
        ASSERT_NE(field, nullptr) << name.toStdString();
        field->setFocus();
        field->selectAll();
        // Clearing by key press makes the field report an edit by the user, which setText() would
        // not do through textEdited. An empty text leaves the field empty.
        QTest::keyClick(field, Qt::Key_Backspace);
        if (!text.isEmpty())
            DialogHelpers::type(field, text);
        TestWindow::settle();
    }

    static void pressButton(const QString& caption)
    {
        ASSERT_TRUE(DialogHelpers::press(caption)) << caption.toStdString();
        TestWindow::settle();
    }

    static void tapButton(QAbstractButton* button)
    {
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        TestWindow::settle();
    }

    // The expected total goes through Formater, so the check doesn't depend on how digits and
    // separators are written.
    static bool showsSum(double total) { return DialogHelpers::hasText("جمع ردیف: " + Formater::formater(total)); }

    // Name and unit are the shoe's whatever product is passed; a test for another product
    // overwrites the parts it cares about.
    static std::shared_ptr<ListStruct> line(qint64 product, double fee, double count)
    {
        auto row = ListStruct::make();
        row->product_id = product;
        row->name = "کفش";
        row->unit = "جفت";
        row->fee = fee;
        row->count = count;
        return row;
    }

    // Continues the test as a marketer with the given rights. view_product is set first, so an
    // entry in the list can still override it. The login holds for the rest of the test, so popups
    // that depend on the rights are opened after this call.
    void staff(std::initializer_list<std::pair<const char*, int>> rights)
    {
        TestAccount::logIn({.isMarketer = true});
        Access::setValue("view_product", 2);
        for (const auto& [right, value] : rights)
            Access::setValue(right, value);
    }

    TestWindow window_;
};

// Opening by a SKU key merges two rows: the name joins the product's and the variant's, the fee of
// 900 is the variant's, and the finished line carries both ids. The second half follows the stock
// text through stores, sub-units and rights.
TEST_F(LinePopupsTest, NewSkuLineAndTheStockText)
{
    EditorHost* page = open({.type = 2});
    ListMaker* editor = page->editor;

    ProductLinePopup* popup = ProductLinePopup::open(editor->state(), nullptr, Product::skuKey(8021));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(part("name")->text(), "پیراهن آبی");
    EXPECT_EQ(popup->line()->unit, "عدد") << "a product without a unit counts pieces";
    EXPECT_EQ(part("count")->accessibleName(), "عدد");
    EXPECT_EQ(popup->line()->fee, 900);
    EXPECT_EQ(popup->historyTexts().size(), 4);
    Screenshots::save(window_.window(), "LinePopups_product_sku");
    pressButton("افزودن کالا به لیست");
    ASSERT_EQ(editor->state().rows.size(), 1);
    EXPECT_EQ(editor->state().rows[0]->sku_id, 8021);
    EXPECT_EQ(editor->state().rows[0]->product_id, 8003);
    EXPECT_EQ(DialogHelpers::openDialogCount(), 0);

    // zarib 12, two whole units and five of the sub-unit in the default store.
    insert("inventory", {{"product_id", 8002}, {"store_id", 1}, {"input", 2}, {"output", 0}, {"sub_input", 5}, {"sub_output", 0}});
    popup = ProductLinePopup::open(editor->state(), nullptr, Product::productKey(8002));
    ASSERT_NE(popup, nullptr);
    // Whole units and sub-units stand side by side and are not merged: the text says 2 and 5, not
    // 2 x 12 + 5 = 29 sub-units.
    EXPECT_EQ(popup->stockText(), " (موجودی: " + Formater::generatePriceNoMinuse(2) + " عدد و "
                                      + Formater::generatePriceNoMinuse(5) + " بسته)");
    EXPECT_TRUE(part("store")->text().endsWith(popup->stockText()));
    // The store's name and its stock show whole in the half-wide field.
    const QStringList cuts = TextFit::cutAtSizes(window_.window());
    EXPECT_TRUE(cuts.isEmpty()) << cuts.join(u'\n').toStdString();
    Screenshots::save(window_.window(), "LinePopups_product_stock");
    // Another store: its own stock, which is none.
    insert("store", {{"store_id", 2}, {"name", "انبار دوم"}});
    // The second store was inserted while the popup was already open, so it can be listed only if
    // the stores are read after that.
    QTest::mouseClick(part("store"), Qt::LeftButton);
    TestWindow::settle();
    EXPECT_TRUE(DialogHelpers::hasText("انبار مورد نظر را انتخاب کنید."));
    ASSERT_TRUE(DialogHelpers::tapRow("انبار دوم"));
    TestWindow::settle();
    EXPECT_EQ(popup->line()->store_id, 2);
    // Store 2 has no inventory row. That reads as 0 whole units, and the sub-unit part is left out
    // instead of being shown as 0.
    EXPECT_EQ(popup->stockText(), " (موجودی: " + Formater::generatePriceNoMinuse(0) + " عدد)");
    EXPECT_EQ(part("store")->text(), "انبار دوم" + popup->stockText());
    DialogHelpers::tapOutside();
    TestWindow::settle();
    EXPECT_EQ(editor->state().rows.size(), 1) << "a new line closed outside is dropped";
    DB::exec("UPDATE inventory SET sub_input = 0 WHERE product_id = 8002");
    // With no sub-units left the text shrinks to the whole units, though the product still has a
    // sub-unit.
    popup = ProductLinePopup::open(editor->state(), nullptr, Product::productKey(8002));
    EXPECT_EQ(popup->stockText(), " (موجودی: " + Formater::generatePriceNoMinuse(2) + " عدد)");
    DialogHelpers::tapOutside();
    TestWindow::settle();

    // Stock of someone else's product is not shown to a staff member with right 1.
    staff({{"view_inventory", 1}});
    // The product has to belong to another user for right 1 to withhold its stock. The inventory
    // row is still there, and a mere lack of stock would read 0, so an empty text can come only
    // from the right.
    DB::exec("UPDATE product SET insert_by_user = 'other' WHERE product_id = 8002");
    popup = ProductLinePopup::open(editor->state(), nullptr, Product::productKey(8002));
    EXPECT_EQ(popup->stockText(), "");
    DialogHelpers::tapOutside();
    TestWindow::settle();

    EXPECT_EQ(ProductLinePopup::open(editor->state(), nullptr, "product999"), nullptr) << "a key whose row is gone opens nothing";
    EXPECT_EQ(DialogHelpers::openDialogCount(), 0);
}

// The store field frames its name and stock as a text of its own; Tab still lands on the
// field, which must show it as the other fields do.
TEST_F(LinePopupsTest, TheStoreFieldShowsTheKeyboardFocus)
{
    EditorHost* page = open({.type = 2});
    ASSERT_NE(ProductLinePopup::open(page->editor->state(), nullptr, Product::productKey(8002)), nullptr);
    QLineEdit* store = part("store");
    ASSERT_NE(store, nullptr);
    // Pixels of the focus colour in the field as drawn: its frame and caption.
    const auto focusPixels = [store] {
        const QImage drawn = store->grab().toImage();
        const QColor focus = MyColors::color_attention();
        int count = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const QColor pixel = drawn.pixelColor(x, y);
                // Adds 1 for each pixel whose red, green and blue differences sum to less than 96,
                // which lets softened edges count: differences of 30, 30 and 30 make 90 and match,
                // 32 each make 96 and do not.
                count += std::abs(pixel.red() - focus.red()) + std::abs(pixel.green() - focus.green())
                             + std::abs(pixel.blue() - focus.blue()) < 96;
            }
        return count;
    };
    // Without focus nothing in the field may come near the focus colour; otherwise the later count
    // would prove nothing.
    EXPECT_EQ(focusPixels(), 0);
    // Tabs from whatever has the focus, or from the dialog when nothing has it. The limit of 20
    // steps turns a tab order that misses the field into a failed assertion instead of an endless
    // loop.
    for (int step = 0; step < 20 && QApplication::focusWidget() != store; ++step) {
        QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : DialogHelpers::openDialog(),
                        Qt::Key_Tab);
        TestWindow::settle();
    }
    ASSERT_EQ(QApplication::focusWidget(), store);
    // The bound grows with the field: at a width of 200 more than 200 pixels must match, more than
    // a single thin line along one edge yields.
    EXPECT_GT(focusPixels(), store->width()) << "the frame around the field";
    Screenshots::save(DialogHelpers::openDialog(), "LinePopups_store_focused");
    DialogHelpers::tapOutside();
    TestWindow::settle();
}

TEST_F(LinePopupsTest, NewProductButtonOpensThePopupOfTheCreatedProduct)
{
    // The role is emptied before the page opens, and the page is opened afresh once the role is
    // filled, so each toolbar is looked up on a page built under the state being tested.
    MyNavi::knownPages().startCreateNewPoroduct = nullptr;
    EditorHost* page = open({.type = 2});
    EXPECT_EQ(EditorHost::toolbar(page->editor, "کالای جدید"), nullptr) << "no button while the product page is not there";
    window_.navi()->pop();
    TestWindow::settle();

    std::function<void(qint64)> answer;
    MyNavi::knownPages().startCreateNewPoroduct = [&answer](std::function<void(qint64)> done) { answer = std::move(done); };
    page = open({.type = 2});
    QTest::mouseClick(EditorHost::toolbar(page->editor, "کالای جدید"), Qt::LeftButton);
    TestWindow::settle();
    ASSERT_TRUE(answer);
    answer(0);
    TestWindow::settle();
    EXPECT_EQ(DialogHelpers::openDialogCount(), 0) << "nothing was created";
    insert("product", {{"product_id", 8005}, {"name", "کیف"}, {"sell_price", 4000}});
    answer(8005);
    TestWindow::settle();
    EXPECT_EQ(part("name")->text(), "کیف");
    // Product 8005 did not exist when the page opened, so a suggestion for it proves a fresh read.
    // value(0) gives a default entry on an empty list, which fails the comparison without
    // crashing.
    EXPECT_EQ(page->editor->state().getSuggestionArray("کیف").value(0).id, 8005) << "the catalogue is read again";
}

TEST_F(LinePopupsTest, RefusalsKeepThePopupOpen)
{
    EditorHost* page = open({.type = 2});
    ListMaker* editor = page->editor;
    struct Case {
        const char* fee;      // empty: the product's 2000
        const char* off;
        const char* percent;
        const char* message;  // empty: accepted
    };
    // With the fee at 2000, 5 percent leaves 1900 and passes, while 3000 off gives -1000. An
    // amount of 10 with 5 percent is refused for using both, although the total stays positive. At
    // 100.5 percent the discount is 2010 and the total -10, so the negative-total message comes
    // first; only with a fee of 0, where the total stays 0, does the message about exceeding 100
    // percent appear. Exactly 100 percent passes with a total of 0.
    const Case cases[] = {
        {"", "", "5", ""},
        {"", "3000", "", "جمع ردیف نمیتواند منفی باشد"},
        {"", "10", "5", "تخفیف درصدی و تخفیف مبلغی همزمان قابل استفاده نیست. لطفا یکی از تخفیف\u200Cها را حذف کنید."},
        {"", "", "100.5", "جمع ردیف نمیتواند منفی باشد"},
        {"0", "", "100.5", "تخفیف درصدی نمیتواند بالای ۱۰۰ درصد باشد."},
        {"", "", "100", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fee) + " / " + c.off + " / " + c.percent);
        ProductLinePopup::open(editor->state(), nullptr, Product::productKey(8001));
        TestWindow::settle();
        // Kept so that, once the message is closed, the dialog on top can be shown to be this same
        // popup and not a new one.
        QWidget* popup = DialogHelpers::openDialog();
        if (QString(c.fee).size() > 0)
            retype("fee", c.fee);
        retype("off", c.off);
        retype("percent", c.percent);
        // Taken anew in each round because accepted cases leave their lines in the shared editor.
        const qsizetype before = editor->state().rows.size();
        pressButton("افزودن کالا به لیست");
        if (QString(c.message).isEmpty()) {
            EXPECT_EQ(editor->state().rows.size(), before + 1);
            EXPECT_EQ(DialogHelpers::openDialogCount(), 0);
            continue;
        }
        EXPECT_EQ(editor->state().rows.size(), before);
        // The popup itself plus the message above it.
        EXPECT_EQ(DialogHelpers::openDialogCount(), 2);
        EXPECT_TRUE(DialogHelpers::hasText(c.message));
        pressButton(S::ok());
        EXPECT_EQ(DialogHelpers::openDialog(), popup) << "the popup stays with its contents";
        // A refused popup has to be dismissed here, or the next case would open its own on top of
        // it.
        DialogHelpers::tapOutside();
        TestWindow::settle();
    }
    // The last case was accepted, so the last row is the one with the full discount.
    EXPECT_EQ(editor->state().rows.last()->off_percent, 100);
    EXPECT_EQ(editor->state().rowSum(*editor->state().rows.last()), 0);
}

TEST_F(LinePopupsTest, PickedKeysAreWorkedThroughOnePopupAtATime)
{
    EditorHost* page = open({.type = 2});
    ListMaker* editor = page->editor;
    QTest::mouseClick(EditorHost::toolbar(editor, "انتخاب کالا"), Qt::LeftButton);
    TestWindow::settle();
    auto* picker = qobject_cast<ActivitySelectProduct*>(window_.navi()->currentPage());
    ASSERT_NE(picker, nullptr);
    // The tapping order matters: the popups and the finished rows follow it, shoe, cap, socks, and
    // not the order of the product ids.
    for (const char* name : {"کفش", "کلاه", "جوراب"}) {
        const QList<ProductPickList::Line>& lines = picker->list().lines();
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (picker->list().row(lines[i].row).name == name) {
                QWidget* tile = picker->lineWidget(int(i));
                QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(tile->width() / 2, 6));
                TestWindow::settle();
            }
        }
    }
    ASSERT_NE(picker->confirmButton(), nullptr);
    QTest::mouseClick(picker->confirmButton(), Qt::LeftButton);
    TestWindow::settle();
    // The key whose popup is showing still counts as waiting, so the list holds 3 and the popup
    // says 3. It drops to 2 once the first line is added.
    ASSERT_EQ(editor->state().selected_products.size(), 3);
    EXPECT_EQ(window_.navi()->currentPage(), page) << "the picker closes first";
    EXPECT_EQ(part("name")->text(), "کفش");
    EXPECT_TRUE(DialogHelpers::hasText("افزودن همه") || DialogHelpers::button("افزودن همه") != nullptr);
    EXPECT_TRUE(DialogHelpers::hasText(Formater::formater_int(3)));
    Screenshots::save(window_.window(), "LinePopups_product_pending");

    retype("count", "4");
    pressButton("افزودن کالا به لیست");
    ASSERT_EQ(editor->state().rows.size(), 1);
    EXPECT_EQ(editor->state().rows[0]->count, 4);
    EXPECT_EQ(part("name")->text(), "کلاه") << "the next pick opens at once";
    EXPECT_TRUE(DialogHelpers::hasText(Formater::formater_int(2)));

    retype("count", "9");
    // Adds every waiting key, including the one on screen, each as a new line with its defaults:
    // one row from before plus the cap and the socks makes 3.
    pressButton("افزودن همه");
    EXPECT_EQ(DialogHelpers::openDialogCount(), 0);
    EXPECT_TRUE(editor->state().selected_products.isEmpty());
    ASSERT_EQ(editor->state().rows.size(), 3);
    EXPECT_EQ(editor->state().rows[1]->product_id, 8004);
    EXPECT_EQ(editor->state().rows[1]->count, 1) << "what was typed there is not used";
    EXPECT_EQ(editor->state().rows[2]->product_id, 8002);
    // The number is the line's position in the list, counted from 1.
    EXPECT_EQ(editor->state().rows[2]->invoice_row_id, 3);
}

// Follows one stored line through its popup: opening from the table, price edits written back to
// the product, the switch to the sub-unit, a history hint and removal. The same line object is
// used throughout, so each step starts from the fee the last one left.
TEST_F(LinePopupsTest, EditingALineWritesItAndUpdatePriceNeedsTheRight)
{
    auto sock = line(8002, 1200, 2);
    sock->haveSubProduct = true;
    sock->unit = "عدد";
    sock->sub_unit = "بسته";
    sock->selectedPriceColumName = "sell_price";
    sock->fee = 1200.456;
    EditorHost* page = open({.type = 2}, {sock});
    ListMaker* editor = page->editor;
    ASSERT_NE(editor->lineTable(), nullptr);
    QWidget* name = editor->lineTable()->findChild<QWidget*>("name_" + QString::number(sock->rowKey));
    ASSERT_NE(name, nullptr);
    QTest::mouseClick(name->findChild<MyText*>(), Qt::LeftButton);
    TestWindow::settle();
    auto* popup = qobject_cast<ProductLinePopup*>(DialogHelpers::openDialog()->findChild<ProductLinePopup*>());
    ASSERT_NE(popup, nullptr) << "a tap on a product line's name opens its popup";
    // The popup works on the document's own line object, not on a copy, which is why the checks
    // below read sock directly.
    EXPECT_EQ(popup->line(), sock);
    EXPECT_EQ(sock->tax, 9) << "the product's current tax";
    // Opening alone can change the fee, since the line takes back what its field displays. The
    // expected value makes the same trip through the formatter and the parser.
    EXPECT_EQ(sock->fee, ::Test::tDouble(Formater::formater(1200.456))) << "read back from its field";
    EXPECT_FALSE(popup->updatePriceButton()->isVisible());

    retype("fee", "1300");
    EXPECT_EQ(sock->fee, 1300) << "an existing line takes each change at once";
    EXPECT_TRUE(popup->updatePriceButton()->isVisible());
    retype("fee", "1200");
    EXPECT_FALSE(popup->updatePriceButton()->isVisible()) << "the stored price again";
    retype("fee", "1250");
    // Stores the typed 1250 in the column named by the line's selectedPriceColumName. The fee and
    // the stored price then agree, so the button hides again.
    tapButton(popup->updatePriceButton());
    EXPECT_EQ(Product::getPrice(8002, "sell_price"), 1250);
    EXPECT_FALSE(popup->updatePriceButton()->isVisible());

    // The unit switch: the sub-unit's column, the count kept.
    tapButton(part<QAbstractButton>("unitSwitch"));
    EXPECT_TRUE(sock->isSub);
    // The switch takes the sub-unit's own stored price of 100; dividing 1250 by the zarib of 12
    // would give about 104.
    EXPECT_EQ(sock->fee, 100);
    EXPECT_EQ(sock->count, 2);
    EXPECT_EQ(sock->selectedPriceColumName, "sell_price_sub");
    EXPECT_EQ(part("count")->accessibleName(), "بسته");

    // The history hints: "قیمت اول" in the sub-unit.
    DB::exec("UPDATE product SET sell_price_sub = 110 WHERE product_id = 8002");
    // The price was changed to 110 behind the open popup, so getting 110 shows that the hint
    // relies on a read made after the popup opened.
    QTest::mouseClick(popup->historyTexts().at(0), Qt::LeftButton);
    TestWindow::settle();
    EXPECT_EQ(sock->fee, 110);
    Screenshots::save(window_.window(), "LinePopups_product_edit");
    pressButton("حذف ردیف");
    // Removal from the popup only sets a flag. Code that walks the rows has to expect lines marked
    // this way.
    EXPECT_TRUE(sock->is_remove);
    EXPECT_EQ(editor->state().rows.size(), 1) << "kept, marked removed";

    // Without the right to edit the product the button never shows.
    staff({{"edit_product", 0}});
    ProductLinePopup* other = ProductLinePopup::open(editor->state(), nullptr, Product::productKey(8001));
    retype("fee", "999");
    // 999 differs from the stored 2000, which leaves the missing right as the reason for the
    // hidden button.
    EXPECT_TRUE(other->priceDiffers());
    EXPECT_FALSE(other->updatePriceButton()->isVisible());
    DialogHelpers::tapOutside();
    TestWindow::settle();
}

TEST_F(LinePopupsTest, AHiddenBuyPriceKeepsTheStoredFee)
{
    // The right to edit products is granted on purpose: the update button must stay hidden because
    // of the buy price alone.
    staff({{"view_buy_price", 0}, {"edit_product", 2}});
    auto shoe = line(8001, 1500, 1);
    shoe->selectedPriceColumName = "buy_price";
    EditorHost* page = open({.type = 1}, {shoe});
    ListMaker* editor = page->editor;
    ProductLinePopup* popup = ProductLinePopup::open(editor->state(), shoe);
    ASSERT_NE(popup, nullptr);
    // The field shows 0 while the line still holds 1500. Saving must therefore tell an untouched
    // field from a typed price, or a change of count would wipe the fee.
    EXPECT_EQ(part("fee")->text(), Formater::formater(0));
    auto* expiry = part<MyDateView>("expiry");
    ASSERT_NE(expiry, nullptr) << "the buy side has the expiry date";
    // The date view may have an edit field or only a plain text; the click goes to whichever is
    // there.
    QTest::mouseClick(expiry->editField() != nullptr ? static_cast<QWidget*>(expiry->editField()) : expiry->plainText(),
                      Qt::LeftButton);
    TestWindow::settle();
    pressButton("ثبت");
    EXPECT_FALSE(shoe->expire_date.isEmpty()) << "the picked date is the line's";
    EXPECT_EQ(shoe->expire_date, expiry->text());
    retype("count", "3");
    pressButton("ذخیره");
    // Only the count was typed, so the 0 on display is not written over the stored fee.
    EXPECT_EQ(shoe->fee, 1500) << "the stored price is not lost";
    EXPECT_EQ(shoe->count, 3);

    popup = ProductLinePopup::open(editor->state(), shoe);
    retype("fee", "1700");
    EXPECT_FALSE(popup->updatePriceButton()->isVisible()) << "its showing would tell the hidden price";
    pressButton("ذخیره");
    EXPECT_EQ(shoe->fee, 1700) << "a typed price is taken";
    // Saving the line changes its own fee only; the product keeps 1500.
    EXPECT_EQ(Product::getPrice(8001, "buy_price"), 1500);

    popup = ProductLinePopup::open(editor->state(), nullptr, Product::productKey(8001));
    // The product's 1500 is not copied into the new line, since that would reveal it through the
    // line's fee or total.
    EXPECT_EQ(popup->line()->fee, 0) << "a new line starts at 0";
    DialogHelpers::tapOutside();
    TestWindow::settle();
}

TEST_F(LinePopupsTest, ServiceAndInvoiceCostPopups)
{
    EditorHost* page = open({.type = 2});
    ListMaker* editor = page->editor;
    // Set before any popup opens: the same service 8050 has a tax box now and none once this is
    // turned off further down.
    editor->state().haveTax = true;

    ServiceLinePopup* popup = ServiceLinePopup::openService(editor->state(), nullptr, 8050);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->line()->tax, 0) << "a new service line starts without tax";
    ASSERT_NE(popup->taxBox(), nullptr);
    EXPECT_EQ(part("count")->accessibleName(), "ساعت");
    ASSERT_NE(part("fixPrice"), nullptr);
    retype("count", "2");
    retype("fee", "1000");
    retype("off", "100");
    // 2 x 1000 less 100 is 1800. Tax applies after the discount, so ticking the box adds 9 percent
    // of 1800, that is 162, for 1962.
    EXPECT_TRUE(showsSum(1800));
    QTest::mouseClick(popup->taxBox(), Qt::LeftButton);
    TestWindow::settle();
    EXPECT_EQ(popup->line()->tax, 9);
    EXPECT_TRUE(showsSum(1962));
    QTest::mouseClick(popup->taxBox(), Qt::LeftButton);
    TestWindow::settle();
    EXPECT_TRUE(showsSum(1800));
    retype("fee", "1100");
    EXPECT_TRUE(popup->updatePriceButton()->isVisible());
    tapButton(popup->updatePriceButton());
    EXPECT_EQ(Service::getPrice(8050, "price"), 1100);
    Screenshots::save(window_.window(), "LinePopups_service");
    pressButton("افزودن به لیست");
    ASSERT_EQ(editor->state().rows.size(), 1);
    // The cost price was never typed; it came with the service's row.
    EXPECT_EQ(editor->state().rows[0]->service_fix_price, 300);

    // No tax box for a service without a rate, nor on a document without tax.
    popup = ServiceLinePopup::openService(editor->state(), nullptr, 8051);
    // The document still has tax here, so the missing box is due to the service having no rate.
    EXPECT_EQ(popup->taxBox(), nullptr);
    EXPECT_EQ(part("count")->accessibleName(), "مقدار - تعداد");
    retype("off", "600");
    // 600 off exceeds the price of 500. The warning already shows inside the popup while typing;
    // pressing the button then raises a separate message on top.
    EXPECT_TRUE(DialogHelpers::hasText("جمع ردیف نمیتواند منفی باشد"));
    pressButton("افزودن به لیست");
    EXPECT_EQ(DialogHelpers::openDialogCount(), 2) << "a negative total is refused";
    pressButton(S::ok());
    DialogHelpers::tapOutside();
    TestWindow::settle();
    editor->state().haveTax = false;
    popup = ServiceLinePopup::openService(editor->state(), nullptr, 8050);
    EXPECT_EQ(popup->taxBox(), nullptr);
    DialogHelpers::tapOutside();
    TestWindow::settle();

    // The invoice cost: no cost price, no tax, no price update.
    popup = ServiceLinePopup::openInvoiceCost(editor->state(), 8060);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(part("fixPrice"), nullptr);
    EXPECT_EQ(popup->updatePriceButton(), nullptr);
    Screenshots::save(window_.window(), "LinePopups_invoice_cost");
    pressButton("افزودن به لیست");
    // One service and this cost: neither the refused popup nor those closed by a tap outside left
    // a line behind.
    ASSERT_EQ(editor->state().rows.size(), 2);
    EXPECT_EQ(editor->state().rows[1]->invoice_cost_id, 8060);
    EXPECT_EQ(editor->state().rows[1]->fee, 250);

    EXPECT_EQ(ServiceLinePopup::openService(editor->state(), nullptr, 424242), nullptr) << "a service that is gone";
    EXPECT_EQ(DialogHelpers::openDialogCount(), 0);
}

// On the buy side the cost price has no field, so saving must carry the line's own value through
// untouched.
TEST_F(LinePopupsTest, BuySideServiceKeepsItsCostPrice)
{
    auto service = ListStruct::make();
    service->service_id = 8050;
    service->name = "نصب";
    service->fee = 900;
    service->count = 1;
    service->service_fix_price = 300;
    EditorHost* page = open({.type = 1}, {service});
    ListMaker* editor = page->editor;
    // openLine() picks the popup by the kind of line; with service_id set it is the service popup.
    editor->openLine(service);
    TestWindow::settle();
    auto* popup = DialogHelpers::openDialog()->findChild<ServiceLinePopup*>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(part("fixPrice"), nullptr);
    // The line's fee of 900 already differs from the service's 1000, yet the button waits until
    // the user edits the price.
    EXPECT_FALSE(popup->updatePriceButton()->isVisible()) << "only after the price changes";
    retype("count", "2");
    pressButton("ذخیره");
    EXPECT_EQ(service->service_fix_price, 300);
    EXPECT_EQ(service->count, 2);

    // Without the right to edit the service, its price is never written.
    staff({{"edit_service", 0}});
    ServiceLinePopup* other = ServiceLinePopup::openService(editor->state(), nullptr, 8050);
    retype("fee", "5");
    // The price does differ after typing 5, so the button stays hidden for want of the right.
    EXPECT_TRUE(other->priceDiffers());
    EXPECT_FALSE(other->updatePriceButton()->isVisible());
    DialogHelpers::tapOutside();
    TestWindow::settle();
}

// A free line has no product or service behind it, so its title, fee and count all come from
// typing. The test goes through a refusal, a correction, a second edit of the same line and its
// removal.
TEST_F(LinePopupsTest, FreeLines)
{
    EditorHost* page = open({.type = 1});
    ListMaker* editor = page->editor;
    QTest::mouseClick(EditorHost::toolbar(editor, "ردیف جدید"), Qt::LeftButton);
    TestWindow::settle();
    ASSERT_NE(DialogHelpers::openDialog()->findChild<FreeLinePopup*>(), nullptr);
    // The caption contains the currency in use, so it is put together at run time.
    EXPECT_NE(DialogHelpers::field("قیمت خرید" + QString(" (") + G::currency() + ") "), nullptr);
    EXPECT_EQ(part("count")->text(), "") << "a new line starts empty";
    DialogHelpers::type(part("title"), "بسته بندی");
    retype("fee", "1000");
    retype("off", "1200");
    retype("count", "1");
    // 1 x 1000 less 1200 is -200, so the popup warns even before the button is pressed.
    EXPECT_TRUE(DialogHelpers::hasText("جمع ردیف نمیتواند منفی باشد"));
    pressButton("افزودن ردیف به لیست");
    EXPECT_TRUE(editor->state().rows.isEmpty());
    pressButton(S::ok());
    // The popup kept its title and fee after the refusal. Clearing the discount and setting the
    // count to 2 is enough for 2 x 1000 = 2000.
    retype("off", "");
    retype("count", "2");
    EXPECT_TRUE(showsSum(2000));
    Screenshots::save(window_.window(), "LinePopups_free");
    pressButton("افزودن ردیف به لیست");
    ASSERT_EQ(editor->state().rows.size(), 1);
    EXPECT_EQ(editor->state().rows[0]->name, "بسته بندی");
    EXPECT_EQ(editor->state().rows[0]->fee, 1000);

    // A pasted line with a percent discount: the percent still wins.
    auto pasted = editor->state().rows[0];
    pasted->off_percent = 10;
    editor->openLine(pasted);
    TestWindow::settle();
    retype("off", "50");
    // 10 percent of 2000 is 200, which leaves 1800. The amount of 50 alone would give 1950 and
    // both together 1750, so the total shows that only the percent counts.
    EXPECT_TRUE(showsSum(1800));
    pressButton("ذخیره");
    // The unused amount is stored all the same, next to the percent.
    EXPECT_EQ(pasted->off, 50);
    EXPECT_EQ(pasted->off_percent, 10);

    editor->openLine(pasted);
    TestWindow::settle();
    pressButton("حذف ردیف");
    EXPECT_TRUE(pasted->is_remove);
}

} // namespace
