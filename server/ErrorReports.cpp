/*
 * Registers an action that stores the app's error text as a row, with the caller's user id and the
 * time it came in, and answers "ok".
 */
#include "ErrorReports.h"

#include "Utf8.h"

namespace refserver {

ErrorReports::ErrorReports(ServerContext& context)
    : context_(context)
{
    context_.db.exec("CREATE TABLE IF NOT EXISTS error_report("
                     "id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL, received TEXT NOT NULL, report TEXT NOT NULL)");
}

void ErrorReports::addTo(ActionRouter& router)
{
    router.account(path, "exeption", "username", [this](ActionCall& call) { return exeption(call); });
}

ActionReply ErrorReports::exeption(const ActionCall& call)
{
    // The id is left out of the insert, so the database numbers the row itself.
    context_.db.run("INSERT INTO error_report(user_id, received, report) VALUES(?, ?, ?)", call.account().user.id,
                    context_.accounts.now(), Utf8::cut(call.field("error"), maxBytes));
    return ActionReply::text("ok");
}

} // namespace refserver
