#include "data/DerivedWriter.h"

#include <QHash>
#include <QVarLengthArray>

#include <bit>

#include "data/DB.h"

namespace {

constexpr quint64 kNullBits = 0x7ff8000000000001ULL;
constexpr quint64 kOtherBits = 0x7ff8000000000002ULL;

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
    case QMetaType::QString:
        return qHash(cell.toString(), hash);
    case QMetaType::QByteArray:
        return qHash(cell.toByteArray(), hash);
    default:
        return hash;
    }
}

quint64 DerivedWriter::fingerprint(quint64 before, QLatin1StringView text)
{
    // Hashed as the same text read back into a QString.
    QVarLengthArray<char16_t, 64> wide(text.size());
    for (qsizetype i = 0; i < text.size(); ++i)
        wide[i] = text[i].unicode();
    return qHash(QStringView(wide.data(), wide.size()), qHash(int(QMetaType::QString), size_t(before)));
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
