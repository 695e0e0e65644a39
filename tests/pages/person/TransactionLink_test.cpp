/*
 * Drives the request for a person's online transaction link against a local test server, from
 * ActivityViewPerson::getTransactionLink to the dialog that shows the answer. The fixture logs an
 * owner in and stores one person. A test may first set a forced answer with reply(), then calls
 * ask(), which sends the request and returns once the dialogs and the waiting overlay have
 * settled. One test follows a real link through its QR code, copy and open buttons; the other
 * feeds in replies that must not be offered as links.
 */
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include "TestHooks.h"
#include "core/Common.h"
#include "core/S.h"
#include "core/login/Login.h"
#include "data/DB.h"
#include "kit/Waiting.h"
#include "net/CustomHttpClient.h"
#include "pages/person/ActivityViewPerson.h"
#include "pages/person/TransactionLink.h"
#include "support/AccountPageFixture.h"
#include "support/DialogHelpers.h"
#include "support/Screenshots.h"
#include "support/SyncSeed.h"
#include "support/OpenedUrls.h"

using H = DialogHelpers;

namespace {

const char* const kAction = "get_transaction_link";
const std::string kPath = "/app/velmora/extra/transactions/actions.php";

class TransactionLinkTest : public AccountPageFixture {
protected:
    void SetUp() override
    {
        AccountPageFixture::SetUp();
        logInOwner(QStringLiteral("link_owner"));
        person = DB::insert("person", {{"name", "علی"}}, true);
    }
    // Asks for the person's link and waits for the reply's dialog, or a while when none is due.
    void ask(qint64 id, bool dialog = true)
    {
        ActivityViewPerson::getTransactionLink(window().root(), id);
        if (dialog)
            ASSERT_TRUE(waitForDialogs(1));
        else
            dialogsAfterAWhile(600);
        // The dialog alone does not end the request: the waiting overlay has to be gone too, or
        // the caller's next click or request could run into it.
        ASSERT_TRUE(QTest::qWaitFor([] { return Waiting::shared().overlay() == nullptr; }, 8000));
        TestWindow::settle();
    }
    void reply(int status, const std::string& body, bool drop = false)
    {
        // A dropped reply is forced for two requests and any other for one, so a second attempt
        // after a drop meets the same silence.
        server().hooks().force({.path = kPath, .action = kAction, .status = status, .body = body, .drop = drop,
                                .times = drop ? 2 : 1});
    }
    qint64 person = 0;
};

} // namespace

TEST_F(TransactionLinkTest, ASyncedPersonsLinkIsOfferedToOpenCopyAndShare)
{
    // The person has to reach the server before the link is asked for; an id the server has not
    // seen gets the try-again dialog, as the first case of the other test shows.
    const SyncSeed::Call synced;
    ASSERT_TRUE(synced.ended());
    ask(person);

    const std::optional<refserver::RecordedRequest> request = server().hooks().lastRequest(kAction);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->path, kPath);
    QStringList keys;
    for (const auto& [key, value] : request->fields)
        keys << QString::fromStdString(key);
    // QStringList equality covers order and length, so a missing, extra or moved field fails here.
    EXPECT_EQ(keys, (Common::params().keys() + QStringList{"action", "person_id", "username", "password"}));
    EXPECT_EQ(lastField(kAction, "person_id"), QString::number(person));
    EXPECT_EQ(lastField(kAction, "password"), Login::getLoginPassword());

    const QStringList texts = dialogTexts();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0], QStringLiteral("لینک آنلاین معاملات"));
    Screenshots::saveAtSizes(window().window(), QStringLiteral("transaction_link"));
    ASSERT_TRUE(texts[1].startsWith(QStringLiteral("لینک :\nhttp://127.0.0.1:")));
    // Cutting off the caption line leaves the bare address, which the clipboard and the opened URL
    // are compared with below.
    const QString link = texts[1].mid(QStringLiteral("لینک :\n").size());
    EXPECT_TRUE(link.contains(QStringLiteral("/app/velmora/extra/transactions/")));
    auto* code = H::openDialog()->findChild<QLabel*>(QStringLiteral("transactionQr"));
    ASSERT_NE(code, nullptr);
    EXPECT_GT(code->pixmap().width(), 100);
    const QStringList buttons{QStringLiteral("مشاهده"), QStringLiteral("کپی"), QStringLiteral("اشتراک گذاری")};
    EXPECT_EQ(H::buttons(), buttons);
    Screenshots::saveAtSizes(window().window(), QStringLiteral("transaction_link"));

    ASSERT_TRUE(H::press(QStringLiteral("کپی")));
    EXPECT_EQ(QApplication::clipboard()->text(), link);
    EXPECT_EQ(H::openDialogCount(), 0);
    // Copying closed the dialog, so opening the link needs a second request, and its answer has to
    // carry the same address as the first.
    OpenedUrls links({"tel", "sms", "http", "https", "javascript"});
    ask(person);
    ASSERT_TRUE(H::press(QStringLiteral("مشاهده")));
    ASSERT_EQ(links.urls().size(), 1);
    EXPECT_EQ(links.urls()[0].toString(), link);
}

TEST_F(TransactionLinkTest, RepliesThatAreNoLink)
{
    const QStringList retry{S::attention(), S::error_try_again_later()};
    struct Case {
        const char* name;
        int status;
        std::string body;
        bool drop;
        QStringList dialog;
    };
    // Status 0 without a drop forces nothing, so the server answers by itself. An empty dialog
    // list means silence is expected, and ask() then waits a fixed while instead of for a dialog.
    const Case cases[] = {
        {"a person the server does not know", 0, "", false, retry},
        {"error", 200, "error", false, retry},
        {"a body that is no address", 200, "<html>maintenance</html>", false, retry},
        {"a link to another scheme", 200, "javascript:alert(1)", false, retry},
        {"a server error", 500, "oops", false, {S::error(), S::error_try_again_later() + " .Code: 500"}},
        {"no reply at all", 0, "", true, {}},
    };
    // Stored as a row that came from the server is: no upload starts, so the server never learns
    // of it (the fixture's person, written by the user, is uploaded by the run its commit starts).
    const qint64 stranger = DB::insert("person", {{"name", "رضا"}}, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.status != 0 || c.drop)
            reply(c.status, c.body, c.drop);
        ask(stranger, !c.dialog.isEmpty());
        EXPECT_EQ(dialogTexts(), c.dialog);
        closeDialogs();
        // A forced answer that was not used up, such as the second of the two drops, would
        // otherwise be served to the next request.
        server().hooks().clearForced();
    }
    // A time-out shows nothing, as a failed request does.
    TransactionLink::answer({.statusCode = HttpReply::timedOut, .body = "Error"});
    EXPECT_EQ(H::openDialogCount(), 0);
}
