/*
 * Tests the page that records goods coming back from a sale or a purchase, by saving through it
 * and reading the database afterwards. The fixture seeds two products, two persons and one sale;
 * take() then puts lines of that sale into the page's editor, and save() checks and writes them.
 * The party given as -1 is the business itself: a seller of -1 makes a return from a customer, a
 * buyer of -1 one to a supplier. ReturnUpdateTest saves such a return first and reopens it by its
 * id to test editing.
 */
#include <QTest>
#include <gtest/gtest.h>

#include "core/S.h"
#include "data/Access.h"
#include "data/DB.h"
#include "data/person/Person.h"
#include "data/product/Inventory.h"
#include "data/product/Store.h"
#include "kit/MyDateView.h"
#include "kit/MyEditText.h"
#include "kit/MyNavi.h"
#include "pages/back_from_buy_sale/ActivityAddOrEditProductBack.h"
#include "pages/back_from_buy_sale/ActivityViewBackFromBuySell.h"
#include "pages/list_maker/ListMaker.h"
#include "pages/pickers/ActivitySelect.h"
#include "support/AccountFixture.h"
#include "support/DialogHelpers.h"
#include "support/InvoiceSeed.h"
#include "support/Screenshots.h"
#include "support/TestAccount.h"
#include "support/TestWindow.h"

namespace {

using Page = ActivityAddOrEditProductBack;
constexpr qint64 kShoe = 8001;
constexpr qint64 kSock = 8002;

class ReturnEntryTest : public AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        insert("product", {{"product_id", kShoe}, {"name", "کفش"}, {"unit", "جفت"}, {"sell_price", 2000}, {"buy_price", 1500}});
        // Socks have two units with a zarib of 12, so one sold unit can come back as 12 sub units.
        // The prices agree with that: 1200 for the unit, 100 for the sub unit.
        insert("product", {{"product_id", kSock}, {"name", "جوراب"}, {"unit", "بسته"}, {"unit_sub", "عدد"}, {"zarib", 12},
                           {"sell_price", 1200}, {"sell_price_sub", 100}});
        insert("person", {{"person_id", InvoiceSeed::kCustomer}, {"name", "مشتری"}});
        insert("person", {{"person_id", InvoiceSeed::kSupplier}, {"name", "تامین کننده"}});
        sale_ = InvoiceSeed::sale();
        // The sale prices, 1800 and 1100, differ from the products' own 2000 and 1200. A return
        // that took the wrong price would therefore be noticed.
        shoes_ = InvoiceSeed::line(sale_, {{"product_id", kShoe}, {"output", 2}, {"price", "1800"}});
        socks_ = InvoiceSeed::line(sale_, {{"product_id", kSock}, {"output", 1}, {"price", "1100"}});
    }

    static void insert(const QString& table, const KeyValues& values)
    {
        // DB::insert() returning 0 counts as a failure, and the database's message is then added
        // to the test output.
        ASSERT_NE(DB::insert(table, values, true), 0) << DB::lastError().toStdString();
    }

    // An id of 0 starts a new return; any other id opens the saved one.
    Page* open(qint64 buyer, qint64 seller, qint64 id = 0)
    {
        auto* page = new Page(buyer, seller, id);
        window_.navi()->push(page);
        TestWindow::settle();
        return page;
    }

    // A line of a past invoice line, as the return popup adds it.
    static std::shared_ptr<ListStruct> take(Page* page, qint64 inOut, double count)
    {
        // The line is loaded from the invoice line with this id, which supplies the product, the
        // price and the link stored as back_attach_id. The pointer is shared with the editor, so a
        // caller can still change the line before saving.
        auto line = page->editor()->state().loadProductToListFast({}, inOut);
        line->count = count;
        return line;
    }

    static QList<QVariantMap> lines(qint64 back)
    {
        // Removed rows are not filtered out, and the order is that of the row numbers given on
        // saving.
        return DB::query("SELECT * FROM in_out WHERE back_buy_sell_id = ? ORDER BY invoice_row_id", {back});
    }

    static qint64 returns() { return DB::value("SELECT COUNT(*) FROM back_buy_sell").toLongLong(); }

    void saveAndSettle(Page* page)
    {
        // A successful save closes the page, so callers may compare the pointer afterwards but
        // should not follow it.
        page->save();
        TestWindow::settle();
    }

    qint64 sale_ = 0;
    qint64 shoes_ = 0;
    qint64 socks_ = 0;
    // As a member it is built together with the fixture object, before SetUp() fills the database.
    TestWindow window_;
};

