#include "SyncStore.h"

#include <algorithm>

#include "SyncTables.h"

namespace refserver {

namespace {

constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS sync_row(
  shop_id INTEGER NOT NULL,
  tbl INTEGER NOT NULL,
  rkey TEXT NOT NULL,
  record_id INTEGER NOT NULL,
  seq INTEGER NOT NULL,
  received TEXT NOT NULL,
  remove TEXT NOT NULL,
  update_time_milli TEXT NOT NULL,
  data TEXT NOT NULL,
  PRIMARY KEY(shop_id, tbl, rkey));
CREATE UNIQUE INDEX IF NOT EXISTS sync_row_page ON sync_row(shop_id, tbl, seq);
CREATE INDEX IF NOT EXISTS sync_row_received ON sync_row(shop_id, received, seq);
CREATE TABLE IF NOT EXISTS setting_alias(
  shop_id INTEGER NOT NULL,
  setting_id INTEGER NOT NULL,
  rkey TEXT NOT NULL,
  PRIMARY KEY(shop_id, setting_id));
)";

} // namespace

SyncStore::SyncStore(ServerDb& db, const ServerClock& clock)
    : db_(db)
    , clock_(clock)
{
    const auto lease = db_.lock();
    db_.exec(kSchema);
    Statement last = db_.prepare("SELECT COALESCE(MAX(seq), 0), COALESCE(MAX(received), '') FROM sync_row");
    last.step();
    lastSeq_ = last.integer(0);
    lastReceived_ = last.text(1);
}

SyncStore::Batch::Batch(SyncStore& store)
    : store_(store)
{
    const std::lock_guard lock(store_.stampMutex_);
    time_ = store_.stamp();
    store_.batchTime_ = time_;
}

SyncStore::Batch::~Batch()
{
    const std::lock_guard lock(store_.stampMutex_);
    store_.batchTime_.reset();
}

std::optional<SyncStore::Stored> SyncStore::find(std::int64_t shopId, int table, const std::string& key)
{
    Statement statement = db_.query("SELECT record_id, remove, update_time_milli, data FROM sync_row "
                                    "WHERE shop_id = ? AND tbl = ? AND rkey = ?",
                                    shopId, table, key);
    if (!statement.step())
        return std::nullopt;
    return Stored{.recordId = statement.integer(0),
                  .remove = statement.text(1),
                  .updateTime = statement.text(2),
                  .data = statement.text(3)};
}

void SyncStore::put(const Batch& batch, std::int64_t shopId, int table, const std::string& key, std::int64_t recordId,
                    const std::string& remove, const std::string& updateTime, const std::string& data)
{
    db_.run("INSERT INTO sync_row(shop_id, tbl, rkey, record_id, seq, received, remove, update_time_milli, data) "
            "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?) "
            "ON CONFLICT(shop_id, tbl, rkey) DO UPDATE SET seq = excluded.seq, received = excluded.received, "
            "remove = excluded.remove, update_time_milli = excluded.update_time_milli, data = excluded.data",
            shopId, table, key, recordId, ++lastSeq_, batch.time(), remove, updateTime, data);
}

std::vector<std::int64_t> SyncStore::removeRows(std::int64_t shopId, int table)
{
    Statement statement = db_.query("SELECT record_id FROM sync_row WHERE shop_id = ? AND tbl = ?", shopId, table);
    std::vector<std::int64_t> ids;
    while (statement.step())
        ids.push_back(statement.integer(0));
    db_.run("DELETE FROM sync_row WHERE shop_id = ? AND tbl = ?", shopId, table);
    return ids;
}

void SyncStore::removeSettingAliases(std::int64_t shopId)
{
    db_.run("DELETE FROM setting_alias WHERE shop_id = ?", shopId);
}

