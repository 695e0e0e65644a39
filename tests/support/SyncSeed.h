#pragma once

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

#include <memory>

#include "data/DB.h"
#include "data/DBHelper.h"
#include "data/G.h"
#include "data/sync/Sync.h"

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

inline QByteArray jpeg()
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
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
        Sync::start(context, [got = got_](bool withData) { got->append(withData); });
    }
    const QList<bool>& answers() const { return *got_; }
    // Waits until the callback has answered and no run is under way.
    bool ended() const
    {
        return QTest::qWaitFor([this] { return !got_->isEmpty() && !Sync::SyncProgressExist; }, 20000);
    }

private:
    std::shared_ptr<QList<bool>> got_ = std::make_shared<QList<bool>>();
};

} // namespace SyncSeed
