#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

#include "support/RefServer.h"
#include "support/TempHome.h"
#include "support/TestWindow.h"

class QWidget;

// A device on which nobody is logged in yet (fresh preferences under a temp FENDREL_HOME),
// the reference server in process and a window with the page stack: the ground of the
// account pages' tests, which drive those pages as a user would.
class AccountPageFixture : public TempHome {
protected:
    void SetUp() override;
    void TearDown() override;

    RefServer& server() { return *server_; }
    TestWindow& window() { return *window_; }

    // An owner on the server, with that mobile number (verified or not) and sessions of
    // other devices opened before and after this device's own, logged in on this device
    // with its folders and database, as a login leaves it.
    struct OwnerOptions {
        QString mobile{};
        bool verified = false;
        QStringList devicesBefore{};
        QStringList devicesAfter{};
    };
    RefServer::Account logInOwner(const QString& userName, const OwnerOptions& options);
    RefServer::Account logInOwner(const QString& userName) { return logInOwner(userName, OwnerOptions{}); }

    // Pushes the page through the stack and lets it settle.
    template <typename Page>
    Page* open(Page* page)
    {
        pushPage(page);
        return page;
    }
    // The page on top of the stack, as a `Page`, or nullptr.
    template <typename Page>
    Page* top() const
    {
        return qobject_cast<Page*>(currentPage());
    }

    // Waits until `count` dialogs are open; false on time-out.
    static bool waitForDialogs(int count, int timeoutMs = 8000);
    // Lets replies and checks that would come soon arrive, then tells how many dialogs are open.
    static int dialogsAfterAWhile(int ms = 400);
    // What a message titled "توجه" with that text shows.
    static QStringList attention(const QString& text);
    // The texts of the top dialog (title first), markup removed.
    static QStringList dialogTexts();
    // The texts of every open dialog, oldest first.
    static QList<QStringList> dialogStack();
    // Closes every open dialog.
    static void closeDialogs();

    // The value of `key` in the last request of `action` the server saw; nothing when
    // it saw none.
    std::optional<QString> lastField(const char* action, const char* key);
    bool sawRequest(const char* action);
    // Waits until the server has seen a request of `action` whose `key` is `value` and the
    // wait overlay is gone; false on time-out.
    bool waitForRequest(const char* action, const char* key, const QString& value, int timeoutMs = 8000);
    // The reply the server gives to the next `times` requests of `action` on the login path.
    void force(const char* action, int status, const QString& body, int times = 1);
    // The next request of `action` ends without a reply.
    void forceDrop(const char* action);

private:
    void pushPage(QWidget* page);
    QWidget* currentPage() const;

    std::unique_ptr<RefServer> server_;
    std::unique_ptr<TestWindow> window_;
};
