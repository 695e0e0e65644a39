/*
 * Opens a cost's page, if one is registered; ids below 1 are ignored.
 */
#include "data/money/Cost.h"

#include "core/Common.h"
#include "kit/MyNavi.h"

void Cost::view(qint64 id)
{
    if (id <= 0)
        return;
    if (const NaviPages::RecordView make = MyNavi::knownPages().recordViews.value(TABLE))
        Common::openActivity(make(id));
}
