/*
 * Saves invoices from the entry page and checks what reaches the database, the stock and the
 * balances. A test opens the page with openEntry(), adds lines with addLine() and payments with
 * pay(), calls save() and then either reads the refusal from the dialogs or waits with saved() for
 * the page to close. footprint() taken before and after proves that a refused or failed save left
 * the tables alone. A successful save may delete its page, so pages are held in a QPointer and
 * their invoice id is read before saving. One test bypasses the page and calls the price update
 * directly.
 */
#include <QPointer>
#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "app/ActivityMain.h"
#include "core/login/Login.h"
#include "core/prefs/MyPreferences.h"
#include "data/Tables.h"
#include "data/invoice/InvoiceSave.h"
#include "kit/MyEditText.h"
#include "kit/MyEditTextOnPopup.h"
#include "pages/invoice/BuySellPageFixture.h"
#include "pages/invoice/BuySellSettingsPopup.h"
#include "pages/list_maker/ItemSearchCell.h"
#include "pages/list_maker/ListMaker.h"
#include "pages/pickers/ActivitySelect.h"
#include "kit/list/MyList.h"
#include "kit/MyBtn.h"
#include "kit/MyCheckBox.h"
#include "data/product/Inventory.h"
#include "data/product/Store.h"
#include "support/InvoiceSeed.h"
#include "support/MoneySeed.h"
#include "support/Screenshots.h"
#include "support/StockSeed.h"

namespace {

using InvoiceSeed::kCustomer;
using InvoiceSeed::kSupplier;

// Rows of the tables a save writes, to tell that a refused save wrote nothing.
QList<qint64> footprint()
{
    QList<qint64> counts;
    // A table name cannot be bound as a parameter, so it is put into the text. The fixed order of
    // the names makes two results comparable.
    for (const char* table : {"buy_sell", "in_out", "pay_recive", "cheque", "deposit", "withdrawal"})
        counts.append(DB::value(QString("SELECT COUNT(*) FROM %1").arg(table)).toLongLong());
    return counts;
}

class BuySellSaveTest : public BuySellPageFixture {
protected:
    void SetUp() override
    {
        BuySellPageFixture::SetUp();
        DB::insert("person", {{"person_id", kCustomer}, {"name", "مشتری"}}, true);
        DB::insert("person", {{"person_id", kSupplier}, {"name", "تامین کننده"}}, true);
        // The price and bar code matter to the keyboard test, which finds the product by 4455 and
        // pays its price of 1000.
        bread_ = StockSeed::product({{"name", "نان"}, {"sell_price", "1000"}, {"bar_code", "4455"}});
    }
    void TearDown() override
    {
        // Clears the preference for purchases and for sales, so that a value set by one test does
        // not reach the next.
        for (const bool buy : {true, false})
            MyPreferences::setString(BuySellSettingsPopup::updatePricePref(buy), QString());
        BuySellPageFixture::TearDown();
    }

    // A line of the product on the page, as the editor adds it, then shaped by `shape`.
    static std::shared_ptr<ListStruct> addLine(ActivityAddOrEditBuySell* page, qint64 product, double count,
                                               const std::function<void(ListStruct&)>& shape = {})
    {
        // The key is the word product followed by the id, "product12" for 12. The returned line is
        // shared with the page, so changing it changes what will be saved.
        auto line = page->listMaker()->state().loadProductToListFast(QString("product%1").arg(product), 0);
        EXPECT_NE(line, nullptr);
        line->count = count;
        if (shape)
            shape(*line);
        // The fields were set directly and not through the editor, so the page has to be told to
        // draw and count them anew.
        page->listMaker()->refresh();
        TestWindow::settle();
        return line;
    }

    static void stock(qint64 product, double count)
    {
        // The movement is written straight to the database, so the product's stock is brought up
        // to date in a second step.
        StockSeed::move({{"product_id", product}, {"input", count}, {"store_id", Store::defStore()}});
        Inventory::updateNormalProduct(product);
    }

