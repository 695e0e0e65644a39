/*
 * Tests the formula page, where rows of items and services, each with a fee and a count, add up to
 * a product's price. open() pushes the page with a callback that notes in the fixture what was
 * handed back and how often. With no key the page only hands its rows to the caller; with the key
 * of a product or sku it can also write them into that record's formula. A fee of -1 stands for
 * the price of the day and is kept as -1.
 */
#include <QApplication>
#include <QClipboard>
#include <QToolButton>

#include "data/product/Service.h"
#include "kit/MyBtn.h"
#include "kit/MyCheckBox.h"
#include "kit/MyEditText.h"
#include "kit/MyHelpBox.h"
#include "pages/product/ActivityProduction.h"
#include "pages/pickers/ActivitySelectProduct.h"
#include "pages/product/ProductDriver.h"
#include "support/Screenshots.h"
#include "support/StockSeed.h"

namespace D = ProductDriver;

namespace {

class ProductionTest : public ProductPageTest {
protected:
    void SetUp() override
    {
        ProductPageTest::SetUp();
        // The sell price of 55 is what the day price and newly added rows are expected to use. It
        // differs from the fee of 40 given in some rows, so a total shows which of the two was
        // counted.
        flour = StockSeed::product({{Product::NAME, QStringLiteral("آرد")}, {Product::SELL_PRICE, QStringLiteral("55.0")},
                                    {Product::UNIT, QStringLiteral("کیلو")}});
        baking = DB::insert(Service::TABLE, {{Service::NAME, QStringLiteral("پخت")}, {Service::PRICE, QStringLiteral("30.0")}}, true);
    }

    ActivityProduction* open(const QList<ListStruct>& rows, const QString& key = {})
    {
        // The callback writes into the fixture, so each test can tell what came back after the
        // page has closed.
        return D::push<ActivityProduction>(MyNavi::knownPages().production(
            [this](const QList<ListStruct>& back) {
                handed = back;
                ++calls;
            },
            rows, key));
    }
    // Only the four values that matter are set; the other fields keep their defaults unless a test
    // changes them.
    ListStruct row(qint64 product, qint64 service, double fee, double count) const
    {
        ListStruct line;
        line.product_id = product;
        line.service_id = service;
        line.fee = fee;
        line.count = count;
        return line;
    }
    // On the product picker on top: taps the line of that name once it is listed.
    void pickLine(const QString& name)
    {
        auto* picker = top<ActivitySelectProduct>();
        ASSERT_NE(picker, nullptr);
        // Looks the line up anew on each call, since the picker fills its list after opening and
        // the widgets may change. A line holds an index into the rows, while its widget is asked
        // for by the line's own position.
        const auto line = [picker, name] {
            const QList<ProductPickList::Line>& lines = picker->list().lines();
            for (qsizetype i = 0; i < lines.size(); ++i) {
                if (picker->list().row(lines[i].row).name == name)
                    return picker->lineWidget(int(i));
            }
            return static_cast<QWidget*>(nullptr);
        };
        // A failed ASSERT ends only this helper and not the test that called it, so the tests
        // check the page on top afterwards.
        ASSERT_TRUE(QTest::qWaitFor([&line] { return line() != nullptr; })) << name.toStdString();
        QTest::mouseClick(line(), Qt::LeftButton, {}, QPoint(line()->width() / 2, 6));
        TestWindow::settle();
    }
    // Gives null when the row or the field is missing, which is how the tests check that the fee
    // field has gone.
    static MyEditText* fieldIn(ActivityProduction* page, int row, const QString& name)
    {
        QWidget* entry = page->findChild<QWidget*>(QStringLiteral("row_%1").arg(row));
        return entry != nullptr ? entry->findChild<MyEditText*>(name) : nullptr;
    }

