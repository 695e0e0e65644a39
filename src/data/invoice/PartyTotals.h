#pragma once

#include <QFuture>
#include <QList>

// The stored totals of a document's parties brought up to date on workers, one person
// after the other, as a saved invoice and an invoice's print need them.
class PartyTotals {
public:
    // Each person of `persons` in turn (the business and nobody are skipped); `deep`
    // recomputes the person's documents first. Finished once the last one is.
    static QFuture<void> upToDate(const QList<qint64>& persons, bool deep);
};
