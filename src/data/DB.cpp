/*
 * Runs SQL on the calling thread's SQLite connection and adds bookkeeping to generic row writes.
 * Reads and plain statements meet in runQuery, which binds values by their own type; insert,
 * update and delete_ check names against the registry, build their SQL and bind values as text
 * through runWrite. Both paths borrow prepared statements from a per-thread cache through
 * CachedStatement. The thread's DBSlot ties the parts together: it holds the connection, the
 * transaction depth, the failed flag and the changes and sync request that wait for a commit. A
 * table must be registered before it can be written, and the opener must be set before the first
 * use of db().
 */
#include "data/DB.h"

#include "core/login/Login.h"
#include "data/G.h"
#include "core/prefs/MyPreferences.h"
#include "data/CachedStatement.h"
#include "data/DBSlot.h"
#include "data/DataEvents.h"
#include "data/PreparedWrite.h"
#include "data/RowSet.h"
#include "data/WriteTurn.h"
#include "core/Clock.h"
#include "core/Test.h"
#include "core/Utf8.h"

#include <QHash>
#include <QRandomGenerator>
#include <QReadWriteLock>
#include <QSet>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_map>
#include <utility>
#include <sqlite3.h>

namespace {

// Lets every early return in prepare finalize the statement it already holds.
struct StmtFinalizer {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

// Set once at start, before any other thread runs.
DBOpener opener;
// Null until setCommitHook is called; userCommitted then does nothing.
void (*commitHook)() = nullptr;

// Column lists registered by the table classes; read from every thread.
QReadWriteLock registryLock;
// The set answers name checks quickly but has no order, so registryOrder keeps the list as
// registered for columnsOf. registerTable replaces both under one write lock, so registering a
// table again drops its former columns.
QHash<QString, QSet<QString>> registry;
QHash<QString, QStringList> registryOrder;

// Bookkeeping columns are added to a write where the table has registered them, so a table may
// lack them. The exception is `remove`, without which delete_ refuses.
const QString kSendToServer = QStringLiteral("send_to_server");
const QString kUpdateTime = QStringLiteral("update_time_milli");
const QString kInsertTime = QStringLiteral("insert_time_milli");
const QString kUpdateBy = QStringLiteral("update_by_user");
const QString kInsertBy = QStringLiteral("insert_by_user");
const QString kRemove = QStringLiteral("remove");
const QString kYear = QStringLiteral("year");

// These tables take their key from SQLite's rowid: insert adds no generated identifier and reads
// the key back after the write.
bool isDraftTable(const QString& table)
{
    return table == u"pay_recive_draft" || table == u"cheque_draft";
}

// The name is wrapped but a quote inside it is not doubled, so callers must pass names that have
// been found in the registry.
QString quoted(const QString& name)
{
    return u'"' + name + u'"';
}

// Reports the reason and leaves the transaction's failed flag to writeFailed, so a read that fails
// inside a save does not by itself condemn the save.
bool fail(const QString& message)
{
    return DBSlot::fail(message);
}

// One save, one moment: the rows a transaction writes carry the time it began, so the
// rows of one save (an invoice's removal with its lines) are told apart by their time.
qint64 changeTime()
{
    const DBSlot& slot = DBSlot::current();
    return slot.txDepth > 0 ? slot.txMoment : Clock::nowMilli();
}

// May still give null when the account cannot be opened; prepare checks for that.
sqlite3* connectionOrDefault(sqlite3* conn)
{
    return conn ? conn : DB::db();
}

// Gives an owned statement, or an empty one after reporting why. Callers test the pointer and need
// not report again.
Stmt prepare(sqlite3* conn, const QString& sql)
{
    if (!conn) {
        fail(QStringLiteral("no open database"));
        return {};
    }
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(conn, text.constData(), int(text.size()), &raw, &tail) != SQLITE_OK) {
        fail(QStringLiteral("%1 in: %2").arg(QString::fromUtf8(sqlite3_errmsg(conn)), sql));
        return {};
    }
    // Owned before the tail is checked, so the refusal below does not leak it.
    Stmt stmt(raw);
    // A second statement would silently not run.
    if (!QByteArray(tail).trimmed().isEmpty()) {
        fail(QStringLiteral("one statement at a time: %1").arg(sql));
        return {};
    }
    // SQLite reports success with a null statement when the text is empty or holds just a comment.
    if (!stmt)
        fail(QStringLiteral("no statement in: %1").arg(sql));
    return stmt;
}

} // namespace

// Shared by the cache and the CachedStatement that borrows it, so an eviction or a clear during a
// run does not finalize a statement being stepped. `inRun` marks it as borrowed; `lastUse` is the
// cache's clock at its last lookup.
struct CachedStatement::Kept {
    Stmt stmt;
    quint64 lastUse = 0;
    bool inRun = false;
};