    qint64 flour{};
    qint64 baking{};
    QList<ListStruct> handed;
    // Tells a page closed without an answer from one that handed back an empty list.
    int calls = 0;
};

TEST_F(ProductionTest, TheTotalAddsEachRowExactlyAndCountsTheDayPrice)
{
    auto* page = open({row(flour, 0, 40, 2.5), row(0, baking, 30, 1)});
    EXPECT_EQ(D::title(page), QStringLiteral("فرمول ساخت محصول"));
    EXPECT_NE(page->findChild<MyHelpBox*>(), nullptr);
    // 40 x 2.5 + 30 x 1 = 130.
    EXPECT_EQ(page->total(), 130);
    EXPECT_EQ(DialogHelpers::plain(page->totalLine()->text()), QStringLiteral("قیمت نهایی محصول: 130 (تومان) "));
    EXPECT_EQ(fieldIn(page, 0, QStringLiteral("count"))->options().labelText, QStringLiteral("کیلو"));
    // No key was passed, so there is no record to store the formula in and the button is left out.
    EXPECT_EQ(DialogHelpers::button(QStringLiteral("ذخیره و ادامه"), page), nullptr);
    Screenshots::saveAtSizes(window().window(), QStringLiteral("production"));

    // Typing redraws the total alone: the field being typed in stays.
    MyEditText* count = fieldIn(page, 0, QStringLiteral("count"));
    count->clear();
    DialogHelpers::type(count, QStringLiteral("3"));
    TestWindow::settle();
    // The same pointer means that the widget was not built again; a rebuilt field would lose the
    // cursor after every keystroke. The total is now 3 x 40 + 30 = 150.
    EXPECT_EQ(fieldIn(page, 0, QStringLiteral("count")), count);
    EXPECT_EQ(page->total(), 150);

    // The day's price: the fee field goes, the price read now counts, -1 stays.
    page->findChild<QWidget*>(QStringLiteral("row_0"))->findChild<MyCheckBox*>()->toggle();
    TestWindow::settle();
    EXPECT_EQ(page->rows().first().fee, -1);
    EXPECT_EQ(fieldIn(page, 0, QStringLiteral("fee")), nullptr);
    EXPECT_EQ(page->total(), 3 * 55 + 30);
    page->findChild<QWidget*>(QStringLiteral("row_0"))->findChild<MyCheckBox*>()->toggle();
    TestWindow::settle();
    EXPECT_EQ(page->rows().first().fee, 0);
    ASSERT_NE(fieldIn(page, 0, QStringLiteral("fee")), nullptr);
    EXPECT_EQ(fieldIn(page, 0, QStringLiteral("fee"))->text(), QStringLiteral("0"));

    // A tap on the total copies it.
    QTest::mouseClick(page->totalLine(), Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("30"));
}

TEST_F(ProductionTest, BackLeavesTheCallersRowsAndConfirmHandsOnlyNamedRows)
{
    // The second row names neither a product nor a service. It counts as a row on the page but
    // must not be handed back.
    const QList<ListStruct> callers{row(flour, 0, 40, 2), row(0, 0, 10, 1)};
    auto* page = open(callers);
    D::click(page->findChild<QWidget*>(QStringLiteral("row_0"))->findChild<QAbstractButton*>(QStringLiteral("delete")));
    EXPECT_EQ(DialogHelpers::texts().first(), QStringLiteral("حذف ردیف"));
    DialogHelpers::press(QStringLiteral("خیر"));
    EXPECT_EQ(page->rows().size(), 2);
    D::click(page->findChild<QWidget*>(QStringLiteral("row_0"))->findChild<QAbstractButton*>(QStringLiteral("delete")));
    DialogHelpers::press(QStringLiteral("بله"));
    EXPECT_EQ(page->rows().size(), 1);
    QTest::mouseClick(page->findChild<MyAppBar*>()->backButton(), Qt::LeftButton);
    TestWindow::settle();
    EXPECT_FALSE(D::isOpen(page));
    // Leaving by the back button never calls the callback, so the deletion above stays on the page
    // and the caller hears nothing of it.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(callers.size(), 2);

    page = open(callers);
    // The same key is given twice on purpose: rows are not merged, so the 2 rows from the caller
    // become 4. On confirm the nameless one drops out and 3 are handed over.
    page->addItems({Product::productKey(flour), Product::productKey(flour)});
    EXPECT_EQ(page->rows().size(), 4) << "an item picked twice gives two rows";
    EXPECT_EQ(page->rows().last().fee, 55) << "the price of the moment, not -1";
    EXPECT_EQ(page->rows().last().count, 1);
    D::click(D::named(page, QStringLiteral("confirm")));
    EXPECT_FALSE(D::isOpen(page));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(handed.size(), 3) << "the row naming nothing is dropped";
}

TEST_F(ProductionTest, SaveAndContinueRewritesTheItemsFormulaKeepingTheCallersFields)
{
    const qint64 cake = StockSeed::product({{Product::NAME, QStringLiteral("کیک")}, {Product::IS_ADVANCED_PRODUCT, 1}});
    const qint64 sku = StockSeed::sku(cake);
    ListStruct kept = row(flour, 0, -1, 2);
    // The page has no fields for these three values in this test, so they are set to unusual ones
    // that show up if the save drops or resets them.
    kept.store_id = 5;
    kept.isSub = true;
    kept.inout_id = 77;
    auto* page = open({kept}, Product::skuKey(sku));
    EXPECT_EQ(D::title(page), QStringLiteral("تغییر فرمول ساخت"));
    EXPECT_EQ(page->findChild<MyHelpBox*>(), nullptr);
    page->addService(baking);
    D::click(D::named(page, QStringLiteral("store")));
    // Storing also hands the rows back, so the caller gets them without a separate confirm.
    EXPECT_EQ(calls, 1);
    // The formula is compared as exact text: the order of the keys, the form of the numbers and
    // the fee of -1 all count. The added service has a count of 1, its own price as the fee, and
    // defaults elsewhere.
    EXPECT_EQ(DB::value(QStringLiteral("SELECT formula FROM sku WHERE sku_id = ?"), {sku}).toString(),
              QStringLiteral("[{\"product_id\":%1,\"sku_id\":0,\"service_id\":0,\"inout_id\":77,\"fee\":-1.0,\"count\":2.0,"
                             "\"isSub\":true,\"service_fix_price\":0.0,\"store_id\":5},"
                             "{\"product_id\":0,\"sku_id\":0,\"service_id\":%2,\"inout_id\":0,\"fee\":30.0,\"count\":1.0,"
                             "\"isSub\":false,\"service_fix_price\":0.0,\"store_id\":1}]")
                  .arg(flour)
                  .arg(baking));
    EXPECT_EQ(DB::value(QStringLiteral("SELECT send_to_server FROM sku WHERE sku_id = ?"), {sku}).toInt(), 0);

    // Without the right to edit the item the button is not offered.
    DB::exec(QStringLiteral("UPDATE product SET insert_by_user = 'owner'"));
    D::staff({{QStringLiteral("edit_product"), 1}});
    page = open({kept}, Product::productKey(cake));
    EXPECT_FALSE(page->canStore());
    EXPECT_EQ(D::named(page, QStringLiteral("store")), nullptr);
}

TEST_F(ProductionTest, AFailedStoreKeepsThePageOpenWithItsRows)
{
    const qint64 cake = StockSeed::product({{Product::NAME, QStringLiteral("کیک")}});
    // The trigger makes each update of a product fail, so the error path runs against the real
    // database. It is set after the product was inserted and lasts only as long as this
    // connection.
    ASSERT_TRUE(DB::exec(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE UPDATE ON product BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    auto* page = open({row(flour, 0, -1, 2)}, Product::productKey(cake));
    D::click(D::named(page, QStringLiteral("store")));
    EXPECT_EQ(DialogHelpers::takeMessage(), QStringLiteral("خطا\nلطفا دقایقی بعد دوباره تلاش کنید."));
    ASSERT_TRUE(D::isOpen(page));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(page->rows().size(), 1);
    // A null and an empty QString compare equal, so the check holds whether the column is NULL or
    // empty text: nothing was written.
    EXPECT_EQ(DB::value(QStringLiteral("SELECT formula FROM product WHERE product_id = ?"), {cake}).toString(), QString());
}

TEST_F(ProductionTest, CopyingAFormulaTakesOnlyItsItemsCountsAndFees)
{
    const qint64 cake = StockSeed::product({{Product::NAME, QStringLiteral("کیک")}, {Product::TYPE, 1},
                                            {Product::FORMULA, QStringLiteral("[{\"product_id\":%1,\"fee\":-1,\"count\":3,"
                                                                              "\"isSub\":true,\"store_id\":9,\"inout_id\":4}]")
                                                                   .arg(flour)}});
    const qint64 plain = StockSeed::product();
    auto* page = open({row(0, baking, 30, 1)});
    // The copied formula replaces the rows instead of being added to them, so the service row is
    // gone. Product, fee and count come across; sub unit, store and move id fall back to their
    // defaults, although the source sets all three.
    page->copyFormula({Product::productKey(cake)});
    ASSERT_EQ(page->rows().size(), 1);
    const ListStruct copied = page->rows().first();
    EXPECT_EQ(copied.product_id, flour);
    EXPECT_EQ(copied.fee, -1);
    EXPECT_EQ(copied.count, 3);
    EXPECT_FALSE(copied.isSub);
    EXPECT_EQ(copied.inout_id, 0);
    EXPECT_EQ(copied.store_id, Store::defStore());
    // A product without a formula empties the page as well, which takes the total line away.
    page->copyFormula({Product::productKey(plain)});
    TestWindow::settle();
    EXPECT_TRUE(page->rows().isEmpty());
    EXPECT_EQ(page->totalLine(), nullptr) << "no total line without rows";
}

TEST_F(ProductionTest, ThePickersChoicesLandInTheRows)
{
    StockSeed::product({{Product::NAME, QStringLiteral("کیک")}, {Product::TYPE, 1},
                        {Product::FORMULA, QStringLiteral("[{\"product_id\":%1,\"fee\":-1,\"count\":2}]").arg(flour)}});
    auto* page = open({});

    D::click(D::named(page, QStringLiteral("addItems")));
    pickLine(QStringLiteral("آرد"));
    // The picker for items stays open after a tap so that more can be chosen; the rows arrive only
    // once it is confirmed.
    ASSERT_NE(top<ActivitySelectProduct>(), nullptr);
    D::click(top<ActivitySelectProduct>()->confirmButton());
    ASSERT_EQ(top<ActivityProduction>(), page);
    ASSERT_EQ(page->rows().size(), 1);
    EXPECT_EQ(page->rows().last().product_id, flour);

    D::click(D::named(page, QStringLiteral("addService")));
    choose({baking});
    ASSERT_EQ(top<ActivityProduction>(), page);
    ASSERT_EQ(page->rows().size(), 2);
    EXPECT_EQ(page->rows().last().service_id, baking);

    D::click(D::named(page, QStringLiteral("copyFormula")));
    // Here one tap is enough: the picker for a formula closes by itself. The two rows collected so
    // far give way to the single row of the chosen formula, flour with a count of 2.
    pickLine(QStringLiteral("کیک"));
    ASSERT_EQ(top<ActivityProduction>(), page);
    ASSERT_EQ(page->rows().size(), 1) << "the formula takes the rows' place";
    EXPECT_EQ(page->rows().first().product_id, flour);
    EXPECT_EQ(page->rows().first().count, 2);
}

} // namespace
