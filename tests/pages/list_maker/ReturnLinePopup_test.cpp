/*
 * Drives the popup that adds and edits return lines in the invoice editor, using clicks and key
 * strokes, and reads the outcome from the editor's state. A test seeds past invoice lines, opens
 * an EditorHost and chooses lines in the past-lines picker. The picks queue up in the state, and
 * the popup then takes them one at a time or all together. An accepted pick becomes a ListStruct
 * row whose back_attach_id names the past line, or is 0 when it came from a product key.
 */
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "core/login/Login.h"
#include "core/prefs/MyPreferences.h"
#include "data/Access.h"
#include "data/DB.h"
#include "data/Formater.h"
#include "data/product/Product.h"
#include "data/product/Store.h"
#include "kit/MyBtn.h"
#include "kit/MyNavi.h"
#include "pages/back_from_buy_sale/ActivitySelectProductFromTransactions.h"
#include "pages/list_maker/EditorHost.h"
#include "pages/list_maker/LineGoods.h"
#include "pages/list_maker/ReturnLinePopup.h"
#include "support/AccountFixture.h"
#include "support/DialogHelpers.h"
#include "support/InvoiceSeed.h"
#include "support/Screenshots.h"
#include "support/TestAccount.h"

namespace {

// window_ is a member, so it is built before SetUp runs and destroyed after TearDown; the goods
// are seeded before a test opens an editor in it.
class ReturnLinePopupTest : public AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        LineGoods::seed({}, {{"sell_price2", 950}});
        // A second store lets a past sale carry a store that differs from the default one, so a
        // test can tell which of the two the popup chose.
        otherStore_ = DB::insert(Store::TABLE, {{Store::NAME, "انبار دوم"}}, true);
    }

    // Looks the field up in the dialog open at that moment, and gives null both when no dialog is
    // open and when it has no such field. Fetch it again after a press, because the next pick
    // brings its own popup.
    static QLineEdit* part(const QString& name)
    {
        QWidget* dialog = DialogHelpers::openDialog();
        return dialog != nullptr ? dialog->findChild<QLineEdit*>(name) : nullptr;
    }

    // A failed ASSERT leaves this helper only; the calling test records the failure and carries on
    // with its next line.
    static void press(const QString& caption)
    {
        ASSERT_TRUE(DialogHelpers::press(caption)) << caption.toStdString();
        TestWindow::settle();
    }

    // Chooses lines of the first listed invoice in the past-lines picker the editor opened.
    void pickPastLines(ListMaker* editor, const QList<qint64>& lines)
    {
        MyBtn* button = EditorHost::toolbar(editor, "انتخاب کالا از لیست معاملات");
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        TestWindow::settle();
        // The cast gives null when the click did not lead to the picker, for instance because the
        // editor refused to open it.
        auto* picker = qobject_cast<ActivitySelectProductFromTransactions*>(window_.navi()->currentPage());
        ASSERT_NE(picker, nullptr);
        // The picker reads its invoices in the background, so the first one can be opened and its
        // lines toggled only once loading has ended.
        ASSERT_TRUE(QTest::qWaitFor([picker] { return !picker->loading(); }));
        picker->setOpen(0, true);
        // Tests expect the popup to present the lines in the order of this list.
        for (const qint64 id : lines)
            picker->toggle(id);
        TestWindow::settle();
        QTest::mouseClick(picker->applyButton(), Qt::LeftButton);
        TestWindow::settle();
    }

    qint64 otherStore_ = 0;
    TestWindow window_;
};

