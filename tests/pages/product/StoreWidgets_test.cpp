/*
 * Checks the popup for choosing a store: it leaves out removed stores, passes the id of the
 * clicked one to the callback and closes, and passes nothing when it is dismissed.
 */
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "data/DB.h"
#include "data/product/Store.h"
#include "support/AccountFixture.h"
#include "support/DialogHelpers.h"
#include "support/Screenshots.h"
#include "support/TestWindow.h"

namespace {

class StoreWidgetsTest : public AccountFixture {
protected:
    // Call it only while a dialog is open. The rows are looked up afresh each time.
    static QList<QPushButton*> rows() { return DialogHelpers::openDialog()->findChildren<QPushButton*>("sheet_row"); }
};

TEST_F(StoreWidgetsTest, ChooserListsLiveStoresAndHandsBackTheChosenOne)
{
    ASSERT_NE(DB::insert(Store::TABLE, {{Store::ID, 500}, {Store::NAME, "انبار مغازه"}}, true), 0);
    // Marked as removed, so its name must be missing from the list.
    ASSERT_NE(DB::insert(Store::TABLE, {{Store::ID, 600}, {Store::NAME, "انبار قدیمی"}, {"remove", 1}}, true), 0);
    TestWindow window;
    QList<qint64> chosen;
    Store::selectPopup([&](qint64 id) { chosen << id; });
    TestWindow::settle();
    ASSERT_EQ(DialogHelpers::openDialogCount(), 1);
    EXPECT_TRUE(DialogHelpers::hasText("انبار مورد نظر را انتخاب کنید."));
    EXPECT_TRUE(DialogHelpers::hasText("انبار اولیه"));
    EXPECT_TRUE(DialogHelpers::hasText("انبار مغازه"));
    EXPECT_FALSE(DialogHelpers::hasText("انبار قدیمی"));
    Screenshots::save(window.window(), "Store_selectPopup");

    // The account already has one store, which takes the first row; store 500 is the second.
    ASSERT_EQ(rows().size(), 2);
    QTest::mouseClick(rows()[1], Qt::LeftButton);
    TestWindow::settle();
    EXPECT_EQ(chosen, QList<qint64>{500});
    EXPECT_EQ(DialogHelpers::openDialogCount(), 0);
}

TEST_F(StoreWidgetsTest, ClosingTheChooserChoosesNothing)
{
    TestWindow window;
    int calls = 0;
    Store::selectPopup([&](qint64) { ++calls; });
    TestWindow::settle();
    // Nothing was inserted here, so this is the store the account starts with. It is not chosen
    // without asking.
    ASSERT_EQ(rows().size(), 1) << "one store still gets the dialog";
    DialogHelpers::pressEscape();
    TestWindow::settle();
    EXPECT_EQ(DialogHelpers::openDialogCount(), 0);
    EXPECT_EQ(calls, 0);
}

}  // namespace
