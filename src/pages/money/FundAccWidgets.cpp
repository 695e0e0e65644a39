/*
 * Holds the parts of FundAcc that need the user interface: the popup refusing a removal, and
 * opening a record's page.
 */
#include "data/money/FundAcc.h"

#include "core/Common.h"
#include "data/money/FundAccSave.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"

bool FundAcc::checkFundAccIsRemovable(qint64 id)
{
    if (!hasLinkedMoves(id))
        return false;
    const SaveResult inUse = FundAccSave::inUse();
    MyPopup::message(inUse.title, {.desc = inUse.text});
    return true;
}

void FundAcc::view(qint64 id)
{
    // Without a registered page nothing opens.
    if (const NaviPages::RecordView make = MyNavi::knownPages().recordViews.value(TABLE))
        Common::openActivity(make(id));
}
