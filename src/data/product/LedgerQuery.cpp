/*
 * Runs one SQL statement and reads its rows cell by cell from SQLite's own values. A constructor
 * prepares the statement and binds the parameters, then next() must return true before a column is
 * read. The number and date readers first try a strict parse of the raw bytes and pass whatever it
 * does not accept to the tolerant readers in Test and MyDate. Both ways must give the same result
 * for the same text, or a value would depend on how it was written.
 */
#include "data/product/LedgerQuery.h"

#include <QDebug>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "data/DB.h"
#include "core/MyDate.h"
#include "core/ShortDecimal.h"
#include "core/Test.h"
#include "core/Utf8.h"

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Whole numbers of up to 15 digits: the tolerant reader goes through a double, which
// holds them exactly.
constexpr size_t kExactDigits = ShortDecimal::kMostDigits;

} // namespace

// A null conn means the connection DB::db() gives. If the statement could not be prepared, nothing
// is bound and next() returns false at once, so the query reads as one without rows.
LedgerQuery::LedgerQuery(sqlite3* conn, const QString& sql, const QList<qint64>& params)
    : conn_(conn ? conn : DB::db()), sql_(sql), statement_(conn_, sql)
{
    if (!statement_.get())
        return;
    // SQLite numbers parameters from 1, hence the increment before each use.
    int index = 0;
    for (const qint64 value : params)
        sqlite3_bind_int64(statement_.get(), ++index, value);
}

LedgerQuery::LedgerQuery(sqlite3* conn, const QString& sql, const QVariantList& params)
    : conn_(conn ? conn : DB::db()), sql_(sql), statement_(conn_, sql)
{
    if (!statement_.get())
        return;
    int index = 0;
    for (const QVariant& value : params) {
        ++index;
        if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int) {
            sqlite3_bind_int64(statement_.get(), index, value.toLongLong());
            continue;
        }
        // Whatever is not an int or a qint64 is bound as text, so a double arrives as its written
        // form and a null variant as an empty text, not as NULL.
        const QByteArray text = value.toString().toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because the byte array
        // dies at the end of this pass of the loop.
        sqlite3_bind_text(statement_.get(), index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
}

bool LedgerQuery::next()
{
    sqlite3_stmt* const statement = statement_.get();
    if (!statement)
        return false;
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW)
        return true;
    // An error ends the read just as the last row does, with only a log line to tell them apart.
    // The message is taken before the release, since later calls on the connection can replace it.
    if (rc != SQLITE_DONE)
        qWarning() << "ledger read:" << sqlite3_errmsg(conn_) << "in:" << sql_;
    statement_.release();
    return false;
}

int LedgerQuery::type(int column) const
{
    return sqlite3_value_type(value(column));
}

std::string_view LedgerQuery::text(sqlite3_value* cell)
{
    // The text is fetched before its length, because the fetch may convert the cell and change the
    // byte count. A NULL cell gives an empty view. The view points into SQLite's memory, so it
    // must not be kept past the next call of next().
    const auto* chars = reinterpret_cast<const char*>(sqlite3_value_text(cell));
    return {chars, size_t(sqlite3_value_bytes(cell))};
}

std::string_view LedgerQuery::text(int column) const
{
    return text(value(column));
}

QVariant LedgerQuery::cell(int column) const
{
    return cell(value(column));
}

// Keeps the stored type: a whole number becomes a qint64, a real a double, a blob a copied byte
// array. NULL gives an invalid variant, whose text is empty.
QVariant LedgerQuery::cell(sqlite3_value* cell)
{
    switch (sqlite3_value_type(cell)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_value_int64(cell)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_value_double(cell));
    case SQLITE_TEXT: {
        const std::string_view s = text(cell);
        return QVariant(Utf8::decode(QByteArrayView(s.data(), qsizetype(s.size()))));
    }
    case SQLITE_BLOB: {
        const auto* bytes = static_cast<const char*>(sqlite3_value_blob(cell));
        return QVariant(QByteArray(bytes, sqlite3_value_bytes(cell)));
    }
    default:
        return {};
    }
}

std::optional<qint64> LedgerQuery::wholeKey(double number)
{
    constexpr double kLimit = 9223372036854775808.0; // 2^63
    // The upper bound is exclusive because 2^63 itself does not fit a qint64, while -2^63 does. So
    // 5.0 gives 5 and 5.5 gives nothing. NaN fails the first comparison and the infinities fail
    // the range, so the cast is not reached with a number it cannot hold.
    if (std::trunc(number) == number && number >= -kLimit && number < kLimit)
        return qint64(number);
    return std::nullopt;
}

bool LedgerQuery::isNull(int column) const
{
    return type(column) == SQLITE_NULL;
}

bool LedgerQuery::isInteger(int column) const
{
    return type(column) == SQLITE_INTEGER;
}

QString LedgerQuery::string(int column) const
{
    sqlite3_value* const cell = value(column);
    // Text, the common case, without the detour through a variant.
    if (sqlite3_value_type(cell) == SQLITE_TEXT) {
        const std::string_view s = text(cell);
        return Utf8::decode(QByteArrayView(s.data(), qsizetype(s.size())));
    }
    return LedgerQuery::cell(cell).toString();
}

