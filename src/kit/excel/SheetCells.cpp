#include "kit/excel/SheetCells.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/Common.h"
#include "kit/excel/RichText.h"
#include "kit/excel/XmlWalk.h"

namespace {

// A cell's type, from its "t" attribute.
enum class Type { Number, Shared, Bool, Text, Inline, Error, Date, Unknown };

Type typeOf(std::string_view t)
{
    static constexpr std::pair<std::string_view, Type> kTypes[] = {
        {"n", Type::Number}, {"s", Type::Shared}, {"b", Type::Bool},  {"str", Type::Text},
        {"inlineStr", Type::Inline}, {"e", Type::Error}, {"d", Type::Date},
    };
    for (const auto& [name, type] : kTypes) {
        if (name == t)
            return type;
    }
    return Type::Unknown;
}

// Past every row and column a sheet may have, and far from overflowing: the caps refuse it.
constexpr int kFar = 1 << 24;

// A reference such as "B3" (a cell's) or "3" (a row's): its letters give the column, its
// digits the row, each from 1; 0 where left out. Whole: nothing else was in it.
struct Place {
    int column = 0;
    int row = 0;
    bool whole = true;
};

Place placeOf(std::string_view reference)
{
    Place place;
    std::size_t at = 0;
    for (; at < reference.size() && std::isalpha(static_cast<unsigned char>(reference[at])); ++at)
        place.column = std::min(place.column * 26 + (std::toupper(static_cast<unsigned char>(reference[at])) - 'A' + 1), kFar);
    for (; at < reference.size() && std::isdigit(static_cast<unsigned char>(reference[at])); ++at)
        place.row = std::min(place.row * 10 + (reference[at] - '0'), kFar);
    place.whole = at == reference.size();
    return place;
}

// "B3" for the cell at row 2, column 1 (from 0).
std::string referenceOf(int row, int column)
{
    std::string letters;
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        letters.insert(letters.begin(), char('A' + (c - 1) % 26));
    return letters + std::to_string(row + 1);
}

std::string_view trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

QString textOf(std::string_view bytes)
{
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

// Where the sheet's reading stands, from one element to the next, and the rows so far.
class SheetWalk {
public:
    SheetWalk(const QList<QString>& sharedTexts, int width) : shared_(sharedTexts), width_(width) {}

    QList<QVariantList> takeRows()
    {
        rows_.resize(lastRow_ + 1);
        return std::move(rows_);
    }

    void attribute(const orcus::sax::parser_attribute& attribute)
    {
        if (attribute.name == "r")
            place_ = placeOf(attribute.value);
        else if (attribute.name == "t")
            type_ = typeOf(attribute.value);
    }

    void start(std::string_view name)
    {
        if (inCell_)
            startInCell(name);
        else if (name == "c" && inData_)
            startCell();
        else if (name == "row" && inData_)
            startRow();
        else if (name == "sheetData")
            inData_ = true;
        // The attributes given belong to the element that started.
        place_.reset();
        type_ = Type::Number;
    }

    void end(std::string_view name)
    {
        if (!inCell_) {
            if (name == "sheetData")
                inData_ = false;
        } else if (name == "c") {
            endCell();
        } else if (name == "v") {
            inValue_ = false;
        } else if (name == "is") {
            inInline_ = false;
        } else if (inInline_) {
            inline_.end(name);
        }
    }

    void text(std::string_view characters)
    {
        if (inValue_)
            value_ += characters;
        else if (inInline_)
            inline_.text(characters);
    }

private:
    void startRow()
    {
        // Rows and cells may leave out their places: each then follows the last.
        if (!place_) {
            ++row_;
        } else if (place_->whole && place_->column == 0 && place_->row > 0) {
            row_ = place_->row - 1;
        } else {
            throw std::runtime_error("a row's number is no number");
        }
        column_ = -1;
    }

    void startCell()
    {
        if (!place_) {
            ++column_;
        } else if (place_->whole && place_->column > 0 && place_->row > 0) {
            column_ = place_->column - 1;
            row_ = place_->row - 1;
        } else {
            throw std::runtime_error("a cell's reference is no reference");
        }
        cellType_ = type_;
        inCell_ = true;
        formula_ = inlined_ = sawValue_ = false;
        value_.clear();
    }

    void startInCell(std::string_view name)
    {
        if (inInline_) {
            inline_.start(name);
        } else if (name == "v") {
            inValue_ = sawValue_ = true;
        } else if (name == "f") {
            formula_ = true;
        } else if (name == "is") {
            inInline_ = inlined_ = true;
        }
    }

    void endCell()
    {
        inCell_ = false;
        const QString inlined = inlined_ ? inline_.take() : QString();
        // A text may be empty; any other type holds a value only with its digits or name.
        const bool text = cellType_ == Type::Text || cellType_ == Type::Inline;
        const bool held = cellType_ == Type::Inline || (text ? sawValue_ : !trimmed(value_).empty());
        // A formula stands for a value even when the file holds no result of it.
        if ((!held && !formula_) || !keeps(row_, column_))
            return;
        if (!held)
            damaged("a formula without its result");
        QVariantList& cells = rows_[row_];
        if (cells.size() <= column_)
            cells.resize(column_ + 1);
        cells[column_] = cellType_ == Type::Inline && inlined_ ? QVariant(inlined) : value();
    }

    // The cell's value as its type says.
    QVariant value() const
    {
        const std::string_view held = trimmed(value_);
        switch (cellType_) {
        case Type::Number: {
            double number = 0;
            const auto [end, error] = std::from_chars(held.data(), held.data() + held.size(), number);
            if (error != std::errc() || end != held.data() + held.size() || !std::isfinite(number))
                damaged("a number that is none");
            return number;
        }
        case Type::Shared: {
            qsizetype index = -1;
            const auto [end, error] = std::from_chars(held.data(), held.data() + held.size(), index);
            if (error != std::errc() || end != held.data() + held.size() || index < 0 || index >= shared_.size())
                damaged("a shared text that is not there");
            return shared_.at(index);
        }
        case Type::Bool:
            if (held == "1" || held == "true")
                return true;
            if (held == "0" || held == "false")
                return false;
            damaged("a yes or no that is neither");
        case Type::Text:
        case Type::Inline:
        case Type::Error:
        case Type::Date:
            return textOf(value_);
        case Type::Unknown:
            break;
        }
        damaged("a type of cell that is none");
    }

    // Whether the cell at (row, column), which holds a value or a formula, is kept; past a
    // cap, the sheet is refused.
    bool keeps(int row, int column)
    {
        if (row < 0 || column < 0)
            return false;
        if (row >= SheetCells::maxRows)
            throw SheetCells::Refused{SheetCells::tooManyRows()};
        if (column >= SheetCells::maxColumns)
            throw SheetCells::Refused{QStringLiteral("تعداد ستون های فایل بیش از حد مجاز (%1 ستون) است.")
                                          .arg(Common::enToFa(QString::number(SheetCells::maxColumns)))};
        lastRow_ = std::max(lastRow_, row);
        if (column >= width_)
            return false;
        if (rows_.size() <= row)
            rows_.resize(row + 1);
        return true;
    }

    [[noreturn]] void damaged(const char* what) const
    {
        throw std::runtime_error("cell " + referenceOf(row_, column_) + ": " + what + " (\"" + value_.substr(0, 40) + "\")");
    }

    const QList<QString>& shared_;
    const int width_;
    QList<QVariantList> rows_;
    int lastRow_ = -1;

    // The attributes of the element about to start.
    std::optional<Place> place_;
    Type type_ = Type::Number;

    bool inData_ = false;
    int row_ = -1;
    int column_ = -1;
    bool inCell_ = false;
    Type cellType_ = Type::Number;
    bool formula_ = false;
    bool sawValue_ = false;
    bool inValue_ = false;
    bool inlined_ = false;
    bool inInline_ = false;
    std::string value_;
    RichText inline_;
};

} // namespace

QList<QVariantList> SheetCells::read(QByteArrayView part, const QList<QString>& sharedTexts, int width)
{
    SheetWalk walk(sharedTexts, width);
    XmlWalk<SheetWalk>::run(part, walk);
    return walk.takeRows();
}
