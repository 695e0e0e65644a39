/*
 * Opens a sale's row menu from the sales list and from the sale's own page, taps entries that open
 * a print page, and checks that the page ends on top with the menu closed and the keyboard ready.
 * Each round runs openMenu, tapRow and then Ctrl+P, whose request must reach the installed
 * CountedAsks. That service only refers to the fixture's counter, so it is replaced before the
 * fixture goes. The rounds share one sale and one window, and each ends by popping back to a
 * single page.
 */
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "core/Common.h"
#include "data/DB.h"
#include "kit/MyNavi.h"
#include "kit/NaviPages.h"
#include "kit/print/PrintService.h"
#include "pages/invoice/ActivityViewBuySell.h"
#include "pages/lists/ActivityLists.h"
#include "pages/print/ActivityInvoiceA4.h"
#include "pages/print/InvoicePrintModel.h"
#include "pages/print/ActivityShippingLable.h"
#include "support/DialogHelpers.h"
#include "support/InvoiceSeed.h"
#include "support/PageFixture.h"

using H = DialogHelpers;

namespace {

// Counts the print dialogs asked for and answers none.
class CountedAsks : public PrintService {
public:
    explicit CountedAsks(int& asks) : asks_(asks) {}
    // Drops the job and never runs the callback, so a print request leaves nothing behind but a
    // higher count.
    void ask(const std::shared_ptr<QPrinter>&, const PrintServiceJob&, QWidget*, std::function<void()>) override { ++asks_; }

private:
    int& asks_;
};

class PrintFromRowMenuTest : public PageFixture {
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        DB::insert("person", {{"person_id", InvoiceSeed::kCustomer}, {"name", "مشتری"}}, true);
        sale_ = InvoiceSeed::sale({{"date_time", "1403/02/02 - 10:00:00"}, {"invoice_number", 1}});
        PrintService::install(std::make_unique<CountedAsks>(asks_));
    }
    void TearDown() override
    {
        // Replaces the counting service while asks_ still exists, since the service holds a
        // reference to it.
        PrintService::install(nullptr);
        PageFixture::TearDown();
    }

    // The sale's row menu, from the sales list or from the sale's own page.
    void openMenu(bool fromList)
    {
        if (fromList) {
            Common::openActivity(MyNavi::knownPages().documentLists(QStringLiteral("sells")));
            auto* list = top<ActivityLists>();
            ASSERT_NE(list, nullptr);
            // The row is looked up only after loading has ended, because an earlier search by
            // object name could come back null.
            ASSERT_TRUE(QTest::qWaitFor([list] { return !list->loading(); }, 5000));
            TestWindow::settle();
            // The object name carries the sale's id, so sale 5 is sought as document_5.
            auto* row = list->findChild<QWidget*>(QStringLiteral("document_%1").arg(sale_));
            ASSERT_NE(row, nullptr);
            QTest::mouseClick(row->findChild<QWidget*>(QStringLiteral("documentMore")), Qt::LeftButton);
        } else {
            auto* view = open(MyNavi::knownPages().recordViews.value(QStringLiteral("buy_sell"))(sale_));
            QTest::mouseClick(view->findChild<QWidget*>(QStringLiteral("bottomBarMore")), Qt::LeftButton);
        }
        TestWindow::settle();
        ASSERT_EQ(H::openDialogCount(), 1);
    }

    qint64 sale_ = 0;
    int asks_ = 0;
};

} // namespace

// The page an entry opens is on top of the menu's page with the menu gone, and takes the
// keyboard at once.
TEST_F(PrintFromRowMenuTest, AnEntryThatOpensAPageClosesTheMenuFirst)
{
    struct Case {
        QString entry;
        const char* page;
    };
    const QList<Case> cases{{QStringLiteral("چاپ فاکتور"), "ActivityInvoiceA4"},
                            {QStringLiteral("حواله انبار"), "ActivityInvoiceA4"},
                            {QStringLiteral("چاپ برچسب پستی"), "ActivityShippingLable"}};
    for (const bool fromList : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.entry.toStdString() + (fromList ? " from the list" : " from the sale"));
            openMenu(fromList);
            // Taken with the menu already open, so the later below + 1 means exactly one page came
            // on top.
            const int below = pageCount();
            ASSERT_TRUE(H::tapRow(c.entry));
            TestWindow::settle();
            QWidget* page = currentPage();
            ASSERT_NE(page, nullptr);
            EXPECT_STREQ(page->metaObject()->className(), c.page);
            EXPECT_EQ(pageCount(), below + 1);
            EXPECT_EQ(H::openDialogCount(), 0);
            if (auto* a4 = qobject_cast<ActivityInvoiceA4*>(page))
                ASSERT_TRUE(QTest::qWaitFor([a4] { return a4->model()->ready().isFinished(); }, 5000));
            // Once its first drawing is ready (no wait overlay) the page has the keyboard.
            ASSERT_TRUE(QTest::qWaitFor([page] { return page->isAncestorOf(QApplication::focusWidget()); }, 5000));
            // asks_ is not reset between rounds, so the check is relative: in the last of the six
            // rounds it must go from 5 to 6.
            const int asked = asks_;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
            EXPECT_TRUE(QTest::qWaitFor([&] { return asks_ == asked + 1; }, 5000));
            // A round from the list leaves the list under the print page, so popping goes on until
            // one page is left.
            while (pageCount() > 1)
                window().navi()->pop();
            TestWindow::settle();
        }
    }
}
