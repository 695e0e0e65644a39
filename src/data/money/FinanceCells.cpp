#include "data/money/FinanceCells.h"

#include <QStringView>

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "core/Utf8.h"
#include "data/DB.h"
#include "data/product/LedgerQuery.h"

// The cells each segment keeps of a row, in order: a cost's name, date_time and info; a
// cheque's date_time, due_date, cheque_number, bank_name and info (a cheque is named after
// its parties); a cash fund's name; a bank account's name, account_number, card_number,
// bank_branch and info.
FinanceCells::FinanceCells(FinanceSegment segment, QHash<qint64, QString> persons, QString business)
    : segment_(segment)
    , persons_(std::move(persons))
    , business_(std::move(business))
{
}

namespace {

// The most cells a segment keeps of a row.
constexpr size_t kMostCells = 5;
// The most room taken for the texts before they are read.
constexpr qsizetype kMostReservedBytes = qsizetype(64) << 20;

qsizetype sizeBytes(size_t size)
{
    qsizetype bytes = 1;
    for (; size >= 0x80; size >>= 7)
        ++bytes;
    return bytes;
}

char* putSize(char* out, size_t size)
{
    for (; size >= 0x80; size >>= 7)
        *out++ = char(0x80 | (size & 0x7F));
    *out++ = char(size);
    return out;
}

qsizetype takeSize(const QByteArray& bytes, qsizetype& at)
{
    quint64 size = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = quint8(bytes.at(at++));
        size |= quint64(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0)
            return qsizetype(size);
    }
}

// The most digits a number text holds that its value keeps exactly (as MyDate reads them).
constexpr int kExactDigits = 15;
// The most shapes a read keeps; other number texts keep their bytes.
constexpr qsizetype kMostShapes = 64;

bool isSeparator(char c)
{
    return c == '/' || c == '-' || c == ':' || c == ' ';
}

// The value of a text made only of ASCII digits (1 to 15) and the separators MyDate skips,
// a date's or a number's; nothing for any other text.
std::optional<qint64> digitsOf(std::string_view text)
{
    qint64 value = 0;
    int digits = 0;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            if (++digits > kExactDigits)
                return std::nullopt;
            value = value * 10 + (c - '0');
        } else if (!isSeparator(c)) {
            return std::nullopt;
        }
    }
    return digits > 0 ? std::optional(value) : std::nullopt;
}

// The text has the shape: its digits where the shape has 'd', its other characters the same.
bool hasShape(std::string_view text, const QByteArray& shape)
{
    if (qsizetype(text.size()) != shape.size())
        return false;
    for (size_t at = 0; at < text.size(); ++at) {
        const bool digit = text[at] >= '0' && text[at] <= '9';
        if (digit ? shape[qsizetype(at)] != 'd' : shape[qsizetype(at)] != text[at])
            return false;
    }
    return true;
}

} // namespace

void FinanceCells::reserve(qsizetype rows)
{
    expected_ = rows;
    rows_.reserve(size_t(rows));
}

int FinanceCells::add(const LedgerQuery& read, std::initializer_list<int> columns, qint64 dateKey)
{
    Q_ASSERT(columns.size() <= kMostCells);
    columns_ = int(columns.size());
    rows_.push_back(bytes_.size());
    // Past the first rows, room for all the texts sized as theirs are, within a bound.
    if (rows_.size() == 64 && expected_ > 64)
        bytes_.reserve(std::min(bytes_.size() / 63 * expected_ * 5 / 4, kMostReservedBytes));
    // A text cell's bytes are taken in place; a number or bytes as the generic read gives
    // it; NULL is empty.
    std::array<std::string_view, kMostCells> texts;
    std::array<QByteArray, kMostCells> others;
    std::array<size_t, kMostCells> tags{};       // see bytes_
    std::array<qint64, kMostCells> values{};     // a shape's value, -1: the key
    qsizetype size = 0;
    size_t cell = 0;
    for (const int column : columns) {
        std::optional<std::string_view> text = read.utf8(column);
        if (!text) {
            if (!read.isNull(column))
                others[cell] = read.string(column).toUtf8();
            text = std::string_view(others[cell].constData(), size_t(others[cell].size()));
        }
        // A text of digits is kept as its shape and their value; the value of the date the
        // row's key was read from is the key.
        const std::optional<qint64> digits = digitsOf(*text);
        const qsizetype shape = digits ? shapeOf(*text) : -1;
        if (shape >= 0) {
            const bool isKey = cell == kDatedCell && dated() && *digits == dateKey;
            tags[cell] = size_t(shape) << 2 | (isKey ? 1 : 3);
            values[cell] = isKey ? -1 : *digits;
            size += sizeBytes(tags[cell]) + (isKey ? 0 : sizeBytes(size_t(*digits)));
            texts[cell++] = {};
            continue;
        }
        tags[cell] = text->size() << 1;
        size += sizeBytes(tags[cell]) + qsizetype(text->size());
        texts[cell++] = *text;
    }
    // Written in place, in one step for the row.
    const qsizetype at = bytes_.size();
    bytes_.resize(at + size);
    char* out = bytes_.data() + at;
    for (size_t written = 0; written < cell; ++written) {
        out = putSize(out, tags[written]);
        if (values[written] >= 0 && (tags[written] & 1) != 0)
            out = putSize(out, size_t(values[written]));
        out = std::copy_n(texts[written].data(), texts[written].size(), out);
    }
    return int(rows_.size()) - 1;
}

