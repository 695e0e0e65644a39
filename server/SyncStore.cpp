#include "SyncStore.h"

#include <algorithm>
#include <stdexcept>

#include "ServerTransaction.h"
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
  remove TEXT NOT NULL,
  update_time_milli TEXT NOT NULL,
  data TEXT NOT NULL,
  ref1 TEXT,
  ref2 TEXT,
  PRIMARY KEY(shop_id, tbl, rkey));
CREATE UNIQUE INDEX IF NOT EXISTS sync_row_page ON sync_row(shop_id, tbl, seq);
CREATE TABLE IF NOT EXISTS sync_batch(
  shop_id INTEGER NOT NULL,
  received TEXT NOT NULL,
  first_seq INTEGER NOT NULL,
  PRIMARY KEY(shop_id, received));
CREATE TABLE IF NOT EXISTS sync_counter(
  shop_id INTEGER NOT NULL PRIMARY KEY,
  seq INTEGER NOT NULL,
  received TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS setting_alias(
  shop_id INTEGER NOT NULL,
  setting_id INTEGER NOT NULL,
  rkey TEXT NOT NULL,
  PRIMARY KEY(shop_id, setting_id));
)";

// Rows are looked up by their references, where a table has them (the only rows with a value).
constexpr const char* kReferenceIndexes = R"(
CREATE INDEX IF NOT EXISTS sync_row_ref1 ON sync_row(shop_id, tbl, ref1, seq) WHERE ref1 IS NOT NULL;
CREATE INDEX IF NOT EXISTS sync_row_ref2 ON sync_row(shop_id, tbl, ref2, seq) WHERE ref2 IS NOT NULL;
)";

} // namespace

SyncStore::SyncStore(ServerDb& db, const ServerClock& clock)
    : db_(db)
    , clock_(clock)
{
    const auto lease = db_.lock();
    db_.exec(kSchema);
    // A file of a server before the references: they are added, and filled as each is indexed.
    if (db_.engine() == ServerDb::Engine::Sqlite && !hasColumn("sync_row", "ref1")) {
        db_.exec("ALTER TABLE sync_row ADD COLUMN ref1 TEXT; ALTER TABLE sync_row ADD COLUMN ref2 TEXT");
        fillReferences_ = true;
    }
    db_.exec(kReferenceIndexes);
    // A database of a server that kept each row's receive time, indexed: every row's index entry
    // was moved on each time the row was sent again. The times go to their batches, each
    // shop's first sequence of each time, and the rows keep none.
    if (hasColumn("sync_row", "received")) {
        ServerTransaction transaction(db_);
        db_.run("INSERT INTO sync_batch(shop_id, received, first_seq) SELECT shop_id, received, MIN(seq) FROM sync_row "
                "GROUP BY shop_id, received");
        db_.exec("DROP INDEX IF EXISTS sync_row_received; ALTER TABLE sync_row DROP COLUMN received");
        transaction.commit();
    }
    // A file of a server before the shops' counters: each goes on from its shop's last row.
    if (!db_.query("SELECT 1 FROM sync_counter LIMIT 1").step())
        db_.run("INSERT INTO sync_counter(shop_id, seq, received) SELECT shop_id, MAX(seq), "
                "COALESCE((SELECT MAX(received) FROM sync_batch WHERE sync_batch.shop_id = sync_row.shop_id), '') "
                "FROM sync_row WHERE true GROUP BY shop_id ON CONFLICT(shop_id) DO NOTHING");
}

bool SyncStore::hasColumn(const char* table, const char* column)
{
    if (db_.engine() == ServerDb::Engine::Sqlite)
        return db_.query("SELECT 1 FROM pragma_table_info(?) WHERE name = ?", table, column).step();
    return db_.query("SELECT 1 FROM information_schema.columns WHERE table_schema = current_schema() AND table_name = ? "
                     "AND column_name = ?",
                     table, column)
        .step();
}

