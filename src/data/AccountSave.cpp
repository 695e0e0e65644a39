#include "data/AccountSave.h"

#include <QCoreApplication>

#include "data/Access.h"
#include "data/AccountData.h"
#include "data/DBWorker.h"
#include "data/Tables.h"

QFuture<bool> AccountSave::repair()
{
    return Tables::updateAll();
}

QFuture<bool> AccountSave::removeAllHistory()
{
    if (!Access::isAdmin())
        return QtFuture::makeReadyFuture(false);
    return DBWorker::run([] { return AccountData::removeAllHistory(); }, false)
        .then(QCoreApplication::instance(), [](bool removed) {
            // Every other total follows on a worker; the erase is told of at once.
            Tables::updateAll();
            return removed;
        });
}