    // Waits for the balances, the page's close and the confirmation.
    // The page is followed from its opening: a save may close and delete it before this looks.
    static bool saved(const QPointer<ActivityAddOrEditBuySell>& page)
    {
        // The QPointer turns null when the page is deleted, so a page that is gone and one that is
        // hidden both count as closed. A refusal keeps the page open and gives false after ten
        // seconds. The result says nothing about the rows written, which the callers check
        // themselves.
        return QTest::qWaitFor([&page] { return page == nullptr || !page->isVisible(); }, 10000);
    }

    // Types the amount into the page's first payment row, as the user does.
    static void pay(ActivityAddOrEditBuySell* page, const QString& amount)
    {
        // The page must already have a payment row, since first() needs one.
        MyEditText* field = page->payAmountFields().first();
        field->setFocus();
        DialogHelpers::type(field, amount);
        TestWindow::settle();
    }

    // Searches the texts of the open dialogs, so it serves for questions and errors as well as for
    // the confirmation.
    static bool confirmed(const QString& text) { return DialogHelpers::texts().join(u' ').contains(text); }

    qint64 bread_ = 0;
};

TEST_F(BuySellSaveTest, EveryRefusalSaysWhyAndWritesNothing)
{
    // With five in stock a line of one passes and a line of six does not, which keeps the stock
    // question out of the other cases.
    stock(bread_, 5);
    // Takes number 77, so that the case with a used number has something to collide with.
    InvoiceSeed::sale({{"invoice_number", 77}});
    struct Case {
        const char* name;
        BuySellPageArgs args;
        std::function<void(ActivityAddOrEditBuySell*)> shape;
        QString text;
    };
    // One unit at 1000 is a line that can be saved, so a case built on it is stopped by its own
    // fault and not by another.
    const auto oneBread = [this](ActivityAddOrEditBuySell* page) { addLine(page, bread_, 1, [](ListStruct& l) { l.fee = 1000; }); };
    const QList<Case> cases{
        {"no buyer", {.seller_id = -1}, oneBread, "خریدار انتخاب نشده است."},
        {"no seller", {.buyer_id = -1}, oneBread, "فروشنده انتخاب نشده است."},
        {"beyond stock", {.buyer_id = kCustomer, .seller_id = -1},
         [this](ActivityAddOrEditBuySell* page) { addLine(page, bread_, 6); }, "تعداد کالای وارد شده برای نان"},
        {"no lines", {.buyer_id = kCustomer, .seller_id = -1}, [](ActivityAddOrEditBuySell*) {}, "لیست کالا نمیتواند خالی باشد."},
        {"only removed lines", {.buyer_id = kCustomer, .seller_id = -1},
         [this](ActivityAddOrEditBuySell* page) { addLine(page, bread_, 1, [](ListStruct& l) { l.is_remove = true; }); },
         "لیست کالا نمیتواند خالی باشد."},
        {"percent above 100", {.buyer_id = kCustomer, .seller_id = -1},
         [&](ActivityAddOrEditBuySell* page) {
             oneBread(page);
             // The field holds an amount until the mode is switched. As an amount 101 would be
             // well below the total of 1000; as a percentage it is above the limit.
             page->findChild<QToolButton*>("offMode")->click();
             TestWindow::settle();
             page->offField()->setText("101");
         },
         "درصد تخفیف نمیتواند از ۱۰۰ بیشتر باشد."},
        {"payments above the total", {.buyer_id = kCustomer, .seller_id = -1},
         [&](ActivityAddOrEditBuySell* page) {
             oneBread(page);
             // 5000 paid against 1000 leaves -4000. The question this raises is not answered, so
             // nothing is written.
             pay(page, "5000");
         },
         "مبلغ باقیمانده از این فاکتور منفی میباشد."},
        {"discount above the total", {.buyer_id = kCustomer, .seller_id = -1},
         [&](ActivityAddOrEditBuySell* page) {
             oneBread(page);
             // 2000 off a total of 1000 makes it -1000.
             page->offField()->setText("2000");
             // A negative total is a negative remainder first: saved anyway, the discount is refused.
             page->save();
             TestWindow::settle();
             DialogHelpers::press("بله. ذخیره کن");
         },
         "مقدار تخفیف نمیتواند از قیمت بیشتر باشد."},
        {"line discount above its fee", {.buyer_id = kCustomer, .seller_id = -1},
         [this](ActivityAddOrEditBuySell* page) {
             addLine(page, bread_, 1, [](ListStruct& l) { l.fee = 1000; });
             // The first line is in order and the second has 120% off, so the message must name
             // row 2.
             addLine(page, bread_, 1, [](ListStruct& l) {
                 l.fee = 1000;
                 l.off = 0;
                 l.off_percent = 120;
             });
         },
         "مقدار تخفیف نمیتواند از قیمت بیشتر باشد. سطر 2"},
        {"number not a number", {.buyer_id = kCustomer, .seller_id = -1},
         [&](ActivityAddOrEditBuySell* page) {
             oneBread(page);
             page->invoiceNumberField()->setValue("12a");
         },
         "شماره فاکتور باید عدد باشد."},
        {"number used", {.buyer_id = kCustomer, .seller_id = -1},
         [&](ActivityAddOrEditBuySell* page) {
             oneBread(page);
             // The number is typed in Persian digits and must still be recognised as the 77
             // already in use.
             page->invoiceNumberField()->setValue("۷۷");
         },
         "این شماره فاکتور قبلا استفاده شده است."},
        {"unreadable formula", {.buyer_id = kCustomer, .seller_id = -1},
         [this](ActivityAddOrEditBuySell* page) { addLine(page, bread_, 1, [](ListStruct& l) { l.formula = "[{"; }); },
         "قابل خواندن نیست."},
    };
    // Taken after the seeding, so the stock and the sale above belong to the expected state. One
    // reading serves the whole loop, because no case may add a row.
    const QList<qint64> before = footprint();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<ActivityAddOrEditBuySell> page = openEntry(c.args);
        ASSERT_EQ(top<ActivityAddOrEditBuySell>(), page);
        c.shape(page);
        page->save();
        TestWindow::settle();
        EXPECT_TRUE(DialogHelpers::texts().join(u' ').contains(c.text)) << DialogHelpers::texts().join(u'|').toStdString();
        // A refusal has to end the saving state too, so that the user can correct the page and
        // save again.
        EXPECT_FALSE(page->isSaving());
        EXPECT_EQ(footprint(), before);
        // Dialogs left open would add their texts to the next case, which could then pass on the
        // message of this one.
        while (DialogHelpers::openDialogCount() > 0)
            DialogHelpers::pressEscape();
        window().navi()->closePage(page);
        TestWindow::settle();
    }
}

