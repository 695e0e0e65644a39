#include "data/money/FinanceCells.h"

#include <QStringView>

#include <algorithm>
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

void appendSize(QByteArray& bytes, qsizetype size)
{
    auto rest = quint64(size);
    while (rest >= 0x80) {
        bytes.append(char(0x80 | (rest & 0x7F)));
        rest >>= 7;
    }
    bytes.append(char(rest));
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
    columns_ = int(columns.size());
    rows_.push_back(bytes_.size());
    // Past the first rows, room for all the texts sized as theirs are.
    if (rows_.size() == 64 && expected_ > 64)
        bytes_.reserve(bytes_.size() / 63 * expected_ * 5 / 4);
    for (const int column : columns) {
        if (const std::optional<std::string_view> text = read.utf8(column)) {
            appendSize(bytes_, qsizetype(text->size()));
            bytes_.append(text->data(), qsizetype(text->size()));
        } else {
            // A number or bytes, as the generic read gives it; NULL is empty.
            const QByteArray other = read.isNull(column) ? QByteArray() : read.string(column).toUtf8();
            appendSize(bytes_, other.size());
            bytes_.append(other);
        }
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
