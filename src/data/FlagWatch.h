#pragma once

#include <QHash>
#include <QSet>
#include <QString>

// The records flagged for recomputation (Tables::mustUpdate) while a pass runs. Setting a
// flag that is already set leaves no trace in the row, so a pass that read a row flagged
// asks here, before it clears the flag with its totals, whether a save or a download
// flagged the record again meanwhile.
class FlagWatch {
public:
    // Watches from now on. Every write already under way lands first, so a read that
    // starts after this sees each flag that was not told here.
    FlagWatch();
    ~FlagWatch();
    FlagWatch(const FlagWatch&) = delete;
    FlagWatch& operator=(const FlagWatch&) = delete;

    bool flagged(const QString& table, qint64 id) const;

    // Tells every watch; from any thread.
    static void note(const QString& table, qint64 id);
    static void note(const QString& table, const QList<qint64>& ids);

private:
    QHash<QString, QSet<qint64>> flagged_;
};