TEST_F(ReturnEntryTest, ANewReturnFromACustomerWritesItsRowsStockAndBalances)
{
    Page* page = open(InvoiceSeed::kCustomer, -1);
    EXPECT_TRUE(page->isBackFromSell());
    // The fee is lowered from the invoice's 1800, so the amount below shows whether the edited
    // value is the one saved.
    take(page, shoes_, 2)->fee = 1700;
    take(page, socks_, 1)->is_remove = true;  // removed before saving: counted, not written
    take(page, socks_, 1);
    page->editor()->refresh();
    page->dateField()->setText("1403/05/06 12:00");
    page->infoField()->setText("برگشت آزمایشی");
    TestWindow::settle();
    Screenshots::save(window_.window(), "ReturnEntry_new");

    saveAndSettle(page);
    ASSERT_EQ(returns(), 1);
    const QVariantMap back = *DB::queryRow("SELECT * FROM back_buy_sell");
    const qint64 id = back.value("back_buy_sell_id").toLongLong();
    EXPECT_EQ(back.value("buyer_id").toLongLong(), InvoiceSeed::kCustomer);
    EXPECT_EQ(back.value("seller_id").toLongLong(), -1);
    // Two pairs at 1700 and one unit of socks at 1100 make 4500; the removed line adds nothing.
    EXPECT_DOUBLE_EQ(back.value("amount").toDouble(), 1700 * 2 + 1100);
    EXPECT_EQ(back.value("info").toString(), "برگشت آزمایشی");

    const QList<QVariantMap> rows = lines(id);
    ASSERT_EQ(rows.size(), 2);
    struct Expected {
        qint64 row, product, attach;
        double fee, count;
    };
    // The removed line had number 2, and the numbers are not closed up, so the socks keep 3.
    const QList<Expected> expected{{1, kShoe, shoes_, 1700, 2}, {3, kSock, socks_, 1100, 1}};
    for (int i = 0; i < 2; ++i) {
        const QVariantMap& row = rows[i];
        EXPECT_EQ(row.value("invoice_row_id").toLongLong(), expected[i].row);
        EXPECT_EQ(row.value("product_id").toLongLong(), expected[i].product);
        EXPECT_EQ(row.value("back_attach_id").toLongLong(), expected[i].attach);
        EXPECT_DOUBLE_EQ(row.value("fee").toDouble(), expected[i].fee);
        EXPECT_DOUBLE_EQ(row.value("price").toDouble(), expected[i].fee);
        // Goods that come back raise the stock, so the count is stored as input and output stays
        // 0.
        EXPECT_DOUBLE_EQ(row.value("input").toDouble(), expected[i].count);
        EXPECT_DOUBLE_EQ(row.value("output").toDouble(), 0);
        EXPECT_EQ(row.value("person_id").toLongLong(), InvoiceSeed::kCustomer);
        EXPECT_EQ(row.value("store_id").toLongLong(), Store::defStore());
        EXPECT_EQ(row.value("date_time").toString(), "1403/05/06 12:00");
    }
    // Two ways of getting the stock are compared with each other instead of with a fixed number,
    // so a stock table lagging behind the saved rows would fail here.
    EXPECT_DOUBLE_EQ(Inventory::getProductInventoryInStore(kShoe, Store::defStore()).INVENTORY,
                     Inventory::getProductInventorySlow(kShoe, {.store_id = Store::defStore()}).INVENTORY)
        << "the stock table is recomputed at once";
    EXPECT_DOUBLE_EQ(Person::getDebitOnly(InvoiceSeed::kCustomer), Person::balance(Person::getInstance(InvoiceSeed::kCustomer), 0));
    // A cleared flag means no later recalculation is pending for this person: a new return brings
    // the balance up to date during the save.
    EXPECT_EQ(DB::value("SELECT must_update FROM person WHERE person_id = ?", {InvoiceSeed::kCustomer}).toLongLong(), 0);
    EXPECT_NE(window_.navi()->currentPage(), page) << "the page closes";
    EXPECT_TRUE(DialogHelpers::texts().join(' ').contains("برگشت از فروش با موفقیت"));
    ASSERT_TRUE(DialogHelpers::press("مشاهده"));
    TestWindow::settle();
    EXPECT_NE(qobject_cast<ActivityViewBackFromBuySell*>(window_.navi()->currentPage()), nullptr)
        << "the confirmation opens the return's view page";
}

