/*
 * Opens a movement's page through the view registered under its table name, if any.
 */
#include "data/product/InOut.h"

#include "core/Common.h"
#include "kit/MyNavi.h"

void InOut::view(qint64 id)
{
    if (id <= 0)
        return;
    if (const NaviPages::RecordView make = MyNavi::knownPages().recordViews.value(TABLE))
        Common::openActivity(make(id));
}
