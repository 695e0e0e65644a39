/*
 * Stores each user's message templates as settings. A getter and its setter meet on the same key,
 * built from a fixed suffix and the current user, and the getters of the message texts hand over
 * the built-in wording as the fallback. Saving the whole form goes through the same setters,
 * inside one transaction.
 */
#include "data/DraftMessages.h"

#include "core/login/Login.h"
#include "data/DBTransaction.h"
#include "data/Settings.h"
#include "core/S.h"

namespace {

// These suffixes are part of the stored setting names: changing one's spelling leaves texts
// already saved under the old name, and the getter would return its fallback.
const QString kSell = QStringLiteral("sellDebit");
const QString kBuy = QStringLiteral("buyDebit");
const QString kRecive = QStringLiteral("reciveDebit");
const QString kPay = QStringLiteral("payDebit");
const QString kDebit = QStringLiteral("personDebitDraft");
const QString kTrackingCode = QStringLiteral("TrackingCodeDraft");
const QString kInsertPersonName = QStringLiteral("insertPersonName");
const QString kExtensionName = QStringLiteral("extensionName");

} // namespace

QString DraftMessages::key(const QString& suffix)
{
    // Built anew on each call and not cached, so a change of login also changes the settings that
    // are read and written.
    return Login::userKey(suffix);
}

QString DraftMessages::getSellDraft()
{
    return Settings::getString(key(kSell), S::draft_sell());
}

bool DraftMessages::setSellDraft(const QString& text)
{
    return Settings::setString(key(kSell), text);
}

QString DraftMessages::getBuyDraft()
{
    return Settings::getString(key(kBuy), S::draft_buy());
}

bool DraftMessages::setBuyDraft(const QString& text)
{
    return Settings::setString(key(kBuy), text);
}

QString DraftMessages::getReciveDraft()
{
    return Settings::getString(key(kRecive), S::draft_recive());
}

bool DraftMessages::setReciveDraft(const QString& text)
{
    return Settings::setString(key(kRecive), text);
}

QString DraftMessages::getPayDraft()
{
    return Settings::getString(key(kPay), S::draft_pay());
}

bool DraftMessages::setPayDraft(const QString& text)
{
    return Settings::setString(key(kPay), text);
}

QString DraftMessages::getDebitDraft()
{
    return Settings::getString(key(kDebit), S::draft_debt());
}

bool DraftMessages::setDebitDraft(const QString& text)
{
    return Settings::setString(key(kDebit), text);
}

QString DraftMessages::getTrackingCodeDraft()
{
    return Settings::getString(key(kTrackingCode), S::draft_tracking_code());
}

bool DraftMessages::setTrackingCodeDraft(const QString& text)
{
    return Settings::setString(key(kTrackingCode), text);
}

bool DraftMessages::getInsertPersonName()
{
    return Settings::getBoolean(key(kInsertPersonName), false);
}

void DraftMessages::setInsertPersonName(bool value)
{
    Settings::setBoolean(key(kInsertPersonName), value);
}

QString DraftMessages::getExtensionName()
{
    // Unlike the message texts, the extension word has no built-in wording: unset, it reads as
    // empty.
    return Settings::getString(key(kExtensionName), {});
}

bool DraftMessages::setExtensionName(const QString& text)
{
    return Settings::setString(key(kExtensionName), text);
}

bool DraftMessages::save(const DraftTexts& texts)
{
    DBTransaction transaction;
    // The chain stops at the first setter that fails, and the commit below is then not reached.
    // The person-name switch is not among these texts; setInsertPersonName stores it separately.
    const bool written = setDebitDraft(texts.debit) && setBuyDraft(texts.buy) && setSellDraft(texts.sell)
        && setPayDraft(texts.pay) && setReciveDraft(texts.recive) && setTrackingCodeDraft(texts.trackingCode)
        && setExtensionName(texts.extensionName);
    return written && transaction.commit();
}