TEST_F(ReturnLinePopupTest, PastSaleLinesAreWorkedThroughOneAtATime)
{
    const qint64 sale = InvoiceSeed::sale();
    // Count, price and store are chosen to differ from the popup's own defaults: 2 were sold, yet
    // the popup starts at 1; the price 1800 is taken over; the store is not.
    const qint64 shoes = InvoiceSeed::line(sale, {{"product_id", 8001}, {"output", 2}, {"price", "1800"}, {"store_id", otherStore_}});
    const qint64 cap = InvoiceSeed::line(sale, {{"product_id", 8004}, {"output", 1}, {"price", "0"}});
    const qint64 shirt = InvoiceSeed::line(sale, {{"product_id", 8003}, {"sku_id", 8021}, {"output", 1}, {"price", "930"}});
    // This is the return of a sale: the customer stands as buyer and -1 fills the seller's side.
    // The purchase return further down uses type 4 with the sides swapped.
    EditorHost* page = EditorHost::open(window_, {.buyer_id = InvoiceSeed::kCustomer, .seller_id = -1, .type = 5});
    ListMaker* editor = page->editor;

    pickPastLines(editor, {shoes, cap, shirt});
    EXPECT_EQ(window_.navi()->currentPage(), page) << "the picker closes first";
    ASSERT_NE(part("name"), nullptr);
    EXPECT_EQ(part("name")->text(), "کفش");
    EXPECT_EQ(part("count")->text(), Formater::formater(1));
    EXPECT_EQ(part("fee")->text(), Formater::formater(1800)) << "the sale's price";
    EXPECT_EQ(part("store")->text(), Store::getName(Store::defStore())) << "the default store, not the sale's";
    // Adding everything at once is offered while more than one pick waits. It is there with three
    // pending and gone when the shirt is the last.
    EXPECT_NE(DialogHelpers::button("افزودن همه"), nullptr);
    EXPECT_TRUE(DialogHelpers::hasText(Formater::formater_int(3)));
    // The row total is count times price, here 1 x 1800.
    EXPECT_TRUE(DialogHelpers::hasText("جمع ردیف: " + Formater::formater(1800)));
    Screenshots::save(window_.window(), "ReturnLinePopup_pending");

    press("افزودن به لیست");
    ASSERT_EQ(editor->state().rows.size(), 1);
    const ListStruct& first = *editor->state().rows[0];
    // The link to the past line is the id of the seeded line, not of the sale that holds it.
    EXPECT_EQ(first.back_attach_id, shoes);
    EXPECT_EQ(first.store_id, Store::defStore());
    EXPECT_EQ(first.tax, 0);
    ASSERT_NE(part("name"), nullptr);
    EXPECT_EQ(part("name")->text(), "کلاه") << "the next line opens at once";
    EXPECT_EQ(part("fee")->text(), Formater::formater(700)) << "a stored price 0 falls back to the column";

    press("افزودن به لیست");
    EXPECT_EQ(part("name")->text(), "پیراهن آبی");
    EXPECT_EQ(DialogHelpers::button("افزودن همه"), nullptr) << "one pick left";
    press("افزودن به لیست");
    EXPECT_EQ(DialogHelpers::openDialogCount(), 0);
    ASSERT_EQ(editor->state().rows.size(), 3);
    EXPECT_EQ(editor->state().rows[1]->back_attach_id, cap);
    EXPECT_EQ(editor->state().rows[2]->back_attach_id, shirt);
    EXPECT_EQ(editor->state().rows[2]->fee, 930);
    // Accepted picks leave the queue, so after the third one nothing is left for the popup to open
    // again.
    EXPECT_TRUE(editor->state().selected_inouts.isEmpty());
}