TEST_F(BuySellSaveTest, SaveAnywayTurnsItsQuestionOffForThePage)
{
    // The bread has no stock in this test, so two units are beyond it, and 3000 paid against 2000
    // leaves -1000. One save thus has two questions to ask.
    QPointer<ActivityAddOrEditBuySell> page = openEntry({.buyer_id = kCustomer, .seller_id = -1});
    addLine(page, bread_, 2, [](ListStruct& l) { l.fee = 1000; });
    pay(page, "3000");
    page->save();
    TestWindow::settle();
    ASSERT_TRUE(confirmed("تعداد کالای وارد شده برای نان"));
    ASSERT_TRUE(DialogHelpers::press("ذخیره بدون بررسی موجودی"));
    TestWindow::settle();
    // The save ran again from the start and met the next question.
    ASSERT_TRUE(confirmed("مبلغ باقیمانده از این فاکتور منفی میباشد."));
    ASSERT_TRUE(DialogHelpers::press("خیر"));
    TestWindow::settle();
    // Answering no to the second question stops the save before anything is written, though the
    // first had been answered with save anyway.
    EXPECT_EQ(count("SELECT COUNT(*) FROM buy_sell"), 0);

    // Neither question is asked again; the stock one was answered once for this page.
    page->save();
    TestWindow::settle();
    EXPECT_FALSE(confirmed("تعداد کالای وارد شده"));
    ASSERT_TRUE(DialogHelpers::press("بله. ذخیره کن"));
    ASSERT_TRUE(saved(page));
    EXPECT_EQ(count("SELECT COUNT(*) FROM buy_sell"), 1);
    EXPECT_EQ(text("SELECT pay FROM buy_sell"), "3000.0");
}

