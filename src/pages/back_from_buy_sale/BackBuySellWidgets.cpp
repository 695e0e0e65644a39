/*
 * Opens a return through the record view registered for its table, if any.
 */
#include "data/invoice/BackBuySell.h"

#include "core/Common.h"
#include "kit/MyNavi.h"

void BackBuySell::view(qint64 id)
{
    if (const NaviPages::RecordView open = MyNavi::knownPages().recordViews.value(TABLE))
        Common::openActivity(open(id));
}