SyncStore::Batch::Batch(SyncStore& store, std::int64_t shopId, std::int64_t rows)
    : store_(store)
{
    // The shop's batches are written one at a time, whichever server takes them: each holds the
    // shop's lock, and its counter row, until its transaction ends. The batch's sequences are
    // taken at once; those its refused rows leave unused are gaps, which nothing minds.
    ServerDb& db = store_.db_;
    store_.lockShop(shopId);
    Statement counter = db.query("INSERT INTO sync_counter(shop_id, seq, received) VALUES(?, ?, '') ON CONFLICT(shop_id) "
                                 "DO UPDATE SET seq = sync_counter.seq + excluded.seq RETURNING seq, received",
                                 shopId, rows);
    counter.step();
    lastSeq_ = counter.integer(0);
    nextSeq_ = lastSeq_ - rows + 1;
    const std::string last = counter.text(1);
    std::string time;
    {
        const std::lock_guard lock(store_.stampMutex_);
        time = std::max(store_.stamp(), last);
        store_.batchTime_ = time;
    }
    db.run("UPDATE sync_counter SET received = ? WHERE shop_id = ?", time, shopId);
    // What is received at a time starts at the first batch of that time: one row a batch, not an
    // index entry a row.
    db.run("INSERT INTO sync_batch(shop_id, received, first_seq) VALUES(?, ?, ?) ON CONFLICT(shop_id, received) DO NOTHING",
           shopId, time, nextSeq_);
}

std::int64_t SyncStore::Batch::nextSequence() const
{
    if (nextSeq_ > lastSeq_)
        throw std::logic_error("more rows in a batch than it took sequences for");
    return nextSeq_++;
}

SyncStore::Batch::~Batch()
{
    const std::lock_guard lock(store_.stampMutex_);
    store_.batchTime_.reset();
}

void SyncStore::lockShop(std::int64_t shopId)
{
    if (db_.engine() == ServerDb::Engine::Postgres)
        db_.run("SELECT pg_advisory_xact_lock(?)", shopId);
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
                    const std::string& remove, const std::string& updateTime, const std::string& data,
                    const References& references)
{
    Statement statement = db_.prepare(
        "INSERT INTO sync_row(shop_id, tbl, rkey, record_id, seq, remove, update_time_milli, data, ref1, ref2) "
        "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
        "ON CONFLICT(shop_id, tbl, rkey) DO UPDATE SET seq = excluded.seq, remove = excluded.remove, "
        "update_time_milli = excluded.update_time_milli, data = excluded.data, ref1 = excluded.ref1, ref2 = excluded.ref2");
    statement.bindAll(shopId, table, key, recordId, batch.nextSequence(), remove, updateTime, data);
    for (size_t slot = 0; slot < references.size(); ++slot) {
        if (references[slot])
            statement.bind(9 + int(slot), *references[slot]);
        else
            statement.bind(9 + int(slot), std::nullopt);
    }
    statement.run();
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

std::string SyncStore::runDate(std::int64_t shopId)
{
    if (db_.engine() == ServerDb::Engine::Sqlite) {
        // One server writes the file: a batch under way is this one's, and may commit after the
        // run's snapshot, so the run's date is not after it.
        const std::lock_guard lock(stampMutex_);
        return batchTime_.value_or(stamp());
    }
    // Any server may write the shop's batch. While the shop's lock is held shared, none is under
    // way: the snapshot taken then has every batch before, and every batch after is received
    // from now on. Else the run's date is the last batch's the snapshot has, which the batch
    // under way is not before; the next run sends that batch's rows again.
    Statement free = db_.queryBeforeSnapshot("SELECT CASE WHEN pg_try_advisory_lock_shared(?) THEN 1 ELSE 0 END", shopId);
    const bool held = free.step() && free.integer(0) == 1;
    Statement counter = db_.query("SELECT received FROM sync_counter WHERE shop_id = ?", shopId);
    const std::string last = counter.step() ? counter.text(0) : std::string();
    if (!held)
        return last.empty() ? std::string(neverReceived) : last;
    db_.run("SELECT pg_advisory_unlock_shared(?)", shopId);
    const std::lock_guard lock(stampMutex_);
    return std::max(stamp(), last);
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
        "SELECT first_seq FROM sync_batch WHERE shop_id = ? AND received >= ? ORDER BY received LIMIT 1", shopId, since);
    if (statement.step())
        return statement.integer(0);
    Statement counter = db_.query("SELECT seq FROM sync_counter WHERE shop_id = ?", shopId);
    return (counter.step() ? counter.integer(0) : 0) + 1;
}

