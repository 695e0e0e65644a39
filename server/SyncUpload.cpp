#include "SyncUpload.h"

#include <algorithm>

#include "BoundedJson.h"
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
// when a value is neither a text, a number nor null. The row's values are moved into it.
std::optional<std::string> downloadForm(Json& row, std::int64_t localId)
{
    Json out = Json::object();
    // The row's keys are its own (a key sent twice is kept once): each is added without a look-up.
    Json::object_t& columns = out.get_ref<Json::object_t&>();
    columns.reserve(row.size() + 1);
    columns.emplace_back("local_id", std::to_string(localId));
    for (auto& [key, value] : row.get_ref<Json::object_t&>()) {
        if (key == "table" || key == "img" || key == "local_id")
            continue;
        if (value.is_string() || value.is_null())
            columns.emplace_back(key, std::move(value));
        else if (value.is_number())
            columns.emplace_back(key, value.dump());
        else
            return std::nullopt;
    }
    return dumpJson(out);
}

// The row as a download sends it, under another record identifier.
std::string withLocalId(const std::string& data, std::int64_t localId)
{
    Json row = Json::parse(data);
    row["local_id"] = std::to_string(localId);
    return dumpJson(row);
}

// A text that no PostgreSQL column takes: refused on either engine, so that both keep the same rows.
bool holdsNul(const Json& row)
{
    const auto nul = [](const std::string& text) { return text.find('\0') != std::string::npos; };
    for (const auto& [key, value] : row.items())
        if (nul(key) || (value.is_string() && nul(value.get_ref<const std::string&>())))
            return true;
    return false;
}

} // namespace

SyncUpload::SyncUpload(ServerContext& context)
    : context_(context)
{
}

void SyncUpload::addTo(ActionRouter& router)
{
    router.account(path, "add_date_to_server", "username", [this](ActionCall& call) { return addDateToServer(call); },
                   ActionRouter::Db::Own);
}

ActionReply SyncUpload::addDateToServer(const ActionCall& call)
{
    const Caller& caller = call.account();
    const std::int64_t shopId = caller.shop.id;
    const ServerLimits& limits = context_.config.limits;
    std::vector<Incoming> rows;
    const BoundedJson::Outcome outcome = BoundedJson::eachElement(
        call.form.view("data"), {.depth = limits.jsonDepth, .values = limits.rowValues}, limits.batchRows, [&](Json& row) {
            if (!row.is_object())
                return false;
            rows.push_back(read(shopId, row));
            return true;
        });
    if (outcome != BoundedJson::Outcome::Read)
        return ActionReply::error(outcome == BoundedJson::Outcome::TooMany ? 413 : 400);

    // Written before the writer is taken: under it, a picture only takes its name.
    const std::unique_ptr<PictureBatch> pictures = context_.pictures->batch();
    for (Incoming& row : rows)
        if (row.picture && !row.refused) {
            row.picture->staged = pictures->stage(row.picture->name, row.picture->bytes);
            std::string().swap(row.picture->bytes);
        }
    std::vector<int> results;
    results.reserve(rows.size());
    {
        const auto lease = context_.db.lock();
        // On PostgreSQL a removal of the shop's rows under way may deadlock with it: it is run again,
        // from the rows as read and the pictures written aside.
        context_.db.retrying([&] {
            results.clear();
            ServerTransaction transaction(context_.db);
            try {
                const SyncStore::Batch received(context_.sync, shopId, std::int64_t(rows.size()));
                PendingRows pending(context_.sync, shopId);
                const std::optional<UploadRights> rights =
                    caller.isManager() ? std::nullopt : std::optional<UploadRights>(std::in_place, caller, pending);
                for (const Incoming& row : rows)
                    results.push_back(store(pending, rights ? &*rights : nullptr, row, *pictures));
                pending.write(received);
                // This request's last-seen time among them: no commit follows the batch's for it.
                context_.accounts.writeKeptSeen();
                transaction.commit();
            } catch (...) {
                // While the batch still holds the shop's rows: before the next batch places its own.
                pictures->giveBack();
                throw;
            }
        });
        pictures->keep();
    }
    // Written as text: no document of a few hundred small objects is built only to be written.
    std::string reply = "[";
    for (size_t i = 0; i < rows.size(); ++i)
        reply.append(i ? "," : "")
            .append("{\"table\":")
            .append(dumpJson(rows[i].table))
            .append(",\"local_id\":")
            .append(dumpJson(rows[i].localId))
            .append(",\"result\":")
            .append(std::to_string(results[i]))
            .append("}");
    reply += ']';
    return ActionReply::jsonText(std::move(reply));
}

