/*
 * Plays both ends of a sync without a network: rows are put into the local database,
 * SyncBatch::collect() gathers the unsent ones, and the test builds the server's JSON reply for
 * applyReply(). The reply changes send_to_server, where 1 means in step, 0 means the whole row is
 * to be sent and -1 means only its identifier form. beginRun() comes before the first batch,
 * because a run leaves out rows it has already sent in the same form. Batch limits, row contents
 * and reply handling are tested in turn.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include "data/DB.h"
#include "data/DBTransaction.h"
#include "data/sync/SyncBatch.h"
#include "support/AccountFixture.h"
#include "support/SyncSeed.h"

namespace {

class SyncBatchTest : public AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        // The default rows of a new account are not what these tests send.
        SyncSeed::allInStep();
        // Starts the run after the default rows are marked, so the batches hold just what a test
        // inserts. A fatal failure here makes GoogleTest skip the test body.
        ASSERT_TRUE(SyncBatch::beginRun());
    }
};

// The marker for a missing key keeps it apart from a key sent with an empty value, a difference
// the row form tests rely on.
QString valueOf(const KeyValues& row, const QString& key)
{
    for (const KeyValue& pair : row)
        if (pair.key == key)
            return pair.value.toString();
    return QStringLiteral("<absent>");
}

// Keeps the order of the keys, which RowForms compares too.
QStringList keysOf(const KeyValues& row)
{
    QStringList keys;
    for (const KeyValue& pair : row)
        keys << pair.key;
    return keys;
}

// An undefined result leaves the key out of the entry altogether, which is how the tests form a
// reply without a result.
QJsonObject answer(const QString& table, const QString& id, const QJsonValue& result)
{
    QJsonObject entry{{"table", table}, {"local_id", id}};
    if (!result.isUndefined())
        entry.insert("result", result);
    return entry;
}

// The server's answer 1 for every row of the batch.
QJsonArray acceptAll(const SyncBatch& batch)
{
    QJsonArray reply;
    for (const KeyValues& row : batch.rows()) {
        // A table's identifier column is its name plus "_id", as in person and person_id.
        const QString table = valueOf(row, "table");
        reply.append(answer(table, valueOf(row, table + "_id"), "1"));
    }
    return reply;
}

// Rows per table of one batch, in the order they stand.
QList<std::pair<QString, int>> tablesOf(const SyncBatch& batch)
{
    QList<std::pair<QString, int>> counts;
    for (const KeyValues& row : batch.rows()) {
        const QString table = valueOf(row, "table");
        // Counts unbroken stretches rather than totals: a table that came up again after another
        // would get a second pair and fail the comparison.
        if (counts.isEmpty() || counts.last().first != table)
            counts.append({table, 0});
        ++counts.last().second;
    }
    return counts;
}

// Sets the id explicitly so that tests can name rows by number. The result is 0 when the insert
// fails.
qint64 person(qint64 id, KeyValues values = {})
{
    values.prepend({"person_id", id});
    return DB::insert("person", values, true);
}

QVariantMap personRow(qint64 id)
{
    return DB::queryRow("SELECT * FROM person WHERE person_id = ?", {id}).value_or(QVariantMap{});
}

TEST_F(SyncBatchTest, BatchesCloseAtTwoHundredRowsOfOneTable)
{
    {
        // The inner scope ends the transaction before anything is counted or collected.
        DBTransaction transaction;
        for (int i = 1; i <= 450; ++i)
            ASSERT_NE(person(i), 0);
        for (int i = 1; i <= 3; ++i)
            ASSERT_NE(DB::insert("store", {{"store_id", 100 + i}}, true), 0);
        ASSERT_TRUE(transaction.commit());
    }
    EXPECT_EQ(SyncBatch::unsentCount(), 453);
    using Batch = QList<std::pair<QString, int>>;
    // A batch short of 200 goes on with the next table, so the third one holds the remaining 50
    // persons and the 3 stores. With nothing left, collect() still succeeds and gives an empty
    // batch.
    const QList<Batch> expected{{{"person", 200}}, {{"person", 200}}, {{"person", 50}, {"store", 3}}, {}};
    for (const Batch& want : expected) {
        SyncBatch batch;
        ASSERT_TRUE(batch.collect());
        EXPECT_EQ(tablesOf(batch), want);
        // The return value is the number of rows brought into step, here the whole batch.
        EXPECT_EQ(batch.applyReply(acceptAll(batch)), batch.rows().size());
    }
    EXPECT_EQ(SyncBatch::unsentCount(), 0);
}

TEST_F(SyncBatchTest, PicturesWeighTwentyRows)
{
    const QByteArray jpeg("\xff\xd8 picture \xff\xd9", 14);
    // The 29 rows together weigh 9 x 21 + 20 = 209, so the last nine plain ones do not fit.
    for (int i = 1; i <= 29; ++i) {
        ASSERT_NE(person(i), 0);
        if (i <= 9)
            SyncSeed::picture("person", i, jpeg);
    }
    SyncBatch batch;
    ASSERT_TRUE(batch.collect());
    // Nine pictures and eleven plain rows weigh 9 x 21 + 11 = 200.
    ASSERT_EQ(batch.rows().size(), 20);
    EXPECT_EQ(valueOf(batch.rows().first(), "img"), QString::fromLatin1(jpeg.toBase64()));
    EXPECT_EQ(valueOf(batch.rows()[9], "img"), "<absent>");
}

TEST_F(SyncBatchTest, RowForms)
{
    // Person 1 shows the whole form: outer spaces are trimmed, the text "null" becomes empty, and
    // view stays local.
    ASSERT_NE(person(1, {{"name", "  با فاصله  "}, {"phone", "null"}, {"view", 7}}), 0);
    ASSERT_NE(person(2, {{"name", "شناسه تنها"}}), 0);
    // State -1 asks for the identifier form, and the NULL time must arrive as an empty text.
    ASSERT_TRUE(DB::exec("UPDATE person SET send_to_server = -1, update_time_milli = NULL WHERE person_id = 2"));
    ASSERT_NE(person(3, {{"name", "حذف‌شده"}}), 0);
    // The deleted person remains as a row marked removed, so the deletion itself can be sent.
    ASSERT_TRUE(DB::delete_("person", {{"person_id", 3}}, true));
    for (qint64 id : {1, 2, 3})
        SyncSeed::picture("person", id, "jpeg");

    SyncBatch batch;
    ASSERT_TRUE(batch.collect());
    ASSERT_EQ(batch.rows().size(), 3);
    // The rows come in the order the database finds them.
    const auto rowOf = [&](const char* id) {
        for (const KeyValues& row : batch.rows())
            if (valueOf(row, "person_id") == id)
                return row;
        return KeyValues{};
    };
    const KeyValues whole = rowOf("1");
    EXPECT_EQ(keysOf(whole).first(), "table");
    for (const char* local : {"id", "must_update", "send_to_server", "view"})
        EXPECT_FALSE(keysOf(whole).contains(local)) << local;
    EXPECT_EQ(valueOf(whole, "name"), "با فاصله");
    EXPECT_EQ(valueOf(whole, "phone"), "");
    EXPECT_EQ(valueOf(whole, "img"), "anBlZw==");

    // The exact list shows that neither the name nor the picture travels in the identifier form.
    EXPECT_EQ(keysOf(rowOf("2")), (QStringList{"table", "person_id", "remove", "update_time_milli"}));
    EXPECT_EQ(valueOf(rowOf("2"), "update_time_milli"), "");

    EXPECT_EQ(valueOf(rowOf("3"), "remove"), "1");
    EXPECT_EQ(valueOf(rowOf("3"), "img"), "<absent>") << "a removed row goes without its picture";
}

TEST_F(SyncBatchTest, RepliesSetTheSyncState)
{
    for (qint64 id = 1; id <= 7; ++id)
        ASSERT_NE(person(id), 0);
    ASSERT_TRUE(DB::exec("UPDATE person SET send_to_server = -1 WHERE person_id IN (2, 3)"));
    SyncBatch batch;
    ASSERT_TRUE(batch.collect());
    ASSERT_EQ(batch.rows().size(), 7);

    // Person 7 is edited while its batch is away.
    const QString sentTime = personRow(7).value("update_time_milli").toString();
    // The time moves one past the one that was sent, so the server's 1 for person 7 refers to an
    // outdated row.
    ASSERT_TRUE(DB::exec("UPDATE person SET name = 'تازه', update_time_milli = ? WHERE person_id = 7",
                         {QString::number(sentTime.toLongLong() + 1)}));

    // Person 1 gets the number 1 and others a text, as both are accepted. Unknown person 999 and
    // the entry that is no object must be passed over without spoiling the rest.
    const QJsonArray reply{
        answer("person", "1", 1),         answer("person", "2", "0"),    answer("person", "3", "2"),
        answer("person", "4", QJsonValue::Undefined),        answer("person", "5", "yes"),  answer("product", "6", "1"),
        QJsonObject{{"table", "person"}, {"local_id", 6}, {"result", 1}}, answer("person", "7", "1"),
        answer("person", "999", "1"),     QJsonValue("not an entry"),
    };
    // Only person 1 is brought into step.
    EXPECT_EQ(batch.applyReply(reply), 1);
    struct Expect {
        qint64 id;
        int state;
        const char* why;
    };
    for (const Expect& e : {Expect{1, 1, "1 puts it in step"}, Expect{2, 0, "0 asks for the whole row"},
                            Expect{3, -1, "2 leaves it"}, Expect{4, 0, "no result counts as 0"},
                            Expect{5, 0, "a result that is no number counts as 0"},
                            Expect{6, 0, "another table's or a non-text identifier changes nothing"},
                            Expect{7, 0, "a later edit stays unsent"}})
        EXPECT_EQ(personRow(e.id).value("send_to_server").toInt(), e.state) << e.why;

    // Within the run, only rows in a form not sent yet come again: the identifier-only row
    // now whole, and the edited row.
    SyncBatch next;
    ASSERT_TRUE(next.collect());
    // Persons 3 to 6 are still unsent, but their form has not changed since the first batch, so
    // they wait for another run.
    ASSERT_EQ(next.rows().size(), 2);
    EXPECT_EQ(valueOf(next.rows()[0], "person_id"), "2");
    EXPECT_TRUE(keysOf(next.rows()[0]).contains("name"));
    EXPECT_EQ(valueOf(next.rows()[1], "name"), "تازه");

    // A new run sends every unsent row again.
    ASSERT_TRUE(SyncBatch::beginRun());
    SyncBatch again;
    ASSERT_TRUE(again.collect());
    // Everyone but person 1, the one row in step.
    EXPECT_EQ(again.rows().size(), 6);
}

} // namespace
