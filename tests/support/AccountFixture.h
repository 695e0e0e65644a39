#pragma once

#include "support/TestAccount.h"

// A logged-in test account with its folders and a fresh database, created and seeded
// the way start-up does it, under a temp FENDREL_HOME.
class AccountFixture : public TestAccount {
protected:
    void SetUp() override;
    void TearDown() override;
};