namespace {

// Statements of the calling thread's connection kept for reuse: the recomputation
// passes run the same few statements for every record, and preparing each time costs
// more than running them. Statements of a closed or replaced connection are dropped.
class StatementCache {
public:
    using Kept = CachedStatement::Kept;

    // Nullptr when `sql` does not prepare (the failure is logged).
    std::shared_ptr<Kept> get(sqlite3* conn, const QString& sql)
    {
        // A statement belongs to the connection that prepared it, so another pointer empties the
        // cache. dispose calls clear too, so a new connection that happens to get the old address
        // does not find the old statements.
        if (conn != conn_) {
            clear();
            conn_ = conn;
        }
        // Counts lookups, not time, which is enough to order the entries by age of use.
        ++clock_;
        const auto found = entries_.find(sql);
        if (found != entries_.end()) {
            found->second->lastUse = clock_;
            return found->second;
        }
        Stmt stmt = prepare(conn, sql);
        if (!stmt)
            return nullptr;
        // Evicts after the new statement has prepared, so SQL that fails does not cost a working
        // entry. The cache holds at most 64.
        if (entries_.size() >= kCapacity)
            evictOldest();
        auto kept = std::make_shared<Kept>(Kept{std::move(stmt), clock_});
        entries_.emplace(sql, kept);
        return kept;
    }

    // Drops the cache's share alone; a statement still borrowed lives until its CachedStatement
    // releases it.
    void clear()
    {
        entries_.clear();
        conn_ = nullptr;
    }

private:
    static constexpr std::size_t kCapacity = 64;

    struct Hash {
        std::size_t operator()(const QString& text) const { return qHash(text); }
    };

    // Removes the entry looked up longest ago: with last uses 5, 9 and 7, the one at 5 goes. The
    // map must not be empty, which the capacity test before the call ensures. A scan of 64 entries
    // is cheap beside a prepare.
    void evictOldest()
    {
        const auto oldest = std::min_element(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) {
            return a.second->lastUse < b.second->lastUse;
        });
        entries_.erase(oldest);
    }

    sqlite3* conn_ = nullptr;
    std::unordered_map<QString, std::shared_ptr<Kept>, Hash> entries_;
    quint64 clock_ = 0;
};

// One cache per thread, matching one connection per thread, so it needs no lock.
StatementCache& statementCache()
{
    thread_local StatementCache cache;
    return cache;
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, which is required because `utf8` is gone when this
// returns, before the statement is stepped.
void bindText(sqlite3_stmt* stmt, int index, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// An invalid QVariant and one holding nullptr count as NULL. A QVariant holding a null QString
// does not: it is bound as empty text.
bool isNullValue(const QVariant& value)
{
    return !value.isValid() || value.metaType().id() == QMetaType::Nullptr;
}

// Read parameters keep their own type, so LIMIT ? and numeric comparisons work.
void bindNative(sqlite3_stmt* stmt, int index, const QVariant& value)
{
    if (isNullValue(value)) {
        sqlite3_bind_null(stmt, index);
        return;
    }
    switch (value.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        sqlite3_bind_int64(stmt, index, value.toLongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(stmt, index, value.toDouble());
        return;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        sqlite3_bind_blob(stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        return;
    }
    default:
        bindText(stmt, index, value.toString());
    }
}

// Written values go in as their text form; the column's type decides the stored type.
void bindAsText(sqlite3_stmt* stmt, int index, const QVariant& value)
{
    // A double 3 goes in as "3.0" and true as "1". A column with INTEGER affinity stores that
    // "3.0" as 3, while a TEXT column keeps the three characters.
    if (isNullValue(value))
        sqlite3_bind_null(stmt, index);
    else
        bindText(stmt, index, DB::valueText(value));
}

// The cell's stored type picks the case, not the column's declared type, so one column can give an
// integer in one row and text in the next. NULL gives an invalid QVariant. Bytes are copied out,
// because SQLite's pointer is good only until the next step or reset.
QVariant columnValue(sqlite3_stmt* stmt, int column)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(stmt, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, column));
    case SQLITE_TEXT:
        return QVariant(Utf8::decode(QByteArrayView(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
                                                    sqlite3_column_bytes(stmt, column))));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, column)),
                                   sqlite3_column_bytes(stmt, column)));
    default:
        return {};
    }
}

// Steps a prepared statement to its end, handing each row to `onRow`.
template <typename OnRow>
bool run(sqlite3* conn, sqlite3_stmt* stmt, const QString& sql, OnRow&& onRow)
{
    for (;;) {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE)
            return true;
        // Any result but a row or the end is a failure. The message is read at once, before
        // another call on the connection replaces it. Resetting the statement is left to its
        // owner, CachedStatement or PreparedWrite.
        if (rc != SQLITE_ROW)
            return fail(QStringLiteral("%1 in: %2").arg(QString::fromUtf8(sqlite3_errmsg(conn)), sql));
        onRow(stmt);
    }
}