TEST_F(BuySellSaveTest, AMadeItemBeyondStockIsProducedFromItsIngredients)
{
    const qint64 flour = StockSeed::product({{"name", "آرد"}, {"sell_price", "40"}});
    const qint64 sugar = StockSeed::product({{"name", "شکر"}, {"sell_price", "70"}});
    stock(flour, 100);
    stock(sugar, 100);
    // The fee of -1 leaves the price open: the stored ingredient rows checked below carry 40 and
    // 70, the sell prices of the two products.
    auto component = [](qint64 product, double count) {
        auto row = ListStruct::make();
        row->product_id = product;
        row->count = count;
        row->fee = -1;
        return row;
    };
    // The recipe for one cake: two of flour and one of sugar.
    const QString formula = ListStruct::encode4Production({component(flour, 2), component(sugar, 1)}).value();
    const qint64 cake = StockSeed::product({{"name", "کیک"}, {"type", 1}, {"formula", formula}});

    struct Case {
        const char* name;
        double stockOfCake;
        qint64 rows;
    };
    // Beyond stock, the sale stores its own line and one for each of the two ingredients, three
    // rows. Within stock it stores its line alone. The order counts, since the second case builds
    // on the stock that the first leaves.
    for (const Case& c : QList<Case>{{"beyond stock", 0, 3}, {"within stock", 5, 1}}) {
        SCOPED_TRACE(c.name);
        if (c.stockOfCake > 0)
            stock(cake, c.stockOfCake);
        QPointer<ActivityAddOrEditBuySell> page = openEntry({.buyer_id = kCustomer, .seller_id = -1});
        addLine(page, cake, 3, [&](ListStruct& l) {
            l.fee = 500;
            l.formula = formula;
        });
        page->save();
        ASSERT_TRUE(saved(page)) << DialogHelpers::texts().join(u'|').toStdString();
        // The second round finds two invoices in the table. The newest is taken by insertion time,
        // with the rowid to decide between equal times.
        const qint64 invoice = count("SELECT buy_sell_id FROM buy_sell ORDER BY insert_time_milli DESC, rowid DESC LIMIT 1");
        const qint64 header = count("SELECT in_out_id FROM in_out WHERE buy_sell_id = ?", {invoice});
        // Ingredient rows are found through the id of the line they were made for, so both
        // conditions together give the whole set.
        EXPECT_EQ(count("SELECT COUNT(*) FROM in_out WHERE buy_sell_id = ? OR production_inout_id = ?", {invoice, header}),
                  c.rows);
        if (c.rows == 3) {
            EXPECT_EQ(text("SELECT output || ' ' || production_inout_id FROM in_out WHERE in_out_id = ?", {header}), "3.0 -1");
            // The comparison is 0 for flour and 1 for sugar, so flour comes first whatever the ids
            // are. Three cakes use 3 × 2 = 6 of flour and 3 × 1 = 3 of sugar.
            EXPECT_EQ(text("SELECT group_concat(output || ' ' || fee, ',') FROM (SELECT output, fee FROM in_out WHERE "
                           "production_inout_id = ? ORDER BY product_id = ?)",
                           {header, sugar}),
                      "6.0 40.0,3.0 70.0");
            // The ingredients' stock follows at once.
            EXPECT_EQ(Inventory::getProductInventorySlow(flour).INVENTORY, 94);
            EXPECT_EQ(Inventory::getProductInventorySlow(sugar).INVENTORY, 97);
        } else {
            // Five cakes were added and three sold. That two remain also shows that the first
            // case, which made its three cakes for the sale, left no debt in the cake's stock.
            EXPECT_EQ(Inventory::getProductInventorySlow(cake).INVENTORY, 2);
        }
        while (DialogHelpers::openDialogCount() > 0)
            DialogHelpers::pressEscape();
    }
}

