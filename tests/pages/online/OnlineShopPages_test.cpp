/*
 * Runs the same checks over a table of four online-shop pages, once with a failing first read and
 * once as staff without the right. Each entry of pageCases says how to make the page and which
 * action it reads with, and its guarded flag picks the expected outcome. Pages that stay open are
 * popped within the loop, so the next one starts clear of them.
 */
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

#include "TestHooks.h"
#include "kit/MyNavi.h"
#include "kit/NaviPages.h"
#include "support/DialogHelpers.h"
#include "support/OnlineShopFixture.h"
#include "support/Screenshots.h"

using H = DialogHelpers;

// What the four online-shop pages share: how a failed first read ends, and who may open them.
namespace {

// One row of the table. The name labels failures and the no-access screenshots.
struct PageCase {
    const char* name;
    std::function<QWidget*()> make;
    const char* read;  // the action the page reads with
    bool guarded;      // the online-shop right guards it
};

QList<PageCase> pageCases()
{
    const NaviPages& pages = MyNavi::knownPages();
    return {
        {"codes", pages.onlineOffCodes, "get_off_code", true},
        {"sliders", pages.onlineSliders, "get_slider", true},
        {"comments", pages.onlineComments, "get_all_comments", true},
        {"sales", pages.onlineSellList, "pay_list", false},
    };
}

class OnlineShopPagesTest : public OnlineShopFixture {};

} // namespace

TEST_F(OnlineShopPagesTest, A500OnOpeningClosesTheShopsPagesWithAnErrorButLeavesTheSalesLoading)
{
    for (const PageCase& page : pageCases()) {
        SCOPED_TRACE(page.name);
        // Has to be set before the page is made and opened, because opening it starts the read.
        force(page.read, 500, QStringLiteral("boom"));
        QWidget* opened = open(page.make());
        // A guarded page may be deleted while the dialog is awaited. The pointer then turns null,
        // and in that branch the raw address is only compared.
        const QPointer<QWidget> alive(opened);
        ASSERT_TRUE(waitFor([] { return H::openDialogCount() > 0; }));
        if (page.guarded) {
            EXPECT_EQ(H::texts(), (QStringList{QStringLiteral("توجه"), QStringLiteral("خطا")}));
            EXPECT_TRUE(alive.isNull() || currentPage() != opened);
        } else {
            EXPECT_TRUE(H::hasText(QStringLiteral("خطا")));
            EXPECT_TRUE(H::hasText(QStringLiteral("لطفا دقایقی بعد دوباره تلاش کنید. .Code: 500")));
            EXPECT_EQ(currentPage(), opened);
            EXPECT_TRUE(H::hasText(QStringLiteral("درحال دریافت اطلاعات"), opened));
            Screenshots::save(window().window(), QStringLiteral("online_sales_500"));
            // This page survives the error, so the test must remove it; the guarded ones have
            // already left the top.
            window().navi()->pop();
        }
        closeDialogs();
        TestWindow::settle();
    }
}

TEST_F(OnlineShopPagesTest, StaffWithoutTheRightSeeNoAccessAndTheServerHearsNothing)
{
    logInStaffWithoutRight();
    for (const PageCase& page : pageCases()) {
        if (!page.guarded)
            continue;
        SCOPED_TRACE(page.name);
        QWidget* opened = open(page.make());
        // Gives a read that should not happen time to show up before sawRequest is asked.
        QTest::qWait(300);
        TestWindow::settle();
        EXPECT_TRUE(H::hasText(QStringLiteral("دسترسی محدود"), opened));
        EXPECT_FALSE(sawRequest(page.read));
        Screenshots::save(window().window(), QStringLiteral("online_no_access_%1").arg(QLatin1String(page.name)));
        window().navi()->pop();
        TestWindow::settle();
    }
}