bool writeAllowed();
bool writeFailed();

// A write statement, counted as waiting for the lock while it runs; one outside a
// transaction takes the write turn for itself.
class WriteScope {
public:
    // Inside a transaction no turn is taken for the single statement, and ready() is true without
    // one.
    WriteScope()
        : own_(DBSlot::current().txDepth == 0)
        , taken_(own_ && WriteTurn::take())
    {
    }
    // Gives back just a turn that was really taken; after a failed take there is nothing to
    // return.
    ~WriteScope()
    {
        if (taken_)
            WriteTurn::give();
    }
    // A copy would give the same turn back twice.
    WriteScope(const WriteScope&) = delete;
    WriteScope& operator=(const WriteScope&) = delete;

    // False when the turn did not come.
    bool ready() const { return !own_ || taken_; }

private:
    // Declaration order matters: the thread is counted as waiting before take() is called, and
    // `own_` is set before the initializer of `taken_` reads it. On the way out the destructor's
    // body gives the turn back before `waiting_` ends.
    const DBSlot::WaitingWriter waiting_;
    const bool own_;
    const bool taken_;
};

template <typename OnRow>
bool runQuery(const QString& sql, const QVariantList& params, sqlite3* conn, OnRow&& onRow)
{
    // Resolved first, because the cache lookup and the write test below both compare it with the
    // thread's own connection.
    conn = connectionOrDefault(conn);
    const CachedStatement stmt(conn, sql);
    if (!stmt.get())
        return false;
    // A plain write (a derived total, a flag) of a failed save would land on its own
    // when the save never began, and be rolled back anyway when it did.
    const bool writes = conn == DBSlot::current().conn.get() && !sqlite3_stmt_readonly(stmt.get());
    if (writes && !writeAllowed())
        return writeFailed();
    // SQLite counts parameters from 1, the list from 0. A placeholder without a value stays NULL,
    // since a reused statement had its bindings cleared when it was released.
    for (int i = 0; i < params.size(); ++i)
        bindNative(stmt.get(), i + 1, params[i]);
    // Filled for writes alone, so a read does not queue for the write turn.
    std::optional<WriteScope> scope;
    if (writes && !scope.emplace().ready())
        return false;
    return run(conn, stmt.get(), sql, onRow);
}

// Every row of a query, each built column by column by put(row, stmt, column).
template <typename Row, typename Put>
QList<Row> collectRows(const QString& sql, const QVariantList& params, sqlite3* conn, Put put)
{
    QList<Row> rows;
    runQuery(sql, params, conn, [&](sqlite3_stmt* stmt) {
        Row row;
        const int count = sqlite3_column_count(stmt);
        // QVariantList can reserve, QVariantMap cannot; the test is made at compile time so one
        // body serves both.
        if constexpr (requires { row.reserve(count); })
            row.reserve(count);
        for (int c = 0; c < count; ++c)
            put(row, stmt, c);
        rows << row;
    });
    return rows;
}

// Runs a write whose values are bound as text, in list order.
bool runWrite(const QString& sql, const QVariantList& values)
{
    sqlite3* conn = DB::db();
    const CachedStatement stmt(conn, sql);
    if (!stmt.get())
        return false;
    for (int i = 0; i < values.size(); ++i)
        bindAsText(stmt.get(), i + 1, values[i]);
    // Taken after preparing and binding, so the turn is held just for the step itself.
    const WriteScope scope;
    return scope.ready() && run(conn, stmt.get(), sql, [](sqlite3_stmt*) {});
}

// Must pass before any of these names is put into SQL text, where they cannot be bound as
// parameters. An empty list passes; update and delete_ test for emptiness themselves.
bool checkNames(const QString& table, const KeyValues& pairs)
{
    if (!DB::isTableKnown(table))
        return fail(QStringLiteral("unknown table %1").arg(table));
    for (const KeyValue& kv : pairs) {
        if (!DB::isColumnKnown(table, kv.key))
            return fail(QStringLiteral("unknown column %1.%2").arg(table, kv.key));
    }
    return true;
}

// A write that cannot land inside a failed transaction would only be rolled back.
bool writeAllowed()
{
    const DBSlot& slot = DBSlot::current();
    if (slot.txDepth > 0 && slot.txFailed)
        return fail(QStringLiteral("write refused: the save has already failed"));
    return true;
}

// Marks the open transaction as failed, after which writeAllowed refuses its further writes;
// outside a transaction it changes nothing. The result is false so callers can return it directly,
// and in insert that false becomes the identifier 0.
bool writeFailed()
{
    DBSlot& slot = DBSlot::current();
    if (slot.txDepth > 0)
        slot.txFailed = true;
    return false;
}

