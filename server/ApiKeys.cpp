/*
 * Keeps one API key per shop with a number of requests, made when first asked for and replaced on
 * reset. Both actions need the right "api" and take the shop from the signed-in caller, not from
 * the form. The constructor creates the table that they use.
 */
#include "ApiKeys.h"

#include "Secrets.h"

namespace refserver {

ApiKeys::ApiKeys(ServerContext& context)
    : context_(context)
{
    context_.db.exec("CREATE TABLE IF NOT EXISTS api_key("
                     "shop_id INTEGER PRIMARY KEY, api_key TEXT NOT NULL, requests INTEGER NOT NULL)");
}

void ApiKeys::addTo(ActionRouter& router)
{
    // No Db is named, so both run under the writer; get_api_info needs it too, as it may insert a
    // key.
    router.withRight(path, "username", "api",
                     {{"get_api_info", [this](ActionCall& call) { return info(call); }},
                      {"reset_api_key", [this](ActionCall& call) { return reset(call); }}});
}

void ApiKeys::issue(std::int64_t shopId)
{
    // shop_id is the primary key, so issuing again overwrites the row: the old key is gone and the
    // count returns to requestsPerKey.
    context_.db.run("INSERT INTO api_key(shop_id, api_key, requests) VALUES(?, ?, ?) "
                    "ON CONFLICT(shop_id) DO UPDATE SET api_key = excluded.api_key, requests = excluded.requests", shopId,
                    Secrets::randomHex(16), requestsPerKey);
}

std::optional<ApiKeys::Key> ApiKeys::stored(std::int64_t shopId)
{
    Statement row = context_.db.query("SELECT api_key, requests FROM api_key WHERE shop_id = ?", shopId);
    if (!row.step())
        return std::nullopt;
    return Key{.key = row.text(0), .requests = row.integer(1)};
}

ActionReply ApiKeys::info(const ActionCall& call)
{
    const std::int64_t shopId = call.account().shop.id;
    if (!stored(shopId))
        issue(shopId);
    // Read again after a possible issue, so the reply shows what is stored.
    const Key key = stored(shopId).value_or(Key{});
    return ActionReply::json({{"result", "ok"},
                              {"key", key.key},
                              {"request", std::to_string(key.requests)},
                              {"help_link", context_.settings().apiHelpLink},
                              {"message", ""}});
}

ActionReply ApiKeys::reset(const ActionCall& call)
{
    issue(call.account().shop.id);
    return ActionReply::json({{"result", "ok"}, {"message", "کلید جدید ساخته شد. کلید قبلی دیگر پذیرفته نمیشود."}});
}

} // namespace refserver
