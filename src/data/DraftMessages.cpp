#include "data/DraftMessages.h"

#include "core/login/Login.h"
#include "data/Settings.h"
#include "core/S.h"

namespace {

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
    return Login::userKey(suffix);
}

QString DraftMessages::getSellDraft()
{
    return Settings::getString(key(kSell), S::draft_sell());
}

void DraftMessages::setSellDraft(const QString& text)
{
    Settings::setString(key(kSell), text);
}

QString DraftMessages::getBuyDraft()
{
    return Settings::getString(key(kBuy), S::draft_buy());
}

void DraftMessages::setBuyDraft(const QString& text)
{
    Settings::setString(key(kBuy), text);
}

QString DraftMessages::getReciveDraft()
{
    return Settings::getString(key(kRecive), S::draft_recive());
}

void DraftMessages::setReciveDraft(const QString& text)
{
    Settings::setString(key(kRecive), text);
}

QString DraftMessages::getPayDraft()
{
    return Settings::getString(key(kPay), S::draft_pay());
}

void DraftMessages::setPayDraft(const QString& text)
{
    Settings::setString(key(kPay), text);
}

QString DraftMessages::getDebitDraft()
{
    return Settings::getString(key(kDebit), S::draft_debt());
}

void DraftMessages::setDebitDraft(const QString& text)
{
    Settings::setString(key(kDebit), text);
}

QString DraftMessages::getTrackingCodeDraft()
{
    return Settings::getString(key(kTrackingCode), S::draft_tracking_code());
}

void DraftMessages::setTrackingCodeDraft(const QString& text)
{
    Settings::setString(key(kTrackingCode), text);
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
    return Settings::getString(key(kExtensionName), {});
}

void DraftMessages::setExtensionName(const QString& text)
{
    Settings::setString(key(kExtensionName), text);
}
