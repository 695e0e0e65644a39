/*
 * Switches the process to this device's data root once the previous device's work is done.
 */
#include "support/DeviceHome.h"

#include <QThreadPool>

#include "data/DB.h"
#include "data/G.h"

void DeviceHome::use() const
{
    QThreadPool::globalInstance()->waitForDone();
    DB::dispose();
    G::yearCacheClear();
    G::currencyDispose();
    qputenv("FENDREL_HOME", path_.toUtf8());
}
