/*
 * Registers factories for the two tool pages, each building a new page per call.
 */
#include "pages/tools/ToolsPages.h"

#include "kit/NaviPages.h"
#include "pages/tools/ActivityDbTablesInfo.h"
#include "pages/tools/ActivityDigitToWord.h"

void ToolsPages::install(NaviPages& pages)
{
    if (!pages.dbTablesInfo)
        pages.dbTablesInfo = [] { return new ActivityDbTablesInfo; };
    if (!pages.digitToWord)
        pages.digitToWord = [] { return new ActivityDigitToWord; };
}