TEST_F(ReturnEntryTest, WithoutTheRightThePageClosesAtOnce)
{
    TestAccount::logIn({.isMarketer = true});
    struct Case {
        const char* right;
        int value;
        qint64 buyer, seller;
        bool stays;
    };
    // The side that is -1 decides which right is asked for: add_back_sell when the business is the
    // seller, add_back_buy when it is the buyer. A value of 0 closes the page and 2 lets it stay.
    for (const Case& c : {Case{"add_back_sell", 0, InvoiceSeed::kCustomer, -1, false}, Case{"add_back_sell", 2, 0, -1, true},
                          Case{"add_back_buy", 0, -1, 0, false}}) {
        Access::setValue(c.right, c.value);
        QWidget* page = MyNavi::knownPages().addOrEditProductBack(c.buyer, c.seller, 0);
        window_.navi()->push(page);
        TestWindow::settle();
        EXPECT_EQ(window_.navi()->currentPage() == page, c.stays) << c.right << ' ' << c.value;
        EXPECT_EQ(DialogHelpers::hasText("دسترسی به این بخش محدود میباشد."), !c.stays);
        // A case may leave a dialog or the page open; both are cleared so that the next case
        // starts from the same stack.
        if (DialogHelpers::openDialog() != nullptr)
            DialogHelpers::pressEscape();
        if (window_.navi()->currentPage() == page)
            window_.navi()->closePage(page);
        TestWindow::settle();
    }
}

TEST_F(ReturnEntryTest, MoreThanTheInvoiceLineIsRefusedInOneUnit)
{
    Page* page = open(InvoiceSeed::kCustomer, -1);
    // Three pairs against the two that were sold. The pointer is kept so that the count can be
    // corrected later on the same page.
    const auto shoes = take(page, shoes_, 3);
    take(page, socks_, 1);
    saveAndSettle(page);
    EXPECT_TRUE(DialogHelpers::hasText(QString(S::back_count_large_then_sell()).replace('#', "کفش")));
    EXPECT_EQ(returns(), 0);
    EXPECT_EQ(window_.navi()->currentPage(), page);
    DialogHelpers::pressEscape();
    TestWindow::settle();

    // One box was sold: 12 pieces may come back, 13 may not.
    struct Case {
        bool sub;
        double count;
        bool refused;
    };
    // With the shoes back at the permitted two, the result of each case depends on the socks
    // alone.
    shoes->count = 2;
    const auto socks = page->editor()->state().rows[1];
    // Counts are compared in the same unit: 13 pieces exceed 12, two whole units are 24 pieces,
    // and 12 pieces just fit. The accepted case must stay last, because the save after the loop
    // uses the values it leaves behind.
    for (const Case& c : {Case{true, 13, true}, Case{false, 2, true}, Case{true, 12, false}}) {
        socks->isSub = c.sub;
        socks->count = c.count;
        EXPECT_EQ(page->checkInventorys(), !c.refused) << c.count;
        if (DialogHelpers::openDialog() != nullptr) {
            DialogHelpers::pressEscape();
            TestWindow::settle();
        }
    }
    saveAndSettle(page);
    EXPECT_EQ(returns(), 1);
}

