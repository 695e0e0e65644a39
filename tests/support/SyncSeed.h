#pragma once

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <memory>
#include <optional>

#include "core/Common.h"
#include "core/login/Login.h"
#include "data/DB.h"
#include "data/DBHelper.h"
#include "data/G.h"
#include "data/sync/Sync.h"
#include "net/CustomHttpClient.h"

// Sync state and record pictures as the sync finds them, and runs asked for as pages ask.
namespace SyncSeed {

// Every row of the synchronised tables in step, as after a completed sync.
inline void allInStep()
{
    for (const QString& table : DBHelper::tabels())
        ASSERT_TRUE(DB::exec(QStringLiteral("UPDATE \"%1\" SET send_to_server = 1 WHERE send_to_server <> 1").arg(table)));
}

// A record's picture in the account's image folder.
inline void picture(const QString& table, qint64 id, const QByteArray& bytes)
{
    ASSERT_TRUE(QDir().mkpath(G::imgDir()));
    QFile file(G::imgDir() + table + QStringLiteral("_") + QString::number(id) + QStringLiteral(".jpg"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

inline QByteArray jpeg(Qt::GlobalColor color = Qt::darkCyan)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

// Rows sent straight to the server as the logged-in account, the way an upload batch goes
// (each row names its table); what the server answered for each, empty when it refused the batch.
inline QJsonArray upload(const QList<KeyValues>& rows)
{
    FormFields fields = Common::params();
    fields.set(QStringLiteral("action"), QStringLiteral("add_date_to_server"));
    fields.set(QStringLiteral("username"), Login::getLoginUserName());
    fields.set(QStringLiteral("password"), Login::getLoginPassword());
    fields.set(QStringLiteral("data"), Sync::mapToJson(rows));
    auto answer = std::make_shared<std::optional<QJsonArray>>();
    CustomHttpClient::createCustomClient()->post(
        QStringLiteral("/app/velmora/add_to_server.php"), fields,
        [answer](const HttpReply& reply) { *answer = QJsonDocument::fromJson(reply.body).array(); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return answer->has_value(); }, 20000));
    return answer->value_or(QJsonArray());
}

inline bool idle()
{
    return QTest::qWaitFor([] { return !Sync::SyncProgressExist; }, 20000);
}

// One call of Sync::start with a finish callback; the answers outlive the test's frame,
// since a later call may still hand them to the callback.
class Call {
public:
    explicit Call(QObject* context = nullptr)
    {
        Sync::start(
            context, [got = got_](bool withData) { got->append(withData); }, [done = done_] { ++*done; });
    }
    const QList<bool>& answers() const { return *got_; }
    // How many times the call told its own completion.
    int completions() const { return *done_; }
    // Waits until the callback has answered and no run is under way.
    bool ended() const
    {
        return QTest::qWaitFor([this] { return !got_->isEmpty() && !Sync::SyncProgressExist; }, 20000);
    }

private:
    std::shared_ptr<QList<bool>> got_ = std::make_shared<QList<bool>>();
    std::shared_ptr<int> done_ = std::make_shared<int>(0);
};

} // namespace SyncSeed
