#include "kit/excel/SheetCells.h"

#include <algorithm>

#include <ixion/model_context.hpp>

#include "core/Common.h"

namespace ss = orcus::spreadsheet;

namespace {

QVariant text(std::string_view value)
{
    return QString::fromUtf8(value.data(), qsizetype(value.size()));
}

} // namespace

SheetCells::SheetCells(std::optional<int> width)
    : width_(width)
{
}

QList<QVariantList> SheetCells::takeRows(const ixion::model_context& strings)
{
    QList<QVariantList> rows = std::move(rows_);
    rows.resize(lastRow_ + 1);
    // Each shared text is made once and shared by all its cells, which the sort brings
    // together: a sheet that shows one text in many cells holds it once.
    std::sort(shared_.begin(), shared_.end(), [](const SharedText& a, const SharedText& b) { return a.id < b.id; });
    QVariant value;
    for (qsizetype at = 0; at < qsizetype(shared_.size()); ++at) {
        const SharedText& shared = shared_[at];
        if (at == 0 || shared.id != shared_[at - 1].id) {
            const std::string* found = strings.get_string(shared.id);
            value = found ? text(*found) : QVariant();
        }
        rows[shared.row][shared.col] = value;
    }
    shared_ = {};
    return rows;
}

void SheetCells::set_auto(ss::row_t row, ss::col_t col, std::string_view s)
{
    put(row, col, text(s));
}

void SheetCells::set_string(ss::row_t row, ss::col_t col, ss::string_id_t sindex)
{
    if (put(row, col, QVariant()))
        shared_.push_back({row, col, sindex});
}

void SheetCells::set_value(ss::row_t row, ss::col_t col, double value)
{
    put(row, col, value);
}

void SheetCells::set_bool(ss::row_t row, ss::col_t col, bool value)
{
    put(row, col, value);
}

bool SheetCells::put(ss::row_t row, ss::col_t col, const QVariant& value)
{
    // A refusal some caller swallowed still ends the work on the cells.
    if (!width_ || !refusal_.isEmpty() || row < 0 || col < 0)
        return false;
    if (row >= maxRows)
        refuse(tooManyRows());
    if (col >= maxColumns)
        refuse(QStringLiteral("تعداد ستون های فایل بیش از حد مجاز (%1 ستون) است.")
                   .arg(Common::enToFa(QString::number(maxColumns))));
    lastRow_ = std::max(lastRow_, int(row));
    if (col >= *width_)
        return false;
    if (rows_.size() <= row)
        rows_.resize(row + 1);
    QVariantList& cells = rows_[row];
    if (cells.size() <= col)
        cells.resize(col + 1);
    cells[col] = value;
    return true;
}

void SheetCells::refuse(const QString& reason)
{
    refusal_ = reason;
    throw Refused{};
}

void SheetCells::Formula::set_position(ss::row_t row, ss::col_t col)
{
    row_ = row;
    col_ = col;
    result_ = QVariant();
}

void SheetCells::Formula::set_result_string(std::string_view value)
{
    result_ = text(value);
}

void SheetCells::Formula::commit()
{
    cells_.put(row_, col_, result_);
}

void SheetCells::ArrayFormula::set_result_string(ss::row_t row, ss::col_t col, std::string_view value)
{
    put(row, col, text(value));
}

void SheetCells::ArrayFormula::set_result_value(ss::row_t row, ss::col_t col, double value)
{
    put(row, col, value);
}

void SheetCells::ArrayFormula::set_result_bool(ss::row_t row, ss::col_t col, bool value)
{
    put(row, col, value);
}

void SheetCells::ArrayFormula::set_result_empty(ss::row_t row, ss::col_t col)
{
    put(row, col, QVariant());
}

void SheetCells::ArrayFormula::put(ss::row_t row, ss::col_t col, const QVariant& value)
{
    // The results are placed from the range's first cell; a place past a cap stays past it.
    const auto from = [](qint64 first, qint64 offset, int cap) { return ss::row_t(std::min<qint64>(first + offset, cap)); };
    cells_.put(from(range_.first.row, row, maxRows), from(range_.first.column, col, maxColumns), value);
}