TEST_F(ReturnEntryTest, NoPartyAndAnEmptyReturn)
{
    Page* page = open(-1, 0);
    EXPECT_FALSE(page->isBackFromSell());
    saveAndSettle(page);
    EXPECT_TRUE(DialogHelpers::hasText("شخص انتخاب نشده است."));
    EXPECT_EQ(returns(), 0);
    DialogHelpers::pressEscape();
    TestWindow::settle();

    // The buyer is the business here: its field picks nothing; the seller's opens the picker.
    page->choosePerson(true);
    TestWindow::settle();
    EXPECT_EQ(window_.navi()->currentPage(), page);
    page->choosePerson(false);
    TestWindow::settle();
    EXPECT_NE(qobject_cast<ActivitySelect*>(window_.navi()->currentPage()), nullptr);
    window_.navi()->pop();
    TestWindow::settle();

    // With a supplier named from the start, a return without lines is accepted: it gets its own
    // row with an amount of 0 and no product lines.
    Page* withParty = open(-1, InvoiceSeed::kSupplier);
    saveAndSettle(withParty);
    ASSERT_EQ(returns(), 1);
    EXPECT_DOUBLE_EQ(DB::value("SELECT amount FROM back_buy_sell").toDouble(), 0);
    EXPECT_EQ(DB::value("SELECT COUNT(*) FROM in_out WHERE back_buy_sell_id > 0").toLongLong(), 0);
}

class ReturnUpdateTest : public ReturnEntryTest {
protected:
    // A saved return from the customer of both sale lines, the shoes first.
    qint64 savedReturn()
    {
        Page* page = open(InvoiceSeed::kCustomer, -1);
        take(page, shoes_, 2);
        take(page, socks_, 1);
        saveAndSettle(page);
        // Saving a new return opens a confirmation, which has to go before a test opens the next
        // page.
        DialogHelpers::pressEscape();
        TestWindow::settle();
        // The query has no condition, so this helper suits a test that saves a single return.
        return DB::value("SELECT back_buy_sell_id FROM back_buy_sell").toLongLong();
    }
};

