#include "data/DerivedWriter.h"

#include <QHash>

#include <bit>

#include "data/DB.h"

namespace {

constexpr quint64 kNullBits = 0x7ff8000000000001ULL;
constexpr quint64 kOtherBits = 0x7ff8000000000002ULL;

// Spreads every bit of `x` over the whole word.
quint64 mix(quint64 x)
{
    x ^= x >> 32;
    x *= 0xd6e8feb86659fd93ULL;
    x ^= x >> 32;
    x *= 0xd6e8feb86659fd93ULL;
    return x ^ (x >> 32);
}

// The mark of a text by its UTF-16 code units, four to a word: the same for its Latin-1
// bytes as for the string read back. Cheaper for the short texts of amounts than the
// library's hash of a string.
template <typename Unit>
quint64 textMark(quint64 before, const Unit* units, qsizetype size)
{
    const auto unit = [units](qsizetype i) { return quint64(char16_t(units[i])); };
    quint64 hash = mix(before ^ quint64(size));
    qsizetype i = 0;
    for (; i + 4 <= size; i += 4)
        hash = mix(hash ^ (unit(i) | unit(i + 1) << 16 | unit(i + 2) << 32 | unit(i + 3) << 48));
    quint64 rest = 0;
    for (int shift = 0; i < size; ++i, shift += 16)
        rest |= unit(i) << shift;
    return mix(hash ^ rest);
}

} // namespace

DerivedCell DerivedCell::ofNumber(const QVariant& cell)
{
    DerivedCell made;
    if (!cell.isValid())
        made.value_ = std::bit_cast<double>(kNullBits);
    else if (cell.typeId() == QMetaType::LongLong || cell.typeId() == QMetaType::Double)
        made.value_ = cell.toDouble();
    else
        made.value_ = std::bit_cast<double>(kOtherBits);
    return made;
}

bool DerivedCell::holdsNumber(double value) const
{
    return value_ == value;
}

bool DerivedCell::holdsNull() const
{
    return std::bit_cast<quint64>(value_) == kNullBits;
}

quint64 DerivedWriter::fingerprint(const QVariantList& cells)
{
    quint64 hash = 0;
    for (const QVariant& cell : cells)
        hash = fingerprint(hash, cell);
    return hash;
}

quint64 DerivedWriter::fingerprint(quint64 before, const QVariant& cell)
{
    const int type = cell.isValid() ? cell.typeId() : 0;
    size_t hash = qHash(type, size_t(before));
    switch (type) {
    case QMetaType::LongLong:
        return qHash(cell.toLongLong(), hash);
    case QMetaType::Double:
        return qHash(std::bit_cast<quint64>(cell.toDouble()), hash);
    case QMetaType::QString: {
        const QString text = cell.toString();
        return textMark(hash, text.utf16(), text.size());
    }
    case QMetaType::QByteArray:
        return qHash(cell.toByteArray(), hash);
    default:
        return hash;
    }
}

quint64 DerivedWriter::fingerprint(quint64 before, QLatin1StringView text)
{
    // Marked as the same text read back into a QString.
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    return textMark(qHash(int(QMetaType::QString), size_t(before)), bytes, text.size());
}

bool DerivedWriter::rowAsRead(const QString& table, const QString& columns, qint64 rowid, quint64 fingerprint)
{
    const QList<QVariantList> rows =
        DB::queryLists(QStringLiteral("SELECT %1 FROM \"%2\" WHERE id = ?").arg(columns, table), {rowid});
    return !rows.isEmpty() && DerivedWriter::fingerprint(rows.first()) == fingerprint;
}

quint64 DerivedWriter::dataVersion()
{
    return quint64(DB::value(QStringLiteral("PRAGMA data_version")).toLongLong());
}

bool DerivedWriter::beginUnit()
{
    // Once per transaction, with the write lock held: nothing can change meanwhile.
    if (batch_.begin())
        unchanged_ = readAt_ && dataVersion() == *readAt_;
    return unchanged_;
}

bool DerivedWriter::savepoint()
{
    return DB::exec(QStringLiteral("SAVEPOINT derived_unit"));
}

void DerivedWriter::endSavepoint(bool landed)
{
    if (!landed)
        DB::exec(QStringLiteral("ROLLBACK TO derived_unit"));
    DB::exec(QStringLiteral("RELEASE derived_unit"));
}