// For a write turned down by a rule: reports it and also marks the transaction, which fail alone
// does not do here.
bool refuse(const QString& message)
{
    fail(message);
    return writeFailed();
}

// Appends the pair when the table has the column and the caller did not give it.
void appendIfMissing(const QString& table, KeyValues& values, const QString& column, const QVariant& value)
{
    if (DB::isColumnKnown(table, column) && !KeyValue::isArrayHaveKey(values, column))
        values.append({column, value});
}

// Appends the pair when the table has the column; a later pair overrides the caller's.
void appendOverride(const QString& table, KeyValues& values, const QString& column, const QVariant& value)
{
    if (DB::isColumnKnown(table, column))
        values.append({column, value});
}

// Looks for a column named exactly `id`, not `<table>_id`. Comparing texts makes the integer 0 and
// the string "0" match alike; a double 0 reads "0.0" and does not.
bool hasUnsavedId(const KeyValues& conditions)
{
    return std::any_of(conditions.begin(), conditions.end(), [](const KeyValue& kv) {
        return kv.key == u"id" && DB::valueText(kv.value) == u"0";
    });
}

// A run asked for inside a transaction waits for its commit.
void requestSync()
{
    // However many user writes a transaction makes, they leave one pending flag.
    DBSlot& slot = DBSlot::current();
    if (slot.txDepth > 0)
        slot.syncPending = true;
    else
        DB::userCommitted();
}

// Listeners hear of a write once it is committed: inside a transaction, at its commit.
void noteChange(const QString& table, std::optional<qint64> id)
{
    // Inside a transaction the change is collected in the slot, so listeners are not told of rows
    // that may yet be rolled back.
    DBSlot& slot = DBSlot::current();
    if (slot.txDepth > 0) {
        slot.changes.add(table, id);
        return;
    }
    DataChanges changes;
    changes.add(table, id);
    DataEvents::committed(changes);
}

// The one record a condition names by its identifier; nullopt for any other condition.
std::optional<qint64> conditionId(const QString& table, const KeyValues& conditions)
{
    // For table `cheque`, the single condition cheque_id = 1234 gives 1234. A condition on `year`,
    // or cheque_id together with another column, gives nullopt, and the change is then noted for
    // the table without an identifier.
    if (conditions.size() != 1 || conditions.first().key != table + QStringLiteral("_id"))
        return std::nullopt;
    return Test::tInt(DB::valueText(conditions.first().value));
}

// Both lists must be non-empty, or the SQL would be malformed; the callers refuse such calls. A
// null condition value matches no row, because `= NULL` is not true in SQL.
bool updateRows(const QString& table, const KeyValues& values, const KeyValues& conditions)
{
    QStringList sets;
    QVariantList bound;
    // A column may appear twice, once from the caller and once from appendOverride. SQLite applies
    // the rightmost assignment, so the appended value wins.
    for (const KeyValue& kv : values) {
        sets << quoted(kv.key) + QStringLiteral(" = ?");
        bound << kv.value;
    }
    // Conditions are bound after the values to match the order of the placeholders: SET "remove" =
    // ?, "send_to_server" = ? WHERE "cost_id" = ? takes 1, 0, 1234.
    QStringList where;
    for (const KeyValue& kv : conditions) {
        where << quoted(kv.key) + QStringLiteral(" = ?");
        bound << kv.value;
    }
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                            .arg(quoted(table), sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" AND ")));
    return runWrite(sql, bound);
}

} // namespace

sqlite3* DB::db()
{
    DBSlot& slot = DBSlot::current();
    if (!slot.conn) {
        // The opener puts the connection into this same slot, so the return below reads it again.
        // An empty name asks for the logged-in account. After a failure the slot stays empty and
        // the next call tries again.
        if (opener.open)
            opener.open({}, false);
        else
            fail(QStringLiteral("no account opener: the data layer is not installed"));
    }
    return slot.conn.get();
}

void DB::dispose()
{
    DBSlot& slot = DBSlot::current();
    slot.userName.clear();
    // Statements left unfinalized would keep the file open after the close.
    statementCache().clear();
    slot.conn.reset();
}

QString DB::connectionUserName()
{
    return DBSlot::current().userName;
}

DB::WorkerToken DB::getWorkerToken()
{
    return {.dataRoot = G::dir(), .userName = Login::getLoginUserName()};
}

bool DB::openForWorker(const WorkerToken& token, const QString& userName, const WorkerOptions& options)
{
    if (!opener.open)
        return fail(QStringLiteral("no account opener: the data layer is not installed"));
    // Refuses a token taken before the data folder changed, which would otherwise lead the worker
    // to another folder's file. The account opened is the one in `userName`.
    if (token.dataRoot != G::dir())
        return fail(QStringLiteral("worker token of another data folder"));
    MyPreferences::loadPref({.mustBackup = false});
    return opener.open(userName, options.loadOnMemory);
}

