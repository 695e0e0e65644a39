#include "support/AccountFixture.h"

#include "data/G.h"
#include "data/DB.h"
#include "data/DBHelper.h"

namespace {

// Process-wide caches must not carry one test's account into the next.
void forgetAccount()
{
    DB::dispose();
    G::yearCacheClear();
    G::currencyDispose();
}

} // namespace

void AccountFixture::SetUp()
{
    TestAccount::SetUp();
    forgetAccount();
    ASSERT_TRUE(DBHelper::createFoldersAndDB()) << DB::lastError().toStdString();
}

void AccountFixture::TearDown()
{
    forgetAccount();
    TestAccount::TearDown();
}
