#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// The rows of one read held as the engine gave them: one typed cell per value in chunks of
// fixed size, texts and bytes as UTF-8 in one buffer. Nothing is allocated per row or per
// cell, cells never move as the set grows, and a text is decoded only when it is asked for.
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

    Type type(qsizetype row, int column) const { return cell(row, column).type; }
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
    void clear();

private:
    struct Cell {
        union {
            qint64 integer;
            double real;
            qint64 offset;   // of a text or blob in bytes_
        };
        qint32 size;         // of a text or blob
        Type type;
    };

    // 4096 cells (64 KiB) a chunk: small enough to come from the heap and be reused.
    static constexpr int kChunkShift = 12;
    static constexpr qsizetype kChunkCells = qsizetype(1) << kChunkShift;

    const Cell& cellAt(qsizetype at) const { return chunks_[std::size_t(at >> kChunkShift)][std::size_t(at & (kChunkCells - 1))]; }
    const Cell& cell(qsizetype row, int column) const { return cellAt(row * columns_ + column); }
    Cell& newCell();

    int columns_ = 0;
    // Each chunk reserved whole when it is started, so that its cells never move.
    std::vector<std::vector<Cell>> chunks_;
    qsizetype cellCount_ = 0;
    QByteArray bytes_;
};
