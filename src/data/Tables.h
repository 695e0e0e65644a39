#pragma once

#include <QFuture>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>
#include <type_traits>

#include "data/Colume.h"

class QLabel;
class QWidget;
template <typename Record>
class ColumnList;

struct RowByIdOptions {
    bool selectedYear{};  // only a row of the selected fiscal year
};

struct CircleImageOptions {
    int padding = 4;
};

// Base of every table class: the column types and bookkeeping columns their
// column lists are built from, the single-value lookups by record identifier,
// and the must_update flag. All operations are static; an instance is made only
// to ask for its column list.
class Tables {
public:
    virtual ~Tables() = default;
    virtual QList<Colume> first_columes() const = 0;

    // Column types. The trailing blank of the key type is part of the text.
    static inline const QString KEY_TYPE = QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT ");
    static inline const QString INT_TYPE = QStringLiteral("INTEGER");
    static inline const QString INT_ZERO_TYPE = QStringLiteral("INTEGER DEFAULT 0");
    static inline const QString TEXT_TYPE = QStringLiteral("TEXT DEFAULT ''");

    // Bookkeeping columns shared by the synchronised tables.
    static inline const QString LOCAL_ID = QStringLiteral("id");
    static inline const QString INFO = QStringLiteral("info");
    static inline const QString DATE_TIME = QStringLiteral("date_time");
    static inline const QString SEND_TO_SERVER = QStringLiteral("send_to_server");
    static inline const QString UPDATE_TIME_MILLI = QStringLiteral("update_time_milli");
    static inline const QString INSERT_TIME_MILLI = QStringLiteral("insert_time_milli");
    static inline const QString UPDATE_BY_USER = QStringLiteral("update_by_user");
    static inline const QString INSERT_BY_USER = QStringLiteral("insert_by_user");
    static inline const QString REMOVE = QStringLiteral("remove");
    static inline const QString MUST_UPDATE = QStringLiteral("must_update");
    static inline const QString YEAR = QStringLiteral("year");

    // Where a dated table puts date_time relative to info.
    enum class DateColume { None, BeforeInfo, AfterInfo };
    struct TailOptions {
        DateColume date = DateColume::None;
        bool info = true;
        bool insertBeforeUpdate = false;
        bool mustUpdate = true;
        bool year = false;
    };

    // `id` and `<table>_id`, the head of every synchronised table.
    static QList<Colume> head(const QString& table);
    // The bookkeeping columns that close a synchronised table's list.
    static QList<Colume> tail(const TailOptions& options);

    // Creates the table, or adds to an existing one the columns it lacks (with
    // their defaults); existing columns and rows are never changed. False only when
    // a missing table could not be created (a failed ALTER is ignored).
    static bool createOrUpdate(const QString& table, const QList<Colume>& columes);

    // Every column of the table's list, of the row whose `<table>_id` is `id` (removed rows
    // included; of several, the oldest local row); nullopt when there is none. The one
    // select-by-id of the table classes' record readers.
    static std::optional<QVariantMap> rowById(const QString& table, qint64 id, const RowByIdOptions& options = {});

    // The record that the table's column list reads from the row rowById finds; the empty
    // record when there is none.
    template <typename Record>
    static Record recordById(const ColumnList<Record>& list, qint64 id, const RowByIdOptions& options = {})
    {
        const std::optional<QVariantMap> row = rowById(list.table(), id, options);
        return row ? list.read(*row) : Record{};
    }

    // One column of the row whose `<table>_id` is `id`, removed rows included;
    // 0 or empty text when there is no row or the value is null.
    static qint64 getIntValue(const QString& table, const QString& column, qint64 id);
    static QString getStringValue(const QString& table, const QString& column, qint64 id);
    static double getDoubleValue(const QString& table, const QString& column, qint64 id);
    // A price column a caller names, checked against the table's fixed list of price
    // columns: reads 0, and a change is refused, for any other name.
    static double getPriceValue(const QString& table, const QStringList& priceColumns, const QString& column,
                                qint64 id);
    // A user change: the row goes unsent and a sync run starts.
    static bool updatePriceValue(const QString& table, const QStringList& priceColumns, const QString& column,
                                 qint64 id, double value);
    // True when a row with that record identifier has `remove` 0.
    static bool isLive(const QString& table, qint64 id);
    // Record identifier of the row with the highest local key; 1 when empty.
    static qint64 getLastRowId(const QString& table);
    // Flags the row's derived totals as stale, touching neither its change time nor
    // its sync state. Identifier 0 runs nothing. False when the write failed.
    static bool mustUpdate(const QString& table, qint64 id);
    // The same for many rows in one statement; identifiers below 1 are no record.
    static bool mustUpdate(const QString& table, const QList<qint64>& ids);

    // The deferred pass: on a worker thread with its own connection, recomputes the
    // flagged rows in the order invoices and returns of the selected fiscal year,
    // stock of flagged products, persons, fund accounts. Flagged rows of other years
    // stay flagged. The future ends with the pass: false when the worker could not
    // open its connection; an error inside a step is rethrown to a caller that waits.
    static QFuture<bool> mustUpdateAll();
    // The full pass: the same worker erases the unsaved payment and cheque lines
    // (except those of an open invoice editor), then recomputes every live row in
    // the same order, rebuilding the stock table.
    static QFuture<bool> updateAll();

    // The record's picture in a small circle (the account's profile picture for
    // -1), or an icon of its kind when it has none.
    static QLabel* getCircleImage(const QString& table, qint64 id, const CircleImageOptions& options = {},
                                  QWidget* parent = nullptr);
    // A person's circular picture beside the name in bold (the store name for -1).
    static QWidget* getCircleImageByName(qint64 id, QWidget* parent = nullptr);

    // The panel under every view page about the record's life: identifier, fiscal year,
    // who added and edited it and when, whether it reached the server, and for a removed
    // record the offer to restore it (to users who may edit it). Redrawn from the row
    // whenever the table changes.
    static QWidget* createDocInformation(const QString& table, qint64 id);
    // Makes a removed record live and unsent again with what its removal took along,
    // and flags what it puts out of date (DocRestore).
    static void unRemove(const QString& table, qint64 id);
    // The confirmation after a document's save, naming its kind; none for kinds without one.
    static void showChangePopup(const QString& table, qint64 id);
};

// A one-column getter declared beside the table's columns,
//     static inline const ColumnValue<QString> getName{TABLE, NAME};
// read as Cost::getName(id): the column as Tables::getStringValue and its siblings read it.
template <typename Value>
struct ColumnValue {
    const QString& table;
    const QString& column;

    Value operator()(qint64 id) const
    {
        if constexpr (std::is_same_v<Value, QString>)
            return Tables::getStringValue(table, column, id);
        else if constexpr (std::is_floating_point_v<Value>)
            return Tables::getDoubleValue(table, column, id);
        else
            return Tables::getIntValue(table, column, id);
    }
};
