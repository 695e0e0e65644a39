#pragma once

#include <QString>
#include <QTest>

#include <cstdint>
#include <string>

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

} // namespace SmsSeed
