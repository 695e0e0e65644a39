#include <QFrame>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "kit/Activity.h"
#include "kit/MyNavi.h"
#include "kit/Waiting.h"
#include "support/PageFixture.h"

namespace {

// A load held on its worker until the test lets it go, and what it did, kept apart from the page.
struct Load {
    std::atomic<bool> open{false};
    int applied = 0;
};

// A page whose one read runs under the wait overlay.
class WaitingPage : public Activity {
public:
    explicit WaitingPage(std::shared_ptr<Load> load)
        : load_(std::move(load))
    {
        refresh();
    }
    using Activity::endWait;
    using Activity::startWait;

protected:
    void load() override
    {
        loadUnderWait(
            [load = load_] {
                while (!load->open)
                    QThread::msleep(5);
                return 1;
            },
            [this](int) { ++load_->applied; });
    }

private:
    std::shared_ptr<Load> load_;
};

using PageWaitTest = PageFixture;

bool waitUp() { return Waiting::shared().overlay() != nullptr; }

} // namespace

TEST_F(PageWaitTest, ALoadUnderWaitTakesTheOverlayDownOnceAppliedOrWhenItsPageCloses)
{
    auto applied = std::make_shared<Load>();
    open(new WaitingPage(applied));
    EXPECT_TRUE(waitUp());
    applied->open = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return applied->applied == 1; }, 5000));
    EXPECT_FALSE(waitUp());

    auto left = std::make_shared<Load>();
    auto* page = open(new WaitingPage(left));
    EXPECT_TRUE(waitUp());
    window().navi()->closePage(page);
    TestWindow::settle();
    EXPECT_FALSE(waitUp());
    left->open = true;
    QThreadPool::globalInstance()->waitForDone();
    TestWindow::settle();
    EXPECT_EQ(left->applied, 0);
}

TEST_F(PageWaitTest, AWaitTheUserCancelledIsNotTheOneThePageTakesDownLater)
{
    auto load = std::make_shared<Load>();
    load->open = true;
    auto* page = open(new WaitingPage(load));
    ASSERT_TRUE(QTest::qWaitFor([&] { return load->applied == 1; }, 5000));

    page->startWait(QStringLiteral("در حال ارسال"), {.canselable = true});
    TestWindow::settle();
    ASSERT_TRUE(waitUp());
    QTest::mouseClick(Waiting::shared().overlay()->box(), Qt::LeftButton);
    TestWindow::settle();
    EXPECT_FALSE(waitUp());

    // Someone else's wait (a sync run) is up when the page's cancelled work ends.
    Common::wait(page, QStringLiteral("همگام سازی"));
    page->endWait();
    EXPECT_TRUE(waitUp());
    Common::dismissWait();
}