TEST_F(ReturnLinePopupTest, AddAllTakesEveryPendingPick)
{
    const qint64 sale = InvoiceSeed::sale();
    const qint64 shoes = InvoiceSeed::line(sale, {{"product_id", 8001}, {"output", 2}, {"price", "1800"}});
    const qint64 cap = InvoiceSeed::line(sale, {{"product_id", 8004}, {"output", 1}, {"price", "650"}});
    EditorHost* page = EditorHost::open(window_, {.buyer_id = InvoiceSeed::kCustomer, .seller_id = -1, .type = 5});
    ListMaker* editor = page->editor;
    pickPastLines(editor, {shoes, cap});
    press("افزودن همه");
    EXPECT_EQ(DialogHelpers::openDialogCount(), 0);
    ASSERT_EQ(editor->state().rows.size(), 2);
    EXPECT_EQ(editor->state().rows[0]->back_attach_id, shoes);
    EXPECT_EQ(editor->state().rows[1]->back_attach_id, cap);
    // A stored price above 0 is kept as it is; the fallback to the catalogue column applies to a
    // stored 0, as with the cap in the test before.
    EXPECT_EQ(editor->state().rows[1]->fee, 650);

    // Three product keys: three lines at count 1, tied to no past line.
    editor->state().clearQueues();
    // Product keys wait in their own queue, selected_products, and may mix whole products with a
    // single sku. Nothing opens by itself here, so the test calls openNext.
    editor->state().selected_products = {Product::productKey(8001), Product::productKey(8004), Product::skuKey(8021)};
    ASSERT_NE(ReturnLinePopup::openNext(editor->state()), nullptr);
    TestWindow::settle();
    press("افزودن همه");
    // The two rows from the past sale stay in place and the three new ones follow, which is why
    // the loop starts at index 2.
    ASSERT_EQ(editor->state().rows.size(), 5);
    for (int i = 2; i < 5; ++i) {
        EXPECT_EQ(editor->state().rows[i]->count, 1);
        EXPECT_EQ(editor->state().rows[i]->back_attach_id, 0);
    }
    EXPECT_TRUE(editor->state().selected_products.isEmpty());
}

TEST_F(ReturnLinePopupTest, PricesOfLinesWithoutAPastLine)
{
    // The preference key begins with the login name, so the chosen price column belongs to one
    // user.
    MyPreferences::setString(Login::getLoginUserName() + "def_sell_price", "sell_price2");
    EditorHost* page = EditorHost::open(window_, {.buyer_id = InvoiceSeed::kCustomer, .seller_id = -1, .type = 5});
    ListMaker* editor = page->editor;
    struct Case {
        QString key;
        double fee;
        QString column;
    };
    // The preferred column is not used for both keys: the product gets 2100 from sell_price2,
    // while the sku gets 900 from sell_price. The line also remembers which column its price came
    // from.
    for (const Case& c : {Case{Product::skuKey(8021), 900, "sell_price"}, Case{Product::productKey(8001), 2100, "sell_price2"}}) {
        ReturnLinePopup* popup = ReturnLinePopup::open(editor->state(), nullptr, 0, c.key);
        ASSERT_NE(popup, nullptr);
        TestWindow::settle();
        EXPECT_EQ(popup->line()->fee, c.fee) << c.key.toStdString();
        EXPECT_EQ(popup->line()->selectedPriceColumName, c.column) << c.key.toStdString();
        EXPECT_EQ(popup->line()->back_attach_id, 0);
        // Closes the popup without adding its line, so the next key starts with no dialog open;
        // the popup pointer must not be used after this.
        DialogHelpers::pressEscape();
        TestWindow::settle();
    }
    EXPECT_EQ(ReturnLinePopup::open(editor->state(), nullptr, 0, Product::productKey(9999)), nullptr) << "a gone row opens nothing";
    EXPECT_EQ(ReturnLinePopup::open(editor->state(), nullptr, 9999), nullptr);
}

