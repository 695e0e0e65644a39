#include "kit/list/LazyQueryModel.h"

#include <QRegularExpression>
#include <QTimer>

#include <algorithm>

#include "core/Continuation.h"
#include "data/DB.h"
#include "data/DBWorker.h"
#include "data/DataEvents.h"

namespace {

// The longest page, in first pages.
constexpr int kLongestPage = 64;
// A list is counted on the calling thread up to this many rows; a longer one on a worker,
// so that opening it costs its first page, not a walk over all its rows.
constexpr int kCountHere = 10000;
// Pages that hold their rows at once: the last ones read or looked at.
constexpr int kHeldPages = 3;

bool isNull(const QVariant& value)
{
    return !value.isValid() || value.isNull();
}

// The name SQLite gives a result column: its alias, else the column without its table.
QString nameOf(const QString& column)
{
    static const QRegularExpression alias(QStringLiteral("\\s+AS\\s+\"?([^\\s\"]+)\"?\\s*$"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = alias.match(column);
    if (match.hasMatch())
        return match.captured(1);
    const QString plain = column.trimmed();
    return plain.mid(plain.lastIndexOf(u'.') + 1).remove(u'"');
}

// Rows past `last` on this key alone. SQLite puts NULLs first going up and last going down.
QString past(const LazyQueryOrder& order, const QVariant& last, QVariantList& params)
{
    const QString key = u'(' + order.key + u')';
    if (isNull(last))
        return order.descending ? QStringLiteral("0") : key + QStringLiteral(" IS NOT NULL");
    params << last;
    if (!order.descending)
        return key + QStringLiteral(" > ?");
    return order.nullable ? QStringLiteral("(%1 < ? OR %1 IS NULL)").arg(key) : key + QStringLiteral(" < ?");
}

QString equal(const LazyQueryOrder& order, const QVariant& last, QVariantList& params)
{
    const QString key = u'(' + order.key + u')';
    if (isNull(last))
        return key + QStringLiteral(" IS NULL");
    params << last;
    return key + QStringLiteral(" = ?");
}

// Rows after the row whose order keys were `last`: for some key, every key before it equal
// and this one past. A plain range on the first key comes first, so that an index on it
// starts the page where the last one ended instead of skipping the rows before.
QString keyset(const QList<LazyQueryOrder>& orderBy, const QVariantList& last, QVariantList& params)
{
    QStringList terms;
    const LazyQueryOrder& first = orderBy.first();
    if (!isNull(last.first()) && (!first.descending || !first.nullable)) {
        terms << u'(' + first.key + (first.descending ? QStringLiteral(") <= ?") : QStringLiteral(") >= ?"));
        params << last.first();
    }
    QStringList alternatives;
    for (qsizetype i = 0; i < orderBy.size(); ++i) {
        QStringList all;
        for (qsizetype j = 0; j < i; ++j)
            all << equal(orderBy.at(j), last.at(j), params);
        all << past(orderBy.at(i), last.at(i), params);
        alternatives << all.join(QStringLiteral(" AND "));
    }
    terms << u'(' + alternatives.join(QStringLiteral(") OR (")) + u')';
    return u'(' + terms.join(QStringLiteral(" AND ")) + u')';
}

} // namespace

LazyQueryModel::LazyQueryModel(LazyQuery query, QObject* parent) : QAbstractTableModel(parent), query_(std::move(query))
{
    query_.pageSize = std::max(1, query_.pageSize);
    for (const QString& column : query_.columns)
        names_ << nameOf(column);
    // A key that is a shown column is taken from it, not read twice.
    qsizetype read = query_.columns.size();
    for (const LazyQueryOrder& key : query_.orderBy) {
        const qsizetype shown = query_.columns.indexOf(key.key);
        if (shown < 0)
            extraKeys_ += QStringLiteral(", ") + key.key;
        keyColumns_ << int(shown >= 0 ? shown : read++);
    }
    if (!query_.tables.isEmpty())
        connect(&DataEvents::instance(), &DataEvents::tableChanged, this, [this](const QString& table) {
            if (query_.tables.contains(table))
                scheduleReload();
        });
    if (query_.orderBy.isEmpty()) {
        qWarning("LazyQueryModel: a list over %s has no order", qPrintable(query_.from));
        total_ = 0;
        return;
    }
    load(query_.pageSize);
}

void LazyQueryModel::load(int limit)
{
    for (Page& page : pages_) {
        if (page.held) {
            page.rows.clear();
            spare_.push_back(std::move(page.rows));
        }
    }
    pages_.clear();
    lastKeys_.clear();
    shown_ = 0;
    // Many rows (a reload of a list read deep) come in pages of the longest length.
    const int longest = query_.pageSize * kLongestPage;
    atEnd_ = false;
    while (!atEnd_ && shown_ < limit) {
        const int page = int(std::min<qsizetype>(limit - shown_, longest));
        const qsizetype read = readPage(page);
        atEnd_ = read < page;
        shown_ += read;
    }
    count();
}

void LazyQueryModel::count()
{
    // A count still running for an earlier read is not taken.
    const quint64 run = ++counts_;
    counting_ = false;
    if (atEnd_) {
        total_ = shown_;
        return;
    }
    const QString from = QStringLiteral(" FROM %1%2").arg(query_.from, query_.where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + query_.where);
    const qint64 upTo = DB::value(QStringLiteral("SELECT COUNT(*) FROM (SELECT 1%1 LIMIT ?)").arg(from),
                                  QVariantList(query_.params) << kCountHere)
                            .toLongLong();
    if (upTo < kCountHere) {
        total_ = upTo;
        return;
    }
    // A reload keeps the last count meanwhile rather than blanking it at each commit.
    counting_ = true;
    Continuation::whileAlive(DBWorker::run<qint64>([sql = QStringLiteral("SELECT COUNT(*)") + from, params = query_.params] { return DB::value(sql, params).toLongLong(); },
                          -1), this, [this, run](qint64 total) {
            if (run == counts_ && total >= 0)
                counted(total);
        });
}

void LazyQueryModel::counted(qint64 total)
{
    ++counts_;
    counting_ = false;
    total_ = total;
    Q_EMIT totalCountChanged(total_);
}

qsizetype LazyQueryModel::readPage(int limit)
{
    Page page{.after = lastKeys_, .first = pages_.empty() ? 0 : pages_.back().first + pages_.back().count};
    page.rows = takeRows();
    read(page.rows, page.after, limit);
    page.count = page.rows.size();
    if (page.count == 0) {
        spare_.push_back(std::move(page.rows));
        return 0;
    }
    lastKeys_.clear();
    for (const int column : keyColumns_)
        lastKeys_ << page.rows.value(page.count - 1, column);
    page.held = true;
    page.used = ++clock_;
    pages_.push_back(std::move(page));
    return pages_.back().count;
}

void LazyQueryModel::read(RowSet& rows, const QVariantList& after, int limit) const
{
    QVariantList params = query_.params;
    QStringList conditions;
    if (!query_.where.isEmpty())
        conditions << u'(' + query_.where + u')';
    if (!after.isEmpty())
        conditions << keyset(query_.orderBy, after, params);
    QStringList order;
    for (const LazyQueryOrder& key : query_.orderBy)
        order << key.key + (key.descending ? QStringLiteral(" DESC") : QString());
    const QString sql = QStringLiteral("SELECT %1 FROM %2%3 ORDER BY %4 LIMIT ?")
                            .arg(query_.columns.join(QStringLiteral(", ")) + extraKeys_, query_.from,
                                 conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND ")),
                                 order.join(QStringLiteral(", ")));
    params << limit;
    rows.appendQuery(sql, params);
}

const RowSet* LazyQueryModel::rowsOf(qsizetype row, qsizetype& inPage) const
{
    Page& page = *std::prev(std::upper_bound(pages_.begin(), pages_.end(), row,
                                             [](qsizetype at, const Page& page) { return at < page.first; }));
    if (!page.held) {
        // Rows changed since are read as they are now; a commit to a watched table reloads anyway.
        page.rows = takeRows();
        read(page.rows, page.after, int(page.count));
        page.held = true;
    }
    page.used = ++clock_;
    inPage = row - page.first;
    return inPage < page.rows.size() ? &page.rows : nullptr;
}

RowSet LazyQueryModel::takeRows() const
{
    Page* oldest = nullptr;
    int held = 0;
    for (Page& page : pages_) {
        if (!page.held)
            continue;
        ++held;
        if (oldest == nullptr || page.used < oldest->used)
            oldest = &page;
    }
    RowSet rows;
    if (held < kHeldPages || oldest == nullptr) {
        if (spare_.empty())
            return rows;
        rows = std::move(spare_.back());
        spare_.pop_back();
        return rows;
    }
    rows = std::move(oldest->rows);
    oldest->rows = RowSet();
    oldest->held = false;
    rows.clear();
    return rows;
}

int LazyQueryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(shown_);
}

int LazyQueryModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(names_.size());
}

