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

} // namespace

void FinanceCells::reserve(qsizetype rows)
{
    expected_ = rows;
    rows_.reserve(size_t(rows));
}

int FinanceCells::add(const LedgerQuery& read, std::initializer_list<int> columns)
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
    qsizetype size = 0;
    size_t cell = 0;
    for (const int column : columns) {
        std::optional<std::string_view> text = read.utf8(column);
        if (!text) {
            if (!read.isNull(column))
                others[cell] = read.string(column).toUtf8();
            text = std::string_view(others[cell].constData(), size_t(others[cell].size()));
        }
        size += sizeBytes(text->size()) + qsizetype(text->size());
        texts[cell++] = *text;
    }
    // Written in place, in one step for the row.
    const qsizetype at = bytes_.size();
    bytes_.resize(at + size);
    char* out = bytes_.data() + at;
    for (size_t written = 0; written < cell; ++written) {
        out = putSize(out, texts[written].size());
        out = std::copy_n(texts[written].data(), texts[written].size(), out);
    }
    return int(rows_.size()) - 1;
}

int FinanceCells::nameCells() const
{
    return segment_ == FinanceSegment::Cheques ? 0 : 1;
}

QString FinanceCells::cell(int row, int column) const
{
    if (row < 0 || size_t(row) >= rows_.size() || column >= columns_)
        return {};
    qsizetype at = rows_[size_t(row)];
    for (int skipped = 0; skipped < column; ++skipped) {
        const qsizetype size = takeSize(bytes_, at);
        at += size;
    }
    const qsizetype size = takeSize(bytes_, at);
    return Utf8::decode(QByteArrayView(bytes_.constData() + at, size));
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
    return cell(row.cells, 0);
}

QString FinanceCells::dueDate(const FinanceRow& row) const
{
    return segment_ == FinanceSegment::Cheques ? cell(row.cells, 1) : QString();
}

void FinanceCells::appendSearch(QString& text, const FinanceRow& row) const
{
    if (columns_ <= nameCells())
        return;
    text += DB::doubleText(row.amount);
    for (int column = nameCells(); column < columns_; ++column) {
        text += u' ';
        text += cell(row.cells, column);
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