TEST_F(ReturnLinePopupTest, AStaffMemberWithoutTheBuyPriceGetsZero)
{
    const qint64 purchase = InvoiceSeed::purchase();
    const qint64 shoes = InvoiceSeed::line(purchase, {{"product_id", 8001}, {"input", 5}, {"price", "1400"}});
    // The purchase is seeded before the login changes; the rights set next then apply to the staff
    // member who opens the editor.
    TestAccount::logIn({.isMarketer = true});
    Access::setValue("view_buy", 2);
    // view_buy lets the member reach the purchase lines while view_buy_price withholds the price,
    // so the stored 1400 must appear neither in the field nor in the saved row.
    Access::setValue("view_buy_price", 0);
    EditorHost* page = EditorHost::open(window_, {.buyer_id = -1, .seller_id = InvoiceSeed::kSupplier, .type = 4});
    pickPastLines(page->editor, {shoes});
    ASSERT_NE(part("fee"), nullptr);
    EXPECT_EQ(part("fee")->text(), Formater::formater(0));
    EXPECT_EQ(DialogHelpers::hasText("جمع ردیف: 0"), false) << "a price of 0 shows no total";
    press("افزودن به لیست");
    ASSERT_EQ(page->editor->state().rows.size(), 1);
    EXPECT_EQ(page->editor->state().rows[0]->fee, 0);
    // Hiding the price does not cut the link to the purchase line.
    EXPECT_EQ(page->editor->state().rows[0]->back_attach_id, shoes);
}

TEST_F(ReturnLinePopupTest, EditingALineSwitchingItsUnitAndRemovingIt)
{
    const qint64 sale = InvoiceSeed::sale();
    const qint64 socks = InvoiceSeed::line(sale, {{"product_id", 8002}, {"output", 3}, {"price", "1150"}});
    EditorHost* page = EditorHost::open(window_, {.buyer_id = InvoiceSeed::kCustomer, .seller_id = -1, .type = 5});
    ListMaker* editor = page->editor;
    pickPastLines(editor, {socks});
    press("افزودن به لیست");
    ASSERT_EQ(editor->state().rows.size(), 1);
    // A copy of the shared pointer keeps the row readable whatever the popup does to the list.
    const std::shared_ptr<ListStruct> row = editor->state().rows[0];

    editor->openLine(row);
    TestWindow::settle();
    ASSERT_NE(part("fee"), nullptr);
    // For a row already in the list the popup offers saving in place of adding.
    EXPECT_NE(DialogHelpers::button("ذخیره"), nullptr);
    QLineEdit* count = part("count");
    count->setFocus();
    // The field already holds 1; selecting and deleting it first makes the typed 2 the whole
    // value.
    count->selectAll();
    QTest::keyClick(count, Qt::Key_Backspace);
    DialogHelpers::type(count, "2");
    TestWindow::settle();
    EXPECT_EQ(row->count, 2) << "an edited line takes the change at once";

    QWidget* dialog = DialogHelpers::openDialog();
    auto* unit = dialog->findChild<QAbstractButton*>("unitSwitch");
    ASSERT_NE(unit, nullptr);
    QTest::mouseClick(unit, Qt::LeftButton);
    TestWindow::settle();
    EXPECT_TRUE(row->isSub);
    // The price goes from 1150 to 100 because switching the unit reads the catalogue again instead
    // of dividing the old price.
    EXPECT_EQ(row->fee, 100) << "the catalogue price of the sub-unit replaces the sale's";
    EXPECT_EQ(row->count, 2) << "the count is not converted";
    EXPECT_EQ(part("count")->accessibleName(), "بسته");
    Screenshots::save(window_.window(), "ReturnLinePopup_edit");

    press("حذف ردیف");
    EXPECT_TRUE(row->is_remove);
    EXPECT_EQ(editor->state().rows.size(), 1) << "a removed line stays, marked";
}

TEST_F(ReturnLinePopupTest, NoPersonNoPicker)
{
    // A buyer of 0 means that no person has been chosen, unlike -1, which fills the other side of
    // the invoice in these tests.
    EditorHost* page = EditorHost::open(window_, {.buyer_id = 0, .seller_id = -1, .type = 5});
    QTest::mouseClick(EditorHost::toolbar(page->editor, "انتخاب کالا از لیست معاملات"), Qt::LeftButton);
    TestWindow::settle();
    EXPECT_TRUE(DialogHelpers::hasText("شخص انتخاب نشده است."));
    EXPECT_EQ(window_.navi()->currentPage(), page);
}

} // namespace
