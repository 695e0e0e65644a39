#pragma once

#include <memory>

#include "support/AccountFixture.h"
#include "support/TestWindow.h"

// A logged-in account with a fresh database and a window whose page stack the pages
// under test open on.
class PageFixture : public AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        window_ = std::make_unique<TestWindow>();
    }
    void TearDown() override
    {
        window_.reset();
        AccountFixture::TearDown();
    }

    std::unique_ptr<TestWindow> window_;
};