TEST_F(BuySellSaveTest, ASaleStoresItsTotalsStockPaymentsAndBalancesAtOnce)
{
    stock(bread_, 10);
    const qint64 fund = MoneySeed::fund("صندوق فروش");
    QPointer<ActivityAddOrEditBuySell> page = openEntry({.buyer_id = kCustomer, .seller_id = -1});
    page->findChild<MyCheckBox*>("invoiceTax")->toggle();
    TestWindow::settle();
    // The rate is put on the product before the line is added. The line is given none here, yet
    // 9.0 must be stored with it.
    DB::update("product", {{"tax", 9}}, {{"product_id", bread_}}, true);
    // Both discounts on the line: the percent wins, as on the page.
    addLine(page, bread_, 3, [](ListStruct& l) {
        l.fee = 1000;
        l.off = 50;
        l.off_percent = 10;
    });
    // A removed line beside a live one must not count in the total or the stock.
    addLine(page, bread_, 1, [](ListStruct& l) { l.is_remove = true; });
    // Payments are kept as drafts under the page's invoice id until the save. Setting the fund
    // there decides which fund the deposit goes to.
    DB::exec("UPDATE pay_recive_draft SET fund_acc_id = ? WHERE buy_sell_id = ?", {fund, page->buySellId()});
    pay(page, "1000");
    // Read now, because the page may be deleted by the time the save is over.
    const qint64 id = page->buySellId();
    page->save();
    ASSERT_TRUE(saved(page));

    // 1000 less 10% is 900, 9% tax on that is 81, and three units at 981 make 2943. Had the fixed
    // discount of 50 been used, the price would be 950 plus tax.
    EXPECT_EQ(text("SELECT amount || ' ' || pay || ' ' || have_tax FROM buy_sell WHERE buy_sell_id = ?", {id}), "2943.0 1000.0 1");
    EXPECT_EQ(text("SELECT price || ' ' || tax || ' ' || output || ' ' || invoice_row_id FROM in_out WHERE buy_sell_id = ?", {id}),
              "981.0 9.0 3.0 1");
    EXPECT_EQ(Inventory::getProductInventorySlow(bread_).INVENTORY, 7);
    EXPECT_EQ(text("SELECT price FROM deposit WHERE remove = 0 AND fund_acc_id = ?", {fund}), "1000.0");
    EXPECT_EQ(text("SELECT sell || ' ' || receive FROM person WHERE person_id = ?", {kCustomer}), "2943.0 1000.0");
    // A finished save leaves no drafts, since the payment now stands in the real tables.
    EXPECT_EQ(count("SELECT COUNT(*) FROM pay_recive_draft"), 0);
    EXPECT_TRUE(confirmed("فروش با موفقیت"));
}