void DB::setOpener(const DBOpener& given)
{
    opener = given;
}

void DB::setCommitHook(void (*hook)())
{
    commitHook = hook;
}

void DB::userCommitted()
{
    if (commitHook)
        commitHook();
}

void DB::registerTable(const QString& table, const QStringList& columns)
{
    const QWriteLocker lock(&registryLock);
    registry.insert(table, QSet<QString>(columns.begin(), columns.end()));
    registryOrder.insert(table, columns);
}

bool DB::isTableKnown(const QString& table)
{
    const QReadLocker lock(&registryLock);
    return registry.contains(table);
}

bool DB::isColumnKnown(const QString& table, const QString& column)
{
    const QReadLocker lock(&registryLock);
    const auto it = registry.constFind(table);
    return it != registry.constEnd() && it->contains(column);
}

// Gives a copy in registration order, or an empty list for an unknown table.
QStringList DB::columnsOf(const QString& table)
{
    const QReadLocker lock(&registryLock);
    return registryOrder.value(table);
}

// insert stamps the current year on new rows of these tables unless the caller gave one.
const QStringList& DB::tablesByYear()
{
    static const QStringList tables{"in_out", "buy_sell", "pay_recive", "cheque",
                                    "back_buy_sell", "cost", "deposit", "withdrawal"};
    return tables;
}