TEST_F(ReturnUpdateTest, FeeStoreAndUnitAreRewrittenAndARemovedLineSoftDeleted)
{
    const qint64 id = savedReturn();
    const qint64 store = DB::insert(Store::TABLE, {{Store::NAME, "انبار دوم"}}, true);
    // Both parties are passed as 0 because an existing return supplies its own; the checks below
    // find the customer again.
    Page* page = open(0, 0, id);
    EXPECT_TRUE(page->isBackFromSell());
    EXPECT_EQ(page->buyerId(), InvoiceSeed::kCustomer);
    // The list may be a copy, but its entries point to the editor's own lines, so changes made
    // through it are saved with the page.
    const ListRows rows = page->editor()->state().rows;
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0]->back_attach_id, shoes_) << "a saved line keeps its invoice line";
    EXPECT_EQ(rows[1]->selectedPriceColumName, "sell_price");
    Screenshots::save(window_.window(), "ReturnEntry_edit");

    // The party stays while editing.
    page->choosePerson(true);
    TestWindow::settle();
    EXPECT_EQ(window_.navi()->currentPage(), page);

    rows[0]->is_remove = true;
    rows[1]->fee = 90;
    rows[1]->store_id = store;
    rows[1]->isSub = true;
    // Six pieces at 90 each. The unit, the count and the fee change together, since the fee counts
    // for the unit chosen.
    rows[1]->count = 6;
    page->dateField()->setText("1403/06/01 08:00");
    saveAndSettle(page);
    EXPECT_NE(window_.navi()->currentPage(), page);
    EXPECT_EQ(DialogHelpers::openDialogCount(), 0) << "no confirmation after an edit";

    // Sorted by product, so the shoes (8001) come before the socks (8002). Two rows are expected
    // because a removed line is only marked, not deleted.
    const QList<QVariantMap> stored = DB::query("SELECT * FROM in_out WHERE back_buy_sell_id = ? ORDER BY product_id", {id});
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0].value("remove").toLongLong(), 1);
    const QVariantMap& socks = stored[1];
    EXPECT_EQ(socks.value("remove").toLongLong(), 0);
    EXPECT_DOUBLE_EQ(socks.value("fee").toDouble(), 90);
    EXPECT_DOUBLE_EQ(socks.value("price").toDouble(), 90);
    EXPECT_EQ(socks.value("store_id").toLongLong(), store);
    EXPECT_EQ(socks.value("is_sub").toLongLong(), 1);
    EXPECT_DOUBLE_EQ(socks.value("input").toDouble(), 6);
    EXPECT_EQ(socks.value("invoice_row_id").toLongLong(), 2);
    EXPECT_EQ(socks.value("date_time").toString(), "1403/06/01 08:00");
    // Only the socks count: 90 times 6 is 540, without the removed shoes.
    EXPECT_DOUBLE_EQ(DB::value("SELECT amount FROM back_buy_sell").toDouble(), 90 * 6);

    // The deferred pass runs on and clears the flags it was started for.
    bool cleared = false;
    // Tries up to 100 times with 20 ms between, about two seconds in all. qWait() keeps the event
    // loop running, so work queued there can go on during the wait.
    for (int i = 0; i < 100 && !cleared; ++i) {
        QTest::qWait(20);
        cleared = DB::value("SELECT must_update FROM person WHERE person_id = ?", {InvoiceSeed::kCustomer}).toLongLong() == 0
               && DB::value("SELECT must_update FROM product WHERE product_id = ?", {kSock}).toLongLong() == 0;
    }
    EXPECT_TRUE(cleared);
}

TEST_F(ReturnUpdateTest, AFailedWriteRollsTheWholeEditBack)
{
    const qint64 id = savedReturn();
    // The trigger refuses just the update that sets a fee to 999. The cast makes the comparison
    // numeric even if the column holds text.
    ASSERT_TRUE(DB::exec("CREATE TRIGGER refuse_fee BEFORE UPDATE OF fee ON in_out WHEN CAST(NEW.fee AS REAL) = 999 "
                         "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    Page* page = open(0, 0, id);
    const ListRows rows = page->editor()->state().rows;
    // A fee of 50 is acceptable by itself, so finding the old 1800 afterwards shows that the
    // failure of the other line undid this one too.
    rows[0]->fee = 50;
    rows[1]->fee = 999;
    page->infoField()->setText("تغییر");
    saveAndSettle(page);
    EXPECT_EQ(window_.navi()->currentPage(), page) << "the page stays with what was typed";
    EXPECT_TRUE(DialogHelpers::texts().join(' ').contains("ذخیره نشد"));
    // The smallest id picks the row written by the first save, even if the failed edit had added
    // another one for the same product.
    EXPECT_DOUBLE_EQ(DB::value("SELECT fee FROM in_out WHERE in_out_id = (SELECT MIN(in_out_id) FROM in_out "
                               "WHERE back_buy_sell_id = ? AND product_id = ?)", {id, kShoe}).toDouble(), 1800);
    // The info text belongs to the return's own row, so the rollback has to cover that table as
    // well as the lines.
    EXPECT_EQ(DB::value("SELECT info FROM back_buy_sell").toString(), "");
}

} // namespace