QVariant LazyQueryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= shown_ || index.column() >= names_.size()
        || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    qsizetype at = 0;
    const RowSet* rows = rowsOf(index.row(), at);
    return rows != nullptr ? rows->value(at, index.column()) : QVariant();
}

bool LazyQueryModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && !atEnd_;
}

void LazyQueryModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    // Each page as long as all the rows read so far, up to a bound: a list read deep is
    // read in a few long strides instead of thousands of short ones.
    const int limit = std::clamp(int(shown_), query_.pageSize, query_.pageSize * kLongestPage);
    const qsizetype read = readPage(limit);
    atEnd_ = read < limit;
    if (read > 0) {
        beginInsertRows({}, int(shown_), int(shown_ + read - 1));
        shown_ += read;
        endInsertRows();
    }
    // The last page tells the count when the worker has not yet.
    if (atEnd_ && counting_)
        counted(shown_);
}

QVariantMap LazyQueryModel::record(int row) const
{
    QVariantMap record;
    if (row < 0 || row >= shown_)
        return record;
    qsizetype at = 0;
    const RowSet* rows = rowsOf(row, at);
    if (rows == nullptr)
        return record;
    for (qsizetype i = 0; i < names_.size(); ++i)
        record.insert(names_.at(i), rows->value(at, int(i)));
    return record;
}

QVariant LazyQueryModel::value(int row, const QString& column) const
{
    const qsizetype at = names_.indexOf(column);
    if (row < 0 || row >= shown_ || at < 0)
        return {};
    qsizetype inPage = 0;
    const RowSet* rows = rowsOf(row, inPage);
    return rows != nullptr ? rows->value(inPage, int(at)) : QVariant();
}

void LazyQueryModel::reload()
{
    if (query_.orderBy.isEmpty())
        return;
    const int limit = std::max(query_.pageSize, int(shown_));
    beginResetModel();
    load(limit);
    endResetModel();
    Q_EMIT totalCountChanged(total_);
}

void LazyQueryModel::scheduleReload()
{
    // One reload for a commit that touched several of the tables.
    if (reloadPending_)
        return;
    reloadPending_ = true;
    QTimer::singleShot(0, this, [this] {
        reloadPending_ = false;
        reload();
    });
}