TEST_F(BuySellSaveTest, AFailedWriteStoresNothingAndTheRetrySucceeds)
{
    stock(bread_, 10);
    QPointer<ActivityAddOrEditBuySell> page = openEntry({.buyer_id = kCustomer, .seller_id = -1});
    addLine(page, bread_, 1, [](ListStruct& l) { l.fee = 1000; });
    pay(page, "400");
    // Makes the database refuse the payment row. The other parts of the invoice could be written,
    // so this tells whether the save is undone as a whole.
    ASSERT_TRUE(DB::exec("CREATE TEMP TRIGGER refuse BEFORE INSERT ON pay_recive BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    const QList<qint64> before = footprint();
    page->save();
    TestWindow::settle();
    EXPECT_TRUE(confirmed("خطا"));
    EXPECT_FALSE(confirmed("فروش با موفقیت"));
    EXPECT_FALSE(page->isSaving());
    EXPECT_EQ(footprint(), before);
    EXPECT_EQ(Inventory::getProductInventorySlow(bread_).INVENTORY, 10);
    // The draft must outlive the failure, because the retry below takes its payment of 400 from
    // it.
    EXPECT_EQ(count("SELECT COUNT(*) FROM pay_recive_draft WHERE buy_sell_id = ?", {page->buySellId()}), 1);
    EXPECT_EQ(top<ActivityAddOrEditBuySell>(), page);
    DialogHelpers::press("باشه");

    // With the trigger gone the same page is saved again without any new input.
    ASSERT_TRUE(DB::exec("DROP TRIGGER refuse"));
    const qint64 id = page->buySellId();
    page->save();
    ASSERT_TRUE(saved(page));
    EXPECT_EQ(text("SELECT amount || ' ' || pay FROM buy_sell WHERE buy_sell_id = ?", {id}), "1000.0 400.0");
    EXPECT_EQ(Inventory::getProductInventorySlow(bread_).INVENTORY, 9);
}

TEST_F(BuySellSaveTest, CataloguePricesFollowThePreferenceAndTheRights)
{
    const qint64 own = StockSeed::product({{"name", "خودی"}, {"sell_price", "100"}});
    // Ownership goes by the user name stored with the product. This one gets the current login and
    // the next one a different name, which is what level 1 tells apart.
    DB::exec("UPDATE product SET insert_by_user = ? WHERE product_id = ?", {Login::getLoginUserName(), own});
    const qint64 others = StockSeed::product({{"name", "دیگری"}, {"sell_price", "100"}});
    DB::exec("UPDATE product SET insert_by_user = 'other' WHERE product_id = ?", {others});
    const qint64 service = DB::insert("service", {{"name", "نصب"}, {"price", "100"}}, true);

    struct Case {
        const char* name;
        bool preference;
        std::optional<int> right;  // unset: the owner's device
        QString column;
        QString ownAfter;
        QString othersAfter;
        QString serviceAfter;
    };
    // Level 0 changes nothing, level 1 the user's own product and the service but not the other
    // user's product, and level 2 everything in the test. An empty column name, or one that is not
    // a price, must leave the prices alone even for the owner.
    const QList<Case> cases{
        {"preference off", false, {}, "sell_price", "100", "100", "100"},
        {"owner", true, {}, "sell_price", "250", "250", "250"},
        {"staff right 0", true, 0, "sell_price", "100", "100", "100"},
        {"staff right 1", true, 1, "sell_price", "250", "100", "250"},
        {"staff right 2", true, 2, "sell_price", "250", "250", "250"},
        {"empty column", true, {}, "", "100", "100", "100"},
        {"column not a price", true, {}, "remove", "100", "100", "100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share their three records, so the prices go back to 100 before each of them.
        for (const char* table : {"product", "service"})
            DB::exec(QString("UPDATE %1 SET %2 = '100'").arg(table, table == QString("product") ? "sell_price" : "price"));
        MyPreferences::setString(BuySellSettingsPopup::updatePricePref(false), c.preference ? "1" : "0");
        // Without a level the case runs under the owner's login.
        if (c.right)
            staff({{"edit_product", *c.right}, {"edit_service", *c.right}});
        ListRows rows;
        // A row is for either a product or a service; the id that is not meant is 0.
        for (const auto& [product, serviceId] : QList<QPair<qint64, qint64>>{{own, 0}, {others, 0}, {0, service}}) {
            auto row = ListStruct::make();
            row->product_id = product;
            row->service_id = serviceId;
            row->fee = 250;
            // A service keeps its price in another column than a product. The two cases with an
            // unusable column pass it on unchanged, so the service is tested with it as well.
            row->selectedPriceColumName = serviceId > 0 && !c.column.isEmpty() && c.column != "remove" ? "price" : c.column;
            rows.append(row);
        }
        if (c.preference)
            InvoiceSave::updatePrice(rows);
        // The cast brings the text '100' from the reset and a newly written price into one numeric
        // form, so that both can be compared with the expected text.
        EXPECT_EQ(text("SELECT CAST(sell_price AS REAL) FROM product WHERE product_id = ?", {own}), c.ownAfter);
        EXPECT_EQ(text("SELECT CAST(sell_price AS REAL) FROM product WHERE product_id = ?", {others}), c.othersAfter);
        EXPECT_EQ(text("SELECT CAST(price AS REAL) FROM service WHERE service_id = ?", {service}), c.serviceAfter);
        // The next case may be the owner's, so the staff login must not carry over.
        Login::setLogAsMarketer(false);
    }
}

TEST_F(BuySellSaveTest, SaveAndNewOpensAPageOfTheSameKindUnderTheConfirmation)
{
    // The business as buyer makes the page a purchase.
    QPointer<ActivityAddOrEditBuySell> page = openEntry({.buyer_id = -1, .seller_id = kSupplier});
    addLine(page, bread_, 4, [](ListStruct& l) { l.fee = 300; });
    click(page->findChild<MyBtn*>("saveAndNewBtn"));
    ASSERT_TRUE(saved(page));
    TestWindow::settle();
    ActivityAddOrEditBuySell* next = top<ActivityAddOrEditBuySell>();
    ASSERT_NE(next, nullptr);
    // The page on top must be a new one and not the saved page left open.
    EXPECT_NE(next, page);
    EXPECT_TRUE(next->isBuy());
    // The kind of invoice is carried over but the supplier is not: 0 means that none is chosen
    // yet.
    EXPECT_EQ(next->sellerId(), 0);
    EXPECT_TRUE(confirmed("خرید با موفقیت ثبت شد.")) << DialogHelpers::texts().join(u'|').toStdString();
    // A purchase adds to stock at once and to the supplier's balance; the business has none.
    EXPECT_EQ(Inventory::getProductInventorySlow(bread_).INVENTORY, 4);
    // Four at 300 make 1200, with no payment entered.
    EXPECT_EQ(text("SELECT buy FROM person WHERE person_id = ?", {kSupplier}), "1200.0");
}

TEST_F(BuySellSaveTest, CtrlSTwiceWhileWaitingSavesOnce)
{
    stock(bread_, 10);
    QPointer<ActivityAddOrEditBuySell> page = openEntry({.buyer_id = kCustomer, .seller_id = -1});
    addLine(page, bread_, 1, [](ListStruct& l) { l.fee = 1000; });
    page->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    // Nothing settles between the key and this call, so the second save meets the first while it
    // is still under way and must be dropped.
    page->save();
    ASSERT_TRUE(saved(page));
    EXPECT_EQ(count("SELECT COUNT(*) FROM buy_sell"), 1);
    // The movement that seeded the stock is in the same table but names no invoice, so the
    // condition leaves it out.
    EXPECT_EQ(count("SELECT COUNT(*) FROM in_out WHERE buy_sell_id > 0"), 1);
}

TEST_F(BuySellSaveTest, F3ACustomerALineAPaymentAndCtrlSGiveTheConfirmation)
{
    stock(bread_, 10);
    window().window()->resize(1000, 700);
    // F3 is a key of the main page, so that page has to be on top before it is pressed.
    window().navi()->push(new ActivityMain(0));
    TestWindow::settle();
    keyOnFocus(Qt::Key_F3);
    QPointer<ActivityAddOrEditBuySell> page = top<ActivityAddOrEditBuySell>();
    ASSERT_NE(page, nullptr);

    click(page->findChild<QWidget*>("buyerField"));
    // Needs the selection page that the click on the field has just opened. The tap closes it
    // again, which the next check confirms by finding the entry page on top.
    pick(kCustomer);
    ASSERT_EQ(top<ActivityAddOrEditBuySell>(), page);
    EXPECT_EQ(page->buyerId(), kCustomer);

    ItemSearchCell* search = page->listMaker()->searchCell();
    ASSERT_NE(search, nullptr);
    search->setFocus();
    // The bread's bar code, followed by Return as a scanner or a user would send it, adds one
    // line.
    DialogHelpers::type(search, "4455");
    QTest::keyClick(search, Qt::Key_Return);
    TestWindow::settle();
    ASSERT_EQ(page->listMaker()->state().liveRows().size(), 1);
    // Exactly the price of one bread, and ten are in stock, so neither the stock nor the remainder
    // raises a question and Ctrl+S goes straight through.
    pay(page, "1000");
    Screenshots::save(window().window(), "buy_sell_sale_before_save");

    keyOnFocus(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(saved(page));
    TestWindow::settle();
    EXPECT_TRUE(confirmed("فروش با موفقیت ثبت شد.")) << DialogHelpers::texts().join(u'|').toStdString();
    Screenshots::save(window().window(), "buy_sell_sale_saved");
    // The query needs no condition, as this sale is the one invoice in the test's database.
    EXPECT_EQ(text("SELECT amount || ' ' || pay || ' ' || buyer_id FROM buy_sell"), QString("1000.0 1000.0 %1").arg(kCustomer));
}

} // namespace
