/*
 * Checks the key-value settings against the setting table. Values go in through the typed setters
 * or raw SQL and come back through the getters or, where the stored form, times and sync flag
 * matter, through rowsOf. The clock and the count of started syncs are shared state, so a test
 * puts the clock back after fixing it and compares the count with an earlier reading.
 */
#include <gtest/gtest.h>

#include "data/DB.h"
#include "data/Settings.h"
#include "data/sync/Sync.h"
#include "support/AccountFixture.h"
#include "core/Clock.h"

namespace {

using SettingsTest = AccountFixture;

// Removed rows are included, with the value at index 0 and the sync flag at index 1. Callers use
// first(), which needs a non-empty list, so the key must have been written before.
QList<QVariantList> rowsOf(const QString& key)
{
    return DB::queryLists("SELECT setting_value, send_to_server, insert_time_milli, update_time_milli FROM setting "
                          "WHERE setting_key = ?",
                          {key});
}

TEST_F(SettingsTest, ReadsOfStoredValues)
{
    // A stored empty text yields the text default "d", yet reads as 0 and false, not as 7 and
    // true. Of these texts only "true" is true: "12" gives 12 but false.
    const struct {
        const char* stored; // nullptr: no row
        QString string;     // getString with default "d"
        qint64 integer;     // getInt with default 7
        bool boolean;       // getBoolean with default yes
    } cases[] = {
        {nullptr, "d", 7, true},
        {"", "d", 0, false},
        {"false", "false", 0, false},
        {"true", "true", 0, true},
        {"12", "12", 12, false},
        {"۱۲", "۱۲", 12, false},
        {"abc", "abc", 0, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        // A key per case keeps the rows apart; key0 has no row, and key4 in a failure message
        // means the "12" case.
        const QString key = QString("key%1").arg(n++);
        if (c.stored)
            Settings::setString(key, c.stored);
        EXPECT_EQ(Settings::getString(key, "d"), c.string) << key.toStdString();
        EXPECT_EQ(Settings::getInt(key, 7), c.integer) << key.toStdString();
        EXPECT_EQ(Settings::getBoolean(key, true), c.boolean) << key.toStdString();
    }
}

TEST_F(SettingsTest, ValueIsStoredUnchangedOnInsertAndUpdate)
{
    const QString tricky = "it's \"quoted\" -- ; DROP TABLE setting; ٫/";
    Settings::setString("note", tricky);
    EXPECT_EQ(Settings::getString("note", ""), tricky);
    // The first write inserts and this one updates, so both paths must carry quotes and comment
    // marks as plain data.
    Settings::setString("note", tricky + "'");
    EXPECT_EQ(Settings::getString("note", ""), tricky + "'");

    Settings::setInt("invoice_number", 12);
    EXPECT_EQ(rowsOf("invoice_number").first().first(), "12");
    Settings::setBoolean("flag", true);
    EXPECT_EQ(rowsOf("flag").first().first(), "true");
    Settings::setBoolean("flag", false);
    EXPECT_EQ(rowsOf("flag").first().first(), "false");
}

TEST_F(SettingsTest, SecondWriteUpdatesTheOneRow)
{
    Clock::setMilli(1000000);
    Settings::setString("k", "a");
    Clock::setMilli(2000000);
    Settings::setString("k", "b");
    // A fixed clock would leak into later tests.
    Clock::reset();
    EXPECT_EQ(rowsOf("k"), (QList<QVariantList>{{"b", 0LL, "1000000", "2000000"}}));
}

TEST_F(SettingsTest, SendServerDecidesSyncState)
{
    const int before = Sync::startCount();
    // Without sending, insert and update both leave the flag at 1 and start no sync; the default
    // stores 0 and starts one.
    Settings::setString("quiet", "1", {.sendServer = false});
    Settings::setString("quiet", "2", {.sendServer = false});
    EXPECT_EQ(rowsOf("quiet").first().value(1), 1LL);
    EXPECT_EQ(Sync::startCount(), before);

    Settings::setString("loud", "1");
    EXPECT_EQ(rowsOf("loud").first().value(1), 0LL);
    EXPECT_EQ(Sync::startCount(), before + 1);
}

TEST_F(SettingsTest, FirstRowOfAKeyCountsEvenWhenRemoved)
{
    // Raw SQL is needed here, as setString would update the existing row.
    ASSERT_TRUE(DB::exec("INSERT INTO setting (setting_id, setting_key, setting_value, remove) VALUES (5000, 'dup', 'old', 1)"));
    ASSERT_TRUE(DB::exec("INSERT INTO setting (setting_id, setting_key, setting_value) VALUES (5001, 'dup', 'new')"));
    EXPECT_EQ(Settings::getString("dup", ""), "old");
}

TEST_F(SettingsTest, RepairIdIssueGivesIdsWithoutTouchingSyncState)
{
    // Ids are missing in different ways: left out for a and b, empty for c, zero for d. Distinct
    // flags and times would reveal a repair that rewrites them.
    ASSERT_TRUE(DB::exec("INSERT INTO setting (setting_key, setting_value, send_to_server, update_time_milli) VALUES "
                         "('a', '1', 1, '111'), ('b', '2', 0, '222')"));
    ASSERT_TRUE(DB::exec("INSERT INTO setting (setting_id, setting_key, send_to_server, update_time_milli) VALUES "
                         "('', 'c', 1, '333'), (0, 'd', 0, '444')"));
    const int before = Sync::startCount();
    Settings::repairIdIssue();
    EXPECT_EQ(DB::value("SELECT COUNT(*) FROM setting WHERE setting_id IS NULL OR setting_id = '' OR setting_id = 0")
                  .toLongLong(),
              0);
    EXPECT_GE(DB::value("SELECT MIN(setting_id) FROM setting").toLongLong(), 1000);
    EXPECT_EQ(DB::queryLists("SELECT setting_key, send_to_server, update_time_milli FROM setting "
                             "WHERE setting_key IN ('a', 'b', 'c', 'd') ORDER BY setting_key"),
              (QList<QVariantList>{{"a", 1LL, "111"}, {"b", 0LL, "222"}, {"c", 1LL, "333"}, {"d", 0LL, "444"}}));
    EXPECT_EQ(Sync::startCount(), before);
}

} // namespace