// `values` is taken by copy because the bookkeeping pairs are appended to it. Names are checked
// before that, and each appended column is looked up in the registry on its own.
qint64 DB::insert(const QString& table, KeyValues values, bool byUser)
{
    if (!checkNames(table, values) || !writeAllowed())
        return writeFailed();
    // Read once, so a new row's insert and update times are equal unless the caller gave one of
    // them.
    const qint64 clock = changeTime();

    qint64 result = 0;
    if (!isDraftTable(table)) {
        const QString idColumn = table + QStringLiteral("_id");
        if (!isColumnKnown(table, idColumn))
            return refuse(QStringLiteral("table %1 has no %2").arg(table, idColumn));
        // Searched from the back, so when the identifier is given twice the last one counts, in
        // step with the merging of repeated columns below.
        const auto given = std::find_if(values.crbegin(), values.crend(),
                                        [&](const KeyValue& kv) { return kv.key == idColumn; });
        if (given != values.crend()) {
            result = Test::tInt(valueText(given->value));
        } else {
            // A 0 here means the search for a free number failed, its reason already reported.
            result = generateRandomNumber(table);
            if (result == 0)
                return writeFailed();
            values.append({idColumn, result});
        }
    }
    appendIfMissing(table, values, kUpdateTime, clock);
    appendIfMissing(table, values, kInsertTime, clock);
    if (tablesByYear().contains(table))
        appendIfMissing(table, values, kYear, G::year());
    // A user's row gets its author, and `send_to_server` is left to the caller or the column's
    // default. Any other write stores 1 there unless the caller chose a value, so the row is not
    // taken for an unsent one.
    if (byUser) {
        const QString user = Login::getLoginUserName();
        appendIfMissing(table, values, kInsertBy, user);
        appendIfMissing(table, values, kUpdateBy, user);
    } else {
        appendIfMissing(table, values, kSendToServer, 1);
    }

    // A column given twice is written once, with its last value.
    QStringList columns;
    QVariantList bound;
    for (const KeyValue& kv : values) {
        // The two lists grow together, so an index in one fits the other. Pairs cost_id = 5, year
        // = 1, cost_id = 7 give the columns cost_id, year and the values 7, 1.
        const qsizetype at = columns.indexOf(quoted(kv.key));
        if (at >= 0) {
            bound[at] = kv.value;
            continue;
        }
        columns << quoted(kv.key);
        bound << kv.value;
    }
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(quoted(table), columns.join(QStringLiteral(", ")),
                                 QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    if (!runWrite(sql, bound))
        return writeFailed();
    // Read before noteChange, because a listener could insert on the same connection and change
    // the last rowid.
    if (isDraftTable(table))
        result = sqlite3_last_insert_rowid(db());
    noteChange(table, result);
    if (byUser)
        requestSync();
    return result;
}

namespace {

// The last step of an update or a removal: the rows written, the change noted, a user's
// write sent on.
bool writeRows(const QString& table, const KeyValues& values, const KeyValues& conditions, bool byUser)
{
    // A condition that matches no row is still a success: the result is true, the change is noted
    // and a user's write asks for a sync.
    if (!updateRows(table, values, conditions))
        return writeFailed();
    noteChange(table, conditionId(table, conditions));
    if (byUser)
        requestSync();
    return true;
}

} // namespace

bool DB::update(const QString& table, KeyValues values, const KeyValues& conditions, bool byUser)
{
    if (!checkNames(table, values) || !checkNames(table, conditions) || !writeAllowed())
        return writeFailed();
    // Without a condition the update would reach every row of the table.
    if (conditions.isEmpty())
        return refuse(QStringLiteral("update of %1 without a condition refused").arg(table));
    if (values.isEmpty())
        return refuse(QStringLiteral("update of %1 without values refused").arg(table));
    if (byUser) {
        // Overrides even a value given by the caller, so a row changed by the user counts as
        // unsent again. The time and the user, by contrast, keep the caller's values.
        appendOverride(table, values, kSendToServer, QStringLiteral("0"));
        appendIfMissing(table, values, kUpdateTime, changeTime());
        appendIfMissing(table, values, kUpdateBy, Login::getLoginUserName());
    } else {
        appendOverride(table, values, kSendToServer, QStringLiteral("1"));
    }
    // Tested after the names and the empty lists, so a malformed call is refused even for an
    // unsaved record. Nothing is written, noted or sent.
    if (hasUnsavedId(conditions))
        return true;
    return writeRows(table, values, conditions, byUser);
}

bool DB::delete_(const QString& table, const KeyValues& conditions, bool byUser)
{
    if (!checkNames(table, conditions) || !writeAllowed())
        return writeFailed();
    if (conditions.isEmpty())
        return refuse(QStringLiteral("removal from %1 without a condition refused").arg(table));
    // A table without the column is refused, since the row could not be marked and this method
    // does not erase rows.
    if (!isColumnKnown(table, kRemove))
        return refuse(QStringLiteral("table %1 has no %2").arg(table, kRemove));
    if (hasUnsavedId(conditions))
        return true;
    // The row stays in the table with `remove` set, so its identifier remains in use. A removal by
    // the user is stored as unsent, which lets the sync carry it on like any other change.
    KeyValues values{{kRemove, 1}};
    if (byUser) {
        appendOverride(table, values, kSendToServer, 0);
        appendOverride(table, values, kUpdateTime, changeTime());
        appendOverride(table, values, kUpdateBy, Login::getLoginUserName());
    } else {
        appendOverride(table, values, kSendToServer, 1);
    }
    return writeRows(table, values, conditions, byUser);
}

// Draws numbers until one is not in the table. The number is not reserved; it becomes used when a
// row is inserted with it.
qint64 DB::generateRandomNumber(const QString& table)
{
    const QString idColumn = table + QStringLiteral("_id");
    if (!isColumnKnown(table, idColumn)) {
        fail(QStringLiteral("table %1 has no %2").arg(table, idColumn));
        return 0;
    }
    // Does not filter on `remove`, so a removed row's number is not given out again.
    const QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1").arg(quoted(table), quoted(idColumn));
    constexpr quint64 kLowest = 1000;
    // The span is 4294966296, and bounded() gives 0 up to 4294966295; adding 1000 makes the range
    // 1000 to 4294967295, both ends included.
    constexpr quint64 kSpan = 4294967295ULL - kLowest + 1;
    for (;;) {
        const qint64 candidate = qint64(QRandomGenerator::system()->bounded(kSpan) + kLowest);
        bool taken = false;
        // A failed query also finds no row, so it must end here with 0 rather than pass for a free
        // number.
        if (!runQuery(sql, {candidate}, nullptr, [&](sqlite3_stmt*) { taken = true; }))
            return 0;
        if (!taken)
            return candidate;
    }
}

QString DB::doubleText(double value)
{
    char out[kDoubleChars];
    return QString::fromLatin1(out, doubleChars(value, out));
}

// Writes no terminating zero; the returned count is the length. NaN, the infinities and whole
// numbers below 2^53 leave early, the rest are built from their shortest digits. Results include 3
// as "3.0", 0.1 as "0.1", 1e-7 as "1e-7" and 1e21 as "1e+21".
int DB::doubleChars(double value, char (&out)[kDoubleChars])
{
    std::size_t size = 0;
    const auto put = [&](const char* from, std::size_t n) {
        std::copy_n(from, n, out + size);
        size += n;
    };
    if (std::isnan(value)) {
        put("NaN", 3);
        return int(size);
    }
    if (std::isinf(value)) {
        if (value < 0)
            put("-", 1);
        put("Infinity", 8);
        return int(size);
    }
    // A whole number, the usual total, is its own digits.
    if (std::fabs(value) < 0x1p53 && value == std::trunc(value)) {
        // The sign bit is tested instead of `< 0`, so negative zero keeps its sign and gives
        // "-0.0".
        if (std::signbit(value))
            put("-", 1);
        size = std::size_t(std::to_chars(out + size, out + kDoubleChars, qint64(std::fabs(value))).ptr - out);
        put(".0", 2);
        return int(size);
    }
    // The shortest round-trip digits and their exponent, laid out by hand: fixed
    // to_chars would print a large number's exact binary value digit by digit.
    char scientific[40];
    // 12.5 becomes "1.25e+01" and 0.00025 becomes "2.5e-04"; these two are followed below.
    const char* const end = std::to_chars(scientific, scientific + sizeof scientific, value,
                                          std::chars_format::scientific).ptr;
    const char* const e = std::find(static_cast<const char*>(scientific), end, 'e');
    const bool negative = scientific[0] == '-';
    const char* const mantissa = scientific + (negative ? 1 : 0);
    // The scientific form has a sign right after the 'e', so the digits begin at e + 2. They are
    // read past that sign because from_chars does not accept a plus, and a leading zero as in "04"
    // does no harm.
    const bool exponentNegative = e[1] == '-';
    int exponent = 0;
    std::from_chars(e + 2, end, exponent);
    char digits[24];
    std::size_t count = 0;
    // Drops the point: "1.25" leaves the digits 125. A double needs at most 17 of them, so they
    // fit.
    for (const char* c = mantissa; c != e; ++c) {
        if (*c != '.')
            digits[count++] = *c;
    }

    // At most a sign, 21 whole digits and ".0", or "0.", five zeros and 17 digits.
    const auto fill = [&](std::size_t n) {
        std::fill_n(out + size, n, '0');
        size += n;
    };
    if (negative)
        put("-", 1);
    const double magnitude = std::fabs(value);
    // The mantissa is used as it stands and the exponent is written again without its padding:
    // "1e-07" becomes "1e-7". The value 1e-6 itself still takes the fixed form.
    if (magnitude != 0 && (magnitude < 1e-6 || magnitude >= 1e21)) {
        put(mantissa, std::size_t(e - mantissa));
        put(exponentNegative ? "e-" : "e+", 2);
        return int(std::to_chars(out + size, out + kDoubleChars, exponent).ptr - out);
    }
    // The first digit stands at decimal place `exponent`, so one zero fewer comes before it: for
    // 0.00025 the exponent 4 gives "0.", three zeros and "25".
    if (exponentNegative) {
        put("0.", 2);
        fill(std::size_t(exponent) - 1);
        put(digits, count);
        return int(size);
    }
    // The number of digits before the point. For 12.5 it is 2, so 125 splits into "12" and "5".
    // For 1.5e18 it is 19 against two digits, so 17 zeros and ".0" follow the 15.
    const auto whole = std::size_t(exponent) + 1;
    if (count <= whole) {
        put(digits, count);
        fill(whole - count);
        put(".0", 2);
    } else {
        put(digits, whole);
        put(".", 1);
        put(digits + whole, count - whole);
    }
    return int(size);
}

QString DB::valueText(const QVariant& value)
{
    if (isNullValue(value))
        return {};
    // Bool has its own case because QVariant would spell it "true" or "false". A float is widened
    // first, so 0.1f gives the digits of its exact double, "0.10000000149011612", not "0.1".
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Double:
        return doubleText(value.toDouble());
    case QMetaType::Float:
        return doubleText(double(value.toFloat()));
    default:
        return value.toString();
    }
}