int FinanceCells::nameCells() const
{
    return segment_ == FinanceSegment::Cheques ? 0 : 1;
}

bool FinanceCells::dated() const
{
    return segment_ == FinanceSegment::Costs || segment_ == FinanceSegment::Cheques;
}

qsizetype FinanceCells::shapeOf(std::string_view text)
{
    for (qsizetype at = 0; at < shapes_.size(); ++at) {
        if (hasShape(text, shapes_.at(at)))
            return at;
    }
    if (shapes_.size() == kMostShapes)
        return -1;
    QByteArray shape(text.data(), qsizetype(text.size()));
    std::replace_if(shape.begin(), shape.end(), [](char c) { return c >= '0' && c <= '9'; }, 'd');
    shapes_.append(shape);
    return shapes_.size() - 1;
}

QString FinanceCells::cell(const FinanceRow& row, int column) const
{
    if (row.cells < 0 || size_t(row.cells) >= rows_.size() || column >= columns_)
        return {};
    qsizetype at = rows_[size_t(row.cells)];
    for (int skipped = 0; skipped < column; ++skipped) {
        const qsizetype tag = takeSize(bytes_, at);
        if ((tag & 1) == 0)
            at += tag >> 1;
        else if ((tag & 2) != 0)
            takeSize(bytes_, at);
    }
    const qsizetype tag = takeSize(bytes_, at);
    if ((tag & 1) == 0)
        return Utf8::decode(QByteArrayView(bytes_.constData() + at, tag >> 1));
    // The digits of the value, padded with zeros, in the text's shape.
    const qint64 value = (tag & 2) != 0 ? qint64(takeSize(bytes_, at)) : row.dateKey;
    const QByteArray& shape = shapes_.at(tag >> 2);
    QByteArray digits = QByteArray::number(value);
    digits.prepend(QByteArray(shape.count('d') - digits.size(), '0'));
    QString text(shape.size(), Qt::Uninitialized);
    qsizetype digit = 0;
    for (qsizetype c = 0; c < shape.size(); ++c)
        text[c] = QLatin1Char(shape[c] == 'd' ? digits[digit++] : shape[c]);
    return text;
}

QString FinanceCells::party(qint64 id) const
{
    return id == -1 ? business_ : persons_.value(id);
}

QString FinanceCells::name(const FinanceRow& row) const
{
    // A cheque is named after the party other than the business.
    if (segment_ == FinanceSegment::Cheques)
        return row.payer > row.receiver ? payerName(row) : receiverName(row);
    return cell(row, 0);
}

QString FinanceCells::dueDate(const FinanceRow& row) const
{
    return segment_ == FinanceSegment::Cheques ? cell(row, 1) : QString();
}

void FinanceCells::appendSearch(QString& text, const FinanceRow& row) const
{
    if (columns_ <= nameCells())
        return;
    text += DB::doubleText(row.amount);
    for (int column = nameCells(); column < columns_; ++column) {
        text += u' ';
        text += cell(row, column);
    }
}

QString FinanceCells::search(const FinanceRow& row) const
{
    QString text;
    appendSearch(text, row);
    return text;
}

bool FinanceCells::matches(const FinanceRow& row, const QString& text) const
{
    if (searchedAt_.size() <= size_t(row.cells))
        searchedAt_.resize(std::max(size_t(row.cells) + 1, rows_.size()));
    Searched& at = searchedAt_.at(size_t(row.cells));
    if (at.at < 0) {
        at.at = searched_.size();
        searched_ += name(row);
        at.name = searched_.size() - at.at;
        appendSearch(searched_, row);
        at.search = searched_.size() - at.at - at.name;
    }
    const QStringView all(searched_);
    return all.sliced(at.at, at.name).contains(text, Qt::CaseInsensitive)
           || all.sliced(at.at + at.name, at.search).contains(text, Qt::CaseInsensitive);
}
