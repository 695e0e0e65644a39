#include "data/FlagWatch.h"

#include <QList>

#include <mutex>

#include "data/WriteTurn.h"

namespace {

std::mutex watchesLock;
QList<FlagWatch*> watches;

} // namespace

FlagWatch::FlagWatch()
{
    {
        const std::lock_guard lock(watchesLock);
        watches.append(this);
    }
    // A writer holds the turn until its rows are committed: once the turn has come, a
    // flag set before the watch began is in the data any later read sees.
    if (WriteTurn::take())
        WriteTurn::give();
}

FlagWatch::~FlagWatch()
{
    const std::lock_guard lock(watchesLock);
    watches.removeOne(this);
}

bool FlagWatch::flagged(const QString& table, qint64 id) const
{
    const std::lock_guard lock(watchesLock);
    return flagged_.value(table).contains(id);
}

void FlagWatch::note(const QString& table, qint64 id)
{
    note(table, QList<qint64>{id});
}

void FlagWatch::note(const QString& table, const QList<qint64>& ids)
{
    const std::lock_guard lock(watchesLock);
    for (FlagWatch* watch : std::as_const(watches)) {
        QSet<qint64>& flagged = watch->flagged_[table];
        for (const qint64 id : ids)
            flagged.insert(id);
    }
}
