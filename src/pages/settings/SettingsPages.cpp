/*
 * Puts factories for this folder's pages into the shared table of page roles. Each call of a
 * factory makes a new widget without a parent, so whoever asks for it must place it.
 */
#include "pages/settings/SettingsPages.h"

#include "kit/NaviPages.h"
#include "pages/settings/ActivityEditDraftMessages.h"
#include "pages/settings/BackupSection.h"
#include "pages/settings/RemoveDataSection.h"
#include "pages/settings/SyncSection.h"

void SettingsPages::install(NaviPages& pages)
{
    if (!pages.backup)
        pages.backup = [](QWidget*) { return new BackupSection; };
    if (!pages.syncRepair)
        pages.syncRepair = [](QWidget*) { return new SyncSection; };
    if (!pages.dataRemoval)
        pages.dataRemoval = [](QWidget*) { return new RemoveDataSection; };
    if (!pages.editDraftMessages)
        pages.editDraftMessages = [] { return new ActivityEditDraftMessages; };
}
