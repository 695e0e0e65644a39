/*
 * Opens a cheque's page, if MyNavi has one registered for its table.
 */
#include "data/money/Cheque.h"

#include "core/Common.h"
#include "kit/MyNavi.h"

void Cheque::view(qint64 id)
{
    if (const NaviPages::RecordView make = MyNavi::knownPages().recordViews.value(TABLE))
        Common::openActivity(make(id));
}
