#pragma once

#include <QString>
#include <QTest>

#include <cstdint>
#include <string>
#include <vector>

#include "TestHooks.h"
#include "net/ServerActions.h"
#include "support/RefServer.h"

// The logged-in shop's three SMS templates saved as the templates page saves them, then
// approved by the panel's operator, and its credit.
namespace SmsSeed {

inline bool approveTemplates(RefServer& server, const QString& userName, std::int64_t credit)
{
    FormFields fields;
    for (const char* kind : {"sell", "recive", "debt"}) {
        fields.set(QString::fromLatin1(kind) + QStringLiteral("_header"), QStringLiteral("سلام"));
        fields.set(QString::fromLatin1(kind) + QStringLiteral("_footer"), QStringLiteral("فروشگاه"));
    }
    fields.set(QStringLiteral("debt_in_sell"), QStringLiteral("1"));
    bool saved = false;
    ServerActions::set_sms_panel_draft(fields, nullptr, [&saved](const HttpReply&) { saved = true; });
    if (!QTest::qWaitFor([&saved] { return saved; }, 8000))
        return false;
    for (const char* kind : {"sell", "recive", "debt"})
        if (!server.hooks().reviewSmsDraft(userName.toStdString(), kind, true))
            return false;
    server.hooks().setSmsCredit(userName.toStdString(), credit);
    return true;
}

// The panel's reply to the next request of `action`.
inline void force(RefServer& server, const char* action, const std::string& body, int status = 200)
{
    server.hooks().force({.path = ServerActions::smsPath.toStdString(), .action = action, .status = status, .body = body, .times = 1});
}

// Replies of the panel that no page can read, as a broken or hostile server gives them.
struct OddReply {
    const char* label;
    int status;
    std::string body;
};

inline std::vector<OddReply> oddReplies()
{
    std::string binary(2 * 1024 * 1024, '\0');
    for (std::size_t i = 0; i < binary.size(); ++i)
        binary[i] = char((i * 131 + 7) % 256);
    return {{"html", 200, "<html><body><h1>502 Bad Gateway</h1></body></html>"},
            {"empty", 200, ""},
            {"truncated json", 200, R"({"sell_body":"میانه","max_lenght":3)"},
            {"a json list", 200, R"([{"sell_body":"x"}])"},
            {"a json string", 200, R"("ok")"},
            {"null", 200, "null"},
            {"2 MB of binary", 200, binary},
            {"status 500", 500, "Internal Server Error"}};
}

} // namespace SmsSeed
