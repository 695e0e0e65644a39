#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

#include <orcus/spreadsheet/import_interface.hpp>

#include <optional>
#include <vector>

#include "core/Common.h"

namespace ixion {
class model_context;
}

// The cells of one sheet as orcus's xlsx reader hands them over, kept by position: only
// the cells that hold a value cost anything, wherever they sit, and of those only the
// ones in the first `width` columns are kept. A value past the row or the column cap
// refuses the sheet: the read stops there (Refused is thrown) with the reason.
class SheetCells : public orcus::spreadsheet::iface::import_sheet {
public:
    static constexpr int maxRows = 100000;
    static constexpr int maxColumns = 1024;

    struct Refused {};

    // Nullopt: a sheet that is not read, whose cells are all dropped.
    explicit SheetCells(std::optional<int> width);

    // From the first row to the last one that holds a value in any column, each row up to
    // its last kept value (null where a cell holds none); the shared texts from `strings`.
    // Once: the rows are handed over, not copied.
    QList<QVariantList> takeRows(const ixion::model_context& strings);
    // Why the sheet was refused; empty when it was not.
    QString refusal() const { return refusal_; }
    // The refusal of a sheet past the row cap, which is also what a file too large to
    // read at all is told.
    static QString tooManyRows()
    {
        return QStringLiteral("تعداد ردیف های فایل بیش از حد مجاز (%1 ردیف) است.").arg(Common::enToFa(QString::number(maxRows)));
    }
    // A text the sheet holds in the cell itself, which orcus does not hand over.
    void putText(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col, const QString& text) { put(row, col, text); }

    orcus::spreadsheet::iface::import_formula* get_formula() override { return &formula_; }
    orcus::spreadsheet::iface::import_array_formula* get_array_formula() override { return &arrayFormula_; }
    void set_auto(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col, std::string_view s) override;
    void set_string(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col,
                    orcus::spreadsheet::string_id_t sindex) override;
    void set_value(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col, double value) override;
    void set_bool(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col, bool value) override;
    // An xlsx sheet writes its dates as numbers.
    void set_date_time(orcus::spreadsheet::row_t, orcus::spreadsheet::col_t, int, int, int, int, int,
                       double) override {}
    void set_format(orcus::spreadsheet::row_t, orcus::spreadsheet::col_t, size_t) override {}
    void set_format(orcus::spreadsheet::row_t, orcus::spreadsheet::col_t, orcus::spreadsheet::row_t,
                    orcus::spreadsheet::col_t, size_t) override {}
    void fill_down_cells(orcus::spreadsheet::row_t, orcus::spreadsheet::col_t, orcus::spreadsheet::row_t) override {}
    orcus::spreadsheet::range_size_t get_sheet_size() const override { return {1048576, 16384}; }

private:
    // A formula's cached result, at its cell.
    class Formula : public orcus::spreadsheet::iface::import_formula {
    public:
        explicit Formula(SheetCells& cells) : cells_(cells) {}
        void set_position(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col) override;
        void set_formula(orcus::spreadsheet::formula_grammar_t, std::string_view) override {}
        void set_shared_formula_index(size_t) override {}
        void set_result_string(std::string_view value) override;
        void set_result_value(double value) override { result_ = value; }
        void set_result_bool(bool value) override { result_ = value; }
        void set_result_empty() override { result_ = QVariant(); }
        void commit() override;

    private:
        SheetCells& cells_;
        orcus::spreadsheet::row_t row_ = 0;
        orcus::spreadsheet::col_t col_ = 0;
        QVariant result_;
    };

    // The cached results of an array formula, each at its cell of the formula's range.
    class ArrayFormula : public orcus::spreadsheet::iface::import_array_formula {
    public:
        explicit ArrayFormula(SheetCells& cells) : cells_(cells) {}
        void set_range(const orcus::spreadsheet::range_t& range) override { range_ = range; }
        void set_formula(orcus::spreadsheet::formula_grammar_t, std::string_view) override {}
        void set_result_string(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col,
                               std::string_view value) override;
        void set_result_value(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col, double value) override;
        void set_result_bool(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col, bool value) override;
        void set_result_empty(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col) override;
        void commit() override {}

    private:
        void put(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col, const QVariant& value);

        SheetCells& cells_;
        orcus::spreadsheet::range_t range_{};
    };

    // A shared text, looked up once the whole workbook is read.
    struct SharedText {
        orcus::spreadsheet::row_t row;
        orcus::spreadsheet::col_t col;
        orcus::spreadsheet::string_id_t id;
    };

    // Whether the value was kept (it lies in the first `width` columns).
    bool put(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col, const QVariant& value);
    [[noreturn]] void refuse(const QString& reason);

    std::optional<int> width_;
    QList<QVariantList> rows_;
    std::vector<SharedText> shared_;
    int lastRow_ = -1;
    QString refusal_;
    Formula formula_{*this};
    ArrayFormula arrayFormula_{*this};
};
