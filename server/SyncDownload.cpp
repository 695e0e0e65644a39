#include "SyncDownload.h"

#include <algorithm>
#include <vector>

#include "SyncTables.h"
#include "WholeNumber.h"

namespace refserver {

namespace {

// A run belongs to the caller's session; a caller without a token has one for the user.
std::string runKey(const Caller& caller)
{
    std::string key(1, caller.sessionId ? 's' : 'u');
    return key.append(std::to_string(caller.sessionId ? *caller.sessionId : caller.user.id));
}

} // namespace

SyncDownload::SyncDownload(ServerContext& context)
    : context_(context)
    , runs_(context.db)
{
}

void SyncDownload::addTo(ActionRouter& router)
{
    // Its own read lease, taken after a new run's date.
    router.account(
        path, "add_date_to_device", "username",
        [this](ActionCall& call) { return page(call.account(), call.field("lastSyncDate"), call.field("part")); },
        ActionRouter::Db::Own);
}

std::optional<SyncDownload::Run> SyncDownload::runFor(std::int64_t shopId, const std::string& key,
                                                      std::optional<std::int64_t> part)
{
    if (!part)
        return std::nullopt;
    if (*part == 0)
        return Run{.currentDate = context_.sync.runDate(shopId)};
    return runs_.next(key, *part);
}

std::int64_t SyncDownload::firstSequence(std::int64_t shopId, const std::string& lastSyncDate)
{
    // A date the server cannot read, like the never-synced one, asks for every row.
    if (lastSyncDate == neverSynced || !ServerClock::parseLocal(lastSyncDate))
        return 0;
    std::string since = lastSyncDate;
    std::replace(since.begin(), since.end(), '/', '-');
    return context_.sync.firstSequenceSince(shopId, since);
}

ActionReply SyncDownload::page(const Caller& caller, const std::string& lastSyncDate, const std::string& part)
{
    // On PostgreSQL, two pages of one session at once (a device that sent its request again)
    // write the session's run at once: the one that loses is read again on a snapshot of its own.
    return context_.db.retrying([&] { return readPage(caller, lastSyncDate, WholeNumber::parse(part)); });
}

ActionReply SyncDownload::readPage(const Caller& caller, const std::string& lastSyncDate, std::optional<std::int64_t> number)
{
    const std::string key = runKey(caller);
    const auto lease = context_.db.read();
    std::optional<Run> found = runFor(caller.shop.id, key, number);
    if (!found)
        return ActionReply::error(409);
    Run& run = *found;
    if (number == 0)
        run.firstSeq = firstSequence(caller.shop.id, lastSyncDate);

    const std::vector<std::string>& tables = SyncTables::downloadOrder();
    std::vector<std::vector<SyncStore::PageRow>> rows(tables.size());
    SyncStore::PageRoom room{.rows = std::max(1, context_.settings().pageSize),
                             .bytes = std::max<size_t>(1, context_.config.limits.pageBytes)};
    while (!room.full() && run.table < int(tables.size())) {
        std::vector<SyncStore::PageRow> got =
            context_.sync.rows(caller.shop.id, run.table, std::max(run.afterSeq, run.firstSeq - 1), room);
        if (!got.empty())
            run.afterSeq = got.back().seq;
        rows[size_t(run.table)] = std::move(got);
        if (!room.full()) {
            ++run.table;
            run.afterSeq = 0;
        }
    }
    const bool more = hasMore(caller.shop.id, run);

    const std::string head = "{\"username\":" + dumpJson(caller.user.userName) + ",\"may_be_more_data\":"
                           + (more ? "1" : "0") + ",\"current_date\":" + dumpJson(run.currentDate);
    // Written into one block of its final size: a page is hundreds of kilobytes, and each
    // regrowth would copy it and touch fresh memory again.
    size_t size = head.size() + 1;
    for (size_t table = 0; table < tables.size(); ++table) {
        if (rows[table].empty())
            continue;
        size += tables[table].size() + 5;
        for (const SyncStore::PageRow& row : rows[table])
            size += row.data.size() + 1;
    }
    std::string body;
    body.reserve(size);
    body += head;
    for (size_t table = 0; table < tables.size(); ++table) {
        if (rows[table].empty())
            continue;
        body.append(",\"").append(tables[table]).append("\":[");
        for (size_t i = 0; i < rows[table].size(); ++i) {
            if (i)
                body += ',';
            body += rows[table][i].data;
            // Let go as it is copied: the page is held once, not twice.
            std::string().swap(rows[table][i].data);
        }
        body += ']';
    }
    body += '}';
    if (more) {
        ++run.nextPart;
        runs_.keep(key, run);
    } else {
        runs_.end(key);
    }
    return ActionReply::jsonText(std::move(body));
}

bool SyncDownload::hasMore(std::int64_t shopId, const Run& run)
{
    for (int table = run.table; table < int(SyncTables::downloadOrder().size()); ++table) {
        const std::int64_t after = std::max(table == run.table ? run.afterSeq : 0, run.firstSeq - 1);
        if (context_.sync.hasRows(shopId, table, after))
            return true;
    }
    return false;
}

} // namespace refserver
