/*
 * Keeps the rows of a database read in typed cells packed into fixed-size chunks, and converts a
 * cell only when it is read. appendRow() walks the columns of the stepped statement; for each one
 * nextCell() picks the chunk and appendValue() stores a slot and a tag there. Readers turn row and
 * column into one running cell index, look at the tag, then take the slot or the bytes it refers
 * to. A cell's place follows from that index alone, so cells must be appended in order and without
 * gaps.
 */
#include "data/RowSet.h"

#include <sqlite3.h>

#include <cmath>
#include <cstring>

#include "core/Test.h"
#include "core/Utf8.h"

RowSet::Type RowSet::type(qsizetype row, int column) const
{
    // A short text or blob carries its size in the tag, so these flags are tested first; without
    // them the tag is the enum value itself.
    const quint8 kept = tag(row, column);
    if ((kept & kInlineText) != 0)
        return Type::Text;
    if ((kept & kInlineBlob) != 0)
        return Type::Blob;
    return Type(kept);
}

qint64 RowSet::integer(qsizetype row, int column) const
{
    return tag(row, column) == quint8(Type::Integer) ? slot(row, column).integer : value(row, column).toLongLong();
}

double RowSet::real(qsizetype row, int column) const
{
    return tag(row, column) == quint8(Type::Real) ? slot(row, column).real : value(row, column).toDouble();
}

QString RowSet::text(qsizetype row, int column) const
{
    return type(row, column) == Type::Text ? Utf8::decode(bytes(row, column)) : value(row, column).toString();
}

qint64 RowSet::whole(qsizetype row, int column) const
{
    return tag(row, column) == quint8(Type::Integer) ? slot(row, column).integer : Test::tInt(text(row, column));
}

double RowSet::number(qsizetype row, int column) const
{
    // The raw tag is switched on: an inline text of three bytes has tag 0x13, matches no case and
    // lands in default, together with longer texts, blobs and nulls.
    switch (Type(tag(row, column))) {
    case Type::Integer:
        return double(slot(row, column).integer);
    case Type::Real: {
        // What the text of an infinity reads as is the text reader's to say.
        const double real = slot(row, column).real;
        return std::isfinite(real) ? real : Test::tDouble(text(row, column));
    }
    default: {
        // A number written as text, the usual stored amount, is read in place.
        const QByteArrayView held = bytes(row, column);
        // NULL and an empty text both give no bytes and count as 0.
        if (held.isEmpty())
            return 0;
        if (held.size() <= Test::kLongestPlain) {
            if (const std::optional<double> plain = Test::plainNumber(std::string_view(held.data(), size_t(held.size()))))
                return *plain;
        }
        return Test::tDouble(text(row, column));
    }
    }
}

QByteArrayView RowSet::bytes(qsizetype row, int column) const
{
    const qsizetype cell = at(row, column);
    const Chunk& chunk = chunkOf(cell);
    const quint8 kept = chunk.tags[inChunk(cell)];
    const Slot& held = chunk.slots[inChunk(cell)];
    // The low four bits are the length, so tag 0x15 is a text of five bytes. The view points into
    // the set's own memory and must not be used after more rows are appended or the set is
    // refilled.
    if ((kept & (kInlineText | kInlineBlob)) != 0)
        return QByteArrayView(held.inlined, kept & kInlineSize);
    if (kept != quint8(Type::Text) && kept != quint8(Type::Blob))
        return {};
    return QByteArrayView(chunk.bytes.data() + held.span.offset, held.span.size);
}

QVariant RowSet::value(qsizetype row, int column) const
{
    switch (type(row, column)) {
    case Type::Integer:
        return QVariant(slot(row, column).integer);
    case Type::Real:
        return QVariant(slot(row, column).real);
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
    // The range must stay within the row: at() would run on into the cells of the next one.
    QVariantList values;
    values.reserve(count);
    for (int column = first; column < first + count; ++column)
        values << value(row, column);
    return values;
}

RowSet::Chunk& RowSet::nextCell()
{
    // A row may cross chunks: with three columns, row 1365 starts at cell 4095, the last of chunk
    // 0, and continues in chunk 1.
    const std::size_t at = std::size_t(cellCount_ >> kChunkShift);
    if ((cellCount_ & (kChunkCells - 1)) == 0) {
        if (at < chunks_.size()) {
            // A chunk kept by clear(): its memory is written again, not fresh memory.
            Chunk& kept = chunks_[at];
            kept.slots.clear();
            kept.tags.clear();
            kept.bytes.clear();
        } else {
            // Read before emplace_back(), after which back() is the new, empty chunk. A last chunk
            // of 8000 bytes gives a reservation of 9000.
            const std::size_t lastBytes = chunks_.empty() ? 0 : chunks_.back().bytes.size();
            Chunk& chunk = chunks_.emplace_back();
            chunk.slots.reserve(std::size_t(kChunkCells));
            chunk.tags.reserve(std::size_t(kChunkCells));
            // The rows of one read run much alike: room for as many bytes as the last chunk took.
            chunk.bytes.reserve(lastBytes + lastBytes / 8);
        }
    }
    // The cell is counted before it is filled, so the caller must append exactly one slot and one
    // tag to the returned chunk.
    ++cellCount_;
    return chunks_[at];
}

void RowSet::appendValue(Chunk& chunk, sqlite3_value* value)
{
    Slot& held = chunk.slots.emplace_back();
    quint8 kept = quint8(Type::Null);
    switch (const int type = sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        kept = quint8(Type::Integer);
        held.integer = sqlite3_value_int64(value);
        break;
    case SQLITE_FLOAT:
        kept = quint8(Type::Real);
        held.real = sqlite3_value_double(value);
        break;
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
        const bool text = type == SQLITE_TEXT;
        // The pointer first, then the size: the engine's documented order.
        const char* data = text ? reinterpret_cast<const char*>(sqlite3_value_text(value))
                                : static_cast<const char*>(sqlite3_value_blob(value));
        const int size = sqlite3_value_bytes(value);
        if (size <= kInlineMost) {
            // An empty text or blob may come with a null pointer, which memcpy must not be given.
            if (size > 0)
                std::memcpy(held.inlined, data, std::size_t(size));
            kept = quint8((text ? kInlineText : kInlineBlob) | size);
            break;
        }
        kept = quint8(text ? Type::Text : Type::Blob);
        // The offset is taken before the bytes are added. Being an offset and not a pointer, it
        // still holds when the vector grows and moves.
        held.span = {quint32(chunk.bytes.size()), quint32(size)};
        chunk.bytes.insert(chunk.bytes.end(), data, data + size);
        break;
    }
    default:
        break;
    }
    chunk.tags.push_back(kept);
}

void RowSet::appendRow(sqlite3_stmt* stmt)
{
    // The connection's lock held for the whole row: the values are read under it, and each
    // read of a column takes it again at no cost instead of once more in full.
    sqlite3_mutex* lock = sqlite3_db_mutex(sqlite3_db_handle(stmt));
    sqlite3_mutex_enter(lock);
    for (int column = 0; column < columns_; ++column)
        appendValue(nextCell(), sqlite3_column_value(stmt, column));
    sqlite3_mutex_leave(lock);
}

void RowSet::clear()
{
    // Old slots and tags stay until nextCell() reaches their chunk again and empties it.
    cellCount_ = 0;
}
