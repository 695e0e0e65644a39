#pragma once

#include <QString>
#include <memory>

#include "support/AccountFixture.h"
#include "support/SettingsSections.h"
#include "support/TestWindow.h"

// A settings section's test: a logged-in account and a window, the section reached
// through the side menu by its row `title` and its rows tapped as a user taps them.
template <typename Section>
class SectionFixture : public AccountFixture {
protected:
    explicit SectionFixture(const QString& title)
        : title_(title)
    {
    }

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

    Section* open() { return section_ = SettingsSections::open<Section>(*window_, title_); }
    void tap(const QString& title) { SettingsSections::tap(section_, title); }

    std::unique_ptr<TestWindow> window_;
    Section* section_ = nullptr;

private:
    const QString title_;
};
