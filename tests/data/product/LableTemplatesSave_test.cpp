/*
 * Checks that removing the label templates is a single all-or-nothing step. A trigger first makes
 * one update fail and both templates must survive; a second run without it must remove both and
 * announce the change of the settings table.
 */
#include <gtest/gtest.h>

#include "data/DB.h"
#include "data/DataEvents.h"
#include "data/Settings.h"
#include "data/product/LableTemplates.h"
#include "data/product/LableTemplatesSave.h"
#include "support/AccountFixture.h"

namespace {

using LableTemplatesSaveTest = AccountFixture;

qint64 liveTemplates()
{
    return DB::value("SELECT COUNT(*) FROM setting WHERE instr(setting_key, 'paper_preset_') > 0 AND remove = 0").toLongLong();
}

TEST_F(LableTemplatesSaveTest, EveryTemplateGoesOrNone)
{
    ASSERT_FALSE(LableTemplates::storeNew(QStringLiteral("a")).isEmpty());
    ASSERT_FALSE(LableTemplates::storeNew(QStringLiteral("b")).isEmpty());
    // Only the template with the highest setting_id fails, so the other may already be marked when
    // the abort comes; the count of 2 below shows that mark undone.
    ASSERT_TRUE(DB::exec("CREATE TEMP TRIGGER failing BEFORE UPDATE ON setting WHEN NEW.remove = 1 AND OLD.setting_id = "
                         "(SELECT MAX(setting_id) FROM setting WHERE instr(setting_key, 'paper_preset_') > 0)"
                         " BEGIN SELECT RAISE(ABORT, 'failing'); END"));
    EXPECT_EQ(LableTemplatesSave::removeAll().title, SaveResult::failed().title);
    DB::exec("DROP TRIGGER failing");
    EXPECT_EQ(liveTemplates(), 2);

    bool heard = false;
    const QMetaObject::Connection listening = QObject::connect(
        &DataEvents::instance(), &DataEvents::tableChanged,
        [&heard](const QString& table, const QList<qint64>&) { heard = heard || table == Settings::TABLE; });
    EXPECT_TRUE(LableTemplatesSave::removeAll().ok());
    // The listener holds a reference to the local heard, so it is disconnected before the test
    // ends.
    QObject::disconnect(listening);
    EXPECT_EQ(liveTemplates(), 0);
    EXPECT_TRUE(heard);
}

} // namespace
