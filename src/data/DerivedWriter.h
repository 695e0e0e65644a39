#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>

#include "data/DBBatch.h"

// One stored cell of a recomputed INTEGER column, as a pass read it: enough to tell
// whether the per-record write (a number bound as DB::doubleText, which the column keeps
// as a number) would leave the cell as it is.
class DerivedCell {
public:
    static DerivedCell ofNumber(const QVariant& cell);

    bool holdsNumber(double value) const;
    bool holdsNull() const;

private:
    // A number, or a NaN that tells an empty cell from a text (SQLite stores no NaN):
    // a pass keeps four of these per stock row.
    double value_;
};

// Writes the rows a pass recomputed, unit by unit (a unit lands whole: an invoice row, a
// product's stock rows), in DBBatch transactions. A unit is written only when its rows,
// looked at again under the write lock, still hold what the pass read: a page that saved
// and recomputed them meanwhile keeps its own, fresher, values.
class DerivedWriter {
public:
    // A short mark of cells as read, to know them again.
    static quint64 fingerprint(const QVariantList& cells);
    // The fingerprint of the cells before and then `cell`: a pass marks its rows cell by
    // cell, as it reads them.
    static quint64 fingerprint(quint64 before, const QVariant& cell);
    // The same for a text cell, from its characters: a pass marks the values it would
    // write without making strings of them.
    static quint64 fingerprint(quint64 before, QLatin1StringView text);
    // Whether the row with local key `rowid` of `table` still has cells of `columns`
    // (a SELECT list) with that fingerprint. Call inside a unit's check.
    static bool rowAsRead(const QString& table, const QString& columns, qint64 rowid, quint64 fingerprint);

    // Runs the unit's writes, made by `write` (true when they all took), when `asRead`
    // holds; false when it did not or a write failed (nothing of the unit then lands).
    // `several` when it runs more than one statement.
    template <typename AsRead, typename Write>
    bool unit(const AsRead& asRead, bool several, const Write& write)
    {
        const bool asBefore = beginUnit() || asRead();
        const bool saved = asBefore && several && savepoint();
        const bool landed = asBefore && (!several || saved) && write();
        if (saved)
            endSavepoint(landed);
        batch_.end();
        return landed;
    }
    // Ends the last transaction.
    void finish() { batch_.commit(); }

    // What SQLite's data version of the calling thread's connection was when the pass
    // read its rows. While no other connection has committed since, no row can have
    // changed, and a unit is written without looking at its rows again.
    static quint64 dataVersion();
    void readAt(quint64 version) { readAt_ = version; }

private:
    // Opens the batch's transaction when none is open; whether the data is still as
    // read, so the unit needs no look at its rows.
    bool beginUnit();
    // A unit of several statements lands whole or not at all.
    bool savepoint();
    void endSavepoint(bool landed);

    DBBatch batch_;
    std::optional<quint64> readAt_;
    // Whether the open transaction began with the data as read.
    bool unchanged_ = false;
};