std::vector<SyncStore::PageRow> SyncStore::rows(std::int64_t shopId, int table, std::int64_t afterSeq, PageRoom& room)
{
    // A PostgreSQL query's rows all come at once: the page's bytes are counted in the query, from
    // the rows' stored lengths (read without their texts), and the row past them comes without
    // its text. SQLite steps a row at a time: the row past them is read, and dropped.
    Statement statement =
        db_.engine() == ServerDb::Engine::Postgres
            ? db_.query("SELECT seq, CASE WHEN total <= ? OR (? = 1 AND total = bytes) THEN data END FROM ("
                        "SELECT seq, data, octet_length(data) AS bytes, SUM(octet_length(data)) OVER (ORDER BY seq) AS total "
                        "FROM sync_row WHERE shop_id = ? AND tbl = ? AND seq > ? ORDER BY seq LIMIT ?) page "
                        "WHERE total - bytes <= ? ORDER BY seq",
                        std::int64_t(room.bytes), room.empty ? 1 : 0, shopId, table, afterSeq, room.rows,
                        std::int64_t(room.bytes))
            : db_.query("SELECT seq, data FROM sync_row WHERE shop_id = ? AND tbl = ? AND seq > ? ORDER BY seq LIMIT ?",
                        shopId, table, afterSeq, room.rows);
    std::vector<PageRow> page;
    while (!room.full() && statement.step()) {
        const bool withheld = statement.isNull(1);
        std::string data = withheld ? std::string() : statement.text(1);
        if (withheld || (data.size() > room.bytes && !room.empty)) {
            room.bytes = 0;
            break;
        }
        room.bytes -= std::min(room.bytes, data.size());
        --room.rows;
        room.empty = false;
        page.push_back({.seq = statement.integer(0), .data = std::move(data)});
    }
    return page;
}

void SyncStore::indexColumn(std::string_view table, std::string_view column)
{
    const int tableIndex = *SyncTables::index(table);
    std::vector<std::string>& columns = references_[tableIndex];
    if (columns.size() >= referenceSlots)
        throw std::logic_error("more references of one table than the rows keep");
    columns.emplace_back(column);
    if (!fillReferences_)
        return;
    const auto lease = db_.lock();
    db_.run("UPDATE sync_row SET ref" + std::to_string(columns.size()) + " = json_extract(data, '$." + std::string(column)
                + "') WHERE tbl = ?",
            tableIndex);
}

SyncStore::References SyncStore::referencesOf(int table, const Json& row) const
{
    References values;
    const auto found = references_.find(table);
    if (found == references_.end())
        return values;
    for (size_t slot = 0; slot < found->second.size(); ++slot) {
        const auto value = row.find(found->second[slot]);
        if (value != row.end() && !value->is_null())
            values[slot] = value->is_string() ? value->get<std::string>() : value->dump();
    }
    return values;
}

std::vector<SyncStore::PageRow> SyncStore::rowsWhere(std::int64_t shopId, std::string_view table,
                                                     const std::vector<std::string_view>& columns, const std::string& value)
{
    const int tableIndex = *SyncTables::index(table);
    const std::vector<std::string>& indexed = references_.at(tableIndex);
    std::vector<PageRow> found;
    for (const std::string_view column : columns) {
        const auto slot = std::find(indexed.begin(), indexed.end(), column);
        if (slot == indexed.end())
            throw std::logic_error("a look-up by a column that is not indexed");
        const std::string ref = "ref" + std::to_string(slot - indexed.begin() + 1);
        Statement statement = db_.query("SELECT seq, data FROM sync_row WHERE shop_id = ? AND tbl = ? AND " + ref
                                            + " = ? ORDER BY seq",
                                        shopId, tableIndex, value);
        while (statement.step())
            found.push_back({.seq = statement.integer(0), .data = statement.text(1)});
    }
    // A row that names the value in both columns is listed once.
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