void SyncStore::addSettingAlias(std::int64_t shopId, std::int64_t settingId, const std::string& key)
{
    db_.run("INSERT INTO setting_alias(shop_id, setting_id, rkey) VALUES(?, ?, ?) "
            "ON CONFLICT(shop_id, setting_id) DO UPDATE SET rkey = excluded.rkey",
            shopId, settingId, key);
}

std::optional<std::string> SyncStore::settingKey(std::int64_t shopId, std::int64_t settingId)
{
    Statement statement = db_.query("SELECT rkey FROM setting_alias WHERE shop_id = ? AND setting_id = ?", shopId, settingId);
    return statement.step() ? std::optional(statement.text(0)) : std::nullopt;
}

std::string SyncStore::runDate()
{
    // A batch under way may commit after the run's snapshot: the run's date is not after it.
    const std::lock_guard lock(stampMutex_);
    return batchTime_.value_or(stamp());
}

std::string SyncStore::stamp()
{
    const std::string now = ServerClock::localText(clock_.now());
    if (now > lastReceived_)
        lastReceived_ = now;
    return lastReceived_;
}

std::int64_t SyncStore::firstSequenceSince(std::int64_t shopId, const std::string& since)
{
    Statement statement = db_.query(
        "SELECT seq FROM sync_row WHERE shop_id = ? AND received >= ? ORDER BY received, seq LIMIT 1", shopId, since);
    return statement.step() ? statement.integer(0) : lastSeq_ + 1;
}

std::vector<SyncStore::PageRow> SyncStore::rows(std::int64_t shopId, int table, std::int64_t afterSeq, int limit)
{
    Statement statement = db_.query("SELECT seq, data FROM sync_row WHERE shop_id = ? AND tbl = ? AND seq > ? "
                                    "ORDER BY seq LIMIT ?",
                                    shopId, table, afterSeq, limit);
    std::vector<PageRow> page;
    while (statement.step())
        page.push_back({.seq = statement.integer(0), .data = statement.text(1)});
    return page;
}

namespace {

// A column of the JSON text of a table's rows, as both the index and the queries spell it.
std::string columnOf(std::string_view column)
{
    return "json_extract(data, '$." + std::string(column) + "')";
}

std::string tableNumber(std::string_view table)
{
    return std::to_string(*SyncTables::index(table));
}

} // namespace

void SyncStore::indexColumn(std::string_view table, std::string_view column)
{
    // Partial: only the table's rows pay for it when stored.
    db_.exec("CREATE INDEX IF NOT EXISTS sync_row_" + std::string(table) + "_" + std::string(column) + " ON sync_row(shop_id, "
             + columnOf(column) + ", seq) WHERE tbl = " + tableNumber(table));
}

std::vector<SyncStore::PageRow> SyncStore::rowsWhere(std::int64_t shopId, std::string_view table,
                                                     const std::vector<std::string_view>& columns, const std::string& value)
{
    // A query per column: one over all of them would have the planner walk the shop's rows in
    // change order rather than look each column up.
    std::vector<PageRow> found;
    for (const std::string_view column : columns) {
        Statement statement = db_.query("SELECT seq, data FROM sync_row WHERE shop_id = ? AND tbl = " + tableNumber(table)
                                            + " AND " + columnOf(column) + " = ? ORDER BY seq",
                                        shopId, value);
        while (statement.step())
            found.push_back({.seq = statement.integer(0), .data = statement.text(1)});
    }
    std::sort(found.begin(), found.end(), [](const PageRow& a, const PageRow& b) { return a.seq < b.seq; });
    found.erase(std::unique(found.begin(), found.end(), [](const PageRow& a, const PageRow& b) { return a.seq == b.seq; }),
                found.end());
    return found;
}

bool SyncStore::hasRows(std::int64_t shopId, int table, std::int64_t afterSeq)
{
    return db_.query("SELECT 1 FROM sync_row WHERE shop_id = ? AND tbl = ? AND seq > ? LIMIT 1", shopId, table, afterSeq)
        .step();
}

} // namespace refserver
