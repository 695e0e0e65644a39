/*
 * Opens the page registered for the withdrawal table, if there is one.
 */
#include "data/money/Withdrawal.h"

#include "core/Common.h"
#include "kit/MyNavi.h"

void Withdrawal::view(qint64 id)
{
    if (const NaviPages::RecordView make = MyNavi::knownPages().recordViews.value(TABLE))
        Common::openActivity(make(id));
}
