/*
 * Checks that a RowSet gives back what SQLite stored, cell by cell and with the right type. Each
 * test gets a fresh in-memory database, reads it through RowSet::query or appendQuery, and
 * compares the cells with the values bound, with DB::queryLists or with a second RowSet read in
 * one go. The number readers are held against the text parsers ::Test::tDouble and ::Test::tInt.
 * Many tests aim at storage limits: short and long values, sets large enough to need several
 * chunks, sets that are cleared and refilled, and copies that grow on their own.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <bit>

#include "core/Test.h"
#include "data/DB.h"
#include "data/RowSet.h"

namespace {

// A connection of the test's own, with one table of every stored type.
class RowSetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(sqlite3_open(":memory:", &conn_), SQLITE_OK);
        // Column v has no declared type, so SQLite stores each value as it is bound: "42abc" stays
        // text and an integer stays an integer. Ids are handed out from 1 in insertion order, so
        // row i of a read ordered by id holds kValues[i].
        ASSERT_TRUE(DB::exec("CREATE TABLE cell (id INTEGER PRIMARY KEY, v)", {}, conn_));
        for (const QVariant& v : kValues)
            ASSERT_TRUE(DB::exec("INSERT INTO cell (v) VALUES (?)", {v}, conn_)) << DB::lastError().toStdString();
    }
    // gtest calls this even when SetUp failed. Closing a null handle does nothing, so the initial
    // nullptr of conn_ is fine here.
    void TearDown() override { sqlite3_close(conn_); }

    // Each value can go wrong in its own way. -9007199254740993 is one past what a double holds
    // exactly, so a detour through double would end in 992. The text starting with U+FEFF must
    // keep that character, and the blob starts with a zero byte, which is why its length is given.
    const QVariantList kValues{QVariant(),
                               qint64(-9007199254740993),
                               0.1,
                               QStringLiteral("فروشگاه «نمونه» ۱۲۳"),
                               QString(""),
                               QStringLiteral("\uFEFFآغاز"),
                               QByteArray("\x00\xff\x01", 3),
                               QByteArray(),
                               QStringLiteral("42abc")};
    // Handed to each read and write in these tests; a call that left it out would not reach this
    // private database.
    sqlite3* conn_ = nullptr;
};

// Takes DB::queryLists as the reference for value(), then checks the typed readers against a fixed
// table and against the text parsers.
TEST_F(RowSetTest, CellsReadAsTheListReadsGiveThem)
{
    const QString sql = QStringLiteral("SELECT id, v, typeof(v) FROM cell ORDER BY id");
    const RowSet rows = RowSet::query(sql, {}, conn_);
    const QList<QVariantList> lists = DB::queryLists(sql, {}, conn_);
    ASSERT_EQ(rows.size(), lists.size());
    ASSERT_EQ(rows.columnCount(), 3);
    for (qsizetype row = 0; row < rows.size(); ++row) {
        for (int column = 0; column < 3; ++column) {
            const QVariant expected = lists.at(row).at(column);
            const QVariant got = rows.value(row, column);
            // The type is compared separately because QVariant's == converts between numeric
            // types: an integer 1 equals a double 1.0.
            EXPECT_EQ(got.metaType(), expected.metaType()) << row << ' ' << column;
            EXPECT_EQ(got, expected) << row << ' ' << column;
        }
    }
    // What the typed readers must give for column v. integer() yields a number only for a stored
    // integer: 0.1 and "42abc" both read as 0. Row 7, the default-constructed QByteArray, is left
    // to the comparison with the lists above.
    const struct {
        int row;
        RowSet::Type type;
        qint64 integer;
        QString text;
    } cases[] = {
        {0, RowSet::Type::Null, 0, ""},
        {1, RowSet::Type::Integer, -9007199254740993, "-9007199254740993"},
        {2, RowSet::Type::Real, 0, "0.1"},
        {3, RowSet::Type::Text, 0, QStringLiteral("فروشگاه «نمونه» ۱۲۳")},
        {4, RowSet::Type::Text, 0, ""},
        {5, RowSet::Type::Text, 0, QStringLiteral("\uFEFFآغاز")},
        {6, RowSet::Type::Blob, 0, QString()},
        {8, RowSet::Type::Text, 0, "42abc"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rows.type(c.row, 1), c.type) << c.row;
        EXPECT_EQ(rows.isNull(c.row, 1), c.type == RowSet::Type::Null) << c.row;
        EXPECT_EQ(rows.integer(c.row, 1), c.integer) << c.row;
        // The text of a blob is not pinned down here; its bytes are checked further down.
        if (c.type != RowSet::Type::Blob)
            EXPECT_EQ(rows.text(c.row, 1), c.text) << c.row;
    }
    // The readers' numbers are those of the value's text, a stored number taken as it is.
    for (qsizetype row = 0; row < rows.size(); ++row) {
        const QString text = lists.at(row).at(1).toString();
        EXPECT_EQ(rows.number(row, 1), ::Test::tDouble(text)) << row;
        // A stored integer is left out here and checked on its own below, where all its digits
        // must survive.
        if (rows.type(row, 1) != RowSet::Type::Integer)
            EXPECT_EQ(rows.whole(row, 1), ::Test::tInt(text)) << row;
    }
    EXPECT_EQ(rows.whole(1, 1), -9007199254740993);
    EXPECT_DOUBLE_EQ(rows.real(2, 1), 0.1);
    EXPECT_EQ(rows.bytes(6, 1).toByteArray(), QByteArray("\x00\xff\x01", 3));
    // Row 1 holds an integer, and bytes() gives nothing for it.
    EXPECT_TRUE(rows.bytes(1, 1).isEmpty());
}

TEST_F(RowSetTest, PagesAppendedKeepEachTextAtItsRow)
{
    // Pages of two rows, as a long list reads on: the texts of later pages sit behind
    // those of the earlier ones in the one buffer.
    RowSet all;
    // Uses the running index as the last id seen, which works because the ids are 1 to 9 without
    // gaps. from takes 0, 2, 4, 6 and 8, so the fifth page brings a single row.
    for (qint64 from = 0; from < kValues.size(); from += 2)
        all.appendQuery("SELECT v FROM cell WHERE id > ? ORDER BY id LIMIT 2", {from}, conn_);
    const RowSet once = RowSet::query("SELECT v FROM cell ORDER BY id", {}, conn_);
    ASSERT_EQ(all.size(), once.size());
    for (qsizetype row = 0; row < once.size(); ++row)
        EXPECT_EQ(all.value(row, 0), once.value(row, 0)) << row;
    // Row 3 is id 4, the second row of the second page, so its text lies behind texts of an
    // earlier page.
    EXPECT_EQ(all.values(3, 0, 1), QVariantList{QStringLiteral("فروشگاه «نمونه» ۱۲۳")});
}

TEST_F(RowSetTest, ReadsAppendedInPlaceCountTheirRowsAndKeepTheEarlierOnes)
{
    // A page of three, one past the end that brings nothing, and a failed read.
    RowSet all;
    EXPECT_EQ(all.appendQuery("SELECT id, v FROM cell WHERE id > ? ORDER BY id LIMIT 3", {0}, conn_), 3);
    EXPECT_EQ(all.columnCount(), 2);
    // The id of the last row read, here 3, is where the next read goes on; it brings the other 6
    // of the 9 rows.
    const qint64 after = all.integer(2, 0);
    EXPECT_EQ(all.appendQuery("SELECT id, v FROM cell WHERE id > ? ORDER BY id", {after}, conn_), kValues.size() - 3);
    EXPECT_EQ(all.appendQuery("SELECT id, v FROM cell WHERE id > ? ORDER BY id", {kValues.size()}, conn_), 0);
    // The column does not exist, so the statement fails. The return value is 0, the same as for a
    // read without rows, and the rows already held must stay.
    EXPECT_EQ(all.appendQuery("SELECT nothing FROM cell", {}, conn_), 0);
    const RowSet once = RowSet::query("SELECT id, v FROM cell ORDER BY id", {}, conn_);
    ASSERT_EQ(all.size(), once.size());
    for (qsizetype row = 0; row < once.size(); ++row) {
        EXPECT_EQ(all.type(row, 1), once.type(row, 1)) << row;
        EXPECT_EQ(all.value(row, 1), once.value(row, 1)) << row;
    }
}

// Reads the same rows into an empty set and behind an existing row, so that the cells fall at
// different places in the chunks.
TEST_F(RowSetTest, ThousandsOfRowsKeepEachCellAcrossTheStorageChunks)
{
    // 3 000 rows of three cells run over the first chunk of cells, and appended to a set of
    // one row over the next; NULLs every seventh row.
    const char* sql = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                      "SELECT i, 'ردیف ' || i, CASE WHEN i % 7 = 0 THEN NULL ELSE i * 0.5 END FROM n";
    const RowSet rows = RowSet::query(sql, {}, conn_);
    // This row has NULL where the appended ones mostly have a real number, so a column's first
    // cell must not settle the type of the later ones.
    RowSet appended = RowSet::query("SELECT 0, 'آغاز', NULL", {}, conn_);
    appended.appendQuery(sql, {}, conn_);
    ASSERT_EQ(rows.size(), 3000);
    ASSERT_EQ(appended.size(), 3001);
    for (qsizetype row = 0; row < rows.size(); ++row) {
        // The appended set has one row in front, so row r of the first set is row r + 1 of the
        // second.
        for (const auto& [set, at] : {std::pair<const RowSet*, qsizetype>{&rows, row}, {&appended, row + 1}}) {
            ASSERT_EQ(set->integer(at, 0), row + 1) << row;
            ASSERT_EQ(set->text(at, 1), QStringLiteral("ردیف ") + QString::number(row + 1)) << row;
            // The value i is row + 1, so the first NULL is at row 6, where i is 7.
            ASSERT_EQ(set->isNull(at, 2), (row + 1) % 7 == 0) << row;
            // Halves are exact in binary, so the numbers can be compared without a tolerance.
            if (!set->isNull(at, 2))
                ASSERT_EQ(set->real(at, 2), (row + 1) * 0.5) << row;
        }
    }
    EXPECT_EQ(appended.text(0, 1), QStringLiteral("آغاز"));
}

TEST_F(RowSetTest, ASetClearedAndReadAgainHoldsOnlyTheNewRows)
{
    // Over chunks kept from a longer read with other texts: fewer rows, then more again.
    const char* sql = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                      "SELECT i, ? || i FROM n";
    RowSet rows = RowSet::query(sql, {3000, QStringLiteral("ردیفی با متنی بلند ")}, conn_);
    // 100 rows use only part of what the first 3000 filled, and 5000 go beyond it. The texts
    // differ in each round, so a leftover from an earlier read would be noticed.
    for (const auto& [count, text] : {std::pair{100, "کوتاه "}, {5000, "ردیف "}}) {
        rows.clear();
        EXPECT_TRUE(rows.isEmpty());
        // Counts the rows of this read only, which equals the size because the set was just
        // cleared.
        ASSERT_EQ(rows.appendQuery(sql, {count, QString::fromUtf8(text)}, conn_), count);
        ASSERT_EQ(rows.size(), count);
        for (qsizetype row = 0; row < count; ++row) {
            ASSERT_EQ(rows.integer(row, 0), row + 1) << row;
            ASSERT_EQ(rows.text(row, 1), QString::fromUtf8(text) + QString::number(row + 1)) << row;
        }
    }
}

// The limit is counted in UTF-8 bytes, not characters: an Arabic letter takes two, so the
// four-letter word fills exactly 8 bytes, and the same word with "!" takes 9.
TEST_F(RowSetTest, TextsAndBlobsEitherSideOfEightBytesReadBackWhole)
{
    // Up to eight bytes a value sits in its cell, longer ones in the chunk's bytes.
    const QVariantList values{QString(""),
                              QStringLiteral("12345678"),
                              QStringLiteral("123456789"),
                              QStringLiteral("سلام"),
                              QStringLiteral("سلام!"),
                              QByteArray("\x00\x01\x02\x03\x04\x05\x06\x07", 8),
                              QByteArray("\x00\x01\x02\x03\x04\x05\x06\x07\x08", 9)};
    ASSERT_TRUE(DB::exec("CREATE TABLE edge (id INTEGER PRIMARY KEY, v)", {}, conn_));
    for (const QVariant& v : values)
        ASSERT_TRUE(DB::exec("INSERT INTO edge (v) VALUES (?)", {v}, conn_));
    const RowSet rows = RowSet::query("SELECT v FROM edge ORDER BY id", {}, conn_);
    ASSERT_EQ(rows.size(), values.size());
    for (qsizetype row = 0; row < rows.size(); ++row) {
        const QVariant& v = values.at(row);
        const bool blob = v.metaType().id() == QMetaType::QByteArray;
        EXPECT_EQ(rows.type(row, 0), blob ? RowSet::Type::Blob : RowSet::Type::Text) << row;
        EXPECT_EQ(rows.value(row, 0), v) << row;
        // For a text cell, bytes() gives its UTF-8 form.
        EXPECT_EQ(rows.bytes(row, 0).toByteArray(), blob ? v.toByteArray() : v.toString().toUtf8()) << row;
    }
}

TEST_F(RowSetTest, NumbersStoredAsTextReadAsTheTolerantReaderReadsThem)
{
    // The plain form, read in place, on both sides of the longest the quick path takes, and
    // the forms only the clean-up reads; each kept as text and as bytes.
    QStringList texts{QStringLiteral("0"),        QStringLiteral("-0"),       QStringLiteral("1500000"),
                      QStringLiteral("-1500.25"), QStringLiteral("0.1"),      QStringLiteral("00012.500"),
                      QStringLiteral("9007199254740993"), QStringLiteral("123456789012345678"),
                      QStringLiteral("12."),      QStringLiteral(".5"),       QStringLiteral("-.5"),
                      QStringLiteral("1.2.3"),    QStringLiteral("-"),        QStringLiteral("1e5"),
                      QStringLiteral(" 7"),       QStringLiteral("1,250"),    QStringLiteral("۱۲۳"),
                      QStringLiteral("٣٤٥.٥"),    QStringLiteral("\u200e\u2212۱۵۰۰"), QStringLiteral("null")};
    // Each number is as many characters long as the loop value says: for 64, it is 62 nines
    // followed by ".5".
    for (const int digits : {63, 64, 65, 400})
        texts << QString(digits - 2, u'9') + QStringLiteral(".5");
    ASSERT_TRUE(DB::exec("CREATE TABLE amount (id INTEGER PRIMARY KEY, v)", {}, conn_));
    for (const QString& text : texts) {
        ASSERT_TRUE(DB::exec("INSERT INTO amount (v) VALUES (?)", {text}, conn_));
        // The same characters as a blob, so even rows hold text and odd rows hold bytes.
        ASSERT_TRUE(DB::exec("INSERT INTO amount (v) VALUES (?)", {text.toUtf8()}, conn_));
    }
    const RowSet rows = RowSet::query("SELECT v FROM amount ORDER BY id", {}, conn_);
    ASSERT_EQ(rows.size(), texts.size() * 2);
    for (qsizetype row = 0; row < rows.size(); ++row) {
        // Two rows belong to each text: rows 4 and 5 are both "1500000".
        const QString& text = texts.at(row / 2);
        // Compares the bit patterns, because == would take -0 for 0 and would never accept a NaN
        // as equal to itself.
        EXPECT_EQ(std::bit_cast<quint64>(rows.number(row, 0)), std::bit_cast<quint64>(::Test::tDouble(text)))
            << text.toStdString() << (row % 2 == 1 ? " as bytes" : "");
    }
}

// Grows a copy and checks both sets afterwards: the copy must hold the old and the new rows, and
// the original must not notice the append.
TEST_F(RowSetTest, ACopyReadOnLeavesTheSetItCameFromAsItWas)
{
    const char* sql = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
                      "SELECT i, 'نام کالای شماره ' || i FROM n";
    const RowSet first = RowSet::query(sql, {}, conn_);
    RowSet copy = first;
    copy.appendQuery(sql, {}, conn_);
    ASSERT_EQ(first.size(), 5000);
    ASSERT_EQ(copy.size(), 10000);
    for (qsizetype row = 0; row < copy.size(); ++row) {
        // The copy holds the same 5000 names twice, so the number starts over: row 4999 has 5000
        // and row 5000 has 1 again.
        const QString name = QStringLiteral("نام کالای شماره ") + QString::number(row % 5000 + 1);
        ASSERT_EQ(copy.text(row, 1), name) << row;
        if (row < first.size())
            ASSERT_EQ(first.text(row, 1), name) << row;
    }
}

// A caller cannot tell the two cases apart by the set: a read that matches nothing and one that
// names an unknown column both come back empty.
TEST_F(RowSetTest, NoRowsOrAFailedReadGiveAnEmptySet)
{
    EXPECT_TRUE(RowSet::query("SELECT v FROM cell WHERE id < 0", {}, conn_).isEmpty());
    const RowSet failed = RowSet::query("SELECT nothing FROM cell", {}, conn_);
    EXPECT_TRUE(failed.isEmpty());
    EXPECT_EQ(failed.size(), 0);
}

} // namespace
