#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "core/Continuation.h"

// A future that ends after its context object is gone runs nothing: no call on a deleted
// object, and no assert of Qt's own continuation context. A chain after it stops.
TEST(ContinuationTest, AFutureEndingAfterItsContextWentRunsNothingAndAChainStops)
{
    int ran = 0;
    bool chainRan = false;
    QPromise<int> gone;
    auto* context = new QObject;
    Continuation::whileAlive(gone.future(), context, [&ran](int) {
        ++ran;
        return QtFuture::makeReadyFuture();
    })
        .unwrap()
        .then([&chainRan] { chainRan = true; });
    QPromise<int> alive;
    QObject kept;
    QFuture<int> doubled = Continuation::whileAlive(alive.future(), &kept, [&ran](int value) {
        ++ran;
        return value * 2;
    });

    delete context;
    gone.start();
    gone.addResult(1);
    gone.finish();
    alive.start();
    alive.addResult(21);
    alive.finish();
    ASSERT_TRUE(QTest::qWaitFor([&doubled] { return doubled.isFinished(); }));
    QTest::qWait(20);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(doubled.result(), 42);
    EXPECT_FALSE(chainRan);
}
