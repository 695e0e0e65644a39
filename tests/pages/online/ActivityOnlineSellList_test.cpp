#include <QTest>
#include <gtest/gtest.h>

#include <vector>

#include "core/prefs/MyPreferences.h"
#include "kit/MyNavi.h"
#include "kit/NaviPages.h"
#include "kit/list/MyList.h"
#include "kit/list/PullToSync.h"
#include "pages/online/ActivityOnlineSellList.h"
#include "support/DialogHelpers.h"
#include "support/InvoiceSeed.h"
#include "support/ListSearch.h"
#include "support/OnlineShopFixture.h"
#include "support/Screenshots.h"

using H = DialogHelpers;

namespace {

class ActivityOnlineSellListTest : public OnlineShopFixture {
protected:
    void SetUp() override
    {
        OnlineShopFixture::SetUp();
        saleId_ = InvoiceSeed::sale();
        // Dates show in the Jalali calendar whatever the user chose.
        MyPreferences::setString(QStringLiteral("selected_lang"), QStringLiteral("1"));
    }

    // Three sales: unpaid with its description on two lines and no sale; paid with the seeded
    // sale; paid without a sale id at all. Given at every read.
    void forceThreeSales()
    {
        force("pay_list", 200,
              QStringLiteral(R"([{"buy_sell_id":"0","amount":"1500","add_date":"2024-03-20 10:05:00","pay_code":null,"info":"خط اول<br>خط دوم"},)"
                             R"({"buy_sell_id":"%1","amount":"21500","add_date":"2024-03-21 11:00:00","pay_code":"PAY-77","info":null},)"
                             R"({"amount":"990","add_date":"2024-04-01 09:00:00","pay_code":"XY-9","info":"سفارش تلفنی"}])")
                  .arg(saleId_),
              0);
    }

    ActivityOnlineSellList* openLoaded()
    {
        auto* page = open(qobject_cast<ActivityOnlineSellList*>(MyNavi::knownPages().onlineSellList()));
        EXPECT_TRUE(waitFor([page] { return page->loaded(); }));
        return page;
    }

    qint64 saleId_ = 0;
};

} // namespace

TEST_F(ActivityOnlineSellListTest, RowsShowTheServersSalesWithJalaliDates)
{
    forceThreeSales();
    ActivityOnlineSellList* page = openLoaded();
    ASSERT_EQ(page->sales().size(), 3);
    const ActivityOnlineSellList::Sale& first = page->sales().at(0);
    EXPECT_EQ(first.date, QStringLiteral("1403/01/01 10:05:00"));
    EXPECT_EQ(first.info, QStringLiteral("خط اول\nخط دوم"));
    EXPECT_EQ(first.pay_code, QString());
    EXPECT_EQ(page->sales().at(1).buy_sell_id, saleId_);
    EXPECT_EQ(page->sales().at(2).buy_sell_id, 0);
    QWidget* unpaid = page->list()->rowWidget(0);
    ASSERT_NE(unpaid, nullptr);
    EXPECT_TRUE(H::hasText(QStringLiteral("کد پرداخت: پرداخت انجام نشده"), unpaid));
    EXPECT_TRUE(H::hasText(QStringLiteral("1403/01/01 10:05:00"), unpaid));
    EXPECT_TRUE(H::hasText(QStringLiteral("کد پرداخت: PAY-77"), page->list()->rowWidget(1)));
    Screenshots::saveAtSizes(window().window(), QStringLiteral("online_sales"));

    // A row without its sale does nothing; one with it opens the sale.
    const int pages = pageCount();
    QTest::mouseClick(unpaid, Qt::LeftButton);
    TestWindow::settle();
    EXPECT_EQ(pageCount(), pages);
    QTest::mouseClick(page->list()->rowWidget(1), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return pageCount() == pages + 1; }));
    EXPECT_STREQ(currentPage()->metaObject()->className(), "ActivityViewBuySell");
}

TEST_F(ActivityOnlineSellListTest, TheSearchReadsTheAmountWithItsPointAndKeepsShownRowsInPlace)
{
    struct Case {
        QString text;
        QList<int> shown;
    };
    const QList<Case> cases = {
        {QStringLiteral("1500"), {0, 1}},     {QStringLiteral("1500.0"), {0, 1}},      {QStringLiteral("1500.5"), {}},
        {QStringLiteral("21500.0"), {1}},     {QStringLiteral("pay-77"), {1}},      {QStringLiteral("1403/01/01"), {0}},
        {QStringLiteral("تلفنی"), {2}},       {QStringLiteral("دوم"), {0}},          {QString(), {0, 1, 2}},
    };
    forceThreeSales();
    ActivityOnlineSellList* page = openLoaded();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        typeInSearch(page->appBar(), c.text);
        // As vectors: Qt 6.4 compares two empty lists with memcmp on a null pointer, which
        // the sanitizer build stops on.
        const QList<int> shown = page->shown();
        EXPECT_EQ(std::vector<int>(shown.cbegin(), shown.cend()), std::vector<int>(c.shown.cbegin(), c.shown.cend()));
    }
    EXPECT_EQ(ActivityOnlineSellList::decimalText(0.1), QStringLiteral("0.1"));

    // A row that comes to match goes after those still shown.
    typeInSearch(page->appBar(), QStringLiteral("21"));
    EXPECT_EQ(page->shown(), (QList<int>{1}));
    page->appBar()->searchField()->selectAll();
    H::type(page->appBar()->searchField(), QStringLiteral("0"));
    TestWindow::settle();
    EXPECT_EQ(page->shown(), (QList<int>{1, 0, 2}));
    // Nothing shown is an empty list, not the nothing-found view.
    typeInSearch(page->appBar(), QStringLiteral("none"));
    EXPECT_TRUE(page->shown().isEmpty());
    EXPECT_FALSE(H::hasText(QStringLiteral("موردی یافت نشد"), page));

    // A reload shows every row again; the text applies at its next change.
    page->pullToSync()->pull();
    ASSERT_TRUE(waitFor([page] { return page->shown().size() == 3; }));
    EXPECT_EQ(page->appBar()->searchField()->text(), QStringLiteral("none"));
}

TEST_F(ActivityOnlineSellListTest, AnErrorBodyIsToldBeforeTheStatusAndTheLoadingPageStays)
{
    force("pay_list", 500, QStringLiteral("error"));
    auto* page = open(qobject_cast<ActivityOnlineSellList*>(MyNavi::knownPages().onlineSellList()));
    ASSERT_TRUE(waitFor([] { return H::openDialogCount() > 0; }));
    EXPECT_EQ(H::texts(), (QStringList{QStringLiteral("توجه"), QStringLiteral("لطفا دقایقی بعد دوباره تلاش کنید.")}));
    closeDialogs();
    EXPECT_FALSE(page->loaded());
    EXPECT_EQ(top<ActivityOnlineSellList>(), page);
}

TEST_F(ActivityOnlineSellListTest, AnEmptyListShowsTheNothingFoundView)
{
    force("pay_list", 200, QStringLiteral("[]"));
    ActivityOnlineSellList* page = openLoaded();
    EXPECT_TRUE(H::hasText(QStringLiteral("موردی یافت نشد"), page));
}
