/*
 * Counts, per invoice identifier, the editors now showing it. A Registration adds one in its
 * constructor and takes it back in its destructor, while the queries read the same hash under the
 * same mutex.
 */
#include "data/draft/OpenInvoiceEditors.h"

#include <QHash>
#include <QMutex>

namespace {

QMutex registryMutex;
// Invoice -> how many editors show it (an invoice may be open twice in the stack).
QHash<qint64, int> openCounts;

} // namespace

OpenInvoiceEditors::Registration::Registration(qint64 buy_sell_id) : buy_sell_id_(buy_sell_id)
{
    add(buy_sell_id_);
}

OpenInvoiceEditors::Registration::~Registration()
{
    remove(buy_sell_id_);
}

bool OpenInvoiceEditors::isOpen(qint64 buy_sell_id)
{
    const QMutexLocker lock(&registryMutex);
    return openCounts.contains(buy_sell_id);
}

QList<qint64> OpenInvoiceEditors::ids()
{
    const QMutexLocker lock(&registryMutex);
    return openCounts.keys();
}

void OpenInvoiceEditors::add(qint64 buy_sell_id)
{
    // An identifier of 0 is not counted, and remove then finds no entry for it and does nothing.
    if (buy_sell_id == 0)
        return;
    const QMutexLocker lock(&registryMutex);
    ++openCounts[buy_sell_id];
}

void OpenInvoiceEditors::remove(qint64 buy_sell_id)
{
    const QMutexLocker lock(&registryMutex);
    const auto it = openCounts.find(buy_sell_id);
    if (it == openCounts.end())
        return;
    // With two editors on one invoice the count goes from 2 to 1, so it stays open until the
    // second closes.
    if (--it.value() == 0)
        openCounts.erase(it);
}
