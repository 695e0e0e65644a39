#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

// The rows of one read held as the engine gave them, in chunks of a fixed number of cells:
// each cell eight bytes (a number, a short text or blob itself, else where a longer one
// sits in its chunk's bytes) and one byte of type. Nothing is allocated per row or per cell,
// and a text is decoded only when it is asked for.
class RowSet {
public:
    enum class Type : quint8 { Null, Integer, Real, Text, Blob };

    RowSet() = default;
    explicit RowSet(int columns) : columns_(columns) {}

    // The rows of one read on `conn` (the calling thread's connection when nullptr), its
    // statement kept for the next read like DB's; empty when there are none or the read failed.
    static RowSet query(const QString& sql, const QVariantList& params = {}, sqlite3* conn = nullptr);
    // Appends the rows of one read as query() reads them, straight into this set (a set
    // without columns takes the read's); gives how many rows came.
    qsizetype appendQuery(const QString& sql, const QVariantList& params = {}, sqlite3* conn = nullptr);

    int columnCount() const { return columns_; }
    qsizetype size() const { return columns_ == 0 ? 0 : cellCount_ / columns_; }
    bool isEmpty() const { return cellCount_ == 0; }

    Type type(qsizetype row, int column) const;
    bool isNull(qsizetype row, int column) const { return type(row, column) == Type::Null; }
    // Another type converts as its value() would (NULL: 0 or "").
    qint64 integer(qsizetype row, int column) const;
    double real(qsizetype row, int column) const;
    QString text(qsizetype row, int column) const;
    // Test::tInt and Test::tDouble of the cell's text, as the record readers take a value;
    // a cell stored as a number is taken as it is.
    qint64 whole(qsizetype row, int column) const;
    double number(qsizetype row, int column) const;
    // A text's or blob's bytes; empty for the other types.
    QByteArrayView bytes(qsizetype row, int column) const;
    // The value as the list reads gave it: qint64, double, QString, QByteArray or invalid for NULL.
    QVariant value(qsizetype row, int column) const;
    QVariantList values(qsizetype row, int first, int count) const;

    // Appends the current row of a stepped statement with as many columns as this set.
    void appendRow(sqlite3_stmt* stmt);
    void reserveRows(qsizetype rows) { chunks_.reserve(std::size_t((rows * columns_ >> kChunkShift) + 1)); }
    // Empties the set and keeps its chunks for the rows read next, so that a set read again
    // and again writes the same memory.
    void clear();

private:
    // A cell's eight bytes.
    union Slot {
        qint64 integer;
        double real;
        struct {
            quint32 offset;   // in its chunk's bytes
            quint32 size;
        } span;
        char inlined[8];
    };
    // A cell's type as kept: the public types, or a text or blob of up to eight bytes kept
    // in its slot, with its size.
    static constexpr quint8 kInlineText = 0x10;
    static constexpr quint8 kInlineBlob = 0x20;
    static constexpr int kInlineMost = int(sizeof(Slot));
    static constexpr quint8 kInlineSize = 0x0f;

    struct Chunk {
        std::vector<Slot> slots;      // reserved whole when the chunk is started
        std::vector<quint8> tags;
        std::vector<char> bytes;      // the texts and blobs too long for a slot
    };

    // 4096 cells (36 KiB) a chunk: small enough to come from the heap and be reused.
    static constexpr int kChunkShift = 12;
    static constexpr qsizetype kChunkCells = qsizetype(1) << kChunkShift;

    const Chunk& chunkOf(qsizetype at) const { return chunks_[std::size_t(at >> kChunkShift)]; }
    static std::size_t inChunk(qsizetype at) { return std::size_t(at & (kChunkCells - 1)); }
    qsizetype at(qsizetype row, int column) const { return row * columns_ + column; }
    quint8 tag(qsizetype row, int column) const { return chunkOf(at(row, column)).tags[inChunk(at(row, column))]; }
    const Slot& slot(qsizetype row, int column) const { return chunkOf(at(row, column)).slots[inChunk(at(row, column))]; }
    Chunk& nextCell();
    void appendValue(Chunk& chunk, sqlite3_value* value);

    int columns_ = 0;
    std::vector<Chunk> chunks_;
    qsizetype cellCount_ = 0;
};
