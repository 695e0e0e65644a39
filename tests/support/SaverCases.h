#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <utility>

#include <gtest/gtest.h>

#include "core/login/Login.h"
#include "data/Access.h"
#include "data/DB.h"
#include "data/DataEvents.h"
#include "data/SaveResult.h"

// One saver operation as the table tests drive it, each time on a freshly seeded record:
// the main path with its change event, the user's refusal inside the saver (no page in
// front of it), and a write forced to fail part-way, after which nothing stays written.
struct SaverCase {
    const char* name;
    std::function<qint64()> seed;                      // the record the operation acts on
    std::function<SaveResult(qint64 id)> op;
    std::function<QList<bool>(qint64 id)> writes;      // each of the operation's writes: landed or not
    std::function<std::pair<QString, qint64>(qint64 id)> event;  // a table and the id its change event carries
    QString failing;                                   // a trigger's event that aborts: "UPDATE ON cheque"
    bool guarded = true;                               // a staff user without any right is refused
};

namespace SaverCases {

inline void expectNone(const QList<bool>& writes)
{
    for (qsizetype i = 0; i < writes.size(); ++i)
        EXPECT_FALSE(writes[i]) << "write " << i;
}

inline void run(const SaverCase& c)
{
    SCOPED_TRACE(c.name);
    {
        const qint64 id = c.seed();
        const std::pair<QString, qint64> expected = c.event(id);
        // No identifiers: any row of the table may have changed, this one too.
        bool heard = false;
        const QMetaObject::Connection listening = QObject::connect(
            &DataEvents::instance(), &DataEvents::tableChanged, [&](const QString& table, const QList<qint64>& ids) {
                if (table == expected.first)
                    heard = heard || ids.isEmpty() || ids.contains(expected.second);
            });
        const SaveResult done = c.op(id);
        QObject::disconnect(listening);
        ASSERT_TRUE(done.ok()) << done.text.toStdString();
        EXPECT_EQ(done.id, id);
        for (const bool landed : c.writes(id))
            EXPECT_TRUE(landed);
        EXPECT_TRUE(heard) << expected.first.toStdString();
    }
    if (c.guarded) {
        const qint64 id = c.seed();
        Login::setLogAsMarketer(true);
        Access::setAllPermitonsDeny();
        const SaveResult refused = c.op(id);
        Login::setLogAsMarketer(false);
        EXPECT_EQ(refused.text, SaveResult::refused().text);
        expectNone(c.writes(id));
    }
    const qint64 id = c.seed();
    ASSERT_TRUE(DB::exec(QStringLiteral("CREATE TEMP TRIGGER failing BEFORE %1 BEGIN SELECT RAISE(ABORT, 'failing'); END")
                             .arg(c.failing)));
    const SaveResult failed = c.op(id);
    DB::exec(QStringLiteral("DROP TRIGGER failing"));
    EXPECT_EQ(failed.title, SaveResult::failed().title);
    expectNone(c.writes(id));
}

} // namespace SaverCases
