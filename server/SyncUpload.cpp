#include "SyncUpload.h"

#include "Pictures.h"
#include "RequestLog.h"
#include "ServerTransaction.h"
#include "SyncTables.h"
#include "WholeNumber.h"

namespace refserver {

namespace {

std::string trimmed(std::string text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.back()))
        text.pop_back();
    size_t start = 0;
    while (start < text.size() && blank(text[start]))
        ++start;
    return text.substr(start);
}

// A value of the row as the app wrote it: a text (numbers in their JSON form), or "".
std::string textOf(const Json& row, const std::string& key)
{
    const auto found = row.find(key);
    if (found == row.end() || found->is_null())
        return {};
    return trimmed(found->is_string() ? found->get<std::string>() : found->dump());
}

// Sent as its identifier, removal mark and change time only.
bool isIdOnly(const Json& row, const std::string& keyColumn)
{
    for (const auto& [key, value] : row.items())
        if (key != "table" && key != keyColumn && key != "remove" && key != "update_time_milli")
            return false;
    return true;
}

// The row as a download sends it: every column a text or null, and `local_id`. Nothing
// when a value is neither a text, a number nor null.
std::optional<std::string> downloadForm(const Json& row, std::int64_t localId)
{
    Json out = {{"local_id", std::to_string(localId)}};
    for (const auto& [key, value] : row.items()) {
        if (key == "table" || key == "img" || key == "local_id")
            continue;
        if (value.is_string() || value.is_null())
            out[key] = value;
        else if (value.is_number())
            out[key] = value.dump();
        else
            return std::nullopt;
    }
    return dumpJson(out);
}

} // namespace

SyncUpload::SyncUpload(ServerContext& context)
    : context_(context)
{
}

void SyncUpload::addTo(ActionRouter& router)
{
    router.account(path, "add_date_to_server", "username", [this](ActionCall& call) { return addDateToServer(call); });
}

ActionReply SyncUpload::addDateToServer(const ActionCall& call)
{
    const Json batch = Json::parse(call.field("data"), nullptr, false);
    if (!batch.is_array())
        return ActionReply::error(400);
    for (const Json& row : batch)
        if (!row.is_object())
            return ActionReply::error(400);

    const std::int64_t shopId = call.account().shop.id;
    std::vector<Picture> pictures;
    Json reply = Json::array();
    ServerTransaction transaction(context_.db);
    for (const Json& row : batch) {
        const std::string table = row.contains("table") && row["table"].is_string() ? row["table"].get<std::string>() : "";
        const std::string localId = textOf(row, SyncTables::keyColumn(table));
        const int result = SyncTables::index(table) ? store(shopId, row, table, localId, pictures) : 0;
        reply.push_back({{"table", table}, {"local_id", localId}, {"result", result}});
    }
    transaction.commit();
    for (const Picture& picture : pictures)
        if (!Pictures::write(picture.path, picture.bytes))
            RequestLog::note("add_date_to_server: a picture could not be written");
    return ActionReply::json(reply);
}

int SyncUpload::store(std::int64_t shopId, const Json& row, const std::string& table, const std::string& localId,
                      std::vector<Picture>& pictures)
{
    const std::optional<std::int64_t> id = WholeNumber::parse(localId);
    if (!id)
        return 0;
    const int tableIndex = *SyncTables::index(table);
    const bool isSetting = table == SyncTables::settings;
    const std::string remove = textOf(row, "remove");
    const std::string updateTime = textOf(row, "update_time_milli");
    SyncStore& sync = context_.sync;

    if (isIdOnly(row, SyncTables::keyColumn(table))) {
        const std::optional<std::string> key = isSetting ? sync.settingKey(shopId, *id) : std::to_string(*id);
        const std::optional<SyncStore::Stored> stored = key ? sync.find(shopId, tableIndex, *key) : std::nullopt;
        return stored && stored->remove == remove && stored->updateTime == updateTime ? 1 : 0;
    }

    const std::string key = isSetting ? textOf(row, "setting_key") : std::to_string(*id);
    if (key.empty())
        return 0;
    std::optional<Picture> picture;
    if (const std::string img = textOf(row, "img"); !img.empty() && !isSetting) {
        std::optional<std::string> bytes = Pictures::decodeJpeg(img);
        if (!bytes)
            return 0;
        picture = Picture{.path = context_.recordPicture(shopId, table, *id), .bytes = std::move(*bytes)};
    }
    // A setting's row keeps the identifier it was first stored with, whichever device sends it.
    const std::optional<SyncStore::Stored> earlier = isSetting ? sync.find(shopId, tableIndex, key) : std::nullopt;
    const std::int64_t storedId = earlier ? earlier->recordId : *id;
    const std::optional<std::string> data = downloadForm(row, storedId);
    if (!data)
        return 0;
    sync.put(shopId, tableIndex, key, storedId, remove, updateTime, *data);
    if (isSetting)
        sync.addSettingAlias(shopId, *id, key);
    if (picture)
        pictures.push_back(std::move(*picture));
    return 1;
}

} // namespace refserver
