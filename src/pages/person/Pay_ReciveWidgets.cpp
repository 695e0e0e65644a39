/*
 * Opens the page registered for this table's records, or does nothing when none is.
 */
#include "data/person/Pay_Recive.h"

#include "core/Common.h"
#include "kit/MyNavi.h"

void Pay_Recive::view(qint64 id)
{
    if (const NaviPages::RecordView make = MyNavi::knownPages().recordViews.value(TABLE))
        Common::openActivity(make(id));
}
