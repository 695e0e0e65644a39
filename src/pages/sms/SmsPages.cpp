/*
 * Fills the SMS roles in the shared page table. Each role is set only while it is still empty, so
 * an earlier choice stays in place and a repeated call changes nothing.
 */
#include "pages/sms/SmsPages.h"

#include "kit/NaviPages.h"
#include "pages/sms/ActivitySmsList.h"
#include "pages/sms/ActivitySmsPanelDraft.h"
#include "pages/sms/SmsPanel.h"

void SmsPages::install(NaviPages& pages)
{
    if (!pages.smsList)
        pages.smsList = [] { return new ActivitySmsList; };
    if (!pages.smsDrafts)
        pages.smsDrafts = [] { return new ActivitySmsPanelDraft; };
    if (!pages.sendSellSms)
        pages.sendSellSms = SmsPanel::sendSellSms;
    if (!pages.sendReciveSms)
        pages.sendReciveSms = SmsPanel::sendReciveSms;
    if (!pages.sendDebtSms)
        pages.sendDebtSms = SmsPanel::sendDebtSms;
}
