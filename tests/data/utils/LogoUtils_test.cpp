/*
 * Runs the logo, stamp and sign pictures through one cycle: unset, stored, read back and cleared.
 * A table of setter and getter pointers lets one loop cover all three. Each picture goes in as
 * Base64 text, lands in the setting of its key and comes back as raw bytes. Storing it also has to
 * start exactly one sync.
 */
#include <gtest/gtest.h>

#include "data/DB.h"
#include "data/Settings.h"
#include "data/sync/Sync.h"
#include "data/utils/LogoUtils.h"
#include "support/AccountFixture.h"

namespace {

using LogoUtilsTest = AccountFixture;

TEST_F(LogoUtilsTest, EachPictureRoundTripsThroughItsSetting)
{
    const struct {
        QString key;
        void (*set)(const QString&);
        std::optional<QByteArray> (*get)();
    } cases[] = {
        {"logo", &LogoUtils::setLogo, &LogoUtils::getLogo},
        {"stamp", &LogoUtils::setStamp, &LogoUtils::getStamp},
        {"sign", &LogoUtils::setSign, &LogoUtils::getSign},
    };
    for (const auto& c : cases) {
        const std::string key = c.key.toStdString();
        EXPECT_FALSE(c.get().has_value()) << key;
        // The key at the end makes the three pictures differ, so a getter that read another
        // picture's setting would fail.
        const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n") + c.key.toUtf8();

        const int syncs = Sync::startCount();
        c.set(QString::fromLatin1(png.toBase64()));
        EXPECT_EQ(Sync::startCount(), syncs + 1) << key;
        ASSERT_TRUE(c.get().has_value()) << key;
        EXPECT_EQ(*c.get(), png) << key;
        EXPECT_EQ(Settings::getString(c.key, {}), QString::fromLatin1(png.toBase64())) << key;

        // Marking the rows as sent first means that the 0 read below can only come from clearing
        // the picture.
        DB::exec("UPDATE setting SET send_to_server = 1");
        c.set(QString());
        EXPECT_FALSE(c.get().has_value()) << key;
        const auto rows = DB::queryLists("SELECT send_to_server FROM setting WHERE setting_key = ?", {c.key});
        ASSERT_EQ(rows.size(), 1) << key;
        EXPECT_EQ(rows[0][0].toInt(), 0) << key;
    }
}

} // namespace
