/*
 * Keeps messages for accounts in a table and sends them to the app as JSON. The constructor
 * creates the table, so it runs before the rest; add stores a row, and both routed actions end in
 * list, which reads the caller's rows under a reader.
 */
#include "Messages.h"

namespace refserver {

Messages::Messages(ServerContext& context)
    : context_(context)
{
    context_.db.exec("CREATE TABLE IF NOT EXISTS message("
                     "id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL REFERENCES account(id) ON DELETE CASCADE, "
                     "title TEXT NOT NULL, message TEXT NOT NULL, date_time TEXT NOT NULL);"
                     "CREATE INDEX IF NOT EXISTS message_user ON message(user_id, date_time)");
}

void Messages::addTo(ActionRouter& router)
{
    for (const char* action : {"checkMessages", "readMessages"})
        router.account(path, action, "username", [this](ActionCall& call) { return list(call); },
                       ActionRouter::Db::Reader);
}

void Messages::add(std::int64_t userId, const std::string& title, const std::string& text, const std::string& dateTime)
{
    // Carriage returns are dropped and each newline becomes the mark, so "a\r\nb" is stored as a,
    // one mark, b; the title is stored as given.
    std::string message;
    for (const char c : text) {
        if (c == '\n')
            message += "<br>";
        else if (c != '\r')
            message += c;
    }
    context_.db.run("INSERT INTO message(user_id, title, message, date_time) VALUES(?, ?, ?, ?)", userId, title, message,
                    dateTime.empty() ? context_.accounts.now() : dateTime);
}

ActionReply Messages::list(const ActionCall& call)
{
    // Dates compare as text; rows with equal dates come by higher id first, which keeps the order
    // fixed.
    Statement rows = context_.db.query(
        "SELECT id, title, message, date_time FROM message WHERE user_id = ? ORDER BY date_time DESC, id DESC",
        call.account().user.id);
    Json list = Json::array();
    while (rows.step())
        list.push_back({{"id", std::to_string(rows.integer(0))},
                        {"title", rows.text(1)},
                        {"message", rows.text(2)},
                        {"date_time", rows.text(3)}});
    return ActionReply::json(list);
}

} // namespace refserver
