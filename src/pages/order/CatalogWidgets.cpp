/*
 * Opens a catalogue's page through the navigator's registry, or does nothing when none is
 * registered.
 */
#include "data/order/Catalog.h"

#include "core/Common.h"
#include "kit/MyNavi.h"
#include "kit/NaviPages.h"

void Catalog::view(qint64 id)
{
    if (const NaviPages::RecordView make = MyNavi::knownPages().recordViews.value(TABLE))
        Common::openActivity(make(id));
}
