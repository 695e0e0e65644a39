/*
 * Tests the page that shows one goods return: the total it stores, the ways to edit and remove the
 * return, and the rights that limit both viewing and removal. The fixture seeds a product, a
 * customer and one return with a single line, and opens the page through the record's view call as
 * the app would. Outcomes are checked in the database as well as on the page, since drawing the
 * page writes the total and removal marks rows.
 */
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "core/login/Login.h"
#include "data/Access.h"
#include "data/DB.h"
#include "data/invoice/BackBuySell.h"
#include "kit/CircularButton.h"
#include "kit/MyNavi.h"
#include "kit/NaviPages.h"
#include "kit/NotchedBottomBar.h"
#include "pages/back_from_buy_sale/ActivityAddOrEditProductBack.h"
#include "pages/back_from_buy_sale/ActivityViewBackFromBuySell.h"
#include "support/AccountFixture.h"
#include "support/DialogHelpers.h"
#include "support/InvoiceSeed.h"
#include "support/Screenshots.h"
#include "support/TestAccount.h"
#include "support/TestWindow.h"

namespace {

class ReturnViewTest : public AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        ASSERT_NE(DB::insert("product", {{"product_id", 8001}, {"name", "کفش"}, {"unit", "جفت"}}, true), 0);
        ASSERT_NE(DB::insert("person", {{"person_id", InvoiceSeed::kCustomer}, {"name", "مشتری"}}, true), 0);
        // The amount starts at 0 although the line below is worth 2 x 300, so a total of 600 can
        // come only from working it out again.
        id_ = DB::insert(BackBuySell::TABLE, {{"buyer_id", InvoiceSeed::kCustomer}, {"seller_id", -1}, {"amount", "0"},
                                              {"date_time", "1403/05/06 12:00"}, {"info", "یادداشت"}}, true);
        line_ = DB::insert("in_out", {{"back_buy_sell_id", id_}, {"product_id", 8001}, {"input", 2}, {"fee", "300"},
                                      {"price", "300"}, {"person_id", InvoiceSeed::kCustomer}}, true);
    }

    ActivityViewBackFromBuySell* openView()
    {
        BackBuySell::view(id_);
        TestWindow::settle();
        // Null when another page is on top, so the tests assert the result before using it.
        return qobject_cast<ActivityViewBackFromBuySell*>(window_.navi()->currentPage());
    }

    // Reads the stored total rather than the drawn one, to show that the page saved it.
    static double amount(qint64 id) { return DB::value("SELECT amount FROM back_buy_sell WHERE back_buy_sell_id = ?", {id}).toDouble(); }

    qint64 id_ = 0;
    qint64 line_ = 0;
    TestWindow window_;
};

TEST_F(ReturnViewTest, TheAmountFollowsTheLinesAtEveryDrawing)
{
    ActivityViewBackFromBuySell* page = openView();
    ASSERT_NE(page, nullptr) << "opened through its role";
    // Two items at 300 each make 600; opening the page was enough to replace the seeded 0.
    EXPECT_DOUBLE_EQ(amount(id_), 600);
    const QString shown = DialogHelpers::texts(page).join(' ');
    for (const char* text : {"اطلاعات برگشت کالا", "لیست برگشت کالا", "خریدار", "فروشنده", "مشتری", "یادداشت", "1403/05/06 12:00"})
        EXPECT_TRUE(shown.contains(text)) << text;
    Screenshots::save(window_.window(), "ReturnView");

    // Changes the line directly in the table and then redraws: 5 x 300 gives 1500.
    DB::update("in_out", {{"input", 5}}, {{"in_out_id", line_}}, true);
    page->refresh();
    EXPECT_DOUBLE_EQ(amount(id_), 1500);
}

TEST_F(ReturnViewTest, TheFloatingButtonEditsAndTheSheetRemoves)
{
    ActivityViewBackFromBuySell* page = openView();
    ASSERT_NE(page, nullptr);
    auto* edit = page->findChild<CircularButton*>();
    ASSERT_NE(edit, nullptr);
    QTest::mouseClick(edit, Qt::LeftButton);
    TestWindow::settle();
    auto* entry = qobject_cast<ActivityAddOrEditProductBack*>(window_.navi()->currentPage());
    ASSERT_NE(entry, nullptr);
    // The entry page must have been opened for this very return, not for a new one.
    EXPECT_EQ(entry->backBuySellId(), id_);
    // The entry page goes first, because the bottom bar used next belongs to the view below it.
    window_.navi()->pop();
    TestWindow::settle();
    ASSERT_EQ(window_.navi()->currentPage(), page);

    auto* bar = page->findChild<NotchedBottomBar*>();
    ASSERT_NE(bar, nullptr);
    QTest::mouseClick(bar->moreButton(), Qt::LeftButton);
    TestWindow::settle();
    // The sheet's row only asks; nothing is removed until the question is answered with yes.
    ASSERT_TRUE(DialogHelpers::tapRow("حذف برگشت کالا"));
    TestWindow::settle();
    EXPECT_TRUE(DialogHelpers::hasText("آیا برای حذف مطمئن هستید؟"));
    ASSERT_TRUE(DialogHelpers::press("بله"));
    TestWindow::settle();
    // Removal keeps the rows and sets their remove mark, on the return and on its line alike.
    EXPECT_EQ(DB::value("SELECT remove FROM back_buy_sell WHERE back_buy_sell_id = ?", {id_}).toLongLong(), 1);
    EXPECT_EQ(DB::value("SELECT remove FROM in_out WHERE in_out_id = ?", {line_}).toLongLong(), 1);
    EXPECT_NE(window_.navi()->currentPage(), page) << "removal closes the page";
}

TEST_F(ReturnViewTest, RightsToViewAndToRemove)
{
    // The rights set below are tested on a staff login; the return itself was seeded before it.
    TestAccount::logIn({.isMarketer = true});
    Access::setValue("view_back_sell", 0);
    ActivityViewBackFromBuySell* page = openView();
    ASSERT_NE(page, nullptr);
    // With right 0 the page still opens, but without the bottom bar and so without its menu.
    EXPECT_EQ(page->findChild<NotchedBottomBar*>(), nullptr) << "the no-permission view";
    window_.navi()->pop();
    TestWindow::settle();

    // Viewing is allowed now and editing is not, so a refusal can come only from the edit right.
    Access::setValue("view_back_sell", 2);
    Access::setValue("edit_back_sell", 0);
    bool removed = false;
    // Opens the record's menu through its registered role, with no view page beneath. The flag is
    // captured by reference and would turn true if the removal went through.
    MyNavi::knownPages().recordMenus.value(QStringLiteral("back_buy_sell"))(id_, {.onRemoved = [&] { removed = true; }});
    TestWindow::settle();
    // The row is offered even without the right; the refusal comes when it is tapped.
    ASSERT_TRUE(DialogHelpers::tapRow("حذف برگشت کالا"));
    TestWindow::settle();
    EXPECT_TRUE(DialogHelpers::hasText("دسترسی به این بخش محدود میباشد."));
    EXPECT_FALSE(removed);
    EXPECT_EQ(DB::value("SELECT remove FROM back_buy_sell WHERE back_buy_sell_id = ?", {id_}).toLongLong(), 0);
}

} // namespace
