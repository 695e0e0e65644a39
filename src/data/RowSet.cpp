#include "data/RowSet.h"

#include <sqlite3.h>

#include <cmath>

#include "core/Test.h"
#include "core/Utf8.h"

qint64 RowSet::integer(qsizetype row, int column) const
{
    const Cell& at = cell(row, column);
    return at.type == Type::Integer ? at.integer : value(row, column).toLongLong();
}

double RowSet::real(qsizetype row, int column) const
{
    const Cell& at = cell(row, column);
    return at.type == Type::Real ? at.real : value(row, column).toDouble();
}

QString RowSet::text(qsizetype row, int column) const
{
    const Cell& at = cell(row, column);
    return at.type == Type::Text ? Utf8::decode(bytes(row, column)) : value(row, column).toString();
}

qint64 RowSet::whole(qsizetype row, int column) const
{
    const Cell& at = cell(row, column);
    return at.type == Type::Integer ? at.integer : Test::tInt(text(row, column));
}

double RowSet::number(qsizetype row, int column) const
{
    const Cell& at = cell(row, column);
    switch (at.type) {
    case Type::Integer:
        return double(at.integer);
    case Type::Real:
        // What the text of an infinity reads as is the text reader's to say.
        return std::isfinite(at.real) ? at.real : Test::tDouble(text(row, column));
    default:
        return Test::tDouble(text(row, column));
    }
}

QByteArrayView RowSet::bytes(qsizetype row, int column) const
{
    const Cell& at = cell(row, column);
    if (at.type != Type::Text && at.type != Type::Blob)
        return {};
    return QByteArrayView(bytes_.constData() + at.offset, at.size);
}

QVariant RowSet::value(qsizetype row, int column) const
{
    const Cell& at = cell(row, column);
    switch (at.type) {
    case Type::Integer:
        return QVariant(at.integer);
    case Type::Real:
        return QVariant(at.real);
    case Type::Text:
        return QVariant(Utf8::decode(bytes(row, column)));
    case Type::Blob:
        return QVariant(bytes(row, column).toByteArray());
    case Type::Null:
        break;
    }
    return {};
}

QVariantList RowSet::values(qsizetype row, int first, int count) const
{
    QVariantList values;
    values.reserve(count);
    for (int column = first; column < first + count; ++column)
        values << value(row, column);
    return values;
}

RowSet::Cell& RowSet::newCell()
{
    if ((cellCount_ & (kChunkCells - 1)) == 0)
        chunks_.emplace_back().reserve(std::size_t(kChunkCells));
    ++cellCount_;
    return chunks_.back().emplace_back();
}

void RowSet::appendRow(sqlite3_stmt* stmt)
{
    for (int column = 0; column < columns_; ++column) {
        Cell& at = newCell();
        at.size = 0;
        // Asked once: each call to the engine takes the connection's lock.
        const int type = sqlite3_column_type(stmt, column);
        switch (type) {
        case SQLITE_INTEGER:
            at.type = Type::Integer;
            at.integer = sqlite3_column_int64(stmt, column);
            break;
        case SQLITE_FLOAT:
            at.type = Type::Real;
            at.real = sqlite3_column_double(stmt, column);
            break;
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const bool text = type == SQLITE_TEXT;
            // The pointer first, then the size: the engine's documented order.
            const char* data = text ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, column))
                                    : static_cast<const char*>(sqlite3_column_blob(stmt, column));
            at.type = text ? Type::Text : Type::Blob;
            at.size = sqlite3_column_bytes(stmt, column);
            at.offset = bytes_.size();
            bytes_.append(data, at.size);
            break;
        }
        default:
            at.type = Type::Null;
            at.integer = 0;
        }
    }
}

void RowSet::clear()
{
    chunks_.clear();
    cellCount_ = 0;
    bytes_.clear();
}
