#include "pages/settings/SyncLock.h"

#include "core/Common.h"
#include "core/S.h"
#include "data/sync/Sync.h"
#include "kit/MyPopup.h"

bool SyncLock::take()
{
    if (!Sync::SyncProgressExist.exchange(true))
        return true;
    MyPopup::message(S::attention(), {.desc = S::system_doing_sync_prosecc()});
    return false;
}

void SyncLock::release()
{
    Common::dismissWait();
    Sync::SyncProgressExist = false;
}
