/*
 * Checks message templates that are stored per user in the settings table under the login name
 * followed by a fixed suffix. Each getter returns the user's own text, or the default from S when
 * none is stored. The tests write through the setters and read the raw setting as well, which pins
 * the key names that existing data depends on.
 */
#include <gtest/gtest.h>

#include "core/login/Login.h"
#include "data/DB.h"
#include "data/Settings.h"
#include "data/DraftMessages.h"
#include "core/S.h"
#include "support/AccountFixture.h"

namespace {

using DraftMessagesTest = AccountFixture;

// Ties one key suffix to its getter, setter and default, so a single loop covers all templates.
struct Template {
    const char* suffix;
    QString (*get)();
    bool (*set)(const QString&);
    QString (*def)();
};

const Template kTemplates[] = {
    {"sellDebit", &DraftMessages::getSellDraft, &DraftMessages::setSellDraft, &S::draft_sell},
    {"buyDebit", &DraftMessages::getBuyDraft, &DraftMessages::setBuyDraft, &S::draft_buy},
    {"reciveDebit", &DraftMessages::getReciveDraft, &DraftMessages::setReciveDraft, &S::draft_recive},
    {"payDebit", &DraftMessages::getPayDraft, &DraftMessages::setPayDraft, &S::draft_pay},
    {"personDebitDraft", &DraftMessages::getDebitDraft, &DraftMessages::setDebitDraft, &S::draft_debt},
    {"TrackingCodeDraft", &DraftMessages::getTrackingCodeDraft, &DraftMessages::setTrackingCodeDraft,
     &S::draft_tracking_code},
};

TEST_F(DraftMessagesTest, TemplatesFallBackToDefaults)
{
    for (const Template& t : kTemplates) {
        EXPECT_EQ(t.get(), t.def()) << t.suffix;
        t.set(QStringLiteral("متن من ") + t.suffix);
        EXPECT_EQ(t.get(), QStringLiteral("متن من ") + t.suffix) << t.suffix;
        EXPECT_EQ(Settings::getString(userName() + t.suffix, {}), QStringLiteral("متن من ") + t.suffix) << t.suffix;
        // Storing an empty text does not blank the message; it brings the default back.
        t.set(QString());
        EXPECT_EQ(t.get(), t.def()) << t.suffix;
    }
    EXPECT_EQ(DraftMessages::getExtensionName(), QString());
    DraftMessages::setExtensionName(QStringLiteral("عزیز"));
    EXPECT_EQ(DraftMessages::getExtensionName(), "عزیز");
    EXPECT_EQ(Settings::getString(userName() + "extensionName", {}), "عزیز");
}

TEST_F(DraftMessagesTest, InsertPersonNameIsYesOnlyForTrue)
{
    EXPECT_FALSE(DraftMessages::getInsertPersonName());
    DraftMessages::setInsertPersonName(true);
    EXPECT_TRUE(DraftMessages::getInsertPersonName());
    EXPECT_EQ(Settings::getString(userName() + "insertPersonName", {}), "true");
    // The comparison is exact: "1", "True" and an empty text all read as false, and only a
    // lower-case "true" turns the option on.
    for (const QString& stored : {QStringLiteral("1"), QStringLiteral("True"), QStringLiteral("")}) {
        Settings::setString(userName() + "insertPersonName", stored);
        EXPECT_FALSE(DraftMessages::getInsertPersonName()) << stored.toStdString();
    }
}

TEST_F(DraftMessagesTest, AccountsKeepTheirOwnTemplates)
{
    DraftMessages::setSellDraft(QStringLiteral("پیام اول"));
    // Another account's keys in the same settings table (as after a sync of shared rows).
    Login::setLoginUserName(QStringLiteral("other"));
    // The new login has no text under its own key, so it sees the default and not the first user's
    // message.
    EXPECT_EQ(DraftMessages::getSellDraft(), S::draft_sell());
    DraftMessages::setSellDraft(QStringLiteral("پیام دوم"));
    Login::setLoginUserName(userName());
    EXPECT_EQ(DraftMessages::getSellDraft(), "پیام اول");
    // The pattern matches the suffix under any user name, so two rows mean that neither account
    // overwrote the other.
    EXPECT_EQ(DB::value("SELECT count(*) FROM setting WHERE setting_key LIKE '%sellDebit'").toInt(), 2);
}

} // namespace
