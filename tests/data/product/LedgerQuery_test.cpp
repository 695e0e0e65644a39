/*
 * Compares LedgerQuery's typed cell reads with the slower route through QVariant and the text
 * readers, cell by cell over one table of awkward values. Further tests cover bound values, a
 * statement that cannot be prepared, and overlapping runs of one statement text on the thread's
 * own connection. The first two open a private in-memory database, while the last needs the
 * account fixture because it passes no connection.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <sqlite3.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <string>

#include "data/DB.h"
#include "data/product/LedgerQuery.h"
#include "core/MyDate.h"
#include "core/Test.h"
#include "support/AccountFixture.h"

namespace {

struct Closer {
    void operator()(sqlite3* conn) const { sqlite3_close(conn); }
};

// The readings the engine made through the generic value reads.
qint64 genericInteger(const QVariant& v)
{
    // Only a native integer cell is taken as it is; real, text, null and blob cells go through
    // their text form.
    return v.metaType().id() == QMetaType::LongLong ? v.toLongLong() : ::Test::tInt(v.toString());
}

double genericAmount(const QVariant& v)
{
    return v.metaType().id() == QMetaType::Double ? v.toDouble() : ::Test::tDouble(v.toString());
}

std::uint64_t bits(double x)
{
    // Comparing bits tells -0.0 from 0.0 and lets a NaN equal the same NaN, which == would not do.
    return std::bit_cast<std::uint64_t>(x);
}

QList<qint64> integers(LedgerQuery& q)
{
    QList<qint64> read;
    while (q.next())
        read << q.integer(0);
    return read;
}

using LedgerQueryOnAccount = AccountFixture;

} // namespace

// Every kind of cell reads exactly as the generic reads and the tolerant readers read it.
TEST(LedgerQuery, CellsReadAsTheTolerantReadersReadThem)
{
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &raw), SQLITE_OK);
    // Declared before the query so that it is destroyed after it: sqlite3_close refuses to close a
    // connection that still has unfinalized statements.
    const std::unique_ptr<sqlite3, Closer> conn(raw);
    ASSERT_EQ(sqlite3_exec(raw, "CREATE TABLE cell (id INTEGER PRIMARY KEY, v)", nullptr, nullptr, nullptr),
              SQLITE_OK);

    // 400 nines exceed the range of a double, and the text on the next line lies below its
    // smallest positive value, so both ends of the conversion are tried.
    const std::string huge(400, '9');
    const std::string tiny = "0." + std::string(400, '0') + "1";
    QStringList texts = {
        "12", "-0", "007", "12.50", "-3.25", "0.1", "1e3", " 12", "12 ", "+5", "۱۲٫۵", "1,200", "12/5", "",
        "null", "NaN", "n", "abc", "12.", ".5", "-", "123456789012345678", "9007199254740993", "-12.7",
        QString::fromStdString(huge), QString::fromStdString(tiny), "1404/05/12 - 10:33:00",
        "۱۴۰۴/۰۵/۱۲ - ۱۰:۳۳:۰۰", "1404/05/12", "99999999999999999/1", "1404/05/12 - 10:33:00x", "−7",
        "-0.0", "999999999999999", "99999999999999.9", "0.00000000000001", "0.000000000000001", "1234567890123456",
    };
    // Decimals of every length up to past 15 digits, the point anywhere: read to the bit.
    std::uint64_t seed = 88172645463325252ULL;
    for (int digits = 1; digits <= 17; ++digits) {
        for (int n = 0; n < 12; ++n) {
            // A fixed seed with xorshift steps gives the same texts on every run, so a failure can
            // be repeated.
            seed ^= seed << 13, seed ^= seed >> 7, seed ^= seed << 17;
            std::string text;
            for (int d = 0; d < digits; ++d)
                text += char('0' + (seed >> (d * 3 % 60)) % 10);
            // The remainder is below the digit count, and 0 means no point. One digit therefore
            // never gets a point, and a point never stands first or last.
            const int point = int(seed % std::uint64_t(digits));
            if (point > 0)
                text.insert(size_t(point), ".");
            texts << QString::fromStdString(n % 2 ? "-" + text : text);
        }
    }
    sqlite3_stmt* insert = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(raw, "INSERT INTO cell (v) VALUES (?)", -1, &insert, nullptr), SQLITE_OK);
    // An ASSERT inside a lambda leaves only the lambda, so a failed insert is reported but the
    // test goes on with the next cell.
    const auto add = [&](auto bind) {
        bind(insert);
        ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE);
        sqlite3_reset(insert);
    };
    for (const QString& text : texts) {
        const QByteArray utf8 = text.toUtf8();
        add([&](sqlite3_stmt* s) { sqlite3_bind_text(s, 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT); });
    }
    // 9007199254740993 is 2^53 + 1, which a double cannot hold; an integer read that passed
    // through double would end in 2.
    for (const qint64 n : {qint64(42), qint64(-7), qint64(0), qint64(9007199254740993), qint64(14040512103300)})
        add([&](sqlite3_stmt* s) { sqlite3_bind_int64(s, 1, n); });
    for (const double x : {2.5, -0.1, 1e300, 12.0, 1e-320})
        add([&](sqlite3_stmt* s) { sqlite3_bind_double(s, 1, x); });
    add([](sqlite3_stmt* s) { sqlite3_bind_null(s, 1); });
    add([](sqlite3_stmt* s) { sqlite3_bind_blob(s, 1, "7.5", 3, SQLITE_TRANSIENT); });
    // The explicit length of 5 stores the NUL and the two letters after it, so the readers meet
    // text that does not end at its first NUL.
    add([](sqlite3_stmt* s) { sqlite3_bind_text(s, 1, "12\0ab", 5, SQLITE_TRANSIENT); });
    sqlite3_finalize(insert);

    const QString sql = QStringLiteral("SELECT v FROM cell ORDER BY id");
    const QList<QVariantList> generic = DB::queryLists(sql, {}, raw);
    LedgerQuery q(raw, sql);
    qsizetype row = 0;
    for (; q.next(); ++row) {
        // Stops before at(row) would run past the generic rows if the query returned too many; the
        // check after the loop catches too few.
        ASSERT_LT(row, generic.size());
        const QVariant v = generic.at(row).value(0);
        const std::string shown = v.toString().left(40).toStdString();
        EXPECT_EQ(q.integer(0), genericInteger(v)) << shown;
        EXPECT_EQ(bits(q.amount(0)), bits(genericAmount(v))) << shown;
        EXPECT_EQ(q.longDate(0), MyDate::convertDateToLongDate(v.toString())) << shown;
    }
    EXPECT_EQ(row, generic.size());
}

TEST(LedgerQuery, BindsValuesAndEndsQuietlyOnFailure)
{
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &raw), SQLITE_OK);
    const std::unique_ptr<sqlite3, Closer> conn(raw);
    ASSERT_EQ(sqlite3_exec(raw, "CREATE TABLE t (a INTEGER, b TEXT); INSERT INTO t VALUES (1, '1.5'), (2, '2.5'), "
                                "(3, '3.5')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);

    // The values bind in order to the two marks, so a >= 2 and a < 4 leave the rows 2 and 3.
    LedgerQuery q(raw, QStringLiteral("SELECT b FROM t WHERE a >= ? AND a < ? ORDER BY a"), {2, 4});
    QList<double> read;
    while (q.next())
        read << q.amount(0);
    EXPECT_EQ(read, (QList<double>{2.5, 3.5}));
    // Asking again after the last row must stay false and not start the rows over.
    EXPECT_FALSE(q.next());

    // A text bound where an integer is expected is not possible: a bad statement reads nothing.
    LedgerQuery broken(raw, QStringLiteral("SELECT nothing FROM nowhere"));
    EXPECT_FALSE(broken.next());
}

// On the thread's own connection a statement is kept for the next run of the same text: runs
// that overlap each read their own rows, and a run left early leaves nothing behind.
TEST_F(LedgerQueryOnAccount, RunsOfOneStatementStayApart)
{
    ASSERT_TRUE(DB::exec("CREATE TABLE t (a INTEGER)"));
    ASSERT_TRUE(DB::exec("INSERT INTO t VALUES (1), (2), (3)"));
    const QString sql = QStringLiteral("SELECT a FROM t WHERE a >= ? ORDER BY a");

    LedgerQuery waiting(nullptr, sql, {3}); // bound, not stepped yet
    {
        // Lives only in this block and is dropped on its second row of three, which is the run
        // left early.
        LedgerQuery early(nullptr, sql, {1});
        ASSERT_TRUE(early.next());
        LedgerQuery inner(nullptr, sql, {2});
        // The inner run is read to its end while early stands on its first row; early must neither
        // move nor lose its value.
        EXPECT_EQ(integers(inner), (QList<qint64>{2, 3}));
        EXPECT_EQ(DB::queryLists(sql, {2}).size(), 2);
        EXPECT_EQ(early.integer(0), 1);
        ASSERT_TRUE(early.next());
        EXPECT_EQ(early.integer(0), 2);
    }
    // Its bound 3 has outlasted three other runs of the same text with other values.
    EXPECT_EQ(integers(waiting), QList<qint64>{3});
    LedgerQuery again(nullptr, sql, {1});
    EXPECT_EQ(integers(again), (QList<qint64>{1, 2, 3}));

    // The connection closed and opened again: what was kept went with it.
    DB::dispose();
    // t is an ordinary table and not a temporary one, so its rows are expected again on the new
    // connection.
    LedgerQuery reopened(nullptr, sql, {2});
    EXPECT_EQ(integers(reopened), (QList<qint64>{2, 3}));
}
