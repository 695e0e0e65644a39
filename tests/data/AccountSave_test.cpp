#include <QCoreApplication>
#include <QTest>
#include <QThreadPool>
#include <gtest/gtest.h>

#include "core/login/Login.h"
#include "data/Access.h"
#include "data/AccountSave.h"
#include "data/DB.h"
#include "support/AccountFixture.h"
#include "support/MoneySeed.h"

namespace {

using AccountSaveTest = AccountFixture;

bool ended(QFuture<bool> future)
{
    EXPECT_TRUE(QTest::qWaitFor([&future] { return future.isFinished(); }, 20000));
    return future.result();
}

TEST_F(AccountSaveTest, OnlyAnAdministratorClearsTheHistory)
{
    const qint64 person = MoneySeed::person(QStringLiteral("علی"));
    MoneySeed::pay({.payer = person, .receiver = -1, .fund = 1, .amount = 70});
    const auto payments = [] { return MoneySeed::count("SELECT COUNT(*) FROM pay_recive"); };

    Login::setLogAsMarketer(true);
    Access::setAllPermitonsDeny();
    EXPECT_FALSE(ended(AccountSave::removeAllHistory()));
    Login::setLogAsMarketer(false);
    EXPECT_EQ(payments(), 1);

    EXPECT_TRUE(ended(AccountSave::removeAllHistory()));
    EXPECT_EQ(payments(), 0);
    // The recomputation started after the erase brings the person's balance to nothing.
    EXPECT_TRUE(ended(AccountSave::repair()));
    EXPECT_EQ(Person::getDebitOnly(person), 0);
    // The recomputation the erase started ends, and what it tells is heard, before the account goes.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::sendPostedEvents();
}

} // namespace
