#pragma once

#include <QString>

#include <memory>
#include <optional>

#include "support/PageFixture.h"
#include "support/RefServer.h"

// An owner logged in on the device against the reference server, whose online shop the
// pages read and write; the server's replies to the online shop's actions can be forced.
class OnlineShopFixture : public PageFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    RefServer& server() { return *server_; }
    const RefServer::Account& owner() const { return owner_; }

    // The value of `key` in the last request of `action`; nothing when none came.
    std::optional<QString> lastField(const char* action, const char* key);
    bool sawRequest(const char* action);
    // The reply to the next `times` requests of `action` (0: until cleared).
    void force(const char* action, int status, const QString& body, int times = 1);
    // Waits until `loaded` holds, then lets the page draw; false on time-out.
    template <typename Loaded>
    static bool waitFor(Loaded loaded);
    // Waits until the wait overlay is gone and a reply's dialogs are up.
    static void waitAnswered();
    // The device logged in as a staff member of the shop without the online-shop right.
    void logInStaffWithoutRight();

private:
    std::unique_ptr<RefServer> server_;
    RefServer::Account owner_;
};

#include <QTest>

#include "support/TestWindow.h"

template <typename Loaded>
bool OnlineShopFixture::waitFor(Loaded loaded)
{
    const bool done = QTest::qWaitFor(loaded, 15000);
    TestWindow::settle();
    return done;
}
