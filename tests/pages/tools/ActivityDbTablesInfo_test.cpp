/*
 * Compares the row counts shown on the database statistics page with expected ones, first for a
 * fresh account and then after sales, a purchase, returns, movements and payments have been
 * written. The counting is done by a worker, so the tests wait for the refresh to end before they
 * read the numbers. Expected values are given as a sparse map, and positions it leaves out must be
 * 0.
 */
#include <QTest>
#include <gtest/gtest.h>

#include "data/DB.h"
#include "kit/MyNavi.h"
#include "kit/RefreshArea.h"
#include "pages/tools/ActivityDbTablesInfo.h"
#include "support/AccountFixture.h"
#include "support/DialogHelpers.h"
#include "support/InvoiceSeed.h"
#include "support/Screenshots.h"
#include "support/TestWindow.h"

namespace {

class ActivityDbTablesInfoTest : public AccountFixture {
protected:
    // Through the page stack's role, as the dashboard's tools open it.
    ActivityDbTablesInfo* open()
    {
        auto* page = qobject_cast<ActivityDbTablesInfo*>(MyNavi::knownPages().dbTablesInfo());
        EXPECT_NE(page, nullptr);
        w_.navi()->push(page);
        // Waits for two things: the refresh has ended, and the numbers on the page equal a count
        // made now.
        EXPECT_TRUE(QTest::qWaitFor([page] { return !page->refreshArea()->isRefreshing() && counted(page); }, 10000));
        TestWindow::settle();
        return page;
    }

    // The page shows what its worker counted once the two agree.
    static bool counted(ActivityDbTablesInfo* page) { return page->shown() == ActivityDbTablesInfo::counts(); }

    // Keys are the page's rows counted from 1, while the list starts at 0: {9, 1} sets all[8] to
    // 1. A key must lie between 1 and rowCount.
    static QList<qint64> expected(const QMap<int, qint64>& rows)
    {
        QList<qint64> all(ActivityDbTablesInfo::rowCount, 0);
        for (auto it = rows.cbegin(); it != rows.cend(); ++it)
            all[it.key() - 1] = it.value();
        return all;
    }

    TestWindow w_;
};

} // namespace

TEST_F(ActivityDbTablesInfoTest, AFreshAccountHoldsOnlyItsDefaultRowsAllInStep)
{
    ActivityDbTablesInfo* page = open();
    Screenshots::save(w_.window(), QStringLiteral("db_tables_info"));
    // The initial fund and the colour attribute.
    EXPECT_EQ(page->shown(), expected({{9, 1}, {17, 1}}));
    const QStringList texts = DialogHelpers::texts(page);
    EXPECT_TRUE(texts.contains(QStringLiteral("آمار دیتابیس")));
    EXPECT_TRUE(texts.contains(QStringLiteral("تعداد ویژگی زیرشاخه")));
    EXPECT_TRUE(texts.contains(QStringLiteral("پشتیبان آنلاین ندارد")));
}

TEST_F(ActivityDbTablesInfoTest, CountsFollowTheRowsAndAPullCountsAgain)
{
    ActivityDbTablesInfo* page = open();
    // The id is kept so that this sale can be removed again: it leaves the invoice counts but
    // still waits to be sent as a removal.
    const qint64 removed = InvoiceSeed::sale();
    InvoiceSeed::sale();
    InvoiceSeed::purchase();
    ASSERT_TRUE(DB::delete_("buy_sell", {{"buy_sell_id", removed}}, true));
    // One return has -1 as seller and two have it as buyer. The uneven numbers would reveal
    // swapped counts.
    DB::insert("back_buy_sell", {{"seller_id", -1}, {"buyer_id", InvoiceSeed::kCustomer}}, true);
    DB::insert("back_buy_sell", {{"seller_id", InvoiceSeed::kSupplier}, {"buyer_id", -1}}, true);
    DB::insert("back_buy_sell", {{"seller_id", InvoiceSeed::kSupplier}, {"buyer_id", -1}}, true);
    // An input of "0.0" must not count as an input: the three movements hold two inputs, 2 and 5,
    // and two outputs, 3 and 1.5.
    DB::insert("in_out", {{"input", "0.0"}, {"output", "3"}}, true);
    DB::insert("in_out", {{"input", "2"}, {"output", "1.5"}}, true);
    DB::insert("in_out", {{"input", "5"}}, true);
    // In step: counted as a row, not as unsent.
    DB::insert("pay_recive", {{"payer_id", -1}, {"receiver_id", 5}}, false);
    // Sent only as its removal: backed up already.
    DB::insert("pay_recive", {{"payer_id", 7}, {"receiver_id", -1}, {"send_to_server", -1}}, false);

    // The page was opened before these rows were written, so its numbers are old until the pull
    // counts again.
    page->refreshArea()->pull();
    ASSERT_TRUE(QTest::qWaitFor([page] { return !page->refreshArea()->isRefreshing(); }, 10000));
    // Unsent: 3 invoices (the removed one too), 3 returns, 3 movements.
    EXPECT_EQ(page->shown(),
              expected({{2, 1}, {3, 1}, {4, 1}, {5, 1}, {7, 2}, {8, 2}, {9, 1}, {17, 1}, {20, 1}, {21, 2}, {22, 9}}));
}
