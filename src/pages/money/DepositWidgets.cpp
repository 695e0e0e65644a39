/*
 * Opens a deposit's page, if MyNavi has one registered for its table.
 */
#include "data/money/Deposit.h"

#include "core/Common.h"
#include "kit/MyNavi.h"

void Deposit::view(qint64 id)
{
    if (const NaviPages::RecordView make = MyNavi::knownPages().recordViews.value(TABLE))
        Common::openActivity(make(id));
}