SyncUpload::Incoming SyncUpload::read(std::int64_t shopId, Json& row) const
{
    Incoming in;
    in.table = row.contains("table") && row["table"].is_string() ? row["table"].get<std::string>() : "";
    const std::string keyColumn = SyncTables::keyColumn(in.table);
    in.localId = textOf(row, keyColumn);
    in.tableIndex = SyncTables::index(in.table);
    in.id = WholeNumber::parse(in.localId);
    in.remove = textOf(row, "remove");
    in.updateTime = textOf(row, "update_time_milli");
    in.idOnly = isIdOnly(row, keyColumn);
    if (!in.tableIndex || !in.id || in.idOnly)
        return in;
    const bool isSetting = in.table == SyncTables::settings;
    const size_t keyBytes = context_.config.limits.keyBytes;
    in.key = isSetting ? textOf(row, "setting_key") : std::to_string(*in.id);
    // What rows are found by is indexed: a long one would slow every look-up that passes it.
    in.refused = in.key.empty() || in.key.size() > keyBytes || holdsNul(row);
    if (const std::string img = textOf(row, "img"); !img.empty() && !isSetting && !in.refused) {
        std::optional<std::string> bytes = Pictures::decodeJpeg(img);
        in.refused = !bytes;
        if (bytes)
            in.picture = Picture{.name = PictureStore::record(shopId, in.table, *in.id), .bytes = std::move(*bytes)};
    }
    if (in.refused)
        return in;
    in.references = context_.sync.referencesOf(*in.tableIndex, row);
    in.data = downloadForm(row, *in.id);
    const bool longReference = std::any_of(in.references.begin(), in.references.end(),
                                           [&](const auto& reference) { return reference && reference->size() > keyBytes; });
    in.refused = !in.data || longReference;
    return in;
}

int SyncUpload::store(PendingRows& pending, const UploadRights* rights, const Incoming& in, PictureBatch& pictures)
{
    if (!in.tableIndex || !in.id || in.refused)
        return 0;
    // A picture that could not be written: the row waits for the device to send it again.
    if (in.picture && !in.picture->staged) {
        RequestLog::note("add_date_to_server: a picture could not be written");
        return 0;
    }
    const int tableIndex = *in.tableIndex;
    const bool isSetting = in.table == SyncTables::settings;

    if (in.idOnly) {
        const std::optional<std::string> key = isSetting ? pending.settingKey(*in.id) : std::to_string(*in.id);
        const std::optional<SyncStore::Stored> stored = key ? pending.find(tableIndex, *key) : std::nullopt;
        return stored && stored->remove == in.remove && stored->updateTime == in.updateTime ? 1 : 0;
    }

    if (isSetting) {
        // A setting's row keeps the identifier it was first stored with, whichever device sends it.
        const std::optional<SyncStore::Stored> earlier = pending.find(tableIndex, in.key);
        const std::int64_t recordId = earlier ? earlier->recordId : *in.id;
        pending.put(tableIndex, in.key,
                    {.recordId = recordId,
                     .remove = in.remove,
                     .updateTime = in.updateTime,
                     .data = recordId == *in.id ? *in.data : withLocalId(*in.data, recordId)});
        pending.addSettingAlias(*in.id, in.key);
        return 1;
    }
    if (rights) {
        // A row sent again as the server holds it changes nothing: no right is needed for it.
        const std::optional<SyncStore::Stored> held = pending.find(tableIndex, in.key);
        const bool unchanged = held && held->data == *in.data && !in.picture;
        const std::optional<Json> stored = held ? std::optional(Json::parse(held->data, nullptr, false)) : std::nullopt;
        if (!unchanged && !rights->allows(in.table, Json::parse(*in.data), stored))
            return 0;
    }
    if (in.picture && !pictures.place(*in.picture->staged)) {
        RequestLog::note("add_date_to_server: a picture could not take its name");
        return 0;
    }
    pending.put(tableIndex, in.key,
                {.recordId = *in.id, .remove = in.remove, .updateTime = in.updateTime, .data = *in.data},
                in.references);
    return 1;
}

} // namespace refserver