// When two result columns share a name, the later one replaces the earlier in the map; give them
// aliases or use queryLists, which keeps both.
QList<QVariantMap> DB::query(const QString& sql, const QVariantList& params, sqlite3* conn)
{
    return collectRows<QVariantMap>(sql, params, conn, [](QVariantMap& row, sqlite3_stmt* stmt, int c) {
        row.insert(QString::fromUtf8(sqlite3_column_name(stmt, c)), columnValue(stmt, c));
    });
}

// Reads the whole result before taking its first row, so a query that can match many rows should
// carry its own LIMIT 1.
std::optional<QVariantMap> DB::queryRow(const QString& sql, const QVariantList& params, sqlite3* conn)
{
    const QList<QVariantMap> rows = query(sql, params, conn);
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

QList<QVariantList> DB::queryLists(const QString& sql, const QVariantList& params, sqlite3* conn)
{
    return collectRows<QVariantList>(sql, params, conn,
                                     [](QVariantList& row, sqlite3_stmt* stmt, int c) { row << columnValue(stmt, c); });
}

// Beside the other reads, for their statement cache and failure handling.
RowSet RowSet::query(const QString& sql, const QVariantList& params, sqlite3* conn)
{
    RowSet rows;
    rows.appendQuery(sql, params, conn);
    return rows;
}

qsizetype RowSet::appendQuery(const QString& sql, const QVariantList& params, sqlite3* conn)
{
    const qsizetype before = size();
    runQuery(sql, params, conn, [this](sqlite3_stmt* stmt) {
        // The first row fixes the column count. A query without rows leaves it at 0, and a later
        // append to a filled set keeps the earlier count.
        if (columns_ == 0)
            columns_ = sqlite3_column_count(stmt);
        appendRow(stmt);
    });
    return size() - before;
}

// Beside the other reads, for their statement cache.
CachedStatement::CachedStatement(sqlite3* conn, const QString& sql)
{
    // The cache serves the thread's own connection alone; asking it for another would empty it.
    if (conn && conn == DBSlot::current().conn.get()) {
        std::shared_ptr<Kept> kept = statementCache().get(conn, sql);
        if (!kept)
            return;
        // A row callback may run the same SQL again. Sharing the statement would restart the outer
        // run, so the inner one falls through and prepares its own.
        if (!kept->inRun) {
            kept->inRun = true;
            statement_ = kept->stmt.get();
            kept_ = std::move(kept);
            return;
        }
    }
    // Moves the statement from one owner type to the other. It is null when preparing failed,
    // which callers test through get().
    own_.reset(prepare(conn, sql).release());
    statement_ = own_.get();
}

CachedStatement::~CachedStatement()
{
    release();
}

// Can be called more than once: with nothing held it does nothing.
void CachedStatement::release()
{
    statement_ = nullptr;
    own_.reset();
    if (!kept_)
        return;
    // The reset ends a run that stopped before its last row, which would otherwise keep its read
    // open. `inRun` is lowered after the reset and the clearing, so the next borrower gets a
    // statement at its start with no old values. Dropping the share comes last, as it finalizes
    // the statement if the cache has already let go of it.
    sqlite3_reset(kept_->stmt.get());
    sqlite3_clear_bindings(kept_->stmt.get());
    kept_->inRun = false;
    kept_.reset();
}

void CachedStatement::Finalizer::operator()(sqlite3_stmt* statement) const
{
    sqlite3_finalize(statement);
}

// Beside the other writes, for their failure handling and the waiting writers' count.
void PreparedWrite::Finalizer::operator()(sqlite3_stmt* statement) const
{
    sqlite3_finalize(statement);
}

// Prepared on the constructing thread's connection and held outside the cache for the object's
// life. If preparing fails, the statement stays null and run() gives false.
PreparedWrite::PreparedWrite(const QString& sql)
    : sql_(sql)
    , statement_(prepare(DB::db(), sql).release())
{
}

PreparedWrite::~PreparedWrite() = default;

void PreparedWrite::bind(int index, qint64 value)
{
    sqlite3_bind_int64(statement_.get(), index, value);
}

// SQLITE_STATIC means SQLite keeps the pointer and copies nothing, so the text must stay alive and
// unchanged until run() has returned.
void PreparedWrite::bind(int index, std::string_view text)
{
    sqlite3_bind_text(statement_.get(), index, text.data(), int(text.size()), SQLITE_STATIC);
}

bool PreparedWrite::run()
{
    if (!statement_)
        return false;
    sqlite3_stmt* const stmt = statement_.get();
    bool done = false;
    if (!writeAllowed()) {
        writeFailed();
    } else {
        const WriteScope scope;
        // The leading `::` picks the free function; a plain `run` would find this class's own
        // methods.
        done = scope.ready() && ::run(sqlite3_db_handle(stmt), stmt, sql_, [](sqlite3_stmt*) {});
    }
    // Done after a refused or failed run as well, so values must be bound again for each run. It
    // also drops the pointers taken by the text bind; a parameter left unbound next time is NULL.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return done;
}

// Notes the change after success and asks for no sync.
bool PreparedWrite::run(const QString& table, qint64 id)
{
    if (!run())
        return false;
    noteChange(table, id);
    return true;
}

qint64 PreparedWrite::changeTime()
{
    return ::changeTime();
}

QVariant DB::value(const QString& sql, const QVariantList& params, sqlite3* conn)
{
    QVariant first;
    bool seen = false;
    runQuery(sql, params, conn, [&](sqlite3_stmt* stmt) {
        // The flag is needed because the first value may be NULL, which looks like an unset
        // `first`; without it a later row would overwrite the result. So an invalid QVariant means
        // either no row or a NULL.
        if (!seen && sqlite3_column_count(stmt) > 0)
            first = columnValue(stmt, 0);
        seen = true;
    });
    return first;
}

// Notes no change and asks for no sync, unlike insert, update and delete_.
bool DB::exec(const QString& sql, const QVariantList& params, sqlite3* conn)
{
    return runQuery(sql, params, conn, [](sqlite3_stmt*) {});
}

QString DB::lastError()
{
    return DBSlot::current().lastError;
}

// This form of close accepts a connection with statements still open and frees it once the last is
// finalized, which is why dispose empties the statement cache first.
void DBHandleCloser::operator()(sqlite3* handle) const
{
    sqlite3_close_v2(handle);
}

DB::Handle DB::memoryCopy(const QString& userName)
{
    if (!opener.memoryCopy) {
        fail(QStringLiteral("no account opener: the data layer is not installed"));
        return {};
    }
    return opener.memoryCopy(userName.isEmpty() ? Login::getLoginUserName() : userName);
}