// Nothing for a cell that is not text or holds a byte above 127; an empty text still gives an
// empty view. The view is valid only while the row is current.
std::optional<std::string_view> LedgerQuery::asciiText(int column) const
{
    sqlite3_value* const cell = value(column);
    if (sqlite3_value_type(cell) != SQLITE_TEXT)
        return std::nullopt;
    const std::string_view s = text(cell);
    if (std::any_of(s.begin(), s.end(), [](char c) { return (c & 0x80) != 0; }))
        return std::nullopt;
    return s;
}

bool LedgerQuery::sameString(int a, int b) const
{
    // Text and NULL can be compared as raw bytes without decoding, and NULL then equals an empty
    // text. Other types are compared by their written form, so the number 5 equals the text "5".
    const auto inPlace = [this](int column) {
        const int kind = type(column);
        return kind == SQLITE_TEXT || kind == SQLITE_NULL;
    };
    if (inPlace(a) && inPlace(b))
        return text(a) == text(b);
    return string(a) == string(b);
}

// The order shared by the number readers: NULL and empty text are 0, other text goes to exact, and
// what exact declines goes to tolerant as a string. Cells of other types go straight to tolerant.
// Since empty text is handled here, exact may look at the first character.
template <typename Number, typename Exact, typename Tolerant>
Number LedgerQuery::numberOf(sqlite3_value* cell, int kind, Exact exact, Tolerant tolerant)
{
    if (kind == SQLITE_NULL)
        return 0;
    if (kind == SQLITE_TEXT) {
        const std::string_view s = text(cell);
        if (s.empty())
            return 0;
        if (const std::optional<Number> value = exact(s))
            return *value;
    }
    return tolerant(LedgerQuery::cell(cell).toString());
}

qint64 LedgerQuery::integerOf(sqlite3_value* cell, int kind)
{
    return numberOf<qint64>(
        cell, kind,
        [](std::string_view s) -> std::optional<qint64> {
            // The sign is not counted as a digit: "-12" has three characters but two digits.
            const size_t sign = s.front() == '-' ? 1 : 0;
            qint64 value = 0;
            const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
            // The whole text must be consumed, so "12x" is declined, although from_chars reads 12
            // from it. Longer numbers are declined too, even when they fit a qint64, so that they
            // get the tolerant reader's result.
            if (ec == std::errc() && end == s.data() + s.size() && s.size() - sign <= kExactDigits)
                return value;
            return std::nullopt;
        },
        [](const QString& text) { return Test::tInt(text); });
}

double LedgerQuery::amount(int column) const
{
    sqlite3_value* const cell = value(column);
    const int kind = sqlite3_value_type(cell);
    // Stored numbers are returned directly; text, NULL and blobs go on to numberOf.
    switch (kind) {
    case SQLITE_FLOAT:
        return sqlite3_value_double(cell);
    case SQLITE_INTEGER:
        return double(sqlite3_value_int64(cell));
    default:
        break;
    }
    return numberOf<double>(
        cell, kind,
        [](std::string_view s) { return Test::plainNumber(s); },
        [](const QString& text) { return Test::tDouble(text); });
}

qint64 LedgerQuery::longDate(int column) const
{
    sqlite3_value* const cell = value(column);
    if (sqlite3_value_type(cell) == SQLITE_TEXT) {
        // "1404/05/12 - 10:33:00": the separators dropped, the digits read as one number.
        qint64 value = 0;
        size_t digits = 0;
        bool plain = true;
        for (const char c : text(cell)) {
            if (isDigit(c)) {
                // Past the exact digits the text goes to the tolerant reader; stop before overflowing.
                if (++digits <= kExactDigits)
                    value = value * 10 + (c - '0');
            } else if (c != '/' && c != '-' && c != ':' && c != ' ') {
                // Any other character, such as a letter or a non-Latin digit, leaves the whole
                // text to MyDate.
                plain = false;
                break;
            }
        }
        // The example above gives 14040512103300, which is 14 digits. With too many digits the
        // value is incomplete and is dropped here. An empty text passes as 0.
        if (plain && digits <= kExactDigits)
            return value;
    }
    return MyDate::convertDateToLongDate(LedgerQuery::cell(cell).toString());
}

qint64 LedgerQuery::dateOnly(int column) const
{
    sqlite3_value* const cell = value(column);
    if (sqlite3_value_type(cell) == SQLITE_TEXT) {
        // "1404/05/12 - 10:33:00": the digits before the dash. A blank inside the date
        // ("1404/05/12 10:33") goes to MyDate, which reads such a text its own way.
        const std::string_view s = text(cell);
        qint64 value = 0;
        size_t digits = 0;
        bool ended = false;
        // A text of a single character is left to MyDate.
        bool plain = s.size() >= 2;
        for (const char c : s) {
            // Tested before the check on ended, so the blank in front of the dash does no harm:
            // the example gives 14040512.
            if (c == '-')
                break;
            if (c == ' ') {
                // Leading blanks are skipped; a blank after a digit closes the date, and anything
                // but another blank or the dash then makes the text not plain.
                ended = digits > 0;
                continue;
            }
            if ((!isDigit(c) && c != '/' && c != ':') || ended) {
                plain = false;
                break;
            }
            if (isDigit(c) && ++digits <= kExactDigits)
                value = value * 10 + (c - '0');
        }
        // At least one digit is required, so a text with nothing before the dash goes to MyDate
        // instead of reading as 0.
        if (plain && digits >= 1 && digits <= kExactDigits)
            return value;
    }
    return MyDate::convertOnlyDateToLongDate(LedgerQuery::cell(cell).toString());
}
