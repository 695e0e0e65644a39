#pragma once

#include <QString>

#include "core/KeyValue.h"

// The rows the program seeds itself (first fiscal year, first store, first fund,
// default groups): written as the program's own, never as a user change.
class SystemRow {
public:
    // The by-user stamp of a seeded row.
    static inline const QString USER = QStringLiteral("SYSTEM");

    // Inserts `values` stamped with USER; the record identifier, 0 on failure.
    static qint64 insert(const QString& table, KeyValues values);

    // Inserts `values` (which give the record identifier, above 0) when no row of the table has
    // that identifier, removed rows included: run over a default set inside one
    // transaction, it completes a set that an interrupted start left short and never
    // doubles a row. False when the insert failed.
    static bool insertIfMissing(const QString& table, const KeyValues& values);

    enum class Outcome { Kept, Inserted, Deduplicated };
    // Leaves exactly one live row matching `conditions`: inserts `values` when there
    // is none; of several, the newest stays and the others are only marked removed,
    // as other rows may name them.
    static Outcome keepOne(const QString& table, const KeyValues& conditions, const KeyValues& values);
};
